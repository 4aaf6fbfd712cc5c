// SPDX-License-Identifier: GPL-3.0-or-later
// The game bag and the barbecue screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "rules/rules.h"
#include "state/frm_main.h"
#include "support/noise.h"
#include "support/temp_dir.h"
#include "tables/species.h"
#include "text/bitmap_text.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

constexpr Pixel kBackground = 0x406080;

// A window on a headless backend whose script holds it waiting, over a game
// folder without art or sounds: the barbecue sheet and the sizzle are
// missing, which must not cost the names.
class GameBagTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScriptLine hold;
    hold.op = ScriptLine::Op::Wait;
    hold.seconds = 1e6;
    backend_ = std::make_unique<HeadlessBackend>(std::vector<ScriptLine>{hold}, dir_.string(),
                                                 HeadlessOptions{});
    SetBackend(backend_.get());
    SetGameDir(dir_.string());
    w_ = std::make_unique<FrmMain>();
    for (const species::Species& s : species::kTable) w_->SpeciesNames[s.index] = s.name;
    // The built-in letters are the art generator's, which this test does
    // not wait for: noise in their place, so that each name draws its own.
    test::Noise(w_->picAlpha.pic, 404);
    w_->picMain.pic.Resize(640, 480);
    w_->picMain.pic.Clear(kBackground);
    w_->picWork.pic.Resize(640, 480);
    w_->picWork.height = 480;
  }
  void TearDown() override {
    w_.reset();
    SetGameDir("");
    SetBackend(nullptr);
  }
  void Bag(int slot, int species, int sex) {
    w_->GameBag[slot] = BagEntry{static_cast<Integer>(species), static_cast<Integer>(sex), -1};
  }
  // The rows of the two name columns as they should read: the background,
  // the (missing, so black) column titles, the names.
  Surface Expected(const std::vector<std::string>& hens, const std::vector<std::string>& drakes) {
    FrmMain& w = *w_;
    Control ref;
    ref.pic.Resize(640, 480);
    ref.pic.Clear(kBackground);
    FillRect(ref.pic, 140, 100, 150, 30, kBlack);
    FillRect(ref.pic, 360, 100, 150, 30, kBlack);
    for (size_t i = 0; i < hens.size(); ++i)
      DrawText(w, hens[i], 140, static_cast<Integer>(140 + 20 * i), ref);
    for (size_t i = 0; i < drakes.size(); ++i)
      DrawText(w, drakes[i], 360, static_cast<Integer>(140 + 20 * i), ref);
    return ref.pic;
  }
  bool SameRows(const Surface& a, const Surface& b, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < 640; ++x)
        if (GetPixel(a, x, y) != GetPixel(b, x, y)) return false;
    return true;
  }
  // The left edge of the leftmost barbecue picture (black in this folder).
  int FirstPictureX() {
    for (int x = 0; x < 640; ++x)
      for (int y = 340; y < 480; ++y)
        if (GetPixel(w_->picMain.pic, x, y) == kBlack) return x;
    return -1;
  }
  std::unique_ptr<HeadlessBackend> backend_;
  std::unique_ptr<FrmMain> w_;
  test::TempDir scratch_{"rw_bag"};
  const fs::path dir_ = scratch_.Path();
};

TEST_F(GameBagTest, ResetEmptiesTheBagAndFreesRetrievedSlots) {
  FrmMain& w = *w_;
  for (int i = 0; i < 20; ++i) {
    Bag(i, 1 + i % 13, i % 2 ? 40 : 0);
    w.Ducks[i].State = static_cast<Integer>(i % 7);
  }
  ResetGameBag(w);
  EXPECT_EQ(CheckBBQ(w), 0);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(w.GameBag[i].Species, 0);
    EXPECT_EQ(w.GameBag[i].Sex, 0);
    EXPECT_EQ(w.GameBag[i].InBag, 0);
    int was = i % 7;
    EXPECT_EQ(w.Ducks[i].State, was == kBirdRetrieved ? kBirdFree : was);
  }
}

TEST_F(GameBagTest, CheckCountsOnlyBaggedSlots) {
  FrmMain& w = *w_;
  EXPECT_EQ(CheckBBQ(w), 0);
  Bag(3, 1, 0);
  Bag(19, 12, 40);
  w.GameBag[7].Species = 4;  // a species without InBag is not in the bag
  EXPECT_EQ(CheckBBQ(w), 2);
}

TEST_F(GameBagTest, ThreeHensAndTwoDrakesFillTheirColumns) {
  FrmMain& w = *w_;
  Bag(0, 1, 40);   // Mallard hen
  Bag(2, 5, 0);    // Wood Duck drake
  Bag(4, 8, 40);   // Cinnamon Teal hen
  Bag(5, 2, 0);    // BlackDuck drake
  Bag(9, 11, 40);  // Pintail hen
  SeedRandom(7);
  DrawBBQ(w);
  EXPECT_EQ(w.BbqHenOffset, 60);
  EXPECT_EQ(w.BbqDrakeOffset, 40);
  Surface want = Expected({"Mallard", "Cinnamon Teal", "Pintail"}, {"Wood Duck", "BlackDuck"});
  EXPECT_TRUE(SameRows(w.picMain.pic, want, 100, 340));
  int x = FirstPictureX();
  EXPECT_GE(x, 120);
  EXPECT_LE(x, 129);
}

TEST_F(GameBagTest, TwentyBirdsAllGetTheirLine) {
  FrmMain& w = *w_;
  for (int i = 0; i < 20; ++i) Bag(i, 3, 40);
  DrawBBQ(w);
  // Lines 18 and later fall below the picture, as they always have.
  EXPECT_EQ(w.BbqHenOffset, 400);
  EXPECT_EQ(w.BbqDrakeOffset, 0);
  EXPECT_EQ(w.picMain.pic.Width(), 640);
  EXPECT_EQ(w.picMain.pic.Height(), 480);
  Surface want = Expected(std::vector<std::string>(10, "Gadwall"), {});
  EXPECT_TRUE(SameRows(w.picMain.pic, want, 100, 340));
}

TEST_F(GameBagTest, ThePenStartsOverAfterPassing370) {
  // Pen x runs 120..129, then +50..59 a bird; once past 370 the next picture
  // starts at 120..129 again. Replaying the draws gives the pen of each bird.
  FrmMain& w = *w_;
  for (int i = 0; i < 8; ++i) Bag(i, 1, 0);
  SeedRandom(99);
  std::vector<int> pens;
  int pen = 70;
  for (int i = 0; i < 8; ++i) {
    Rnd();  // the picture
    pen += 50 + Floor(Rnd() * 10);
    Rnd();  // the height
    pens.push_back(pen);
    if (pen > 370) pen = 70;
  }
  ASSERT_GE(pens[0], 120);
  ASSERT_LE(pens[0], 129);
  bool wrapped = false;
  for (size_t i = 1; i < pens.size(); ++i)
    if (pens[i - 1] > 370) {
      EXPECT_GE(pens[i], 120);
      EXPECT_LE(pens[i], 129);
      wrapped = true;
    }
  EXPECT_TRUE(wrapped);
  SeedRandom(99);
  DrawBBQ(w);
  EXPECT_EQ(FirstPictureX(), *std::min_element(pens.begin(), pens.end()));
}

}  // namespace
}  // namespace rw
