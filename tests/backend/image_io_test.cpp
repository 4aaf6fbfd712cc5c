// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/image/image_io.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/log.h"
#include "support/temp_dir.h"

namespace rw {
namespace {

// A small bitmap writer: every variant a paint program may save.
struct Bmp {
  // Seven pixels take 21 bytes at 24 bits, padded to 24, and one byte at 1 bit, padded to 4.
  int width = 7, height = 5;  // odd width: rows need padding
  int bits = 24;
  int compression = 0;  // 0 plain, 1 RLE8, 2 RLE4
  // Says both how the body's rows are ordered and the sign of the height in the header; a reader
  // learns the order from that sign alone.
  bool topDown = false;
  // Holds 1 << bits colours for depths up to 8 and stays empty for the others; its size moves the
  // pixel offset in the header.
  std::vector<Pixel> palette;
  // Palette index (up to 8 bits) or colour of each pixel, top row first.
  std::vector<uint32_t> pixels;

  // The body and the palette are built first because the header, written last, needs the size of
  // both. The pieces are then joined in file order: headers, palette, pixels.
  std::string Encode() const {
    std::string body;
    // Turns a row's place in the file into its place in the picture. Bottom-up with height 5, file
    // row 0 is picture row 4.
    auto rowOrder = [&](int i) { return topDown ? i : height - 1 - i; };
    if (compression == 0) {
      for (int i = 0; i < height; ++i) {
        int y = rowOrder(i);
        std::string row;
        uint32_t acc = 0;
        int accBits = 0;
        for (int x = 0; x < width; ++x) {
          uint32_t v = pixels[y * width + x];
          if (bits <= 8) {
            // The leftmost pixel ends up in the highest bits: 4-bit indices 1 and 2 make the byte
            // 0x12. Depths 1, 4 and 8 all divide 8, so the count of bits lands on 8 exactly and no
            // pixel straddles two bytes.
            acc = (acc << bits) | v;
            accBits += bits;
            if (accBits == 8) {
              row += static_cast<char>(acc);
              acc = 0;
              accBits = 0;
            }
          } else if (bits == 16) {
            // 5-5-5 from a colour whose components are 0 or 255.
            uint16_t p = static_cast<uint16_t>((((v >> 16) & 255) >> 3) << 10 |
                                               (((v >> 8) & 255) >> 3) << 5 | ((v & 255) >> 3));
            row += static_cast<char>(p & 255);
            row += static_cast<char>(p >> 8);
          } else {
            row += static_cast<char>(v & 255);
            row += static_cast<char>((v >> 8) & 255);
            row += static_cast<char>((v >> 16) & 255);
            if (bits == 32) row += '\0';
          }
        }
        // A row may end inside a byte, and its bits must then move up to the high end. Seven 1-bit
        // pixels leave 7 bits, shifted by 1; at 4 bits the seventh pixel is left over, shifted by
        // 4.
        if (accBits) row += static_cast<char>(acc << (8 - accBits));
        while (row.size() % 4) row += '\0';
        body += row;
      }
    } else {
      // Runs of equal pixels; each row ends with an end-of-line code.
      for (int i = 0; i < height; ++i) {
        int y = rowOrder(i);
        for (int x = 0; x < width;) {
          uint32_t v = pixels[y * width + x];
          // A run stops at the row's end and at 255, the most its one count byte can hold.
          int n = 1;
          while (x + n < width && pixels[y * width + x + n] == v && n < 255) ++n;
          body += static_cast<char>(n);
          // In RLE4 the value byte holds two indices that the run alternates between, so a run of
          // one colour needs the index in both halves: 5 becomes 0x55.
          body += static_cast<char>(compression == 1 ? v : (v << 4 | v));
          x += n;
        }
        // The length is given because a literal that starts with a zero byte would otherwise make
        // an empty string.
        body += std::string("\0\0", 2);
      }
      // The end-of-bitmap code, once after the last row.
      body += std::string("\0\1", 2);
    }
    std::string pal;
    for (Pixel p : palette) {
      // Palette entries are stored blue, green, red and a zero byte, and a Pixel has blue in its
      // low byte.
      pal += static_cast<char>(p & 255);
      pal += static_cast<char>((p >> 8) & 255);
      pal += static_cast<char>((p >> 16) & 255);
      pal += '\0';
    }
    std::string s = "BM";
    auto u32 = [&](uint32_t v) {
      for (int k = 0; k < 4; ++k) s += static_cast<char>((v >> (8 * k)) & 255);
    };
    auto u16 = [&](uint16_t v) {
      s += static_cast<char>(v & 255);
      s += static_cast<char>(v >> 8);
    };
    // File header, info header, palette: with 16 colours 14 + 40 + 64 = 118.
    uint32_t offset = 14 + 40 + static_cast<uint32_t>(pal.size());
    u32(offset + static_cast<uint32_t>(body.size()));
    u32(0);
    u32(offset);
    u32(40);
    u32(static_cast<uint32_t>(width));
    // A negative height marks the rows as top-down; -5 is written as 0xFFFFFFFB.
    u32(static_cast<uint32_t>(topDown ? -height : height));
    u16(1);
    u16(static_cast<uint16_t>(bits));
    u32(static_cast<uint32_t>(compression));
    u32(static_cast<uint32_t>(body.size()));
    u32(2835);
    u32(2835);
    u32(static_cast<uint32_t>(palette.size()));
    u32(0);
    return s + pal + body;
  }

  // The colour a loader must give for a pixel, in picture order whichever way the rows were
  // stored. The 16-bit case can be compared exactly only because its components are 0 or 255,
  // which survive the cut to five bits as 0 and 31.
  Pixel Expected(int x, int y) const {
    uint32_t v = pixels[y * width + x];
    return bits <= 8 ? palette[v] : (v & 0xFFFFFF);
  }
};

Bmp Paletted(int bits, int compression = 0, bool topDown = false) {
  Bmp b;
  b.bits = bits;
  b.compression = compression;
  b.topDown = topDown;
  int colours = 1 << bits;
  for (int i = 0; i < colours; ++i)
    b.palette.push_back(Rgb(i * 37 + 5, 255 - i * 11, (i * 101) & 255));
  // Each index lasts three columns, so the run-length variants get real runs: row 0 holds 0 0 0 1
  // 1 1 2, runs of 3, 3 and 1. The shift by 2 * y makes neighbouring rows differ at 4 and 8 bits;
  // the remainder keeps indices inside the palette, so at 1 bit that last 2 becomes 0.
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      b.pixels.push_back(static_cast<uint32_t>((x / 3 + 2 * y) % colours));
  return b;
}

// At 16 bits the components are only 0 or 255, as Encode and Expected need. At the other depths
// they stay within a byte, at most 181, 202 and 27, and differ by row and column, so swapped rows
// or channels show.
Bmp Direct(int bits, bool topDown = false) {
  Bmp b;
  b.bits = bits;
  b.topDown = topDown;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      b.pixels.push_back(bits == 16 ? Rgb(x % 2 ? 255 : 0, y % 2 ? 255 : 0, (x + y) % 3 ? 255 : 0)
                                    : Rgb(x * 30 + 1, y * 50 + 2, x * y + 3));
  return b;
}

// The name serves as the file's name and as the label of a failure.
struct BmpCase {
  const char* name;
  Bmp bmp;
};

TEST(LoadImageFile, ReadsEveryBitmapVariant) {
  test::TempDir dir;
  const BmpCase cases[] = {
      {"1-bit", Paletted(1)},
      {"4-bit", Paletted(4)},
      {"8-bit", Paletted(8)},
      {"8-bit top-down", Paletted(8, 0, true)},
      {"RLE8", Paletted(8, 1)},
      {"RLE4", Paletted(4, 2)},
      {"16-bit", Direct(16)},
      {"24-bit", Direct(24)},
      {"24-bit top-down", Direct(24, true)},
      {"32-bit", Direct(32)},
  };
  for (const BmpCase& c : cases) {
    std::string path = dir.Write(std::string(c.name) + ".bmp", c.bmp.Encode());
    Surface s;
    // Loading and size are asserted, not just expected, because the loop below indexes both
    // pictures by that size.
    ASSERT_TRUE(LoadImageFile(path, s)) << c.name;
    ASSERT_EQ(s.Width(), c.bmp.width) << c.name;
    ASSERT_EQ(s.Height(), c.bmp.height) << c.name;
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x)
        ASSERT_EQ(s.Row(y)[x], c.bmp.Expected(x, y)) << c.name << " at " << x << "," << y;
  }
}

// A 24-bit bitmap with the header laid out as asked, to set the game's own
// reader of plain bitmaps beside SDL's.
std::string Plain24(int width, int height, uint32_t infoSize, uint32_t gap, uint16_t planes = 1) {
  std::string s = "BM";
  auto u32 = [&](uint32_t v) {
    for (int k = 0; k < 4; ++k) s += static_cast<char>((v >> (8 * k)) & 255);
  };
  auto u16 = [&](uint16_t v) {
    s += static_cast<char>(v & 255);
    s += static_cast<char>(v >> 8);
  };
  // A negative height means top-down rows; sizes are counted with its absolute value while the
  // header keeps the sign.
  const int rows = height < 0 ? -height : height;
  // Rounds the row up to a multiple of four bytes: width 5 gives 15, stored as 16; width 4 gives
  // 12, left as it is.
  const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  const uint32_t offset = 14 + infoSize + gap;
  u32(offset + stride * rows);
  u32(0);
  u32(offset);
  u32(infoSize);
  u32(static_cast<uint32_t>(width));
  u32(static_cast<uint32_t>(height));
  u16(planes);
  u16(24);
  u32(0);
  u32(stride * rows);
  while (s.size() < offset) s += static_cast<char>(s.size() * 29 + 7);  // rest of header, gap
  // Padding is 0xEE and the pixel bytes vary with row and column, so a reader that steps by the
  // wrong row length gets other colours.
  for (int y = 0; y < rows; ++y)
    for (uint32_t i = 0; i < stride; ++i)
      s += static_cast<char>(i < static_cast<uint32_t>(width) * 3 ? (y * 71 + i * 13 + 5) : 0xEE);
  return s;
}

// Plain 24-bit bitmaps are read by the game itself; every layout gives the
// pixels SDL's reader gives, and what SDL refuses is refused.
TEST(LoadImageFile, PlainBitmapsReadAsSdlReadsThem) {
  test::TempDir dir;
  // 54 bytes of headers and three rows of 16. Cutting two bytes off loses one of padding and one
  // of the last pixel; cutting at 54 leaves the headers alone.
  const std::string good = Plain24(5, 3, 40, 0);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"1 x 1", Plain24(1, 1, 40, 0)},
      {"odd widths pad their rows", Plain24(5, 3, 40, 0)},
      {"a width of whole words", Plain24(4, 2, 40, 0)},
      {"top-down", Plain24(6, -4, 40, 0)},
      {"version 4 header", Plain24(3, 3, 108, 0)},
      {"version 5 header", Plain24(7, 2, 124, 0)},
      {"a gap before the pixels", Plain24(3, 2, 40, 10)},
      {"bytes after the pixels", good + "trailing"},
      {"two planes", Plain24(3, 2, 40, 0, 2)},
      {"a core header's size", Plain24(3, 2, 64, 0)},
      {"last row cut short", good.substr(0, good.size() - 2)},
      {"pixels missing", good.substr(0, 54)},
      {"a screen", Plain24(640, 480, 40, 0)},
  };
  for (const auto& c : cases) {
    const std::string path = dir.Write(std::string(c.name) + ".bmp", c.bytes);
    // SDL's verdict on the same file is the expected result, so the table says nothing about which
    // cases should load.
    SDL_Surface* sdl = SDL_LoadBMP(path.c_str());
    SDL_Surface* want = sdl ? SDL_ConvertSurfaceFormat(sdl, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
    // No case is 2 wide, so a width still 2 after a refusal means the surface was not replaced.
    Surface got(2, 2);
    const bool read = LoadImageFile(path, got);
    EXPECT_EQ(read, want != nullptr) << c.name;
    if (read && want) {
      ASSERT_EQ(got.Width(), want->w) << c.name;
      ASSERT_EQ(got.Height(), want->h) << c.name;
      for (int y = 0; y < want->h; ++y) {
        // The pitch is in bytes, so the row is found by byte steps before it is read as 32-bit
        // pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(want->pixels) +
                                                            y * want->pitch);
        for (int x = 0; x < want->w; ++x)
          ASSERT_EQ(got.Row(y)[x], row[x] & 0xFFFFFFu) << c.name << " at " << x << "," << y;
      }
    } else {
      EXPECT_EQ(got.Width(), 2) << c.name;  // untouched
    }
    // SDL_FreeSurface ignores null, so files SDL refused need no branch here.
    SDL_FreeSurface(want);
    SDL_FreeSurface(sdl);
  }
}

TEST(LoadImageFile, DamagedFilesFailAndLeaveThePictureAlone) {
  test::TempDir dir;
  std::string good = Direct(24).Encode();
  Bmp huge = Direct(24);
  std::string absurd = huge.Encode();
  // 100000 x 100000 claimed in the header.
  for (int k = 0; k < 4; ++k) {
    // Width is stored at byte 18 and height at 22, low byte first: 100000 is A0 86 01 00.
    absurd[18 + k] = static_cast<char>((100000u >> (8 * k)) & 255);
    absurd[22 + k] = static_cast<char>((100000u >> (8 * k)) & 255);
  }
  std::string zeroWide = good;
  for (int k = 0; k < 4; ++k) zeroWide[18 + k] = 0;
  std::string badDepth = good;
  // The low byte of the bit depth; 13 is no depth a bitmap can have.
  badDepth[28] = 13;
  std::string hugePalette = Paletted(8).Encode();
  // The count of palette colours becomes 0x7F7F7F7F, while the file still holds 256.
  for (int k = 0; k < 4; ++k) hugePalette[46 + k] = static_cast<char>(0x7F);
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"header only", good.substr(0, 20)},
      {"cut short", good.substr(0, 60)},
      {"garbage", std::string(300, '\x5A')},
      {"BM and garbage", "BM" + std::string(300, '\xFF')},
      {"absurd size", absurd},
      {"zero width", zeroWide},
      {"bad depth", badDepth},
  };
  for (const auto& [name, bytes] : cases) {
    std::string path = dir.Write(std::string(name) + ".bmp", bytes);
    Surface s(3, 2);
    // A marked pixel in a 3 x 2 surface shows whether a failed load touched the size or the
    // contents.
    s.Row(1)[2] = 0xABCDEF;
    EXPECT_FALSE(LoadImageFile(path, s)) << name;
    EXPECT_EQ(s.Width(), 3) << name;
    EXPECT_EQ(s.Row(1)[2], 0xABCDEFu) << name;
  }
  // A palette count beyond 256 is read as a full palette.
  Surface p;
  // Refusing the file would pass as well; only if it loads must the size be right.
  if (LoadImageFile(dir.Write("huge palette.bmp", hugePalette), p)) {
    EXPECT_EQ(p.Width(), 7);
    EXPECT_EQ(p.Height(), 5);
  }
  // A PNG whose header claims 100000 x 100000 pixels.
  std::string png = dir / "huge.png";
  Surface small(4, 4);
  ASSERT_TRUE(SavePngFile(png, small));
  std::string bytes = dir.Read("huge.png");
  for (int k = 0; k < 4; ++k) {
    // In a PNG the width follows the 8-byte signature and the first chunk's length and type, so it
    // starts at 16, with the height at 20. Both are high byte first: 00 01 86 A0.
    bytes[16 + k] = static_cast<char>((100000u >> (8 * (3 - k))) & 255);
    bytes[20 + k] = static_cast<char>((100000u >> (8 * (3 - k))) & 255);
  }
  dir.Write("huge.png", bytes);
  Surface s;
  EXPECT_FALSE(LoadImageFile(png, s));
  EXPECT_FALSE(LoadImageFile(dir / "missing.bmp", s));
  EXPECT_FALSE(LoadImageFile(dir.Path(), s));  // a folder
  EXPECT_FALSE(LoadImageFile("", s));
}

// Files of formats the game never uses are refused before any decoder sees
// them: these made the picture library allocate without bound or leak.
TEST(LoadImageFile, RefusesOtherFormats) {
  test::TempDir dir;
  using namespace std::string_literals;
  // The s suffix keeps each literal's full length; taken as plain C strings, those with zero bytes
  // inside would end at the first one.
  const std::pair<const char*, std::string> cases[] = {
      {"xcf with an endless size",
       "gimp xcf \0\0\0\0\0\x0c\0\0\0'\0HD\x1a\n\0\0B\x02\0\x01\0\x01\0FORM\x80\0"s},
      {"svg", "<svg\r\n\x1a\n\0\0\0\rIHDR\n \n\0\0B\0IH?"s},
      {"svg picture", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>"s},
      {"gif",
       "GIF89a\x04\0\x04\0\x80\0\0\0\0\0\xff\xff\xff,\0\0\0\0\x04\0\x04\0\0\x02\x02D\x01\0;"s},
      {"pnm", "P6\n2 2\n255\n"s + std::string(12, '\x7f')},
      {"bmp cut before its size", "BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x02"s},
  };
  for (const auto& [name, bytes] : cases) {
    // Each file gets a .bmp name, so the refusal has to come from its contents.
    std::string path = dir.Write(std::string(name) + ".bmp", bytes);
    Surface s(3, 2);
    s.Row(1)[2] = 0xABCDEF;
    EXPECT_FALSE(LoadImageFile(path, s)) << name;
    EXPECT_EQ(s.Width(), 3) << name;
    EXPECT_EQ(s.Row(1)[2], 0xABCDEFu) << name;
  }
}

TEST(SavePngFile, WritesWhatLoadsBackTheSame) {
  test::TempDir dir;
  // The components reach at most 224, 208 and 240, so none leaves its byte and the comparison can
  // be exact.
  Surface pic(33, 17);
  for (int y = 0; y < pic.Height(); ++y)
    for (int x = 0; x < pic.Width(); ++x) pic.Row(y)[x] = Rgb(x * 7, y * 13, (x ^ y) * 5);
  std::string path = dir / "out/shots/a.png";  // folders made as needed
  ASSERT_TRUE(SavePngFile(path, pic));
  Surface back;
  ASSERT_TRUE(LoadImageFile(path, back));
  ASSERT_EQ(back.Width(), 33);
  ASSERT_EQ(back.Height(), 17);
  for (int y = 0; y < pic.Height(); ++y)
    for (int x = 0; x < pic.Width(); ++x) ASSERT_EQ(back.Row(y)[x], pic.Row(y)[x]);
  EXPECT_FALSE(SavePngFile("", pic));
  EXPECT_FALSE(SavePngFile(dir / "b.png", Surface()));
}

// PNG files go through a library loaded when first needed; without it they
// fail, with a log line, and bitmaps (SDL's own) still read.
TEST(LoadImageFile, WithoutThePngLibraryBitmapsStillReadAndPngFilesFail) {
  test::TempDir dir;
  Surface pic(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) pic.Row(y)[x] = Rgb(x * 60, y * 80, 200);
  // Saved while the library can still be loaded, so the failure to read it further down comes from
  // the library's absence and not from the file.
  const std::string png = dir / "a.png";
  ASSERT_TRUE(SavePngFile(png, pic));
  const std::string bmp = dir.Write("b.bmp", Direct(24).Encode());

  const std::string log = dir / "log.jsonl";
  // The log must be open before the library is first looked for under the false name, or the line
  // searched for below would not be in it.
  OpenLog(log);
  SetPngLibrary("libreedwing-no-such-image.so.0");
  Surface s = pic;
  EXPECT_FALSE(LoadImageFile(png, s));
  EXPECT_EQ(s.Width(), 4);  // untouched
  EXPECT_FALSE(SavePngFile(dir / "c.png", pic));
  Surface b;
  EXPECT_TRUE(LoadImageFile(bmp, b));
  EXPECT_EQ(b.Width(), Direct(24).width);
  // The name set above outlives this test, so it is put back for the PNG loads that follow. Only
  // EXPECTs stand in between: a failed check cannot leave the test early and skip this.
  SetPngLibrary(kPngLibrary);
  CloseLog();
  EXPECT_NE(
      dir.Read("log.jsonl")
          .find(R"("event":"library","op":"missing","name":"libreedwing-no-such-image.so.0")"),
      std::string::npos)
      << dir.Read("log.jsonl");

  // One failed attempt must not stick: with the right name back, the same file loads.
  Surface back;
  EXPECT_TRUE(LoadImageFile(png, back));
  EXPECT_EQ(back.Width(), 4);
}

}  // namespace
}  // namespace rw
