// SPDX-License-Identifier: GPL-3.0-or-later
// A row of the picture over the row the window surface holds: after the
// call the surface row is the picture row with the surface's alpha bits,
// and the answer says whether anything changed, wherever the first
// difference lies and whatever the row's length.
#include "platform/sdl/row_sync.h"

#include <gtest/gtest.h>

#include <vector>

namespace rw {
namespace {

TEST(RowSync, TheSurfaceRowBecomesThePictureRow) {
  const Uint32 alphas[] = {0, 0xFF000000u};
  const int lengths[] = {1, 7, 8, 9, 31, 640};
  for (Uint32 opaque : alphas) {
    for (int n : lengths) {
      std::vector<Pixel> picture(n);
      for (int x = 0; x < n; ++x) picture[x] = Rgb(x * 5, 255 - x, x ^ 0x5A);
      // Where the surface row differs: nowhere, then each place in turn.
      std::vector<int> places = {-1, 0, n / 2, n - 1};
      if (n > 8) places.push_back(8);
      for (int at : places) {
        SCOPED_TRACE(testing::Message() << "alpha " << opaque << ", length " << n << ", at " << at);
        std::vector<Uint32> surface(n + 1, 0xDEADBEEF);  // one past the row, untouched
        for (int x = 0; x < n; ++x) surface[x] = picture[x] | opaque;
        if (at >= 0) surface[at] ^= 0x00010101;
        EXPECT_EQ(SyncRow(surface.data(), picture.data(), n, opaque), at >= 0);
        for (int x = 0; x < n; ++x) ASSERT_EQ(surface[x], picture[x] | opaque) << x;
        EXPECT_EQ(surface[n], 0xDEADBEEF);
      }
      // A surface row that only lacks the alpha bits is a changed row.
      if (opaque) {
        std::vector<Uint32> surface(picture.begin(), picture.end());
        EXPECT_TRUE(SyncRow(surface.data(), picture.data(), n, opaque));
        EXPECT_EQ(surface[n - 1], picture[n - 1] | opaque);
      }
    }
  }
}

}  // namespace
}  // namespace rw
