// SPDX-License-Identifier: GPL-3.0-or-later
#include "hunt/view_canvas.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "hunt/frame_steps.h"
#include "text/bitmap_text.h"

namespace rw {
namespace {

// Rows per band: a band of the view and what is drawn onto it stay in the
// processor's cache while the band is drawn. 40 rows (100 KB) stay in the
// second-level cache and split a bird across two bands at most; the frame
// was slower in bands of 8, 12 and 16 rows (more sprites split, more
// rounds over the ops) and of 64 and 120.
constexpr int kBandRows = 40;
constexpr int kBands = (kViewHeight + kBandRows - 1) / kBandRows;

struct ViewOp {
  // kParticles: a batch of particles, all from src, drawn in their order;
  // mx is the first of them in the recorder and my their count.
  enum Kind : uint8_t { kBlock, kMasked, kParticles, kLine } kind;
  Rop rop;
  int x, y, width, height;  // lines: x1, y1, x2, y2
  const Surface* src;
  int mx, my, sx, sy;
  Pixel colour;
  int top, bottom;  // the rows of the view it may touch
};

// A particle, clipped when it was recorded.
struct ParticleOp {
  int16_t x, y, width, height, sx, sy;
};

struct Recorder {
  bool recording = false;
  // Columns from here to the right edge are covered later in the frame (by
  // the game sling), so what would be drawn there before is left out.
  int coverFrom = kViewWidth;
  std::vector<ViewOp> ops;
  std::vector<ParticleOp> particles;
  // Per band: its ops, and its particles, each in their order.
  std::vector<int> bandFirst, bandFill, bandOps;
  std::vector<int> particleFirst, particleFill, bandParticles;
};

// The view's sling columns as the sling last left them, but for the rows
// drawn over since.
struct KeptColumns {
  const Pixel* pixels = nullptr;
  bool kept = false;
  int dirtyTop = 0, dirtyBottom = 0;
};

// A block cut to the first rows of its target; false when nothing is left.
inline bool CutToRows(int y, int& height, int rows) {
  if (y >= rows) return false;
  if (y + height > rows) height = rows - y;
  return height > 0;
}

// A block reaching into the covered columns needs only its part left of them.
inline bool CutToCover(const Recorder& r, int x, int& width) {
  const int cover = r.coverFrom;
  if (x >= cover) return false;
  if (x + width > cover) width = cover - x;
  return width > 0;
}

// Clips a particle's block against the rows and columns it may draw on and
// against its sheet, as Blt clips; false when nothing is left.
inline bool ClipParticle(const Surface& dst, int rows, int columns, int& x, int& y, int& width,
                         int& height, const Surface& src, int& sx, int& sy) {
  if (width <= 0 || height <= 0) return false;
  if (x < 0) sx -= x, width += x, x = 0;
  if (sx < 0) x -= sx, width += sx, sx = 0;
  width = std::min({width, columns - x, dst.Width() - x, src.Width() - sx});
  if (y < 0) sy -= y, height += y, y = 0;
  if (sy < 0) y -= sy, height += sy, sy = 0;
  height = std::min({height, rows - y, dst.Height() - y, src.Height() - sy});
  return width > 0 && height > 0;
}

// A clipped particle block: a few pixels, row by row.
inline void CopyParticle(Pixel* to, size_t dstStride, const Pixel* from, size_t srcStride,
                         int width, int height) {
  if (width == 1) {
    for (int r = 0; r < height; ++r) to[r * dstStride] = from[r * srcStride];
    return;
  }
  for (int r = 0; r < height; ++r, to += dstStride, from += srcStride)
    for (int c = 0; c < width; ++c) to[c] = from[c];
}

inline void ParticleRows(Surface& dst, int x, int y, int width, int height, const Surface& src,
                         int sx, int sy) {
  CopyParticle(dst.RowsForWrite(y, y + height) + x, static_cast<size_t>(dst.Width()),
               src.Row(sy) + sx, static_cast<size_t>(src.Width()), width, height);
}

void Record(Recorder& r, ViewOp op) {
  op.top = std::max(op.top, 0);
  op.bottom = std::min(op.bottom, kViewHeight);
  if (op.bottom <= op.top) return;
  r.ops.push_back(op);
}

// The part of an op within rows [b0, b1) of the view.
inline void DrawPart(Surface& view, const ViewOp& op, int b0, int b1) {
  if (op.kind == ViewOp::kLine) {
    const int x1 = op.x, y1 = op.y, x2 = op.width, y2 = op.height;
    if (y1 == y2) {
      if (y1 >= b0 && y1 < b1) Line(view, x1, y1, x2, y2, op.colour);
      return;
    }
    // A column: rows y1 .. y2 without the end point, either way.
    const int lo = std::max(y1 < y2 ? y1 : y2 + 1, b0);
    const int hi = std::min(y1 < y2 ? y2 : y1 + 1, b1);
    if (lo < hi) Line(view, x1, lo, x1, hi, op.colour);
    return;
  }
  const int top = std::max(op.y, b0);
  const int bottom = std::min(op.y + op.height, b1);
  if (bottom <= top) return;
  const int d = top - op.y;
  switch (op.kind) {
    case ViewOp::kBlock:
      Blt(view, op.x, top, op.width, bottom - top, *op.src, op.sx, op.sy + d, op.rop);
      break;
    case ViewOp::kMasked:
      BltMasked(view, op.x, top, op.width, bottom - top, *op.src, op.mx, op.my + d, op.sx,
                op.sy + d);
      break;
    default:
      break;
  }
}

// The whole view copied out of the landscape, as every frame starts. A group
// of rows neither drawn on since it was last copied, nor changed in the
// landscape, from the same place, holds the copy's pixels already: it is
// left as it is, and the window's picture then leaves out comparing it too.
struct KeptViewCopy {
  static constexpr int kGroups = (kViewHeight + Surface::kStampRows - 1) / Surface::kStampRows;
  uint64_t viewId = 0, srcId = 0;
  int sx = 0, sy = 0, width = 0;
  struct Group {
    bool kept = false;
    uint64_t view = 0, srcTop = 0, srcBottom = 0;  // the rows' stamps after the copy
  } groups[kGroups];
};

}  // namespace

struct FrameCanvas {
  Recorder recorder;
  KeptColumns kept;
  KeptViewCopy viewCopy;
  SlingCache sling;
};

namespace {

bool Recording(const Canvas& c) {
  return c.frame && c.frame->recorder.recording;
}

// Something is drawn onto columns left .. right - 1, rows top .. bottom - 1.
inline void Touch(const Canvas& c, int left, int right, int top, int bottom) {
  if (!c.frame || !c.frame->kept.kept) return;
  KeptColumns& k = c.frame->kept;
  if (right <= kSlingColumn || left >= kViewWidth) return;
  top = std::max(top, 0);
  bottom = std::min(bottom, kViewHeight);
  if (bottom <= top) return;
  if (k.dirtyBottom <= k.dirtyTop) {
    k.dirtyTop = top;
    k.dirtyBottom = bottom;
  } else {
    k.dirtyTop = std::min(k.dirtyTop, top);
    k.dirtyBottom = std::max(k.dirtyBottom, bottom);
  }
}

inline bool IsViewCopy(const ViewOp& op) {
  return op.kind == ViewOp::kBlock && op.rop == Rop::Copy && op.x == 0 && op.y == 0 &&
         op.height == kViewHeight;
}

void CopyViewRows(KeptViewCopy& k, Surface& view, const ViewOp& op, int b0, int b1) {
  if (k.viewId != view.Id() || k.srcId != op.src->Id() || k.sx != op.sx || k.sy != op.sy ||
      k.width != op.width) {
    k = KeptViewCopy{view.Id(), op.src->Id(), op.sx, op.sy, op.width, {}};
  }
  constexpr int n = Surface::kStampRows;
  for (int g = b0 / n; g * n < b1; ++g) {
    const int r0 = g * n, r1 = std::min(r0 + n, b1);
    KeptViewCopy::Group& kept = k.groups[g];
    const uint64_t srcTop = op.src->RowStamp(op.sy + r0);
    const uint64_t srcBottom = op.src->RowStamp(op.sy + r1 - 1);
    if (kept.kept && r0 % n == 0 && r1 == std::min(r0 + n, kViewHeight) &&
        view.RowStamp(r0) == kept.view && srcTop == kept.srcTop && srcBottom == kept.srcBottom)
      continue;
    Blt(view, op.x, r0, op.width, r1 - r0, *op.src, op.sx, op.sy + r0, Rop::Copy);
    kept = {true, view.RowStamp(r0), srcTop, srcBottom};
  }
}

// Draws what was recorded, band by band, each band's ops in their order.
// Sorts items into the bands they touch, keeping their order in each band:
// list[first[b] .. first[b + 1]) are the items of band b.
template <class Items, class Rows>
void SortIntoBands(const Items& items, Rows rows, std::vector<int>& first, std::vector<int>& fill,
                   std::vector<int>& list) {
  first.assign(kBands + 1, 0);
  for (const auto& item : items) {
    auto [top, bottom] = rows(item);
    for (int b = top / kBandRows; b <= (bottom - 1) / kBandRows; ++b) ++first[b + 1];
  }
  for (int b = 0; b < kBands; ++b) first[b + 1] += first[b];
  list.resize(first[kBands]);
  fill.assign(first.begin(), first.end() - 1);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    auto [top, bottom] = rows(items[i]);
    for (int b = top / kBandRows; b <= (bottom - 1) / kBandRows; ++b) list[fill[b]++] = i;
  }
}

// A column of a sheet copied out, for one-pixel columns drawn again and
// again from the same place of it (the rain's streaks): a band's own rows
// push the sheet's column out of the first-level cache between streaks,
// the copy stays. Filled during one replay, when nothing draws on sheets.
struct SheetColumn {
  static constexpr int kMaxRows = 128;
  const Surface* src = nullptr;
  int sx = 0, sy = 0, rows = 0;
  std::array<Pixel, kMaxRows> px;

  // The column from (x, y) down, n rows of it, or null.
  const Pixel* At(const Surface& from, int x, int y, int n) {
    if (&from != src || x != sx || y != sy || n > rows) {
      const int have = std::min(kMaxRows, from.Height() - y);
      if (n > have) return nullptr;
      const size_t stride = static_cast<size_t>(from.Width());
      const Pixel* p = from.Row(y) + x;
      for (int k = 0; k < have; ++k) px[static_cast<size_t>(k)] = p[k * stride];
      src = &from;
      sx = x;
      sy = y;
      rows = have;
    }
    return px.data();
  }
};

// The particles of one batch that fall in band [b0, b1), from the band's
// list at next on; the rows they may touch are stamped once for all of
// them. Returns where the band's list goes on.
int DrawParticles(Surface& view, const Recorder& r, const ViewOp& op, int next, int last, int b0,
                  int b1, SheetColumn& column) {
  const int end = op.mx + op.my;
  const int top = std::max(op.top, b0), bottom = std::min(op.bottom, b1);
  Pixel* const band = view.RowsForWrite(top, bottom) - static_cast<size_t>(top) * view.Width();
  const Surface& src = *op.src;
  const bool cached = &src != &view;
  const size_t dstStride = static_cast<size_t>(view.Width());
  const size_t srcStride = static_cast<size_t>(src.Width());
  for (; next < last && r.bandParticles[next] < end; ++next) {
    const ParticleOp& p = r.particles[static_cast<size_t>(r.bandParticles[next])];
    const int pt = std::max<int>(p.y, b0), pb = std::min<int>(p.y + p.height, b1);
    Pixel* to = band + static_cast<size_t>(pt) * dstStride + p.x;
    const int skip = pt - p.y, height = pb - pt;
    if (p.width == 1) {
      const Pixel* col = cached ? column.At(src, p.sx, p.sy, p.height) : nullptr;
      if (col) {
        for (int k = 0; k < height; ++k) to[k * dstStride] = col[skip + k];
        continue;
      }
    }
    CopyParticle(to, dstStride, src.Row(p.sy + skip) + p.sx, srcStride, p.width, height);
  }
  return next;
}

// Draws what was recorded, band by band, each band's ops in their order.
void Replay(FrameCanvas& f, Surface& view) {
  Recorder& r = f.recorder;
  if (r.ops.empty()) return;
  SortIntoBands(
      r.ops, [](const ViewOp& op) { return std::pair(op.top, op.bottom); }, r.bandFirst, r.bandFill,
      r.bandOps);
  SortIntoBands(
      r.particles, [](const ParticleOp& p) { return std::pair<int, int>(p.y, p.y + p.height); },
      r.particleFirst, r.particleFill, r.bandParticles);
  SheetColumn column;
  for (int b = 0; b < kBands; ++b) {
    const int b0 = b * kBandRows, b1 = std::min(b0 + kBandRows, kViewHeight);
    // The band's particles come in the order of their batches.
    int next = r.particleFirst[b];
    const int last = r.particleFirst[b + 1];
    for (int k = r.bandFirst[b]; k < r.bandFirst[b + 1]; ++k) {
      const ViewOp& op = r.ops[r.bandOps[k]];
      if (op.kind != ViewOp::kParticles) {
        if (IsViewCopy(op))
          CopyViewRows(f.viewCopy, view, op, b0, b1);
        else
          DrawPart(view, op, b0, b1);
        continue;
      }
      const int end = op.mx + op.my;
      if (next < last && r.bandParticles[next] < end)
        next = DrawParticles(view, r, op, next, last, b0, b1, column);
    }
  }
  r.ops.clear();
  r.particles.clear();
}

}  // namespace

FrameCanvas& FrameCanvasOf(FrmMain& w) {
  if (!w.frameCanvas)
    w.frameCanvas = decltype(w.frameCanvas)(new FrameCanvas, [](FrameCanvas* f) { delete f; });
  return *w.frameCanvas;
}

SlingCache& SlingCacheOf(FrmMain& w) {
  return FrameCanvasOf(w).sling;
}

Canvas View(FrmMain& w) {
  return Canvas{w, w.picPlay, kViewHeight, &FrameCanvasOf(w)};
}

void Canvas::Copy(int x, int y, int width, int height, const Surface& src, int sx, int sy,
                  Rop rop) {
  if (width <= 0 || !CutToRows(y, height, rows)) return;
  if (Recording(*this) && !CutToCover(frame->recorder, x, width)) return;
  Touch(*this, x, x + width, y, y + height);
  if (Recording(*this)) {
    Record(frame->recorder,
           {ViewOp::kBlock, rop, x, y, width, height, &src, 0, 0, sx, sy, 0, y, y + height});
    return;
  }
  Blt(dest.pic, x, y, width, height, src, sx, sy, rop);
}

void Canvas::Masked(int x, int y, int width, int height, const Surface& sheet, int mx, int my,
                    int sx, int sy) {
  if (width <= 0 || !CutToRows(y, height, rows)) return;
  if (Recording(*this) && !CutToCover(frame->recorder, x, width)) return;
  Touch(*this, x, x + width, y, y + height);
  if (Recording(*this)) {
    Record(frame->recorder, {ViewOp::kMasked, Rop::Copy, x, y, width, height, &sheet, mx, my, sx,
                             sy, 0, y, y + height});
    return;
  }
  BltMasked(dest.pic, x, y, width, height, sheet, mx, my, sx, sy);
}

void Canvas::Particle(int x, int y, int width, int height, const Surface& src, int sx, int sy) {
  const bool recording = Recording(*this);
  const int columns = recording ? frame->recorder.coverFrom : dest.pic.Width();
  if (!ClipParticle(dest.pic, rows, columns, x, y, width, height, src, sx, sy)) return;
  Touch(*this, x, x + width, y, y + height);
  if (recording) {
    // Particles drawn one after another from one sheet go into one batch.
    Recorder& r = frame->recorder;
    const int index = static_cast<int>(r.particles.size());
    r.particles.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y),
                           static_cast<int16_t>(width), static_cast<int16_t>(height),
                           static_cast<int16_t>(sx), static_cast<int16_t>(sy)});
    if (!r.ops.empty()) {
      ViewOp& last = r.ops.back();
      if (last.kind == ViewOp::kParticles && last.src == &src && last.mx + last.my == index) {
        last.my += 1;
        last.top = std::min(last.top, y);
        last.bottom = std::max(last.bottom, y + height);
        return;
      }
    }
    Record(r, {ViewOp::kParticles, Rop::Copy, 0, 0, 0, 0, &src, index, 1, 0, 0, 0, y, y + height});
    return;
  }
  ParticleRows(dest.pic, x, y, width, height, src, sx, sy);
}

void Canvas::LineTo(int x1, int y1, int x2, int y2, Pixel colour) {
  // The end point is never drawn, so a column cut at the bottom simply
  // ends there.
  if (y1 == y2) {
    if (y1 >= rows) return;
  } else if (y1 < y2) {
    if (y1 >= rows) return;
    y2 = std::min(y2, rows);
  } else if (y1 >= rows) {
    if (y2 >= rows - 1) return;
    y1 = rows - 1;
  }
  Touch(*this, std::min(x1, x2), std::max(x1, x2) + 1, std::min(y1, y2), std::max(y1, y2) + 1);
  if (Recording(*this)) {
    if (y1 == y2 || x1 == x2) {
      Record(frame->recorder, {ViewOp::kLine, Rop::Copy, x1, y1, x2, y2, nullptr, 0, 0, 0, 0,
                               colour, std::min(y1, y2), std::max(y1, y2) + 1});
      return;
    }
    Replay(*frame, dest.pic);  // a slanting line is drawn at once, after what came before
  }
  Line(dest.pic, x1, y1, x2, y2, colour);
}

void Canvas::Text(std::string_view text, int x, int y) {
  // Text is drawn at once, after everything recorded before it.
  if (Recording(*this)) Replay(*frame, dest.pic);
  Touch(*this, x, x + 14 * static_cast<int>(text.size()), y, y + 14);
  DrawText(w, text, static_cast<Integer>(x), static_cast<Integer>(y), dest);
}

void Canvas::OutlinedVertical(int x, int y1, int y2) {
  LineTo(x, y1, x, y2, kWhite);
  LineTo(x - 1, y1, x - 1, y2, kBlack);
  LineTo(x + 1, y1, x + 1, y2, kBlack);
}

void Canvas::OutlinedHorizontal(int x1, int x2, int y) {
  LineTo(x1, y, x2, y, kWhite);
  LineTo(x1, y - 1, x2, y - 1, kBlack);
  LineTo(x1, y + 1, x2, y + 1, kBlack);
}

// ---- the view's entry points (frame_steps.h) ------------------------------

Surface& ViewSurface(FrmMain& w) {
  return w.picPlay.pic;
}

void ViewBltMasked(FrmMain& w, int x, int y, int width, int height, const Surface& sheet, int mx,
                   int my, int sx, int sy) {
  View(w).Masked(x, y, width, height, sheet, mx, my, sx, sy);
}

void BeginViewDrawing(FrmMain& w) {
  FrameCanvas& f = FrameCanvasOf(w);
  Recorder& r = f.recorder;
  // A frame never finished is drawn before the next one starts.
  if (r.recording) Replay(f, ViewSurface(w));
  r.recording = true;
  r.coverFrom = w.SlingShown && SlingCoversItsColumns(w) ? kSlingColumn : kViewWidth;
}

bool KeptSlingColumns(FrmMain& w, int& dirtyTop, int& dirtyBottom) {
  const KeptColumns& k = FrameCanvasOf(w).kept;
  if (!k.kept || k.pixels != std::as_const(ViewSurface(w)).Data()) return false;
  dirtyTop = k.dirtyTop;
  dirtyBottom = k.dirtyBottom;
  return true;
}

void KeepSlingColumns(FrmMain& w) {
  FrameCanvasOf(w).kept = KeptColumns{std::as_const(ViewSurface(w)).Data(), true, 0, 0};
}

void ForgetSlingColumns(FrmMain& w) {
  FrameCanvasOf(w).kept.kept = false;
}

void UncoverViewColumns(FrmMain& w) {
  FrameCanvasOf(w).recorder.coverFrom = kViewWidth;
}

void FlushViewDrawing(FrmMain& w) {
  FrameCanvas& f = FrameCanvasOf(w);
  Recorder& r = f.recorder;
  if (!r.recording) return;
  Replay(f, ViewSurface(w));
  r.recording = false;
  r.coverFrom = kViewWidth;
}

}  // namespace rw
