/*
 * Checks the arithmetic that ties world coordinates to pixels and the choice of the plotted
 * window. The mapping tests come first, in both directions, followed by the margins, the automatic
 * scale and the limits on a scale typed by the user. The automatic scale tests build their
 * expected windows with AddMargins, so a fault in the margins is best looked for in the AddMargins
 * tests, which work out the numbers by hand. Each test makes its own window, and only constants
 * are shared.
 */
#include "model/plot_window.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace velk {
namespace {

constexpr ViewSize kView640x300{640, 300};
// The default window is -5..5 on both axes. In the 640x300 view a unit is therefore 64 pixels wide
// and 30 high, and the expected pixels below rest on that.
constexpr WorldRect kInitial{};
// The extent an object keeps when none of its sampled points is defined.
constexpr WorldRect kNoDefinedPoint{4e400L, -4e400L, 4e400L, -4e400L};

TEST(ViewSizeTest, CountsTheLastPixelAsTheDifferenceOfTheCorners) {
  // 410-49 is 361 and 454-52 is 402. The size is one less than the number of columns or rows, so
  // ViewW and ViewH are themselves valid pixel positions.
  EXPECT_EQ(ViewSizeOf(IntRect{49, 52, 410, 454}), (ViewSize{361, 402}));
}

// Value is an x or a y depending on the test that owns the table, and Expected is the pixel on the
// same axis.
struct MappingCase {
  WorldRect Window;
  ViewSize View;
  Real Value;
  int Expected;
};

// The raw position is (x+5)*64. For x = 1e6 that is over 64 million, so the result is held at
// 30000, and at -30000 on the other side.
TEST(WorldToScreenTest, MapsXAsTheTableSays) {
  const std::array<MappingCase, 10> cases{{
      {kInitial, kView640x300, 0, 320},
      {kInitial, kView640x300, -5, 0},
      {kInitial, kView640x300, 5, 640},
      {kInitial, kView640x300, 1e6L, 30000},
      {kInitial, kView640x300, -1e6L, -30000},
      // Raw positions 0.5, 1.5, 2.5 and 3.5 round to the even neighbour.
      {kInitial, kView640x300, -5 + 0.5L / 64, 0},
      {kInitial, kView640x300, -5 + 1.5L / 64, 2},
      {kInitial, kView640x300, -5 + 2.5L / 64, 2},
      {kInitial, kView640x300, -5 + 3.5L / 64, 4},
      // Just inside the clamp the value is still rounded.
      {kInitial, kView640x300, -5 + 29999.4L / 64, 29999},
  }};
  for (const MappingCase& c : cases) {
    EXPECT_EQ(WorldToScreenX(c.Window, c.View, c.Value), c.Expected) << "x = " << c.Value;
  }
}

// The clamp acts on the distance from the bottom edge, before the flip: y = 1e6 gives 300-30000,
// not -30000. In the 100..200 window y = 99 lies 3 pixels below the bottom, hence 303.
TEST(WorldToScreenTest, MapsYDownwardsFromTheTop) {
  // With 320 rows a unit is 32 pixels, so the half positions in the table are exact in binary and
  // really test the tie: 2.5 goes to 2, giving 320-2 = 318.
  const ViewSize view320{640, 320};
  const std::array<MappingCase, 9> cases{{
      {kInitial, kView640x300, 0, 150},
      {kInitial, kView640x300, 5, 0},
      {kInitial, kView640x300, -5, 300},
      {kInitial, kView640x300, 1e6L, 300 - 30000},
      {kInitial, kView640x300, -1e6L, 300 + 30000},
      {kInitial, view320, -5 + 2.5L / 32, 318},
      {kInitial, view320, -5 + 3.5L / 32, 316},
      {WorldRect{0, 1, 100, 200}, kView640x300, 150, 150},
      {WorldRect{0, 1, 100, 200}, kView640x300, 99, 303},
  }};
  for (const MappingCase& c : cases) {
    EXPECT_EQ(WorldToScreenY(c.Window, c.View, c.Value), c.Expected) << "y = " << c.Value;
  }
}

TEST(ScreenToWorldTest, IsTheInverseOfTheMapping) {
  EXPECT_EQ(ScreenToWorldX(kInitial, kView640x300, 320), 0);
  EXPECT_EQ(ScreenToWorldY(kInitial, kView640x300, 150), 0);
  EXPECT_EQ(ScreenToWorldX(kInitial, kView640x300, 0), -5);
  EXPECT_EQ(ScreenToWorldY(kInitial, kView640x300, 300), -5);
  EXPECT_EQ(ScreenToWorldY(kInitial, kView640x300, 0), 5);

  const WorldRect odd{-0.001L, 0.002L, -7.25L, 3.5L};
  const ViewSize graph{361, 402};
  // The round trip has to start from a pixel, since going from world to screen rounds and loses
  // the fraction. The loop includes ViewW, the last column.
  for (int column = 0; column <= graph.ViewW; ++column) {
    ASSERT_EQ(WorldToScreenX(odd, graph, ScreenToWorldX(odd, graph, column)), column);
  }
  for (int row = 0; row <= graph.ViewH; ++row) {
    ASSERT_EQ(WorldToScreenY(odd, graph, ScreenToWorldY(odd, graph, row)), row);
  }
}

TEST(ScreenMappingTest, BundlesWindowAndViewport) {
  const ScreenMapping mapping{kInitial, kView640x300};
  EXPECT_EQ(mapping.X(0), 320);
  EXPECT_EQ(mapping.Y(0), 150);
  EXPECT_EQ(mapping.WorldX(640), 5);
  EXPECT_EQ(mapping.WorldY(0), 5);
}

TEST(AddMarginsTest, LeavesAboutFivePixelsOnEverySide) {
  WorldRect window = kInitial;
  AddMargins(window, kView640x300);
  // y first: the top grows by 5/300 of the range, the bottom by 5/300 of the
  // range already grown.
  const Real maxY = 5 + 10.0L * 5 / 300;
  EXPECT_EQ(window.MaxY, maxY);
  EXPECT_EQ(window.MinY, -5 - (maxY + 5) * 5 / 300);
  // Binary fractions, so these are exact.
  EXPECT_EQ(window.MaxX, 5.078125L);
  EXPECT_EQ(window.MinX, -5.0787353515625L);
  // The old edges are not exactly five pixels in, because the scale now comes from the enlarged
  // window: -5 lands at about 4.96 and 5 at about 635.08.
  EXPECT_EQ(WorldToScreenX(window, kView640x300, -5), 5);
  EXPECT_EQ(WorldToScreenX(window, kView640x300, 5), 635);
}

struct ConstantCase {
  Real Value;
  Real ExpectedMin;  // before the margins
  Real ExpectedMax;
};

// Equal bounds are first moved apart by half the absolute value, or by 1 when the value is zero,
// and then get the usual margins. For -2 that is -2-1 and -2+1, so the order stays right for
// negative values too.
TEST(AddMarginsTest, WidensAConstantFunctionAroundItsValue) {
  const std::array<ConstantCase, 4> cases{{
      {3, 1.5L, 4.5L},
      {0, -1, 1},
      {-2, -3, -1},
      {1e-6L, 0.5L * 1e-6L, 1.5L * 1e-6L},
  }};
  for (const ConstantCase& c : cases) {
    WorldRect window{-5, 5, c.Value, c.Value};
    AddMargins(window, kView640x300);
    // Same order as in AddMargins: the bottom margin is taken from the range that already includes
    // the new top.
    const Real maxY = c.ExpectedMax + (c.ExpectedMax - c.ExpectedMin) * 5 / 300;
    const Real minY = c.ExpectedMin - (maxY - c.ExpectedMin) * 5 / 300;
    EXPECT_EQ(window.MaxY, maxY) << "y = " << c.Value;
    EXPECT_EQ(window.MinY, minY) << "y = " << c.Value;
    EXPECT_LT(window.MinY, c.Value);
    EXPECT_GT(window.MaxY, c.Value);
  }
}

TEST(AddMarginsTest, WidensEqualXBoundsTheSameWay) {
  WorldRect window{2, 2, 0, 1};
  AddMargins(window, kView640x300);
  // The bounds 2 and 2 become 1..3, so the range entering the margin is 2.
  const Real maxX = 3 + 2.0L * 5 / 640;
  EXPECT_EQ(window.MaxX, maxX);
  EXPECT_EQ(window.MinX, 1 - (maxX - 1) * 5 / 640);
}

TEST(AddMarginsTest, AViewportWithoutExtentKeepsTheWindowFinite) {
  WorldRect window{0, 1, 0, 1};
  // Dividing the margin by a zero width or height would make the bounds infinite or undefined.
  AddMargins(window, ViewSize{0, 0});
  EXPECT_EQ(window, (WorldRect{0, 1, 0, 1}));
}

TEST(AutoScaleToTest, FitsTheUnionOfTheExtentsWithMargins) {
  PlotWindow window;
  const std::vector<WorldRect> extents{{-1, 2, 0, 3}, {1, 4, -2, 1}, {0, 1, -1, 2}};
  ASSERT_TRUE(AutoScaleTo(window, extents, kView640x300));
  // MinX and MaxY come from the first extent, MaxX and MinY from the second; the third lies inside
  // them.
  WorldRect expected{-1, 4, -2, 3};
  AddMargins(expected, kView640x300);
  EXPECT_EQ(static_cast<WorldRect>(window), expected);
  EXPECT_TRUE(window.AutoScale);
}

TEST(AutoScaleToTest, DoesNothingWithUserScaleOrNoObjects) {
  PlotWindow user;
  user.AutoScale = false;
  const std::vector<WorldRect> extents{{0, 1, 0, 1}};
  EXPECT_FALSE(AutoScaleTo(user, extents, kView640x300));
  EXPECT_EQ(static_cast<WorldRect>(user), kInitial);

  PlotWindow automatic;
  EXPECT_FALSE(AutoScaleTo(automatic, {}, kView640x300));
  EXPECT_EQ(static_cast<WorldRect>(automatic), kInitial);
}

TEST(AutoScaleToTest, KeepsThePreviousWindowWhenNoPointIsDefined) {
  PlotWindow window;
  // Bounds other than the default ones, so that a reset to -5..5 would not pass for keeping the
  // window.
  static_cast<WorldRect&>(window) = WorldRect{-2, 7, -1, 1};
  const std::vector<WorldRect> undefined{kNoDefinedPoint, kNoDefinedPoint};
  EXPECT_FALSE(AutoScaleTo(window, undefined, kView640x300));
  EXPECT_EQ(static_cast<WorldRect>(window), (WorldRect{-2, 7, -1, 1}));

  // SQRT(X) on -5..-1: x is sampled, y never defined.
  const std::vector<WorldRect> noY{{-5, -1, 4e400L, -4e400L}};
  // An undefined y alone is enough to refuse, and the valid x range must not be taken over either.
  EXPECT_FALSE(AutoScaleTo(window, noY, kView640x300));
  EXPECT_EQ(static_cast<WorldRect>(window), (WorldRect{-2, 7, -1, 1}));
}

TEST(AutoScaleToTest, AnObjectWithoutDefinedPointsDoesNotDisturbTheOthers) {
  PlotWindow window;
  // Its minima are hugely positive and its maxima hugely negative, so a union by min and max takes
  // every bound from the other extent.
  const std::vector<WorldRect> extents{kNoDefinedPoint, {0, 2, 1, 3}};
  ASSERT_TRUE(AutoScaleTo(window, extents, kView640x300));
  WorldRect expected{0, 2, 1, 3};
  AddMargins(expected, kView640x300);
  EXPECT_EQ(static_cast<WorldRect>(window), expected);
}

TEST(AutoScaleToTest, AConstantFunctionGetsAWindowAroundItsValue) {
  PlotWindow window;
  const std::vector<WorldRect> extents{{-5, 5, 3, 3}};
  ASSERT_TRUE(AutoScaleTo(window, extents, kView640x300));
  // The range 1.5..4.5 gains 3*5/300 = 0.05 at the top and slightly more at the bottom, which the
  // tolerance of 0.06 covers.
  EXPECT_NEAR(static_cast<double>(window.MinY), 1.5, 0.06);
  EXPECT_NEAR(static_cast<double>(window.MaxY), 4.5, 0.06);
}

// Each minimum must be strictly below its maximum, and the bounds must stay inside 1e100 in
// magnitude: 1e100 itself is refused, 9.9e99 is taken. A very narrow range is no reason to refuse.
TEST(UserScaleTest, AcceptsOnlyOrderedDefinedBounds) {
  struct Case {
    WorldRect Scale;
    bool Accepted;
  };
  const std::array<Case, 7> cases{{
      {{1, 1, 0, 5}, false},
      {{0, 1, 0, 1}, true},
      {{2, 1, 0, 1}, false},
      {{0, 1, 1, 0}, false},
      {{0, 1e100L, 0, 1}, false},
      {{-1e100L, 0, 0, 1}, false},
      {{-9.9e99L, 9.9e99L, -1e-300L, 1e-300L}, true},
  }};
  for (const Case& c : cases) {
    EXPECT_EQ(IsAcceptableUserScale(c.Scale), c.Accepted)
        << c.Scale.MinX << " " << c.Scale.MaxX << " " << c.Scale.MinY << " " << c.Scale.MaxY;
  }
}

}  // namespace
}  // namespace velk
