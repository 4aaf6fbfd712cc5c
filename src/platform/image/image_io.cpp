// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/image/image_io.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "platform/late_library.h"
#include "platform/safe_file.h"

namespace rw {
namespace {

constexpr int64_t kMaxImagePixels = 64ll * 1024 * 1024;

// The three functions of SDL2_image the game uses, loaded at run time.
struct PngLibrary {
  decltype(&IMG_Init) Init;
  decltype(&IMG_LoadTyped_RW) LoadTyped_RW;
  decltype(&IMG_SavePNG) SavePNG;
};

std::mutex g_pngMutex;
std::string g_pngSoname = kPngLibrary;

// Loaded once per library name and kept; null (said once on stderr and in
// the log) when it cannot be loaded.
const PngLibrary* Png() {
  static std::map<std::string, std::unique_ptr<PngLibrary>> loaded;
  std::lock_guard<std::mutex> lock(g_pngMutex);
  if (auto it = loaded.find(g_pngSoname); it != loaded.end()) return it->second.get();
  auto png = std::make_unique<PngLibrary>();
  const bool open =
      OpenLateLibrary(g_pngSoname, "PNG pictures are not read or written", [&](void* lib) {
        return ResolveFunction(lib, "IMG_Init", png->Init) &&
               ResolveFunction(lib, "IMG_LoadTyped_RW", png->LoadTyped_RW) &&
               ResolveFunction(lib, "IMG_SavePNG", png->SavePNG);
      }) != nullptr;
  if (open)
    png->Init(IMG_INIT_PNG);
  else
    png.reset();
  return (loaded[g_pngSoname] = std::move(png)).get();
}

uint32_t ReadLe32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t ReadLe16(const unsigned char* p) {
  return uint16_t(p[0] | (p[1] << 8));
}

// A picture header can claim any size; a damaged one must not make the
// decoder allocate gigabytes, and a file padded far beyond its picture must
// not be read through. What the header says, when its size is sane.
struct Header {
  bool bitmap = false;
  int64_t width = 0, height = 0;
  size_t bound = 0;  // the most bytes a picture of that size can need
};

std::optional<Header> SaneHeader(const unsigned char* h, size_t n) {
  Header out;
  if (n >= 24 && std::memcmp(h, "\x89PNG\r\n\x1a\n", 8) == 0) {
    auto be32 = [&](int i) {
      return (int64_t(h[i]) << 24) | (int64_t(h[i + 1]) << 16) | (int64_t(h[i + 2]) << 8) |
             h[i + 3];
    };
    out.width = be32(16);
    out.height = be32(20);
  } else {
    if (n < 26 || h[0] != 'B' || h[1] != 'M') return std::nullopt;
    out.bitmap = true;
    const uint32_t infoSize = ReadLe32(h + 14);
    if (infoSize == 12) {  // the old OS/2 header: 16-bit sizes
      out.width = ReadLe16(h + 18);
      out.height = ReadLe16(h + 20);
    } else {
      out.width = static_cast<int32_t>(ReadLe32(h + 18));
      out.height = static_cast<int32_t>(ReadLe32(h + 22));
    }
    if (out.height < 0) out.height = -out.height;  // top-down
  }
  if (out.width <= 0 || out.height <= 0 || out.width > kMaxImageSide ||
      out.height > kMaxImageSide || out.width * out.height > kMaxImagePixels)
    return std::nullopt;
  const int64_t pixels = out.width * out.height;
  if (out.bitmap) {
    // Headers and a palette, then at most four bytes a pixel (run-length
    // coded rows are smaller than that) and a row's padding.
    const int64_t offBits = std::min<int64_t>(ReadLe32(h + 10), 1 << 20);
    out.bound = size_t(offBits + 14 + 124 + 1024 + 4 * pixels + 4 * out.height);
  } else {
    // Eight bytes a pixel at 16-bit RGBA, a filter byte a row, and room
    // for the chunks around the pixels (a colour profile, texts).
    out.bound = size_t(8 * pixels + out.height) + (1u << 20);
  }
  return out;
}

enum class Plain { kRead, kOther };

// The game's pictures are plain 24-bit bitmaps. Those are read here straight
// from the mapped file into the surface, one pass over the rows, instead of
// SDL's reader (a read call per row, a surface of the file's format, then a
// converted copy: three picture-sized buffers and 2.7 ms for a 640 x 480
// screen, against 0.5). The pixels are SDL's exactly: B, G, R bytes per
// pixel, rows padded to four bytes, bottom row first unless the height is
// negative. Anything else, a damaged or short file included, is SDL's.
// Only the bytes the header describes are mapped, whatever follows them.
Plain ReadPlainBitmap24(int fd, uint64_t fileSize, const unsigned char* h, Surface& out) {
  const uint32_t offBits = ReadLe32(h + 10), infoSize = ReadLe32(h + 14);
  const int64_t width = static_cast<int32_t>(ReadLe32(h + 18));
  const int64_t rawHeight = static_cast<int32_t>(ReadLe32(h + 22));
  const int64_t height = rawHeight < 0 ? -rawHeight : rawHeight;
  const bool plain =
      h[0] == 'B' && h[1] == 'M' && (infoSize == 40 || infoSize == 108 || infoSize == 124) &&
      ReadLe16(h + 26) == 1 && ReadLe16(h + 28) == 24 && ReadLe32(h + 30) == 0 && width > 0 &&
      height > 0 && width <= kMaxImageSide && height <= kMaxImageSide && offBits >= 14 + infoSize;
  if (!plain) return Plain::kOther;
  const int64_t stride = (width * 3 + 3) & ~int64_t{3};
  const uint64_t needed = uint64_t(offBits) + uint64_t(stride * height);
  if (needed > fileSize) return Plain::kOther;
  const size_t mapped = static_cast<size_t>(needed);
  void* m = ::mmap(nullptr, mapped, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  if (m == MAP_FAILED) return Plain::kOther;
  const auto* map = static_cast<const unsigned char*>(m);
  Surface picture(static_cast<int>(width), static_cast<int>(height));
  for (int64_t y = 0; y < height; ++y) {
    const int64_t fileRow = rawHeight < 0 ? y : height - 1 - y;
    const unsigned char* src = map + offBits + fileRow * stride;
    Pixel* dst = picture.Row(static_cast<int>(y));
    for (int64_t x = 0; x < width; ++x, src += 3)
      dst[x] = Pixel(src[0]) | (Pixel(src[1]) << 8) | (Pixel(src[2]) << 16);
  }
  out = std::move(picture);
  ::munmap(m, mapped);
  return Plain::kRead;
}

// The first count bytes of the file (fewer when it is shorter).
bool ReadPrefix(int fd, size_t count, std::vector<unsigned char>& out) {
  out.resize(count);
  size_t got = 0;
  while (got < count) {
    const ssize_t n = ::pread(fd, out.data() + got, count - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  return true;
}

bool Decode(const Header& header, int fd, uint64_t fileSize, Surface& out) {
  const PngLibrary* png = header.bitmap ? nullptr : Png();
  if (!header.bitmap && !png) return false;
  std::vector<unsigned char> bytes;
  if (!ReadPrefix(fd, static_cast<size_t>(std::min<uint64_t>(fileSize, header.bound)), bytes))
    return false;
  SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!file) return false;
  // SDL2_image reads a bitmap with this very call of SDL's.
  SDL_Surface* loaded = header.bitmap ? SDL_LoadBMP_RW(file, 1) : png->LoadTyped_RW(file, 1, "PNG");
  if (!loaded) return false;
  bool ok = false;
  if (loaded->w > 0 && loaded->h > 0 && loaded->w <= kMaxImageSide && loaded->h <= kMaxImageSide) {
    // Plain copy of the colours: no colour key or blending may change them.
    SDL_SetColorKey(loaded, SDL_FALSE, 0);
    SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    if (rgb) {
      Surface picture(rgb->w, rgb->h);
      SDL_LockSurface(rgb);
      for (int y = 0; y < rgb->h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(
            static_cast<const unsigned char*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch);
        Pixel* dst = picture.Row(y);
        for (int x = 0; x < rgb->w; ++x) dst[x] = src[x] & 0x00FFFFFFu;
      }
      SDL_UnlockSurface(rgb);
      SDL_FreeSurface(rgb);
      out = std::move(picture);
      ok = true;
    }
  }
  SDL_FreeSurface(loaded);
  return ok;
}

}  // namespace

bool LoadImageFile(const std::string& hostPath, Surface& out) {
  if (hostPath.empty()) return false;
  ReadOutcome why;
  const int fd = OpenRegularFile(hostPath, why);
  if (fd < 0) {
    if (why.status == ReadStatus::Refused)
      LogLine("file").Str("op", "refused").Str("path", hostPath).Str("error", why.reason);
    return false;
  }
  struct stat st;
  unsigned char h[54] = {};
  std::vector<unsigned char> head;
  bool ok = false;
  if (::fstat(fd, &st) == 0 && ReadPrefix(fd, sizeof h, head)) {
    std::memcpy(h, head.data(), head.size());
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    if (auto header = SaneHeader(h, head.size())) {
      ok = (header->bitmap && head.size() == sizeof h &&
            ReadPlainBitmap24(fd, size, h, out) == Plain::kRead) ||
           Decode(*header, fd, size, out);
    }
  }
  ::close(fd);
  return ok;
}

bool SavePngFile(const std::string& hostPath, const Surface& picture) {
  if (hostPath.empty() || picture.Empty()) return false;
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(hostPath).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  const PngLibrary* png = Png();
  if (!png) return false;
  // RGB24 in file byte order: the PNG then has no alpha channel.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, picture.Width(), picture.Height(), 24,
                                                    SDL_PIXELFORMAT_RGB24);
  if (!rgb) return false;
  SDL_LockSurface(rgb);
  for (int y = 0; y < picture.Height(); ++y) {
    const Pixel* src = picture.Row(y);
    auto* dst = static_cast<unsigned char*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch;
    for (int x = 0; x < picture.Width(); ++x) {
      dst[3 * x] = static_cast<unsigned char>(src[x] >> 16);
      dst[3 * x + 1] = static_cast<unsigned char>(src[x] >> 8);
      dst[3 * x + 2] = static_cast<unsigned char>(src[x]);
    }
  }
  SDL_UnlockSurface(rgb);
  bool ok = png->SavePNG(rgb, hostPath.c_str()) == 0;
  SDL_FreeSurface(rgb);
  return ok;
}

void SetPngLibrary(std::string soname) {
  std::lock_guard<std::mutex> lock(g_pngMutex);
  g_pngSoname = std::move(soname);
}

}  // namespace rw
