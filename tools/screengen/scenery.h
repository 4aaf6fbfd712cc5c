// SPDX-License-Identifier: GPL-3.0-or-later
// Painted outdoor views: the marsh behind the truck, the weather through the
// windscreen, the pictures of the destination booklet and of the help pages.
// Each ground cover (0 dry, 1 wet, 2 snowy) is a variation of one palette.
#pragma once

#include <cstdint>

#include "canvas.h"

namespace screens {

enum class Scene { kMarsh, kPass, kField, kPothole, kBigWater };

struct CoverColours {
  Rgb skyTop, skyLow, cloud, cloudShade;
  Rgb farTrees, nearTrees;
  Rgb ground, groundDark;
  Rgb water, waterLight;
  Rgb reed, reedDark, cattail;
};
CoverColours ColoursOf(int cover);

// Paints a whole scene into the rectangle (clipped to it). horizon is the
// fraction of the height at which the land meets the sky.
void PaintScene(cairo_t* cr, double x, double y, double w, double h, Scene kind, int cover,
                uint32_t seed, double horizon = 0.5);

void PaintSky(cairo_t* cr, double x, double y, double w, double h, int cover, uint32_t seed);
// A hazy tree line whose foot is at baseY.
void TreeLine(cairo_t* cr, double x, double w, double baseY, double height, Rgb colour,
              uint32_t seed);
// Reeds and cattails standing on baseY across [x0, x1].
void Reeds(cairo_t* cr, double x0, double x1, double baseY, double height, int count, int cover,
           uint32_t seed, bool cattails = true);
// A few distant flying ducks as dark silhouettes.
void DistantFlock(cairo_t* cr, double x, double y, double span, int n, double size, Rgb colour,
                  uint32_t seed);
// Falling rain streaks or snowflakes over a rectangle (for the wet and snowy
// covers; cover 0 draws nothing).
void Weather(cairo_t* cr, double x, double y, double w, double h, int cover, uint32_t seed,
             double strength = 1.0);

}  // namespace screens
