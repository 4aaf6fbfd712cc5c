// SPDX-License-Identifier: GPL-3.0-or-later
// The hunting screens' control panel (ifs, and ifs2 for pass shooting and
// arcade without decoys and calls) and the decoy screen's panel (ifd). The
// upper 360 rows are the hunting view, redrawn by the game every frame.
#include <cmath>
#include <string>

#include "props.h"
#include "scenery.h"
#include "screens.h"

namespace screens {

namespace {

// Weathered blind planks for the panel, with a rail along its top.
void PanelBase(cairo_t* cr, uint32_t seed) {
  // Works as the first step of each panel: it paints all 640 x 480 pixels, so whatever is drawn
  // later lies on top. The planks take seed and the reeds seed + 1, which gives each panel its own
  // repeatable pattern.
  cairo_rectangle(cr, 0, 0, 640, 360);
  FillVGrad(cr, 0, Hex(0x1A2226), 360, Hex(0x0A0E10));
  cairo_rectangle(cr, 0, 360, 640, 120);
  FillTextured(cr, Hex(0x5A4028), 0.22, 60, 3, seed, Hex(0x34220F));
  // Seams fall at y = 390, 420 and 450; 480 fails the test, so no line is drawn on the bottom
  // edge. Each seam is a dark line with a faint warm one about 1.5 pixels below it, which reads as
  // the lit edge of the next plank.
  for (double y = 390; y < 480; y += 30) {
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, 640, y + 0.5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, y + 2);
    cairo_line_to(cr, 640, y + 2);
    cairo_set_source_rgba(cr, 1, 0.9, 0.7, 0.1);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, 0, 360, 640, 7);
  // The gradient takes absolute y values, so its ends must match the rectangle above: 360 to 367.
  // Moving the rail means changing both lines.
  FillVGrad(cr, 360, Hex(0x8A6A44), 367, Hex(0x3A2814));
  // Reeds tucked along the bottom edge of the blind.
  Reeds(cr, 0, 640, 484, 30, 60, 0, seed + 1, false);
}

// An icon plate: picture in the upper part, caption underneath.
void IconPlate(cairo_t* cr, double x, double y, double w, double h, const std::string& label,
               PlateKind kind, const std::function<void(double, double, double, double)>& icon,
               double captionH = 16) {
  // The plate gets an empty label because the caption is drawn last, on top of the picture.
  Plate(cr, x, y, w, h, kind, "");
  cairo_save(cr);
  // The clip is 4 pixels inside the plate and keeps a picture off the rim. It must be undone
  // before the caption, which would otherwise be clipped too.
  RoundRect(cr, x + 4, y + 4, w - 8, h - 8, 4);
  cairo_clip(cr);
  // The picture's box leaves room for the caption but the clip does not. A 109 x 49 plate with a
  // 16 pixel caption gives a 101 x 25 box inside a 101 x 41 clip, so a picture may run on behind
  // its caption.
  icon(x + 4, y + 4, w - 8, h - 8 - captionH);
  cairo_restore(cr);
  TextInBox(cr, label, Font{"URW Bookman", captionH - 1, true, false}, x + 3, y + h - captionH - 4,
            w - 6, captionH, {pal::kCream, pal::kInk, 2.5, 0});
}

// Draws a folded sheet of three strips. The width is limited both by the box and by its height: in
// a 101 x 25 box it is min(55.55, 40) = 40. The context comes last in the parameters here, unlike
// in ShellIcon, so watch the order when calling.
void MapIcon(double x, double y, double w, double h, cairo_t* cr) {
  const double cx = x + w / 2, cy = y + h / 2 + 1, mw = std::min(w * 0.55, h * 1.6), mh = h * 0.8;
  for (int k = 0; k < 3; ++k) {
    const double px = cx - mw / 2 + k * mw / 3;
    // The left edge drops by 3 for odd k and the right edge for even k. The edges therefore run
    // 0-3, 3-0, 0-3, and neighbouring strips share their corners in a zigzag.
    cairo_move_to(cr, px, cy - mh / 2 + (k % 2) * 3);
    cairo_line_to(cr, px + mw / 3, cy - mh / 2 + ((k + 1) % 2) * 3);
    cairo_line_to(cr, px + mw / 3, cy + mh / 2 + ((k + 1) % 2) * 3);
    cairo_line_to(cr, px, cy + mh / 2 + (k % 2) * 3);
    cairo_close_path(cr);
    SetRgb(cr, k == 1 ? Hex(0xD8C898) : Hex(0xEEE0B0));
    // The path is kept so that the same strip can be outlined; a plain fill would clear it and
    // leave the stroke nothing to draw.
    cairo_fill_preserve(cr);
    SetRgb(cr, Hex(0x3A2A14));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  cairo_arc(cr, cx - mw * 0.1, cy, mh * 0.22, 0, 2 * M_PI);
  SetRgb(cr, Hex(0x4E7A8E));
  cairo_fill(cr);
  cairo_arc(cr, cx + mw * 0.22, cy - mh * 0.15, 2.5, 0, 2 * M_PI);
  SetRgb(cr, Hex(0xC02818));
  cairo_fill(cr);
}

// The truck is laid out in its own units, 44 wide and 19.5 high with the wheels, then scaled by h
// / 22. Height alone sets the size: h = 21 makes it 42 pixels wide, and a narrow box would cut it
// off.
void TruckIcon(double x, double y, double w, double h, cairo_t* cr) {
  const double s = h / 22, cx = x + w / 2;
  cairo_save(cr);
  cairo_translate(cr, cx - 22 * s, y + h - 20 * s);
  cairo_scale(cr, s, s);
  cairo_move_to(cr, 0, 8);
  cairo_line_to(cr, 10, 8);
  cairo_line_to(cr, 14, 1);
  cairo_line_to(cr, 44, 1);
  cairo_line_to(cr, 44, 15);
  cairo_line_to(cr, 0, 15);
  cairo_close_path(cr);
  // The gradient ends, 1 and 15, are in the truck's units like the path, since the scale is still
  // in force.
  FillVGrad(cr, 1, Hex(0x4E7A56), 15, Hex(0x1E3222));
  cairo_rectangle(cr, 15, 3, 12, 5);
  cairo_rectangle(cr, 29, 3, 13, 5);
  SetRgb(cr, Hex(0x9AB8C8));
  cairo_fill(cr);
  // The wheels are centred on the lower edge of the body at y = 15 and are drawn after it, so
  // their upper halves cover it.
  for (double wx : {9.0, 35.0}) {
    cairo_arc(cr, wx, 15, 4.5, 0, 2 * M_PI);
    SetRgb(cr, Hex(0x141414));
    cairo_fill(cr);
    cairo_arc(cr, wx, 15, 2, 0, 2 * M_PI);
    SetRgb(cr, Hex(0xB8B8B8));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// The brass starts at 70% of the height while the hull ends at 78%. The overlap hides the hull's
// rounded lower corners, so the brass has to be painted second.
void ShellIcon(cairo_t* cr, double x, double y, double w, double h) {
  RoundRect(cr, x, y, w, h * 0.78, w * 0.25);
  FillVGrad(cr, y, Hex(0xE04A34), y + h * 0.78, Hex(0x8A1E12));
  cairo_rectangle(cr, x - 0.5, y + h * 0.7, w + 1, h * 0.3);
  FillVGrad(cr, y + h * 0.7, Hex(0xF4DC90), y + h, Hex(0x8A6A28));
  cairo_rectangle(cr, x + w * 0.2, y + 2, w * 0.2, h * 0.6);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_fill(cr);
}

// The origin is the centre of the head, in units of h / 26. It sits 6 units left of the middle to
// balance the muzzle, which reaches 21 units to the right.
void DogIcon(double x, double y, double w, double h, cairo_t* cr) {
  const double s = h / 26, cx = x + w / 2 - 6 * s, cy = y + h / 2 + 2 * s;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s, s);
  cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
  SetRgb(cr, Hex(0x121010));
  cairo_fill(cr);
  // No colour is set here or for the ear below: both use the black chosen for the head, so a new
  // colour must not be slipped in between.
  RoundRect(cr, 4, -4, 17, 9, 4);
  cairo_fill(cr);
  cairo_move_to(cr, -8, -4);
  cairo_curve_to(cr, -14, 0, -12, 10, -6, 10);
  cairo_fill(cr);
  cairo_arc(cr, 20, -1, 2, 0, 2 * M_PI);
  SetRgb(cr, Hex(0x4A4440));
  cairo_fill(cr);
  cairo_arc(cr, 3, -3, 1.4, 0, 2 * M_PI);
  SetRgb(cr, Hex(0xC08A30));
  cairo_fill(cr);
  // A bird in the mouth.
  cairo_save(cr);
  // The squashed scale turns a circle into an ellipse 14.4 wide and 5.6 high. A cairo path
  // survives the restore, so the shape stays while the scale goes before the fill.
  cairo_translate(cr, 16, 7);
  cairo_scale(cr, 1.8, 0.7);
  cairo_arc(cr, 0, 0, 4, 0, 2 * M_PI);
  cairo_restore(cr);
  SetRgb(cr, Hex(0x8A6A44));
  cairo_fill(cr);
  cairo_restore(cr);
}

// Widths are fixed in pixels, with the strap reaching 30 to each side, while the birds' length
// follows h. The height must be more than 8, or the radius (h - 8) * 0.45 is no longer positive.
void SlingIcon(double x, double y, double w, double h, cairo_t* cr) {
  const double cx = x + w / 2, top = y + 3;
  cairo_move_to(cr, cx - 30, top + 3);
  cairo_curve_to(cr, cx - 10, top - 1, cx + 10, top - 1, cx + 30, top + 3);
  SetRgb(cr, Hex(0x2A1A0A));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (int k = 0; k < 4; ++k) {
    const double bx = cx - 22 + k * 14.5, by = top + 3;
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, bx, by + 4);
    SetRgb(cr, Hex(0x2A1A0A));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, bx, by + 4 + (h - 8) * 0.55);
    cairo_scale(cr, 0.4, 1);
    cairo_arc(cr, 0, 0, (h - 8) * 0.45, 0, 2 * M_PI);
    cairo_restore(cr);
    // Odd birds are brown throughout; even ones have a grey body and, below, a green head.
    SetRgb(cr, k % 2 ? Hex(0x8A6A44) : Hex(0xA8A8A0));
    cairo_fill(cr);
    cairo_arc(cr, bx, by + 6, 2.6, 0, 2 * M_PI);
    SetRgb(cr, k % 2 ? Hex(0x6A4A2A) : Hex(0x1E6A3A));
    cairo_fill(cr);
  }
}

// Fills the place of a control that a screen lacks. The text may hold a line break, as in the
// two-line plaque for pass shooting.
void Plaque(cairo_t* cr, double x, double y, double w, double h, const std::string& text) {
  RoundRect(cr, x, y, w, h, 4);
  FillVGrad(cr, y, Hex(0x3A2814), y + h, Hex(0x24180A));
  Bevel(cr, x, y, w, h, 2, false, 0.5);
  TextInBox(cr, text, Font{"URW Bookman", 13, true, true}, x + 2, y, w - 4, h,
            {Hex(0x8A6A44), Hex(0), 0, 0});
}

// Both hunting pictures share the outer plates and the reload plate at the same coordinates; the
// flag changes just the middle areas and the seeds. Edit a shared plate here and both pictures
// change.
void HuntingPanel(Canvas& cv, bool withDecoysAndCalls) {
  cairo_t* cr = cv.cr();
  PanelBase(cr, withDecoysAndCalls ? 7000 : 7001);
  IconPlate(cr, 10, 374, 109, 49, "Map", PlateKind::kWood,
            [cr](double x, double y, double w, double h) { MapIcon(x, y, w, h, cr); });
  IconPlate(cr, 8, 424, 113, 45, "Truck", PlateKind::kWood,
            [cr](double x, double y, double w, double h) { TruckIcon(x, y, w, h, cr); });
  // Reload, with the dark spot for the game's shell count at 258,430 (11 x 16).
  Plate(cr, 236, 378, 105, 91, PlateKind::kWood, "");
  TextInBox(cr, "Reload", Font{"URW Bookman", 18, true, false}, 240, 384, 97, 24,
            {pal::kCream, pal::kInk, 2.5, 0});
  // The well leaves a margin of 5 pixels at the sides and 3 above and below the count's 11 x 16
  // area. Keep the two aligned if either moves.
  Well(cr, 253, 427, 21, 22, Hex(0x080808), 3);
  Text(cr, "shells", Font{"DejaVu Sans", 8, true, false}, 263.5, 451, Align::kCenter,
       {pal::kCream, pal::kInk, 2, 0});
  // The shells stand at x = 284, 299 and 314, with the middle one 3 pixels lower.
  for (int k = 0; k < 3; ++k) ShellIcon(cr, 284 + k * 15, 420 + (k % 2) * 3, 11, 34);
  IconPlate(cr, 512, 374, 115, 47, "Retrieve", PlateKind::kWood,
            [cr](double x, double y, double w, double h) { DogIcon(x, y, w, h, cr); });
  IconPlate(cr, 512, 422, 113, 47, "Game Sling", PlateKind::kWood,
            [cr](double x, double y, double w, double h) { SlingIcon(x, y, w, h, cr); });
  if (withDecoysAndCalls) {
    IconPlate(
        cr, 126, 378, 103, 91, "Decoys", PlateKind::kWood,
        [cr](double x, double y, double w, double h) {
          // Water fills the lower 45% of the box. The hen is drawn first and the drake second,
          // slightly lower and larger, so he appears to float in front of her.
          cairo_rectangle(cr, x, y + h * 0.55, w, h * 0.45);
          FillVGrad(cr, y + h * 0.55, Hex(0x5A7A8A), y + h, Hex(0x2A4A5A));
          DrawDecoySide(cr, x + w * 0.36, y + h * 0.7, 42, true);
          DrawDecoySide(cr, x + w * 0.62, y + h * 0.78, 46, false);
        },
        19);
    // The four calls, each a brass plate on its 113 x 19 row.
    Text(cr, "CALLS", Font{"DejaVu Sans", 9, true, false}, 444.5, 368, Align::kCenter,
         {Hex(0xE8D8A8), pal::kInk, 2, 0});
    // The order of the names is the order of the rows from top to bottom: k = 0 starts at 382.5
    // and k = 3 at 439.5. Plates 18 high on a pitch of 19 leave a gap of one pixel.
    const char* names[4] = {"Hail Call", "Feed Chuckle", "Greeting Call", "Comeback Call"};
    for (int k = 0; k < 4; ++k)
      Plate(cr, 388, 382 + 19 * k + 0.5, 113, 18, PlateKind::kBrass, names[k],
            Font{"URW Bookman", 12, true, false}, 3);
    // DrawDuckCall runs from its x to the right, so -40 with length 80 centres the call on the
    // origin. The quarter turn then stands it upright from y = 380 to 460, mouthpiece at the top,
    // between the reload plate and the call plates.
    cairo_save(cr);
    cairo_translate(cr, 366, 420);
    cairo_rotate(cr, M_PI / 2);
    DrawDuckCall(cr, -40, 0, 80, Hex(0x6A4222));
    cairo_restore(cr);
  } else {
    // The two plaques lie within the areas that the decoy plate and the call rows take in the
    // other picture.
    Plaque(cr, 130, 392, 95, 60, "Pass\nShooting");
    Plaque(cr, 388, 388, 113, 66, "Reedwing");
  }
  // Grain comes last so that it works on the finished picture, plates and lettering included.
  cv.Grain(0.03, withDecoysAndCalls ? 7010 : 7011, 0.0);
}

void DecoyPanel(Canvas& cv) {
  cairo_t* cr = cv.cr();
  PanelBase(cr, 7100);
  Text(cr, "Left click places a decoy, right click takes it up",
       Font{"DejaVu Sans", 9.5, true, false}, 18, 371, Align::kLeft,
       {Hex(0xE8D8A8), pal::kInk, 2, 0});
  IconPlate(cr, 18, 398, 67, 65, "Drake", PlateKind::kWood,
            [cr](double x, double y, double w, double h) {
              // The box is 59 wide, and a decoy of length 50 has a shadow reaching 27.5 to each
              // side. Centred at 27.5, it just fits.
              DrawDecoySide(cr, x + w / 2 - 2, y + h * 0.6, 50, false);
            });
  IconPlate(cr, 90, 398, 67, 65, "Hen", PlateKind::kWood,
            [cr](double x, double y, double w, double h) {
              DrawDecoySide(cr, x + w / 2 - 2, y + h * 0.6, 50, true);
            });
  // Decoys left: the game writes the number at 202,438 (19 x 16).
  Text(cr, "Decoys\nleft", Font{"URW Bookman", 12, true, false}, 211, 396, Align::kCenter,
       {pal::kCream, pal::kInk, 2.5, 0});
  // The well surrounds the number's 19 x 16 area with 4 pixels at the sides and 2 above and below.
  Well(cr, 198, 436, 27, 20, Hex(0x080808), 3);
  IconPlate(
      cr, 270, 374, 87, 91, "Remove All", PlateKind::kRed,
      [cr](double x, double y, double w, double h) {
        // A decoy bag.
        cairo_move_to(cr, x + w * 0.2, y + h * 0.25);
        cairo_curve_to(cr, x + w * 0.05, y + h * 0.9, x + w * 0.95, y + h * 0.9, x + w * 0.8,
                       y + h * 0.25);
        cairo_close_path(cr);
        FillTextured(cr, Hex(0x5E5A38), 0.3, 2, 2, 7101, Hex(0x34321C));
        // The fill above used up the bag's path, so the mouth is traced again as a line of its
        // own.
        cairo_move_to(cr, x + w * 0.2, y + h * 0.25);
        cairo_line_to(cr, x + w * 0.8, y + h * 0.25);
        SetRgb(cr, Hex(0x2A2410));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // Drawn after the bag and its rim, so the decoy seems to stick out of the top.
        DrawDecoySide(cr, x + w * 0.5, y + h * 0.22, 34, false);
      },
      15);
  // The attraction bar's frame at 378,442 (up to about 100 pixels wide, 17 high).
  Text(cr, "Attraction", Font{"URW Bookman", 13, true, false}, 378, 418, Align::kLeft,
       {pal::kCream, pal::kInk, 2.5, 0});
  // The well starts 3 pixels left of and above the bar's frame and leaves 102 x 17 inside.
  Well(cr, 375, 439, 108, 23, Hex(0x080808), 2);
  // Ticks at x = 378, 403, 428, 453 and 478 mark quarters of a 100 pixel bar, just below the well.
  // The loop only builds the path; one stroke afterwards draws all five.
  for (int t = 0; t <= 4; ++t) {
    cairo_move_to(cr, 378 + t * 25, 463);
    cairo_line_to(cr, 378 + t * 25, 468);
  }
  SetRgb(cr, Hex(0xE8D8A8));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  IconPlate(
      cr, 496, 372, 131, 95, "Back to the Blind", PlateKind::kGreen,
      [cr](double x, double y, double w, double h) {
        // The scene's own clip is combined with the plate's and is gone when the call returns, so
        // the hut can be drawn straight over it.
        PaintScene(cr, x, y, w, h, Scene::kPothole, 0, 7102, 0.35);
        // The blind: a brush hut.
        cairo_move_to(cr, x + w * 0.25, y + h);
        cairo_line_to(cr, x + w * 0.3, y + h * 0.45);
        cairo_line_to(cr, x + w * 0.7, y + h * 0.45);
        cairo_line_to(cr, x + w * 0.75, y + h);
        cairo_close_path(cr);
        FillTextured(cr, Hex(0x9A8048), 0.4, 2, 4, 7103, Hex(0x4A3A1E));
        cairo_rectangle(cr, x + w * 0.36, y + h * 0.58, w * 0.28, h * 0.12);
        SetRgb(cr, Hex(0x100C08));
        cairo_fill(cr);
      },
      15);
  cv.Grain(0.03, 7110, 0.0);
}

}  // namespace

// Nothing is painted here; each job stores the name, size and drawing function for later. The
// hunting pictures need a lambda to fix the flag, while DecoyPanel already has the right
// parameters.
void AddPanelPictures(std::vector<PictureJob>& jobs) {
  jobs.push_back({"art/ifs.bmp", 640, 480, [](Canvas& cv) { HuntingPanel(cv, true); }});
  jobs.push_back({"art/ifs2.bmp", 640, 480, [](Canvas& cv) { HuntingPanel(cv, false); }});
  jobs.push_back({"art/ifd.bmp", 640, 480, DecoyPanel});
}

}  // namespace screens
