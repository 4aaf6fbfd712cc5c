// SPDX-License-Identifier: GPL-3.0-or-later
// The blind map's location data file ("l<n>.txt"): any bytes. Either
// nothing, or eight finite numbers.
#include <cmath>

#include "frontend/screens.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = rw::fuzz::ScratchDir() + "/l2.txt";
  rw::fuzz::WriteFile(path, data, size);
  auto numbers = rw::ReadLocationFile(path);
  if (numbers)
    for (double v : *numbers) RW_FUZZ_CHECK(std::isfinite(v));
  return 0;
}
