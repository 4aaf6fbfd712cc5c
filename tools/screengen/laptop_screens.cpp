// SPDX-License-Identifier: GPL-3.0-or-later
// The laptop's screens: the season menu with its month calendar, the game
// options, the vendor web links, the new-season name entry, the duck guide.
#include <cmath>
#include <string>

#include "laptop.h"
#include "props.h"
#include "scenery.h"
#include "screens.h"
#include "tables/species.h"

#ifdef REEDWING_SHARED_BIRDS
#include "bird_render.h"
#endif

namespace screens {

namespace {

// The season's months by index 0 to 3. The same index picks the row in kMonthDays and kFirstColumn
// and the digit in the file name (if50 to if53), so the three arrays must keep one order.
const char* const kMonths[4] = {"October", "November", "December", "January"};
const int kMonthDays[4] = {31, 30, 31, 31};
// Column (0..6) of the first day of each month in the calendar's first row.
const int kFirstColumn[4] = {4, 0, 2, 5};

// Shares its corner at 96,348 with the wider Start Season button in NameEntry, so the lower left
// button stays put from screen to screen.
void BackButton(cairo_t* cr, const std::string& label) {
  LaptopButton(cr, 96, 348, 147, 31, label);
}

// Paints the menu for one month. The month, 0 to 3, indexes the calendar arrays unchecked, and it
// is also added to the frame and grain numbers, so each month's bitmap gets its own values.
void SeasonMenu(Canvas& cv, int month) {
  cairo_t* cr = cv.cr();
  LaptopFrame(cr, "Hunting Season", 500 + month);
  const char* entries[5] = {"New Season / Player", "Game Options", "Gameplay Help",
                            "Vendor Web Links", "View Duck Guide"};
  const double tops[5] = {50, 78, 108, 138, 168};
  // Each button starts one pixel below its entry in tops and is 28 high. The first covers y 51 to
  // 79 and the second starts at 79, so those two touch, while the later ones have a two pixel gap.
  for (int i = 0; i < 5; ++i) LaptopButton(cr, 96, tops[i] + 1, 145, 28, entries[i]);
  // Calendar: 7 columns at x 101 + 20c, 5 rows at y 209 + 20r, 18 x 18 cells.
  DisplayPanel(cr, 95, 202, 151, 136, false);
  // Blank cells before the 1st, which shift every day of the month along the grid.
  const int first = kFirstColumn[month];
  for (int d = 1; d <= kMonthDays[month]; ++d) {
    // Cells count from 0 at the top left. December 25 gives 2 + 24 = 26, which is row 3, column 5,
    // and so the cell at 201,269.
    const int cell = first + d - 1;
    const int row = cell / 7, col = cell % 7;
    // Only January 31 gets here: 5 + 30 = 35 is row 5, one more than the panel has room for.
    // October 31 lands on cell 34, the last one that fits.
    if (row > 4) continue;  // January's last days fall after the season.
    const double cx = 101 + 20 * col, cy = 209 + 20 * row;
    // Days outside the season: October 1 and 2, and January 17 onwards. NameEntry prints the same
    // two dates in its text, so a change here has to be made there too.
    const bool closed = (month == 0 && d < 3) || (month == 3 && d > 16);
    RoundRect(cr, cx, cy, 18, 18, 2);
    // Closed is tested first, so a closed day in an outer column turns grey and does not get the
    // tint of columns 0 and 6.
    if (closed)
      SetRgb(cr, Hex(0xB8B0A0));
    else if (col == 0 || col == 6)
      SetRgb(cr, Hex(0xF6E8C8));
    else
      SetRgb(cr, Hex(0xFFFAEC));
    cairo_fill(cr);
    // The half pixel inset centres the one pixel line on whole pixels, which keeps the cell
    // borders sharp instead of smearing them over two.
    RoundRect(cr, cx + 0.5, cy + 0.5, 17, 17, 2);
    SetRgb(cr, Hex(0x8A7A5A));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    TextInBox(cr, std::to_string(d), Font{"DejaVu Sans", 10, true, false}, cx, cy, 18, 18,
              {closed ? Hex(0x6A6458) : Hex(0x2A2216), Hex(0), 0, 0});
  }
  Text(cr, kMonths[month], Font{"URW Bookman", 15, true, false}, 170.5, 312, Align::kCenter,
       {Hex(0x3A2A18), Hex(0), 0, 0});
  // Status panel for the white text, x 250..520, y 65..340.
  Text(cr, "Hunter's Log", Font{"URW Bookman", 14, true, false}, 385, 47, Align::kCenter,
       {pal::kCream, pal::kInk, 2.5, 0});
  DisplayPanel(cr, 250, 65, 270, 275, true);
  // This key has its own rectangle on the season menu. The other laptop screens here use 142,428
  // with a size of 61 x 33.
  CloseLaptopKey(cr, 144, 432, 87, 27);
  // Grain comes after all drawing so that it acts on the finished picture; anything painted later
  // would miss it.
  cv.Grain(0.025, 950 + month, 0.06);
}

// One bitmap serves whatever the player has set, so no setting is painted: the check boxes, the
// sensitivity bar and the slider are left as empty places.
void Options(Canvas& cv) {
  cairo_t* cr = cv.cr();
  LaptopFrame(cr, "Game Options", 600);
  Text(cr, "Game Options", Font{"URW Bookman", 24, true, false}, 314, 56, Align::kCenter,
       {pal::kCream, pal::kInk, 3, 2});
  DisplayPanel(cr, 104, 104, 420, 232, false);
  // Places for the two check boxes (34 x 34 at 150,114 and 150,160).
  for (double y : {114.0, 160.0}) {
    // The brown square is three pixels larger on each side than the dark one painted over it, and
    // what stays visible is the box's border.
    RoundRect(cr, 147, y - 3, 40, 40, 4);
    SetRgb(cr, Hex(0x8A7A5A));
    cairo_fill(cr);
    RoundRect(cr, 150, y, 34, 34, 3);
    SetRgb(cr, Hex(0x2A241A));
    cairo_fill(cr);
  }
  const TextStyle ink{Hex(0x2A2014), Hex(0), 0, 0};
  Text(cr, "Full Screen Mode", Font{"URW Bookman", 16, true, false}, 198, 121, Align::kLeft, ink);
  Text(cr, "Invert Y-Axis of Mouse", Font{"URW Bookman", 16, true, false}, 198, 167, Align::kLeft,
       ink);
  // The sensitivity bar grows from x 148 (31 to 150 pixels wide, 24 high).
  Text(cr, "Gun\nSensitivity", Font{"URW Bookman", 14, true, false}, 314, 206, Align::kLeft, ink);
  // The well begins two pixels left of the bar and ends at 302, four pixels beyond the bar's
  // longest reach at 298.
  Well(cr, 146, 208, 156, 28, Hex(0x3A3226), 2);
  // Twelve steps of 12.5 pixels span the bar's full 150, so the ticks run from 148 to 298. Every
  // fourth one, at 148, 198, 248 and 298, is drawn eight pixels long instead of four.
  for (int t = 0; t <= 12; ++t) {
    const double tx = 148 + t * 12.5;
    cairo_move_to(cr, tx, 238);
    cairo_line_to(cr, tx, t % 4 == 0 ? 246 : 242);
  }
  // The loop only collects the ticks in one path; this colour, the width and the single stroke
  // below apply to all of them.
  SetRgb(cr, Hex(0x5A4A30));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The low end is the fast one, because a higher number slows the gun, as the help text further
  // down tells the player.
  Text(cr, "fast", Font{"DejaVu Sans", 9, false, true}, 148, 246, Align::kLeft, ink);
  Text(cr, "slow", Font{"DejaVu Sans", 9, false, true}, 300, 246, Align::kRight, ink);
  // The slider at 250,262 (41 x 17).
  Text(cr, "Adjust", Font{"URW Bookman", 13, true, false}, 240, 262, Align::kRight, ink);
  // Leaves a two pixel rim on every side of the 41 x 17 slider.
  Well(cr, 248, 260, 45, 21, Hex(0x3A3226), 2);
  Text(cr,
       "A higher number swings the gun more slowly.\nThe keys  ,  and  .  change it at any time;\n"
       "Y flips the vertical aim while hunting.",
       Font{"DejaVu Sans", 10.5, false, false}, 314, 290, Align::kCenter, ink);
  // Side art: a duck call and the shotgun's swing.
  DrawDuckCall(cr, 330, 270, 96, Hex(0x8A5A2A));
  BackButton(cr, "Back");
  CloseLaptopKey(cr, 142, 428, 61, 33);
  cv.Grain(0.025, 960, 0.06);
}

// The four sponsors' pictures, each filling its hotspot.
void SponsorZivod(cairo_t* cr, double x, double y, double w, double h) {
  // A tall shield: mountains over a marsh, a flying goose.
  DropShadow(cr, x, y, w, h, 8, 4, 0.5);
  // The sides run straight down to 65% of the height, then two mirrored curves meet at the bottom
  // middle. The same outline is built again for the brass border, so both copies must change
  // together.
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + w, y);
  cairo_line_to(cr, x + w, y + h * 0.65);
  cairo_curve_to(cr, x + w, y + h * 0.85, x + w * 0.6, y + h * 0.95, x + w / 2, y + h);
  cairo_curve_to(cr, x + w * 0.4, y + h * 0.95, x, y + h * 0.85, x, y + h * 0.65);
  cairo_close_path(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Clipping with preserve leaves the outline as the current path. It is dropped here so that it
  // doesn't become part of the next shape that is filled.
  cairo_new_path(cr);
  PaintScene(cr, x, y, w, h, Scene::kBigWater, 2, 77, 0.55);
  // The ridge goes over the painted scene, with peaks at 30% and 22% of the height; the gradient
  // below spans from the higher peak to the foot at 55%.
  cairo_move_to(cr, x, y + h * 0.55);
  cairo_line_to(cr, x + w * 0.3, y + h * 0.3);
  cairo_line_to(cr, x + w * 0.5, y + h * 0.45);
  cairo_line_to(cr, x + w * 0.72, y + h * 0.22);
  cairo_line_to(cr, x + w, y + h * 0.55);
  cairo_close_path(cr);
  FillVGrad(cr, y + h * 0.22, Hex(0xE8ECF0), y + h * 0.55, Hex(0x5A6670));
  // The band reaches 2% past the bottom on purpose, and the clip trims it to the shield's curve.
  cairo_rectangle(cr, x, y + h * 0.62, w, h * 0.4);
  SetRgb(cr, Hex(0x7A1E18));
  cairo_fill(cr);
  // Ends the clip before the border is stroked. Otherwise the outer half of the three pixel line
  // would be cut off.
  cairo_restore(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + w, y);
  cairo_line_to(cr, x + w, y + h * 0.65);
  cairo_curve_to(cr, x + w, y + h * 0.85, x + w * 0.6, y + h * 0.95, x + w / 2, y + h);
  cairo_curve_to(cr, x + w * 0.4, y + h * 0.95, x, y + h * 0.85, x, y + h * 0.65);
  cairo_close_path(cr);
  SetRgb(cr, pal::kBrass);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  TextInBox(cr, "ZIVOD\nAROZUVAZU", Font{"URW Bookman", 13, true, false}, x + 4, y + h * 0.62,
            w - 8, h * 0.22, {pal::kCream, pal::kInk, 2, 0});
  // This box starts at 82% of the height, where the shield is already narrowing, hence the wider
  // side margins than for the name above.
  TextInBox(cr, "Outfitters", Font{"Z003", 14, false, false}, x + 10, y + h * 0.82, w - 20,
            h * 0.12, {Hex(0xF0D890), pal::kInk, 0, 0});
}

// A corner radius of half the height makes the badge a pill: at a height of 51 the ends are arcs
// of radius 25.5.
void SponsorDareridaz(cairo_t* cr, double x, double y, double w, double h) {
  DropShadow(cr, x, y, w, h, h / 2, 4, 0.5);
  RoundRect(cr, x, y, w, h, h / 2);
  FillVGrad(cr, y, Hex(0x2E5A8A), y + h, Hex(0x14304E));
  // The gold line lies three pixels in, and its radius shrinks by the same three, so it stays
  // parallel to the edge round the ends.
  RoundRect(cr, x + 3, y + 3, w - 6, h - 6, h / 2 - 3);
  SetRgb(cr, Hex(0xE8C060));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // A shotgun shell beside the name.
  RoundRect(cr, x + 10, y + 12, 11, h - 24, 2);
  FillVGrad(cr, y + 12, Hex(0xD84030), y + h - 12, Hex(0x8A1E12));
  // The brass base is one pixel wider than the shell on each side and ends level with it at y + h
  // - 12.
  cairo_rectangle(cr, x + 9, y + h - 20, 13, 8);
  FillVGrad(cr, y + h - 20, Hex(0xF0D080), y + h - 12, Hex(0x9A7A30));
  // The text begins at x + 24, just clear of the brass, which ends at x + 22.
  TextInBox(cr, "Dareridaz", Font{"URW Bookman", 18, true, true}, x + 24, y + 4, w - 30, h - 16,
            {Hex(0xF8F0D8), pal::kInk, 2, 0});
  TextInBox(cr, "SHOT SHELLS", Font{"DejaVu Sans", 8, true, false}, x + 24, y + h - 17, w - 30, 11,
            {Hex(0xE8C060), pal::kInk, 0, 0});
}

void SponsorTallgrass(cairo_t* cr, double x, double y, double w, double h) {
  DropShadow(cr, x, y, w, h, 6, 4, 0.5);
  RoundRect(cr, x, y, w, h, 6);
  FillVGrad(cr, y, Hex(0xF0D890), y + h, Hex(0xC89A48));
  // The sun, reeds and ground are painted inside the sign's rounded outline, so none of them can
  // spill over its corners.
  cairo_save(cr);
  RoundRect(cr, x, y, w, h, 6);
  cairo_clip(cr);
  cairo_arc(cr, x + w * 0.68, y + h * 0.32, w * 0.16, 0, 2 * M_PI);
  SetRgb(cr, Hex(0xF8F0D0));
  cairo_fill(cr);
  Reeds(cr, x, x + w, y + h * 0.78, h * 0.55, 26, 0, 91, false);
  // Painted after the reeds. The ground starts at 70% of the height and the reeds were placed at
  // 78%, so it hides whatever they draw below its edge and gives the name a plain backing.
  cairo_rectangle(cr, x, y + h * 0.7, w, h * 0.3);
  SetRgb(cr, Hex(0x4A3A1E));
  cairo_fill(cr);
  cairo_restore(cr);
  // Half of the three pixel line falls on each side of its path, so the 1.5 pixel inset keeps the
  // border's outer edge on the sign's own rectangle.
  RoundRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, 5);
  SetRgb(cr, Hex(0x4A3A1E));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  TextInBox(cr, "TALLGRASS\nGAMES", Font{"URW Bookman", 12, true, false}, x + 3, y + h * 0.7, w - 6,
            h * 0.3 - 2, {pal::kCream, pal::kInk, 0, 0});
}

// A round badge centred in its rectangle, with the shorter side as diameter: 72 x 70 gives a
// radius of 35 and one spare pixel left and right.
void SponsorBrackwater(cairo_t* cr, double x, double y, double w, double h) {
  const double cx = x + w / 2, cy = y + h / 2, r = std::min(w, h) / 2;
  cairo_arc(cr, cx + 3, cy + 3, r, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_clip(cr);
  PaintScene(cr, x, y, w, h, Scene::kBigWater, 0, 81, 0.5);
  // A heron standing in the shallows.
  cairo_move_to(cr, cx - 2, cy + r * 0.55);
  cairo_line_to(cr, cx - 1, cy + r * 0.1);
  cairo_move_to(cr, cx + 3, cy + r * 0.55);
  cairo_line_to(cr, cx + 2, cy + r * 0.1);
  SetRgb(cr, Hex(0x202428));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The stretch applies only while the circle is added. Cairo keeps the path across the restore,
  // so the fill below still gets an ellipse, while later shapes and line widths are not distorted.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.5, 0.8);
  cairo_arc(cr, 0, 0, r * 0.18, 0, 2 * M_PI);
  cairo_restore(cr);
  SetRgb(cr, Hex(0x5A6A7A));
  cairo_fill(cr);
  cairo_move_to(cr, cx + r * 0.2, cy - r * 0.05);
  cairo_curve_to(cr, cx + r * 0.35, cy - r * 0.3, cx + r * 0.1, cy - r * 0.4, cx + r * 0.22,
                 cy - r * 0.55);
  SetRgb(cr, Hex(0x5A6A7A));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The bill starts exactly where the neck curve ends; move one and the other must follow.
  cairo_move_to(cr, cx + r * 0.22, cy - r * 0.55);
  cairo_line_to(cr, cx + r * 0.45, cy - r * 0.5);
  SetRgb(cr, Hex(0xD8A030));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Water drawn over the legs makes the bird stand in it. At 72 x 70 the band starts 50.4 pixels
  // down and the legs reach 54.25, so about four pixels are submerged.
  cairo_rectangle(cr, x, y + h * 0.72, w, h * 0.3);
  SetRgb(cr, Hex(0x1A2E36), 0.85);
  cairo_fill(cr);
  cairo_restore(cr);
  // The radius is 1.5 less than the disc's, so the three pixel rim ends at the disc's edge and
  // covers the seam left by the clip.
  cairo_arc(cr, cx, cy, r - 1.5, 0, 2 * M_PI);
  SetRgb(cr, Hex(0xC8D8E0));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  TextInBox(cr, "BRACKWATER", Font{"DejaVu Sans", 8, true, false}, x + 8, y + h * 0.72, w - 16,
            h * 0.16, {pal::kCream, pal::kInk, 0, 0});
}

// Each sponsor picture is drawn from the rectangle passed here, and that rectangle is also its
// hotspot. Moving or resizing one changes where the player has to click.
void WebLinks(Canvas& cv) {
  cairo_t* cr = cv.cr();
  LaptopFrame(cr, "Vendor Web Links", 700);
  Text(cr, "Vendor Web Links", Font{"URW Bookman", 24, true, false}, 314, 56, Align::kCenter,
       {pal::kCream, pal::kInk, 3, 2});
  DisplayPanel(cr, 100, 100, 428, 8, true);
  Text(cr, "Friends of the hunt.\nClick a picture\nto visit the\nsponsor's site.",
       Font{"URW Bookman", 14, true, false}, 322, 190, Align::kCenter,
       {Hex(0xE8E0C8), pal::kInk, 2, 0});
  SponsorZivod(cr, 114, 166, 88, 115);
  SponsorDareridaz(cr, 104, 290, 110, 51);
  SponsorTallgrass(cr, 434, 162, 85, 82);
  SponsorBrackwater(cr, 442, 296, 72, 70);
  const TextStyle cap{Hex(0xD8E8DC), pal::kInk, 0, 0};
  // The captions are centred on their pictures by hand: 114 + 88 / 2 = 158, and likewise 476.5 and
  // 478 below. They don't follow if a picture is moved.
  Text(cr, "Zivod Arozuvazu", Font{"DejaVu Sans", 9, true, false}, 158, 150, Align::kCenter, cap);
  Text(cr, "Tallgrass Games", Font{"DejaVu Sans", 9, true, false}, 476.5, 247, Align::kCenter, cap);
  Text(cr, "Brackwater Software", Font{"DejaVu Sans", 9, true, false}, 478, 368, Align::kCenter,
       cap);
  BackButton(cr, "Back");
  CloseLaptopKey(cr, 142, 428, 61, 33);
  cv.Grain(0.025, 970, 0.06);
}

// The name field is left blank, as the name is not known when the bitmap is made.
void NameEntry(Canvas& cv) {
  cairo_t* cr = cv.cr();
  LaptopFrame(cr, "New Season", 1300);
  Text(cr, "Hunter's Name", Font{"URW Bookman", 17, true, false}, 114, 62, Align::kLeft,
       {pal::kCream, pal::kInk, 2.5, 0});
  // The name field at 114,88 (395 x 23).
  RoundRect(cr, 110, 84, 403, 31, 3);
  // The dark surround is four pixels larger than the white field on every side.
  SetRgb(cr, Hex(0x060A08));
  cairo_fill(cr);
  cairo_rectangle(cr, 114, 88, 395, 23);
  SetRgb(cr, Hex(0xFFFFFF));
  cairo_fill(cr);
  DisplayPanel(cr, 110, 128, 408, 208, false);
  cairo_save(cr);
  // Holds the marsh scene to its strip, so that it can't run over the panel's edge or the text
  // beneath it.
  cairo_rectangle(cr, 116, 134, 396, 96);
  cairo_clip(cr);
  PaintScene(cr, 116, 134, 396, 96, Scene::kMarsh, 0, 1301, 0.55);
  cairo_restore(cr);
  Text(cr,
       "A new hunting season opens on October 3 and\nruns through January 16.  Type your name\n"
       "(up to 18 letters), then press Start Season\nor the Enter key.",
       Font{"DejaVu Sans", 11.5, false, false}, 314, 240, Align::kCenter,
       {Hex(0x2A2014), Hex(0), 0, 0});
  LaptopButton(cr, 96, 348, 170, 31, "Start Season");
  CloseLaptopKey(cr, 142, 428, 61, 33);
  cv.Grain(0.025, 980, 0.06);
}

#ifndef REEDWING_SHARED_BIRDS
// Until the shared species renderer is linked in: a side-view duck in the
// species' main field colours.
void DrawBird(cairo_t* cr, int species, int sex, int /*pose*/, int /*wing*/, double x, double y,
              double size) {
  // Four flat colours are enough for this figure: each one fills a single shape below.
  struct Look {
    uint32_t head, breast, body, bill;
  };
  // Indexed by species number from 1; entry 0 is a blank filler. DuckGuide uses the same number
  // for kTable, so the order must match that table, and a species above 13 would need a row here
  // first.
  static const Look drake[14] = {{},
                                 {0x1E6A3A, 0x7A3A22, 0xB8B8B4, 0xE0C040},
                                 {0x6A5A48, 0x3A2C20, 0x3A2C20, 0xD8C040},
                                 {0x7A7468, 0x8A8680, 0x8A8680, 0x303030},
                                 {0x2E6A40, 0xB88A78, 0xB88A78, 0x8A9AB0},
                                 {0x1E5A3A, 0x7A3020, 0xC8A870, 0xD04030},
                                 {0x4A5A7A, 0x9A7A5A, 0x9A7A5A, 0x202020},
                                 {0x8A3A1E, 0xC8B8A0, 0x9A9A98, 0x202020},
                                 {0xA8401E, 0xA8401E, 0xA8401E, 0x202020},
                                 {0x8A3418, 0x202020, 0xE8E8E4, 0x202020},
                                 {0xB83A1E, 0x202020, 0x9A9A9A, 0x7A8AA0},
                                 {0x4A3020, 0xF0F0EC, 0xB8B8B4, 0x5A6A7A},
                                 {0x181818, 0xC8C0B0, 0x6A5E50, 0x181818},
                                 {0xF4F4F4, 0xF4F4F4, 0xF4F4F4, 0xE08A8A}};
  Look l = drake[species];
  // A sex of 40 means the hen, as DuckGuide's columns show. Species 2, 12 and 13 keep the drake's
  // colours, since their sexes look alike; the other hens share one brown look.
  if (sex == 40 && species < 12 && species != 2) l = {0x8A6A48, 0x9A7450, 0x8A6442, 0xB87A3A};
  // The bird is laid out in a 40 unit square and scaled as a whole. At size 48 the factor is 1.2,
  // so the 0.8 outline becomes 0.96 pixels wide.
  const double s = size / 40.0;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  cairo_save(cr);
  cairo_translate(cr, 18, 24);
  cairo_scale(cr, 1.6, 0.85);
  cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
  cairo_restore(cr);
  SetRgb(cr, Hex(l.body));
  cairo_fill_preserve(cr);
  SetRgb(cr, Hex(0x100C08));
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_arc(cr, 28, 22, 5, 0, 2 * M_PI);
  SetRgb(cr, Hex(l.breast));
  cairo_fill(cr);
  cairo_arc(cr, 31, 13, 5, 0, 2 * M_PI);
  SetRgb(cr, Hex(l.head));
  cairo_fill_preserve(cr);
  SetRgb(cr, Hex(0x100C08));
  cairo_stroke(cr);
  cairo_move_to(cr, 35, 11);
  cairo_line_to(cr, 40, 14);
  cairo_line_to(cr, 35, 15);
  cairo_close_path(cr);
  SetRgb(cr, Hex(l.bill));
  cairo_fill(cr);
  cairo_restore(cr);
}
#endif

// A bird standing side-on, as a field guide shows it.
void GuideBird(cairo_t* cr, int species, int sex, double x, double y, double size) {
#ifdef REEDWING_SHARED_BIRDS
  rw::art::DrawStandingBird(cr, species, sex, x, y, size);
#else
  // The 0 and 1 are pose and wing, which the simple DrawBird ignores. Both branches draw from the
  // same species, sex and box, so callers need not know which renderer is built in.
  DrawBird(cr, species, sex, 0, 1, x, y, size);
#endif
}

// Fills two columns of up to seven rows, one species to a row, with the name first and then the
// drake and the hen.
void DuckGuide(Canvas& cv) {
  cairo_t* cr = cv.cr();
  LaptopFrame(cr, "Duck Guide", 1600);
  // Two columns of species, drake and hen side by side.
  DisplayPanel(cr, 95, 50, 438, 292, false);
  const TextStyle ink{Hex(0x2A2014), Hex(0), 0, 0};
  for (int col = 0; col < 2; ++col) {
    const double x0 = 98 + col * 218;
    Text(cr, "drake", Font{"DejaVu Sans", 8.5, false, true}, x0 + 128, 51, Align::kCenter, ink);
    Text(cr, "hen", Font{"DejaVu Sans", 8.5, false, true}, x0 + 180, 51, Align::kCenter, ink);
  }
  for (int sp = 1; sp <= rw::species::kCount; ++sp) {
    // Species 1 to 7 go down the left column and the rest start again at row 0 on the right, so
    // species 8 is at the top of column 1.
    const int col = sp <= 7 ? 0 : 1, row = sp <= 7 ? sp - 1 : sp - 8;
    // Rows are 40 pixels apart. Row 6 covers y 302 to 342 and ends at the panel's lower edge, so
    // an eighth row has no room.
    const double x0 = 98 + col * 218, y0 = 62 + row * 40;
    if (row > 0) {
      cairo_move_to(cr, x0 + 4, y0 + 0.5);
      cairo_line_to(cr, x0 + 210, y0 + 0.5);
      SetRgb(cr, Hex(0xB8A888));
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
    Text(cr, rw::species::kTable[static_cast<size_t>(sp)].guideName,
         Font{"URW Bookman", 11.5, true, false}, x0 + 4, y0 + 12, Align::kLeft, ink, 100);
    // The 48 pixel boxes are taller than the 40 pixel rows, so each begins five pixels above its
    // row and overlaps its neighbours. The rule is drawn first and the bird stands over it.
    GuideBird(cr, sp, 0, x0 + 102, y0 - 5, 48);
    GuideBird(cr, sp, 40, x0 + 156, y0 - 5, 48);
  }
  if (true) {
    // Uses the right column's seventh row, which is free only while there are at most 13 species.
    Text(cr, "Geese and black ducks: both\nsexes look alike.",
         Font{"DejaVu Sans", 8.5, false, true}, 424, 306, Align::kCenter, ink);
  }
  BackButton(cr, "Back");
  CloseLaptopKey(cr, 142, 428, 61, 33);
  cv.Grain(0.02, 990, 0.06);
}

}  // namespace

// Only queues the jobs; nothing is painted until a job's draw function is called with a canvas.
// The file names are the ones the pictures are written under in the game folder.
void AddLaptopPictures(std::vector<PictureJob>& jobs) {
  // The lambda copies m, because it runs long after this loop has ended.
  for (int m = 0; m < 4; ++m)
    jobs.push_back(
        {"art/if5" + std::to_string(m) + ".bmp", 640, 480, [m](Canvas& cv) { SeasonMenu(cv, m); }});
  jobs.push_back({"art/if60.bmp", 640, 480, Options});
  jobs.push_back({"art/if70.bmp", 640, 480, WebLinks});
  jobs.push_back({"art/ifp.bmp", 640, 480, NameEntry});
  jobs.push_back({"art/ifdg.bmp", 640, 480, DuckGuide});
}

}  // namespace screens
