// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text_render.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "engine/controls.h"
#include "engine/log.h"

namespace rw {
namespace {

// Turns single-byte text into anti-aliased pixels on a Surface, and answers how wide, how tall and
// how broken into lines that text will be. DrawString splits the text with LayoutLines, places
// each line and hands it to DrawLine, which fetches glyphs and blends them in under a clip
// rectangle. Measuring, wrapping, caret placement and drawing all step the pen through Advance, so
// they agree to the pixel. They share one FontLibrary, which opens the faces on first use and
// caches glyphs and metrics by weight and size. Those caches are filled without a lock, so calls
// must not overlap between threads.
constexpr const char* kBoldFallbackFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kRegularFallbackFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Bytes 0x80..0x9F of the Western code page; the rest of the code page
// coincides with Latin-1.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The unsigned type matters: as a negative char, a byte from 0x80 up would miss the table and
// widen to a huge code point.
uint32_t CodePoint(unsigned char c) {
  if (c >= 0x80 && c < 0xA0) return kCp1252High[c - 0x80];
  return c;
}

struct Glyph {
  int left = 0, top = 0;  // bitmap offset from the pen on the baseline
  int width = 0, rows = 0;
  int advance = 0;  // whole pixels
  // Coverage from 0 to 255, width * rows bytes with no padding between rows. A glyph left at its
  // defaults draws nothing and does not move the pen.
  std::vector<uint8_t> alpha;
};

struct SizeMetrics {
  int ascent = 0;
  int height = 0;
  int averageAdvance = 0;
};

// Owns the open faces and both caches. Entries are not evicted, and unordered_map keeps references
// valid across a rehash, so callers may hold a returned Glyph or SizeMetrics while others are
// added.
class FontLibrary {
 public:
  static FontLibrary& Get() {
    static FontLibrary lib;
    return lib;
  }

  bool Available() const { return faces_[0] || faces_[1]; }

  const Glyph& GlyphOf(bool bold, int size26, unsigned char c) {
    // The byte takes bits 0 to 7, the size the 32 bits above it and the weight bit 40. Bold 'A' at
    // 12 points (size26 768) gives (1 << 40) | (768 << 8) | 65.
    uint64_t key = (uint64_t(bold) << 40) | (uint64_t(uint32_t(size26)) << 8) | c;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    FT_Face face = FaceFor(bold, size26);
    // Control bytes, and glyphs that fail to load, are cached as empty too, so they are not tried
    // again. A character the face lacks has index 0 and shows the face's own missing-glyph shape.
    if (face && c >= 32) {
      FT_UInt index = FT_Get_Char_Index(face, CodePoint(c));
      if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0 &&
          FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        FT_GlyphSlot slot = face->glyph;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = int(slot->bitmap.width);
        g.rows = int(slot->bitmap.rows);
        // FreeType advances are in 1/64 pixel; adding 32 rounds to the nearest whole one, so 480
        // (7.5 pixels) becomes 8.
        g.advance = int((slot->advance.x + 32) >> 6);
        g.alpha.resize(size_t(g.width) * size_t(g.rows));
        for (int y = 0; y < g.rows; ++y) {
          // Rows in FreeType's bitmap lie pitch bytes apart, which may exceed the width. The slot
          // is also reused by the next load, hence the copy.
          const unsigned char* src = slot->bitmap.buffer + y * slot->bitmap.pitch;
          std::copy(src, src + g.width, g.alpha.begin() + size_t(y) * g.width);
        }
      }
    }
    return glyphs_.emplace(key, std::move(g)).first->second;
  }

  const SizeMetrics& Metrics(bool bold, int size26) {
    uint64_t key = (uint64_t(bold) << 40) | uint64_t(uint32_t(size26));
    auto it = metrics_.find(key);
    if (it != metrics_.end()) return it->second;
    SizeMetrics m;
    if (FT_Face face = FaceFor(bold, size26)) {
      // Both extents round up so that no part of a line is cut off. The descender is negative
      // below the baseline and is flipped first: 713 and -181 give 12 and 3, a height of 15.
      m.ascent = int((face->size->metrics.ascender + 63) >> 6);
      int descent = int((-face->size->metrics.descender + 63) >> 6);
      m.height = m.ascent + descent;
    }
    m.averageAdvance = GlyphOf(bold, size26, 'x').advance;
    return metrics_.emplace(key, m).first->second;
  }

 private:
  FontLibrary() {
    if (FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      ReportMissing("freetype");
      return;
    }
    faces_[1] = OpenFace({"DejaVu Sans:bold", "sans:bold"}, kBoldFallbackFile);
    faces_[0] = OpenFace({"DejaVu Sans", "sans"}, kRegularFallbackFile);
    // fontconfig stays up: the window's decorations and other users in the
    // process share its one configuration, and tearing it down under them
    // ends the program in fontconfig's own assertion.
    // One face serves both weights when only one was found.
    if (!faces_[0]) faces_[0] = faces_[1];
    if (!faces_[1]) faces_[1] = faces_[0];
    if (!Available()) ReportMissing("font");
  }
  ~FontLibrary() = default;  // freed with the process

  static void ReportMissing(const char* what) {
    std::fprintf(stderr, "reedwing: no usable %s found; texts are not drawn\n", what);
    LogLine("font").Str("op", "missing").Str("what", what);
  }

  FT_Face TryFile(const char* file) {
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file, 0, &face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(face)) {
      FT_Done_Face(face);
      return nullptr;
    }
    return face;
  }

  FT_Face OpenFace(std::initializer_list<const char*> patterns, const char* fallbackFile) {
    // FcInit runs for the first face only; once it has succeeded the flag spares the second call.
    if (fcStarted_ || (fcStarted_ = FcInit())) {
      for (const char* name : patterns) {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(name));
        if (!pat) continue;
        FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pat, &result);
        FT_Face face = nullptr;
        // The file name belongs to match, so the face must be opened before match is destroyed.
        FcChar8* file = nullptr;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
          face = TryFile(reinterpret_cast<const char*>(file));
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pat);
        if (face) return face;
      }
    }
    return TryFile(fallbackFile);
  }

  FT_Face FaceFor(bool bold, int size26) {
    FT_Face face = faces_[bold ? 1 : 0];
    if (!face) return nullptr;
    int& current = currentSize_[bold ? 1 : 0];
    // When both weights share one face, the other weight may have resized it since, so the
    // remembered size proves nothing and the size is set every time.
    if (current != size26 || face == faces_[bold ? 0 : 1]) {
      // A width of 0 means the same as the height. At 96 dpi, 12 points (768) come out as 16
      // pixels per em.
      if (FT_Set_Char_Size(face, 0, size26, 96, 96) != 0) return nullptr;
      current = size26;
    }
    return face;
  }

  FT_Library library_ = nullptr;
  bool fcStarted_ = false;
  FT_Face faces_[2] = {nullptr, nullptr};
  // Size26 yields 64 or more, so -1 forces the size to be set on first use.
  int currentSize_[2] = {-1, -1};
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::unordered_map<uint64_t, SizeMetrics> metrics_;
};

// Points to FreeType's 1/64 units, held between 1 and 200 points: 8.25 becomes 528, and 0 becomes
// 64.
int Size26(double pointSize) {
  int s = int(std::lround(pointSize * 64.0));
  return std::clamp(s, 64, 200 * 64);
}

// Tabs stop every eight average characters from the start of the line.
int Advance(FontLibrary& lib, bool bold, int size26, unsigned char c, int pen) {
  if (c == '\t') {
    // With an average advance of 7 the stops are 56 apart: a pen at 60 moves 52 to reach 112, and
    // one already at 56 moves on a full stop. The minimum of 1 prevents a division by zero when
    // there is no face.
    int stop = std::max(1, lib.Metrics(bold, size26).averageAdvance * 8);
    return (pen / stop + 1) * stop - pen;
  }
  return lib.GlyphOf(bold, size26, c).advance;
}

// The clip is half open, cx1 and cy1 excluded, and must already lie within the surface, because
// the pixel pointers below are not checked.
void BlendGlyph(Surface& s, const Glyph& g, int penX, int baseline, Pixel colour, int cx0, int cy0,
                int cx1, int cy1) {
  int gx = penX + g.left, gy = baseline - g.top;
  int x0 = std::max(gx, cx0), x1 = std::min(gx + g.width, cx1);
  int y0 = std::max(gy, cy0), y1 = std::min(gy + g.rows, cy1);
  // Leaving before the non-const Row keeps the surface's generation unchanged when nothing is
  // drawn.
  if (x0 >= x1 || y0 >= y1) return;
  const int cr = int((colour >> 16) & 255), cg = int((colour >> 8) & 255), cb = int(colour & 255);
  for (int y = y0; y < y1; ++y) {
    const uint8_t* a = g.alpha.data() + size_t(y - gy) * g.width + (x0 - gx);
    Pixel* d = s.Row(y) + x0;
    for (int x = x0; x < x1; ++x, ++a, ++d) {
      int k = *a;
      if (k == 0) continue;
      if (k == 255) {
        *d = colour & 0xFFFFFF;
        continue;
      }
      int dr = int((*d >> 16) & 255), dg = int((*d >> 8) & 255), db = int(*d & 255);
      // Moves the channel k/255 of the way to the text colour. Division truncates towards zero, so
      // it cannot pass the target: from 0 to 200 at k = 128 adds 100.
      dr += ((cr - dr) * k + 127) / 255;
      dg += ((cg - dg) * k + 127) / 255;
      db += ((cb - db) * k + 127) / 255;
      *d = Rgb(dr, dg, db);
    }
  }
}

}  // namespace

bool FontsAvailable() {
  return FontLibrary::Get().Available();
}

int LineHeight(double pointSize, bool bold) {
  return FontLibrary::Get().Metrics(bold, Size26(pointSize)).height;
}

// The final pen position, not the extent of the ink, so trailing blanks count.
int TextWidth(std::string_view line, double pointSize, bool bold) {
  FontLibrary& lib = FontLibrary::Get();
  int size26 = Size26(pointSize), pen = 0;
  for (unsigned char c : line) pen += Advance(lib, bold, size26, c, pen);
  return pen;
}

// One entry more than there are bytes: entry i is the pen before byte i, and the last equals
// TextWidth.
std::vector<int> CaretPositions(std::string_view line, double pointSize, bool bold) {
  FontLibrary& lib = FontLibrary::Get();
  int size26 = Size26(pointSize), pen = 0;
  std::vector<int> out;
  out.reserve(line.size() + 1);
  out.push_back(0);
  for (unsigned char c : line) {
    pen += Advance(lib, bold, size26, c, pen);
    out.push_back(pen);
  }
  return out;
}

// Breaks at CR, LF or CR LF, then wraps each paragraph if wrapWidth is positive. At least one line
// is returned: empty text gives one empty line, and a break at the very end adds another.
std::vector<std::string> LayoutLines(std::string_view text, double pointSize, bool bold,
                                     int wrapWidth) {
  FontLibrary& lib = FontLibrary::Get();
  const int size26 = Size26(pointSize);
  std::vector<std::string> lines;
  // With every advance 10 and a width of 50, "ab cd ef" reaches 'e' with the pen at 60; the last
  // break is at index 5, so "ab cd" is emitted and the scan resumes at 'e'.
  auto wrap = [&](std::string_view p) {
    if (wrapWidth <= 0 || p.empty()) {
      lines.emplace_back(p);
      return;
    }
    const size_t n = p.size();
    size_t start = 0;
    size_t breakAt = std::string_view::npos;  // end of the line if it breaks at the last blank
    int pen = 0;
    bool emitted = false;
    for (size_t i = start; i < n; ++i) {
      unsigned char c = static_cast<unsigned char>(p[i]);
      if (c == ' ') {
        // Blanks never push a line over: they hang past the edge.
        if (i > start && p[i - 1] != ' ') breakAt = i;
        pen += Advance(lib, bold, size26, c, pen);
        continue;
      }
      int a = Advance(lib, bold, size26, c, pen);
      // Requiring i > start puts at least one character on each line, so one wider than wrapWidth
      // cannot stall the loop.
      if (pen + a > wrapWidth && i > start) {
        size_t next = i;
        // Breaking at a blank drops the whole run of blanks. A word too long for the line is cut
        // before the character that does not fit.
        if (breakAt != std::string_view::npos) {
          lines.emplace_back(p.substr(start, breakAt - start));
          next = breakAt;
          while (next < n && p[next] == ' ') ++next;
        } else {
          lines.emplace_back(p.substr(start, i - start));
        }
        emitted = true;
        start = next;
        // Tab widths depend on the pen, so the new line has to measure from 0.
        pen = 0;
        breakAt = std::string_view::npos;
        i = next;
        if (i >= n) break;
        --i;  // look at the first character of the new line again
        continue;
      }
      pen += a;
    }
    // The last line keeps its trailing blanks, unlike the lines broken off before it.
    if (start < n || !emitted) lines.emplace_back(p.substr(start));
  };
  size_t pos = 0;
  while (true) {
    size_t br = text.find_first_of("\r\n", pos);
    if (br == std::string_view::npos) {
      wrap(text.substr(pos));
      break;
    }
    wrap(text.substr(pos, br - pos));
    pos = br + ((text[br] == '\r' && br + 1 < text.size() && text[br + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

TextSize MeasureString(std::string_view text, double pointSize, bool bold, int wrapWidth) {
  TextSize size;
  std::vector<std::string> lines = LayoutLines(text, pointSize, bold, wrapWidth);
  for (const std::string& l : lines)
    size.width = std::max(size.width, TextWidth(l, pointSize, bold));
  size.height = int(lines.size()) * LineHeight(pointSize, bold);
  return size;
}

void DrawLine(Surface& s, int x, int y, std::string_view line, double pointSize, bool bold,
              Pixel colour, const TextClip& clip) {
  FontLibrary& lib = FontLibrary::Get();
  if (!lib.Available() || s.Empty()) return;
  const int size26 = Size26(pointSize);
  // Cutting the clip down to the surface is what makes BlendGlyph's unchecked row access valid.
  int cx0 = std::max(0, clip.x), cy0 = std::max(0, clip.y);
  int cx1 = std::min(s.Width(), clip.x + clip.w), cy1 = std::min(s.Height(), clip.y + clip.h);
  if (cx0 >= cx1 || cy0 >= cy1) return;
  const int baseline = y + lib.Metrics(bold, size26).ascent;
  int pen = 0;
  for (unsigned char c : line) {
    int a = Advance(lib, bold, size26, c, pen);
    if (c > ' ') {
      // The pen does not move back, so later characters would start past the right edge as well.
      if (x + pen >= cx1) break;
      BlendGlyph(s, lib.GlyphOf(bold, size26, c), x + pen, baseline, colour, cx0, cy0, cx1, cy1);
    }
    pen += a;
  }
}

void DrawString(Surface& s, int x, int y, int w, int h, std::string_view text, double pointSize,
                bool bold, Pixel colour, int alignment, bool wordWrap, const TextClip* clip) {
  if (w <= 0 || h <= 0 || text.empty() || !FontsAvailable()) return;
  // The clip only narrows what is painted; wrapping and alignment still go by the full x, y, w and
  // h.
  TextClip box{x, y, w, h};
  if (clip) {
    int x0 = std::max(box.x, clip->x), y0 = std::max(box.y, clip->y);
    int x1 = std::min(box.x + box.w, clip->x + clip->w);
    int y1 = std::min(box.y + box.h, clip->y + clip->h);
    if (x0 >= x1 || y0 >= y1) return;
    box = TextClip{x0, y0, x1 - x0, y1 - y0};
  }
  const int lineH = LineHeight(pointSize, bold);
  int top = y;
  for (const std::string& line : LayoutLines(text, pointSize, bold, wordWrap ? w : 0)) {
    if (top >= y + h) break;
    int lx = x;
    if (alignment == kAlignRight || alignment == kAlignCenter) {
      int lw = TextWidth(line, pointSize, bold);
      // A line wider than the box gets a negative offset and is cut by the clip: 130 pixels
      // centred in 100 start 15 to the left of x.
      lx = alignment == kAlignRight ? x + w - lw : x + (w - lw) / 2;
    }
    DrawLine(s, lx, top, line, pointSize, bold, colour, box);
    top += lineH;
  }
}

}  // namespace rw
