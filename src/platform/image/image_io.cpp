#include "platform/image/image_io.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace rw {
namespace {

constexpr int64_t kMaxImagePixels = 64ll * 1024 * 1024;

void InitImageLibrary() {
  static bool done = false;
  if (done) return;
  done = true;
  IMG_Init(IMG_INIT_PNG);
}

uint32_t ReadLe32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t ReadLe16(const unsigned char* p) {
  return uint16_t(p[0] | (p[1] << 8));
}

// A picture header can claim any size; a damaged one must not make the
// decoder allocate gigabytes. The format the header shows (BMP or PNG)
// when the claimed size is sane; nothing for any other file.
const char* BitmapHeaderSane(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  unsigned char h[30];
  size_t n = std::fread(h, 1, sizeof h, f);
  std::fclose(f);
  if (n >= 24 && std::memcmp(h, "\x89PNG\r\n\x1a\n", 8) == 0) {
    auto be32 = [&](int i) {
      return (int64_t(h[i]) << 24) | (int64_t(h[i + 1]) << 16) | (int64_t(h[i + 2]) << 8) |
             h[i + 3];
    };
    int64_t width = be32(16), height = be32(20);
    const bool sane = width > 0 && height > 0 && width <= kMaxImageSide &&
                      height <= kMaxImageSide && width * height <= kMaxImagePixels;
    return sane ? "PNG" : nullptr;
  }
  if (n < 26 || h[0] != 'B' || h[1] != 'M') return nullptr;
  uint32_t infoSize = ReadLe32(h + 14);
  int64_t width, height;
  if (infoSize == 12) {  // the old OS/2 header: 16-bit sizes
    width = ReadLe16(h + 18);
    height = ReadLe16(h + 20);
  } else {
    width = static_cast<int32_t>(ReadLe32(h + 18));
    height = static_cast<int32_t>(ReadLe32(h + 22));
  }
  if (height < 0) height = -height;  // top-down
  if (width <= 0 || height <= 0) return nullptr;
  const bool sane =
      width <= kMaxImageSide && height <= kMaxImageSide && width * height <= kMaxImagePixels;
  return sane ? "BMP" : nullptr;
}

}  // namespace

bool LoadImageFile(const std::string& hostPath, Surface& out) {
  if (hostPath.empty()) return false;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(hostPath, ec)) return false;
  const char* type = BitmapHeaderSane(hostPath);
  if (!type) return false;
  InitImageLibrary();
  SDL_RWops* file = SDL_RWFromFile(hostPath.c_str(), "rb");
  if (!file) return false;
  SDL_Surface* loaded = IMG_LoadTyped_RW(file, 1, type);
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

bool SavePngFile(const std::string& hostPath, const Surface& picture) {
  if (hostPath.empty() || picture.Empty()) return false;
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(hostPath).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  InitImageLibrary();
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
  bool ok = IMG_SavePNG(rgb, hostPath.c_str()) == 0;
  SDL_FreeSurface(rgb);
  return ok;
}

}  // namespace rw
