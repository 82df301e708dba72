#include "analysis/hatching.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "analysis/arc_length_trace.h"
#include "analysis/kernel_fixtures.h"
#include "app/app.h"
#include "ui/headless_app.h"
#include "ui/windows.h"

namespace velk {
namespace {

using testing::MakeFunction;
using testing::MakeHeadlessApp;

constexpr auto kY = IntegralMode::Integral;

// A headless screen with the graph viewport selected and the window
// [-1, 1] x [-1, 1].
struct GraphScreen {
  GraphScreen() : TheApp(MakeHeadlessApp(GraphicsMode::Vga)) {
    SetPanelViewport(TheApp, TheApp.Layout.GraphView);
    static_cast<WorldRect&>(TheApp.PlotWindow) = WorldRect{-1, 1, -1, 1};
  }
  ScreenMapping Map() const { return {TheApp.PlotWindow, TheApp.Graphics.ViewportSize()}; }
  // Viewport pixel to screen pixel.
  int At(int column, int row) const {
    const IntRect& view = TheApp.Layout.GraphView;
    return TheApp.Screen.At(view.X1 + column, view.Y1 + row);
  }
  // The viewport columns in which anything differs from `before`.
  std::set<int> ChangedColumns(const std::vector<std::uint8_t>& before) const {
    std::set<int> columns;
    const IntRect& view = TheApp.Layout.GraphView;
    for (int y = view.Y1; y <= view.Y2; ++y) {
      for (int x = view.X1; x <= view.X2; ++x) {
        if (TheApp.Screen.Pixels[y * TheApp.Screen.Width + x] != before[y * TheApp.Screen.Width + x]) {
          columns.insert(x - view.X1);
        }
      }
    }
    return columns;
  }
  App TheApp;
};

TEST(IntegralHatching, StrokesEveryFourthColumnFromTheCurveToTheAxisAndCancelWhenDrawnAgain) {
  GraphScreen screen;
  App& app = screen.TheApp;
  auto line = MakeFunction("X", "-1", "1");
  const std::vector<std::uint8_t> before = app.Screen.Pixels;
  DrawIntegralHatching(app, 0, 0.5L, kY, *line);

  const ScreenMapping map = screen.Map();
  const std::set<int> columns = screen.ChangedColumns(before);
  ASSERT_FALSE(columns.empty());
  const int first = map.X(0) + 2;
  EXPECT_EQ(*columns.begin(), first);
  EXPECT_LT(*columns.rbegin(), map.X(0.5L));
  for (int column : columns) EXPECT_EQ((column - first) % 4, 0) << column;
  // One stroke: from the curve's row down to the row of y = 0, in
  // SlotFrame over the black background.
  const int column = first + 8;
  const int curveRow = map.Y(map.WorldX(column));
  for (int row = curveRow; row <= map.Y(0); ++row) {
    EXPECT_EQ(screen.At(column, row), app.Colours.SlotFrame) << row;
  }
  EXPECT_EQ(screen.At(column, curveRow - 1), 0);
  EXPECT_EQ(screen.At(column, map.Y(0) + 1), 0);
  // The write mode the caller had is back.
  EXPECT_EQ(app.Graphics.GetWriteMode(), WriteMode::Copy);

  DrawIntegralHatching(app, 0, 0.5L, kY, *line);
  EXPECT_TRUE(app.Screen.Pixels == before);
}

TEST(IntegralHatching, TwoCurvesLeaveTheBandBetweenThemHatched) {
  GraphScreen screen;
  App& app = screen.TheApp;
  auto lower = MakeFunction("X/2", "-1", "1");
  auto upper = MakeFunction("X", "-1", "1");
  DrawIntegralHatching(app, 0, 1, kY, *lower);
  DrawIntegralHatching(app, 0, 1, kY, *upper);
  const ScreenMapping map = screen.Map();
  const int column = map.X(0) + 2 + 4 * 30;
  const Real x = map.WorldX(column);
  // Between the curves hatched, between the lower curve and the axis not.
  EXPECT_EQ(screen.At(column, map.Y(0.75L * x)), app.Colours.SlotFrame);
  EXPECT_EQ(screen.At(column, map.Y(0.25L * x)), 0);
}

TEST(IntegralHatching, NothingOutsideTheIntervalOrTheWindow) {
  GraphScreen screen;
  App& app = screen.TheApp;
  auto line = MakeFunction("X", "-1", "1");
  const std::vector<std::uint8_t> before = app.Screen.Pixels;
  DrawIntegralHatching(app, 1.5L, 3, kY, *line);  // beyond the object's interval
  auto wide = MakeFunction("X", "-10", "10");
  DrawIntegralHatching(app, 2, 3, kY, *wide);  // beyond the window
  EXPECT_TRUE(app.Screen.Pixels == before);
  // Limits wider than both are cut to the window.
  DrawIntegralHatching(app, -5, 5, kY, *wide);
  const std::set<int> columns = screen.ChangedColumns(before);
  ASSERT_FALSE(columns.empty());
  EXPECT_EQ(*columns.begin(), 2);
  EXPECT_LT(*columns.rbegin(), app.Graphics.ViewportSize().ViewW);
}

TEST(IntegralHatching, CrossSectionsOfTheSolidsInTheirTwoInks) {
  GraphScreen screen;
  App& app = screen.TheApp;
  const int solid = app.Colours.SolidInk;
  const int solid2 = app.Colours.SolidInk2;
  // About Ox: an ellipse about (100, 150) through the curve point (100, 50),
  // 25 wide; its upper right part (300° to 110°) in SolidInk2.
  DrawHatchStroke(app, 100, 50, 0, 150, IntegralMode::RevolveOx);
  EXPECT_EQ(screen.At(100, 50), solid2);   // 90°
  EXPECT_EQ(screen.At(125, 150), solid2);  // 0°
  EXPECT_EQ(screen.At(75, 150), solid);    // 180°
  EXPECT_EQ(screen.At(100, 250), solid);   // 270°
  // About Oy: an ellipse about (x0, y1) = (200, 300) through (260, 300),
  // a sixth as high as wide; 0° to 120° in SolidInk2.
  DrawHatchStroke(app, 260, 300, 200, 0, IntegralMode::RevolveOy);
  EXPECT_EQ(screen.At(260, 300), solid2);  // 0°
  EXPECT_EQ(screen.At(200, 290), solid2);  // 90°
  EXPECT_EQ(screen.At(140, 300), solid);   // 180°
  EXPECT_EQ(screen.At(200, 310), solid);   // 270°
  // Any other mode draws nothing.
  const std::vector<std::uint8_t> before = app.Screen.Pixels;
  DrawHatchStroke(app, 260, 300, 200, 0, static_cast<IntegralMode>(7));
  EXPECT_TRUE(app.Screen.Pixels == before);
}

TEST(IntegralHatching, TheRadiusIsTheDistanceToTheAxisAlsoWhenTheAxisIsOffTheViewport) {
  // The Ox axis above the viewport (row -100) or the Oy axis left of it
  // (column -100): the cross-section still runs through the curve's pixel.
  // A radius of ||y1| - |y0|| (or of the columns) would be 50 or 40 and
  // leave the viewport empty.
  GraphScreen screen;
  App& app = screen.TheApp;
  const struct {
    IntegralMode Mode;
    int X1, Y1, X0, Y0;
    int Ink;  // of the arc through the curve's pixel: 270° about Ox, 0° about Oy
  } cases[] = {
      {IntegralMode::RevolveOx, 100, 50, 0, -100, app.Colours.SolidInk},
      {IntegralMode::RevolveOy, 60, 300, -100, 0, app.Colours.SolidInk2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Mode));
    DrawHatchStroke(app, c.X1, c.Y1, c.X0, c.Y0, c.Mode);
    EXPECT_EQ(screen.At(c.X1, c.Y1), c.Ink);
  }
}

TEST(IntegralHatching, EscStopsTheCrossSectionsOfASolidAfterTheOneInHand) {
  // y = 0.5 over [0, 1] about Ox: with Esc at the first poll only the
  // first column's cross-section is drawn.
  auto level = MakeFunction("0.5", "-1", "1");
  testing::ObservedApp stopped("!Esc");
  App& app = stopped.TheApp;
  SetPanelViewport(app, app.Layout.GraphView);
  static_cast<WorldRect&>(app.PlotWindow) = WorldRect{-1, 1, -1, 1};
  DrawIntegralHatching(app, 0, 1, IntegralMode::RevolveOx, *level);

  GraphScreen first;
  const ScreenMapping map = first.Map();
  DrawHatchStroke(first.TheApp, map.X(0) + 2, map.Y(0.5L), map.X(0), map.Y(0), IntegralMode::RevolveOx);
  EXPECT_TRUE(app.Screen.Pixels == first.TheApp.Screen.Pixels);
  // Without the Esc the other columns follow.
  GraphScreen whole;
  DrawIntegralHatching(whole.TheApp, 0, 1, IntegralMode::RevolveOx, *level);
  EXPECT_FALSE(whole.TheApp.Screen.Pixels == first.TheApp.Screen.Pixels);
}

TEST(ArcTrace, TracesTheMeasuredPieceWithACircleAtEachEnd) {
  GraphScreen screen;
  App& app = screen.TheApp;
  auto line = MakeFunction("X", "-1", "1");
  DrawArcTrace(app, 0, 0.5L, *line);
  const ScreenMapping map = screen.Map();
  // The diagonal from (0, 0) to (0.5, 0.5) in colour 15, the circles of
  // radius 3 around its ends, nothing beyond.
  for (Real x : {0.1L, 0.25L, 0.4L}) EXPECT_EQ(screen.At(map.X(x), map.Y(x)), 15) << static_cast<double>(x);
  EXPECT_EQ(screen.At(map.X(0) - 3, map.Y(0)), 15);
  EXPECT_EQ(screen.At(map.X(0.5L) + 3, map.Y(0.5L)), 15);
  EXPECT_EQ(screen.At(map.X(0.7L), map.Y(0.7L)), 0);
  EXPECT_EQ(screen.At(map.X(-0.2L), map.Y(-0.2L)), 0);
  EXPECT_EQ(app.Graphics.GetWriteMode(), WriteMode::Copy);
}

TEST(ArcTrace, AFunctionIsTracedOnlyInsideTheWindow) {
  GraphScreen screen;
  App& app = screen.TheApp;
  auto wide = MakeFunction("X", "-5", "5");
  const ScreenMapping map = screen.Map();
  DrawArcTrace(app, -5, 5, *wide);
  // The end circles sit at the window's edges x = -1 and x = 1.
  EXPECT_EQ(screen.At(map.X(-1) + 3, map.Y(-1)), 15);
  EXPECT_EQ(screen.At(map.X(1) - 3, map.Y(1)), 15);
  // Limits wholly left of the window draw nothing.
  GraphScreen other;
  const std::vector<std::uint8_t> before = other.TheApp.Screen.Pixels;
  DrawArcTrace(other.TheApp, -5, -2, *wide);
  EXPECT_TRUE(other.TheApp.Screen.Pixels == before);
}

TEST(ArcTrace, UndefinedPointsAreLeftOutOfTheTrace) {
  // SQRT(X) over [-1, 1]: the left half has no points, so the trace starts
  // at the first defined one; no line runs to an undefined point off the
  // top of the window.
  GraphScreen screen;
  App& app = screen.TheApp;
  static_cast<WorldRect&>(app.PlotWindow) = WorldRect{-1, 1, -1, 2};
  auto root = MakeFunction("SQRT(X)", "-1", "1");
  const std::vector<std::uint8_t> before = app.Screen.Pixels;
  DrawArcTrace(app, -1, 1, *root);
  const ScreenMapping map = screen.Map();
  const IntRect& view = app.Layout.GraphView;
  int topRowInk = 0;
  for (int x = view.X1; x <= view.X2; ++x) topRowInk += app.Screen.At(x, view.Y1) == 15;
  EXPECT_EQ(topRowInk, 0);
  for (const int column : screen.ChangedColumns(before)) EXPECT_GE(column, map.X(0) - 1) << column;
  EXPECT_EQ(screen.At(map.X(1) - 3, map.Y(1)), 15);
}

}  // namespace
}  // namespace velk
