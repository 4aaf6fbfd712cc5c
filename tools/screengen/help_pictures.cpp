// The ten help pages' pictures: a title and an illustration of the page's
// topic above the text box the game lays at 98,212 (426 x 128).
#include <cmath>
#include <string>

#include "laptop.h"
#include "props.h"
#include "scenery.h"
#include "screens.h"

namespace screens {

namespace {

const char* const kTitles[10] = {"Getting Started",
                                 "The Truck and the Season",
                                 "Guns and Reloading",
                                 "Aiming and the Swing",
                                 "Duck Calls",
                                 "Decoys and Wind",
                                 "Retriever and Game Sling",
                                 "Regulations and Bag Limits",
                                 "Weather and Ground Cover",
                                 "Arcade Hunting and Keys"};

// Illustration area on the display.
constexpr double kIx = 98, kIy = 70, kIw = 426, kIh = 134;

void Framed(cairo_t* cr, double x, double y, double w, double h, Scene s, int cover, uint32_t seed,
            double hz) {
  PaintScene(cr, x, y, w, h, s, cover, seed, hz);
  cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
  SetRgb(cr, Hex(0xE8DCB8));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void KeyCap(cairo_t* cr, double x, double y, double w, const std::string& label) {
  DropShadow(cr, x, y, w, 30, 4, 3, 0.5);
  RoundRect(cr, x, y, w, 30, 4);
  FillVGrad(cr, y, Hex(0xF0ECE0), y + 30, Hex(0xB8B2A2));
  Bevel(cr, x, y, w, 30, 3, true, 0.5);
  TextInBox(cr, label, Font{"DejaVu Sans", 13, true, false}, x, y, w, 27,
            {Hex(0x2A2418), Hex(0), 0, 0});
}

void Illustrate(cairo_t* cr, int page) {
  const TextStyle cap{pal::kCream, pal::kInk, 2.5, 0};
  switch (page) {
    case 0: {
      Framed(cr, kIx, kIy, kIw, kIh, Scene::kMarsh, 0, 8000, 0.55);
      DistantFlock(cr, kIx + 150, kIy + 30, 160, 9, 7, Hex(0x2A2A22), 8001);
      Text(cr, "Laptop  >  Truck  >  Booklet  >  Tailgate  >  Blind",
           Font{"URW Bookman", 13, true, false}, kIx + kIw / 2, kIy + kIh - 24, Align::kCenter,
           cap);
      break;
    }
    case 1: {
      Framed(cr, kIx, kIy, kIw * 0.5 - 4, kIh, Scene::kField, 0, 8010, 0.5);
      // A little calendar page.
      const double cx = kIx + kIw * 0.5 + 30, cy = kIy + 6;
      DropShadow(cr, cx, cy, 150, 122, 3, 4, 0.5);
      RoundRect(cr, cx, cy, 150, 122, 3);
      SetRgb(cr, Hex(0xFFFAEC));
      cairo_fill(cr);
      cairo_rectangle(cr, cx, cy, 150, 22);
      SetRgb(cr, Hex(0x8A2E20));
      cairo_fill(cr);
      Text(cr, "Oct 3 - Jan 16", Font{"URW Bookman", 13, true, false}, cx + 75, cy + 3,
           Align::kCenter, cap);
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 7; ++c) {
          cairo_rectangle(cr, cx + 6 + c * 20.5, cy + 28 + r * 22, 18, 18);
          SetRgb(cr, (r == 1 && c == 3) ? Hex(0x101010) : Hex(0xE8DCC0));
          cairo_fill(cr);
        }
      break;
    }
    case 2: {
      cairo_rectangle(cr, kIx, kIy, kIw, kIh);
      FillTextured(cr, Hex(0x5A7E52), 0.07, 2, 2, 8020);
      for (int t = 1; t <= 3; ++t)
        DrawShotgun(cr, t, kIx + 120, kIy + 22 + (t - 1) * 42, 290, 1.25);
      const char* names[3] = {"Over & Under", "Pump Action", "Automatic"};
      for (int t = 0; t < 3; ++t)
        Text(cr, names[t], Font{"URW Bookman", 13, true, false}, kIx + 8, kIy + 12 + t * 42,
             Align::kLeft, cap);
      break;
    }
    case 3: {
      Framed(cr, kIx, kIy, kIw, kIh, Scene::kPothole, 0, 8030, 0.55);
      DistantFlock(cr, kIx + 230, kIy + 30, 90, 6, 9, Hex(0x1E1E18), 8031);
      // The swing: moving away from the centre turns the view.
      const double cx = kIx + kIw / 2, cy = kIy + kIh / 2;
      cairo_arc(cr, cx, cy, 10, 0, 2 * M_PI);
      SetRgb(cr, Hex(0xF8F0D8));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      for (int s : {-1, 1}) {
        cairo_move_to(cr, cx + s * 20, cy);
        cairo_line_to(cr, cx + s * 150, cy);
        cairo_stroke(cr);
        cairo_move_to(cr, cx + s * 150, cy);
        cairo_line_to(cr, cx + s * 140, cy - 7);
        cairo_line_to(cr, cx + s * 140, cy + 7);
        cairo_close_path(cr);
        cairo_fill(cr);
      }
      Text(cr, "centre: still", Font{"DejaVu Sans", 10, true, false}, cx, cy + 14, Align::kCenter,
           cap);
      Text(cr, "edge: fast swing", Font{"DejaVu Sans", 10, true, false}, kIx + kIw - 8, cy + 12,
           Align::kRight, cap);
      break;
    }
    case 4: {
      cairo_rectangle(cr, kIx, kIy, kIw, kIh);
      FillTextured(cr, Hex(0x6A4A2A), 0.15, 40, 3, 8040, Hex(0x3A2410));
      const char* names[4] = {"Hail", "Feed Chuckle", "Greeting", "Comeback"};
      const Rgb woods[4] = {Hex(0x8A5A2A), Hex(0x5A3A20), Hex(0xA87A40), Hex(0x3A2A1A)};
      for (int k = 0; k < 4; ++k) {
        DrawDuckCall(cr, kIx + 20 + k * 104, kIy + 52, 86, woods[k]);
        Text(cr, names[k], Font{"URW Bookman", 13, true, false}, kIx + 63 + k * 104, kIy + 80,
             Align::kCenter, cap);
      }
      Text(cr, std::string("Call ") + "1        2        3        4",
           Font{"DejaVu Sans", 10, true, false}, kIx + kIw / 2, kIy + 14, Align::kCenter, cap);
      break;
    }
    case 5: {
      Framed(cr, kIx, kIy, kIw, kIh, Scene::kBigWater, 0, 8050, 0.3);
      for (int k = 0; k < 7; ++k)
        DrawDecoySide(cr, kIx + 70 + k * 50 + (k % 2) * 12, kIy + 90 + (k % 3) * 12, 36,
                      k % 2 == 1);
      // Wind arrow.
      cairo_move_to(cr, kIx + 60, kIy + 30);
      cairo_line_to(cr, kIx + 200, kIy + 30);
      SetRgb(cr, Hex(0xFFFFFF));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      cairo_move_to(cr, kIx + 212, kIy + 30);
      cairo_line_to(cr, kIx + 196, kIy + 21);
      cairo_line_to(cr, kIx + 196, kIy + 39);
      cairo_close_path(cr);
      cairo_fill(cr);
      Text(cr, "WIND", Font{"DejaVu Sans", 11, true, false}, kIx + 130, kIy + 36, Align::kCenter,
           cap);
      break;
    }
    case 6: {
      Framed(cr, kIx, kIy, kIw * 0.55, kIh, Scene::kPothole, 1, 8060, 0.45);
      // A black retriever's head and shoulders.
      const double dx = kIx + 120, dy = kIy + 80;
      cairo_save(cr);
      cairo_translate(cr, dx, dy + 20);
      cairo_scale(cr, 1.6, 1);
      cairo_arc(cr, 0, 0, 24, M_PI, 2 * M_PI);
      cairo_restore(cr);
      SetRgb(cr, Hex(0x141210));
      cairo_fill(cr);
      cairo_arc(cr, dx + 24, dy - 14, 17, 0, 2 * M_PI);
      cairo_fill(cr);
      RoundRect(cr, dx + 30, dy - 16, 26, 14, 6);
      cairo_fill(cr);
      cairo_arc(cr, dx + 54, dy - 12, 3, 0, 2 * M_PI);
      SetRgb(cr, Hex(0x3A3430));
      cairo_fill(cr);
      cairo_arc(cr, dx + 30, dy - 20, 2, 0, 2 * M_PI);
      SetRgb(cr, Hex(0x8A5A20));
      cairo_fill(cr);
      // The game sling: a strap with birds hanging.
      const double sx = kIx + kIw * 0.6, sy = kIy + 14;
      cairo_rectangle(cr, sx, sy, kIw * 0.4, kIh - 14);
      FillTextured(cr, Hex(0x6E5A3A), 0.15, 8, 8, 8061);
      cairo_rectangle(cr, sx, sy + 6, kIw * 0.4, 8);
      SetRgb(cr, Hex(0x3A2A18));
      cairo_fill(cr);
      for (int k = 0; k < 4; ++k) {
        const double bx = sx + 16 + k * 40;
        cairo_move_to(cr, bx + 8, sy + 14);
        cairo_line_to(cr, bx + 8, sy + 24);
        SetRgb(cr, Hex(0x2A1E10));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, bx + 8, sy + 60);
        cairo_scale(cr, 0.45, 1.0);
        cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
        cairo_restore(cr);
        SetRgb(cr, k % 2 ? Hex(0x8A6A44) : Hex(0x9A9A94));
        cairo_fill(cr);
        cairo_arc(cr, bx + 8, sy + 32, 7, 0, 2 * M_PI);
        SetRgb(cr, k % 2 ? Hex(0x7A5A3A) : Hex(0x1E6A3A));
        cairo_fill(cr);
      }
      Text(cr, "Game Sling", Font{"URW Bookman", 12, true, false}, sx + kIw * 0.2, sy + kIh - 34,
           Align::kCenter, cap);
      break;
    }
    case 7: {
      cairo_rectangle(cr, kIx, kIy, kIw, kIh);
      SetRgb(cr, Hex(0xEEE4C8));
      cairo_fill(cr);
      // The warden's badge.
      const double bx = kIx + 62, by = kIy + 66;
      cairo_move_to(cr, bx, by - 48);
      for (int k = 1; k <= 14; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 7;
        const double r = k % 2 ? 30 : 48;
        cairo_line_to(cr, bx + r * std::cos(a), by + r * std::sin(a));
      }
      cairo_close_path(cr);
      FillVGrad(cr, by - 48, Hex(0xF0D080), by + 48, Hex(0x8A6420));
      cairo_arc(cr, bx, by, 22, 0, 2 * M_PI);
      SetRgb(cr, Hex(0x3A5A32));
      cairo_fill(cr);
      Text(cr, "GAME\nWARDEN", Font{"DejaVu Sans", 8, true, false}, bx, by - 11, Align::kCenter,
           {pal::kCream, pal::kInk, 0, 0});
      const TextStyle ink{Hex(0x2A2014), Hex(0), 0, 0};
      Text(cr, "Daily bag limits", Font{"URW Bookman", 14, true, false}, kIx + 130, kIy + 6,
           Align::kLeft, ink);
      Text(cr, "6 ducks in all\n5 mallards, 2 of them hens\n2 pintails\n2 redheads\n1 canvasback",
           Font{"DejaVu Sans", 10.5, false, false}, kIx + 130, kIy + 28, Align::kLeft, ink);
      Text(cr, "2 wood ducks\n4 Canada geese\n10 snow geese\nRetrieve every\ndowned bird",
           Font{"DejaVu Sans", 10.5, false, false}, kIx + 290, kIy + 28, Align::kLeft, ink);
      break;
    }
    case 8: {
      const double w = (kIw - 8) / 3;
      const char* names[3] = {"Dry", "Wet", "Snowy"};
      for (int c = 0; c < 3; ++c) {
        const double x = kIx + c * (w + 4);
        Framed(cr, x, kIy, w, kIh, Scene::kMarsh, c, 8080 + c, 0.5);
        Weather(cr, x, kIy, w, kIh, c, 8090 + c, 1.2);
        Text(cr, names[c], Font{"URW Bookman", 15, true, false}, x + w / 2, kIy + kIh - 26,
             Align::kCenter, cap);
      }
      break;
    }
    case 9:
    default: {
      Framed(cr, kIx, kIy, kIw, kIh, Scene::kPass, 0, 8100, 0.5);
      cairo_rectangle(cr, kIx, kIy + 78, kIw, 56);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
      cairo_fill(cr);
      const char* keys[5] = {"Esc", "Shift", ",", ".", "Y"};
      const double widths[5] = {50, 66, 34, 34, 34};
      double x = kIx + 40;
      for (int k = 0; k < 5; ++k) {
        KeyCap(cr, x, kIy + 92, widths[k], keys[k]);
        x += widths[k] + 36;
      }
      Text(cr, "ARCADE", Font{"URW Bookman", 26, true, false}, kIx + kIw / 2, kIy + 18,
           Align::kCenter, {Hex(0xF8E090), pal::kInk, 3, 2});
      break;
    }
  }
}

void ArrowButton(cairo_t* cr, double x, double y, double s, bool up) {
  RoundRect(cr, x, y, s, s, 5);
  SetRgb(cr, Hex(0x0A1410));
  cairo_fill(cr);
  RoundRect(cr, x + 1.5, y + 1.5, s - 3, s - 3, 4);
  FillVGrad(cr, y, Hex(0x6E9A72), y + s, Hex(0x2E4E34));
  Bevel(cr, x + 1.5, y + 1.5, s - 3, s - 3, 2, true, 0.45);
  const double cx = x + s / 2, cy = y + s / 2, a = s * 0.28;
  if (up) {
    cairo_move_to(cr, cx, cy - a);
    cairo_line_to(cr, cx + a, cy + a * 0.7);
    cairo_line_to(cr, cx - a, cy + a * 0.7);
  } else {
    cairo_move_to(cr, cx, cy + a);
    cairo_line_to(cr, cx + a, cy - a * 0.7);
    cairo_line_to(cr, cx - a, cy - a * 0.7);
  }
  cairo_close_path(cr);
  SetRgb(cr, Hex(0xF4F0DC));
  cairo_fill_preserve(cr);
  SetRgb(cr, Hex(0x0E1C12));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void HelpPage(Canvas& cv, int page) {
  cairo_t* cr = cv.cr();
  LaptopFrame(cr, "Gameplay Help", 8000 + page);
  Text(cr, kTitles[page], Font{"URW Bookman", 20, true, false}, 314, 45, Align::kCenter,
       {pal::kCream, pal::kInk, 3, 2}, 420);
  cairo_save(cr);
  cairo_rectangle(cr, kIx, kIy, kIw, kIh);
  cairo_clip(cr);
  Illustrate(cr, page);
  cairo_restore(cr);
  cairo_rectangle(cr, kIx + 0.5, kIy + 0.5, kIw - 1, kIh - 1);
  SetRgb(cr, Hex(0x0A1410));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The plain area under the text box.
  DisplayPanel(cr, 96, 210, 430, 132, false);
  LaptopButton(cr, 96, 348, 147, 31, "Back to Laptop");
  Text(cr, "Page " + std::to_string(page + 1) + " of 10", Font{"DejaVu Sans", 10, true, false}, 350,
       356, Align::kCenter, {Hex(0xD8E8DC), pal::kInk, 0, 0});
  ArrowButton(cr, 456, 348, 30, false);
  ArrowButton(cr, 494, 348, 30, true);
  CloseLaptopKey(cr, 142, 428, 61, 33);
  cv.Grain(0.025, 8200 + page, 0.06);
}

}  // namespace

void AddHelpPictures(std::vector<PictureJob>& jobs) {
  for (int p = 0; p < 10; ++p)
    jobs.push_back(
        {"art/if8" + std::to_string(p) + ".bmp", 640, 480, [p](Canvas& cv) { HelpPage(cv, p); }});
}

}  // namespace screens
