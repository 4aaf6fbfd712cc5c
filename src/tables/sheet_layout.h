// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game reads every cell of the pictures the art generator makes.
// The hunt, the decoy screen, the barbecue and the bitmap text copy these
// rectangles by fixed coordinates, so the sheets are drawn to exactly this
// table.
//
// Bird sheet art/da<species>.bmp, 1680 x 160:
//   picture (pose x 160 + wing x 40, sex)        40 x 40, sex 0 drake / 40 hen
//   mask    (pose x 160 + wing x 40, sex + 80)   40 x 40
//   poses 0..7 flight ring, 8 and 9 tumbling, 10 lying (only x 1600 is read)
//
// Gun sheet art/g<gun>.bmp, 600 x 880:
//   shell frame f, f = 0, 70 .. 490    picture (f, 0), mask (f, 62)       70 x 62
//     (the first drawn frame reads x -70: clipped away, nothing shows; the
//     over-and-under's second shell reaches x 490 in its last frame)
//   gun                               picture (256, 124), mask (396, 124) 140 x 180
//   drake decoy frame f = 0..3        picture (64 f, 124), mask (64 f, 188) 64 x 64
//   hen decoy frame f = 0..3          picture (64 f, 252), mask (64 f, 316) 64 x 64
//   feather texture                   (94..103, 148..157), 2 x 2 samples, inside
//                                     drake decoy frame 1: painted feather-brown
//   retrieval banner                  (256, 304) 170 x 38, copied opaque
//   reload banner                     (256, 342) 170 x 38, copied opaque
//   retriever pose p = 0..5           picture (100 p, 380), mask (100 p, 480) 100 x 100
//   rain streak column                (536, 134) 1 x up to 166
//   snow flake                        (538, 124) up to 8 x 8
//   splash colour strip               (541, 152..253), up to 3 wide
//   field picture r = 0..6            picture (35 r, 580), mask (35 r, 634) 35 x 54
//   pump slide                        picture (256, 700), mask (396, 700) 140 x 180
//     (moved below the sheet's other cells: at (256, 304) it would overlap
//      the banners and the retriever)
//
// Decoy sheet art/d<location><cover>.bmp, 640 x 752 (locations 2..4):
//   drake icon (0, 0) mask (32, 0); hen icon (64, 0) mask (96, 0)   32 x 32
//   wind label (440, 0) 60 x 32; attraction-point label (500, 0) 140 x 32
//   background (0, 32) 640 x 360: the water or field before the blind
//   placement map (0, 392) 640 x 360: pure white where a decoy may float
//
// Barbecue sheet art/dm.bmp, 600 x 206:
//   picture f = 0..5 (100 f, 0), mask (100 f, 88)   100 x 88
//   hen column title (0, 176), drake column title (150, 176)   150 x 30
//
// Alpha picture (embedded in the program), 520 x 404:
//   font glyphs: rows 0 "A".."Z", 14 "a".."z", 28 "0".."9", cells 14 x 14 at
//   x 14 k; masks at rows 42, 56, 70 (glyph grown by one pixel, black)
//   sling tile (364, 0) 156 x 84
//   bagged bird (40 (species - 1), 84) drake, (.., 164) hen, 40 x 80;
//   masks (.., 244) drake, (.., 324) hen
//
// Landscapes media/terrain/l<location><blind><cover>.bmp and a1, a2:
//   2400 x 800.
#pragma once

namespace rw::sheet {

constexpr int kBirdSheetW = 1680, kBirdSheetH = 160, kBirdCell = 40;

constexpr int kGunSheetW = 600, kGunSheetH = 880;
constexpr int kShellW = 70, kShellH = 62, kShellFrames = 8, kShellMaskY = 62;
constexpr int kGunX = 256, kGunY = 124, kGunMaskX = 396, kGunW = 140, kGunH = 180;
constexpr int kDecoyCell = 64, kDrakeDecoyY = 124, kDrakeDecoyMaskY = 188;
constexpr int kHenDecoyY = 252, kHenDecoyMaskY = 316;
constexpr int kFeatherX = 94, kFeatherY = 148, kFeatherSpan = 10;
constexpr int kBannerX = 256, kRetrieveBannerY = 304, kReloadBannerY = 342;
constexpr int kBannerW = 170, kBannerH = 38;
constexpr int kDogY = 380, kDogMaskY = 480, kDogCell = 100, kDogPoses = 6;
constexpr int kRainX = 536, kRainY = 134, kRainLen = 166;
constexpr int kSnowX = 538, kSnowY = 124, kSnowSize = 8;
constexpr int kSplashX = 541, kSplashY = 150, kSplashRows = 106, kSplashW = 4;
constexpr int kFieldW = 35, kFieldH = 54, kFieldY = 580, kFieldMaskY = 634, kFieldPictures = 7;
constexpr int kPumpX = 256, kPumpY = 700, kPumpMaskX = 396;

constexpr int kDecoySheetW = 640, kDecoySheetH = 752;
constexpr int kIcon = 32, kWindX = 440, kWindW = 60, kPointX = 500, kPointW = 140;
constexpr int kDecoyBackY = 32, kPlacementY = 392, kDecoyViewW = 640, kDecoyViewH = 360;

constexpr int kBbqW = 600, kBbqH = 206, kBbqCellW = 100, kBbqCellH = 88, kBbqPictures = 6;
constexpr int kBbqTitleY = 176, kBbqTitleW = 150, kBbqTitleH = 30;

constexpr int kAlphaW = 520, kAlphaH = 404, kGlyph = 14;
constexpr int kSlingX = 364, kSlingW = 156, kSlingH = 84;
constexpr int kBagY = 84, kBagMaskY = 244, kBagW = 40, kBagH = 80;

constexpr int kLandscapeW = 2400, kLandscapeH = 800;

}  // namespace rw::sheet

// The generator's own name for the table.
namespace rw::art {
namespace layout = ::rw::sheet;
}  // namespace rw::art
