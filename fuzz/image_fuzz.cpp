// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files through the platform's loader: any bytes as a file (BMP in
// all its variants and whatever else the picture library recognises). A
// loaded picture has a sane size; a failed load leaves the surface alone.
#include "fuzz_support.h"
#include "platform/image/image_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = rw::fuzz::ScratchDir() + "/picture.bmp";
  rw::fuzz::WriteFile(path, data, size);
  rw::Surface picture(3, 2);
  picture.Row(1)[2] = 0x123456;
  if (rw::LoadImageFile(path, picture)) {
    RW_FUZZ_CHECK(picture.Width() > 0 && picture.Width() <= rw::kMaxImageSide);
    RW_FUZZ_CHECK(picture.Height() > 0 && picture.Height() <= rw::kMaxImageSide);
    const int last = picture.Height() - 1;
    RW_FUZZ_CHECK(picture.Row(0)[0] <= 0xFFFFFFu);
    RW_FUZZ_CHECK(picture.Row(last)[picture.Width() - 1] <= 0xFFFFFFu);
  } else {
    RW_FUZZ_CHECK(picture.Width() == 3 && picture.Height() == 2 && picture.Row(1)[2] == 0x123456);
  }
  return 0;
}
