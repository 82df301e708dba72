// The windows the wheel and the drags give: the point under the pointer
// kept, the ranges halved or doubled, and the walk stopping at the last
// window that can still be drawn.

#include "view/wheel_zoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velk {
namespace {

constexpr ViewSize kView{360, 400};

const WorldRect kStart{-5, 5, -5, 5};

TEST(WheelZoom, NotchesKeepThePointUnderThePointer) {
  struct Case {
    IntPoint Pixel;
    int Steps;
    WorldRect Expected;
  };
  const Case cases[] = {
      // (90, 100) is (-2.5, 2.5), a quarter from the left and the top.
      {{90, 100}, 1, {-3.75L, 1.25L, -1.25L, 3.75L}},
      {{90, 100}, -1, {-7.5L, 12.5L, -12.5L, 7.5L}},
      {{90, 100}, 2, {-3.125L, -0.625L, 0.625L, 3.125L}},
      // The middle keeps the centre.
      {{180, 200}, 1, {-2.5L, 2.5L, -2.5L, 2.5L}},
      // The corners keep theirs.
      {{0, 0}, 1, {-5, 0, 0, 5}},
      {{360, 400}, -1, {-15, 5, -5, 15}},
  };
  for (const Case& c : cases) {
    const auto zoomed = WheelZoomedWindow(kStart, kView, c.Pixel, c.Steps);
    ASSERT_TRUE(zoomed) << c.Pixel.X << "," << c.Pixel.Y << " " << c.Steps;
    EXPECT_EQ(*zoomed, c.Expected) << c.Pixel.X << "," << c.Pixel.Y << " " << c.Steps;
    EXPECT_EQ(ScreenToWorldX(*zoomed, kView, c.Pixel.X), ScreenToWorldX(kStart, kView, c.Pixel.X));
    EXPECT_EQ(ScreenToWorldY(*zoomed, kView, c.Pixel.Y), ScreenToWorldY(kStart, kView, c.Pixel.Y));
  }
}

TEST(WheelZoom, InwardsStopsWhereAPixelWouldHoldTooFewNumbers) {
  // Far from 0 the numbers are sparse: the walk stops long before the
  // width underflows.
  const WorldRect far{1e6L - 1, 1e6L + 1, -1, 1};
  const auto deepest = WheelZoomedWindow(far, kView, {180, 200}, 99);
  ASSERT_TRUE(deepest);
  EXPECT_TRUE(IsSaneWindow(*deepest, kView));
  EXPECT_FALSE(WheelZoomedWindow(*deepest, kView, {180, 200}, 1)) << "one notch more is refused";
  const Real spacing = 1e6L * std::numeric_limits<Real>::epsilon();
  const Real perPixel = (deepest->MaxX - deepest->MinX) / kView.ViewW;
  EXPECT_GE(perPixel, 64 * spacing);
  EXPECT_LT(perPixel, 256 * spacing) << "but not long before the limit";
  EXPECT_LT(deepest->MaxX - deepest->MinX, 1e-6L);
}

TEST(WheelZoom, OutwardsStopsBelowTheLargestNumbers) {
  WorldRect window = kStart;
  int notches = 0;
  while (auto wider = WheelZoomedWindow(window, kView, {90, 100}, -1)) {
    window = *wider;
    ASSERT_LT(++notches, 1000);
  }
  EXPECT_LT(std::fabs(window.MinX), kWidestWindowBound);
  EXPECT_LT(std::fabs(window.MaxX), kWidestWindowBound);
  EXPECT_GT(window.MaxX - window.MinX, 1e99L) << "the walk went as far as it could";
  // Many notches at once end at the same last window.
  EXPECT_EQ(WheelZoomedWindow(kStart, kView, {90, 100}, -400), window);
}

TEST(WheelZoom, DragsAndShiftNotchesMoveTheWindow) {
  // What lay under (90, 100) lies under (180, 200) after the drag.
  const auto dragged = DraggedWindow(kStart, kView, {90, 100}, {180, 200});
  ASSERT_TRUE(dragged);
  EXPECT_EQ(*dragged, (WorldRect{-7.5L, 2.5L, -2.5L, 7.5L}));
  const auto left = ShiftWheelWindow(kStart, 1, kView);
  ASSERT_TRUE(left);
  EXPECT_EQ(*left, (WorldRect{-6, 4, -5, 5}));
  EXPECT_EQ(*ShiftWheelWindow(kStart, -3, kView), (WorldRect{-2, 8, -5, 5}));
  // No move goes past the largest numbers.
  const WorldRect huge{-9e99L, 9e99L, -1, 1};
  EXPECT_FALSE(ShiftWheelWindow(huge, -1, kView));
  EXPECT_FALSE(DraggedWindow(huge, kView, {0, 0}, {300, 0}));
}

}  // namespace
}  // namespace velk
