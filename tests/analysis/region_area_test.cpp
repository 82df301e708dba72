// "Pole powierzchni p.p.": the weighted count of coloured pixels, and the
// command driven by clicks on a headless App.

#include "analysis/region_area.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/graph_view.h"
#include "model/implicit_curve.h"
#include "objects/curve_fixtures.h"
#include "objects/object_fixtures.h"
#include "ui/headless_app.h"
#include "model/plot_window.h"
#include "view/view_commands.h"

namespace velk {
namespace {

using testing::ClearGraphView;
using testing::MakeFormula;
using testing::MakeHeadlessApp;

// A square region: a border of colour 8 around (x, y)..(x+101, y+101) and
// its inside filled, as the command leaves a filled square of 100 x 100.
void DrawFilledSquare(RegionColours& colours, int x, int y) {
  for (int row = y; row <= y + 101; ++row) {
    for (int column = x; column <= x + 101; ++column) {
      const bool edge = row == y || row == y + 101 || column == x || column == x + 101;
      colours.Set(column, row, edge ? kRegionBorderColour : kRegionFillColour);
    }
  }
}

TEST(WeightedRegionSum, CountsFilledPixelsAndTheBordersBesideThem) {
  RegionColours colours({10, 20, 250, 250}, 0);
  DrawFilledSquare(colours, 20, 30);
  // A border pixel with no filled neighbour on its left or right counts
  // nothing, nor does one below a filled pixel only.
  colours.Set(200, 200, kRegionBorderColour);
  const RegionGrid grid{2, 7, 0, 0};  // every pixel at (2, 7)
  const struct {
    const char* Weight;
    Real Expected;
  } cases[] = {
      {"1", 100 * 100 + 2 * 100},  // each row's two side borders count
      {"1.0", 100 * 100 + 2 * 100},
      {"X", 2 * (100 * 100 + 2 * 100)},
      {"X*Y-13", 100 * 100 + 2 * 100},
      {"1/(X-2)", 0},  // undefined everywhere: nothing is added
  };
  for (const auto& c : cases) {
    Formula weight = MakeFormula(c.Weight);
    EXPECT_EQ(WeightedRegionSum(colours, grid, weight), c.Expected) << c.Weight;
  }
}

TEST(WeightedRegionSum, TheWeightIsEvaluatedAtEachPixelsWorldPoint) {
  RegionColours colours({0, 0, 3, 1}, 0);
  for (int row = 0; row <= 1; ++row) {
    for (int column = 0; column <= 3; ++column) colours.Set(column, row, kRegionFillColour);
  }
  // Columns at x = 1, 2, 3, 4; rows at y = 10, 9.
  const RegionGrid grid{1, 10, 1, 1};
  EXPECT_EQ(WeightedRegionSum(colours, grid, MakeFormula("X")), 2 * (1 + 2 + 3 + 4));
  EXPECT_EQ(WeightedRegionSum(colours, grid, MakeFormula("Y")), 4 * 10 + 4 * 9);
}

// The command with a window whose pixels have the area 0.01, on a square
// outline of 102 x 102 pixels drawn in a curve's colour.
class RegionArea : public ::testing::Test {
 protected:
  std::optional<Real> Measure(const std::string& steps) {
    App = std::make_unique<velk::App>(GraphicsMode::Vga, HeadlessPlatformFor(ParseKeyScript(steps)), AttachedMainMenus());
    const ViewSize view = testing::GraphViewSize(*App);
    ClearGraphView(*App, {0, 0.1L * view.ViewW, 0, 0.1L * view.ViewH});
    App->Graphics.SetColour(11);
    App->Graphics.Rectangle(kLeft, kTop, kLeft + 101, kTop + 101);
    return MeasureRegionArea(*App);
  }
  // A click at a pixel of the graph viewport.
  std::string Click(int x, int y) const {
    const velk::App probe = MakeHeadlessApp(GraphicsMode::Vga);
    return "click:" + std::to_string(probe.Layout.GraphView.X1 + x) + "," +
           std::to_string(probe.Layout.GraphView.Y1 + y) + " ";
  }
  static constexpr int kLeft = 60;
  static constexpr int kTop = 80;
  std::unique_ptr<velk::App> App;
};

TEST_F(RegionArea, AFilledSquareOfAHundredPixelsAcrossIsAboutAHundred) {
  // The rectangle around the square, a click inside it, one outside the
  // rectangle, then the weight.
  const std::string select = Click(kLeft - 10, kTop - 10) + Click(kLeft + 120, kTop + 120) + "Enter ";
  const std::string colour = Click(kLeft + 50, kTop + 50) + Click(kLeft + 200, kTop + 50);
  const std::optional<Real> unit = Measure(select + colour + "Enter");
  ASSERT_TRUE(unit);
  EXPECT_NEAR(static_cast<double>(*unit), 102, 1e-9);  // 100 x 100 and the two side borders of each row
  // The square's outline turned grey and its inside filled.
  const IntRect& view = App->Layout.GraphView;
  EXPECT_EQ(App->Screen.At(view.X1 + kLeft, view.Y1 + kTop), kRegionBorderColour);
  EXPECT_EQ(App->Screen.At(view.X1 + kLeft + 50, view.Y1 + kTop + 50), kRegionFillColour);

  const std::optional<Real> typed = Measure(select + colour + "Ctrl-Y \"1.0\" Enter");
  ASSERT_TRUE(typed);
  EXPECT_NEAR(static_cast<double>(*typed), static_cast<double>(*unit), 1e-9);
}

TEST_F(RegionArea, EscInTheColouringStillFillsUnderTheCursor) {
  const std::string select = Click(kLeft - 10, kTop - 10) + Click(kLeft + 120, kTop + 120) + "Enter ";
  // Esc ends the colouring at the rectangle's corner; the square stays empty.
  const std::optional<Real> none = Measure(select + "Esc Enter");
  ASSERT_TRUE(none);
  EXPECT_EQ(*none, 0);
}

TEST_F(RegionArea, EndsWithoutAResultWhenCancelledOrEmpty) {
  const std::string select = Click(kLeft - 10, kTop - 10) + Click(kLeft + 120, kTop + 120) + "Enter ";
  const std::string colour = Click(kLeft + 50, kTop + 50) + Click(kLeft + 200, kTop + 50);
  EXPECT_FALSE(Measure("Esc"));                        // the first corner
  EXPECT_FALSE(Measure(Click(30, 30) + "Esc"));         // the second corner
  EXPECT_FALSE(Measure(Click(30, 30) + Click(30, 90) + "Enter"));  // no width
  EXPECT_FALSE(Measure(select + colour + "Esc"));       // the weight editor
  // The coloured region stays on the screen.
  const IntRect& view = App->Layout.GraphView;
  EXPECT_EQ(App->Screen.At(view.X1 + kLeft + 50, view.Y1 + kTop + 50), kRegionFillColour);
  EXPECT_EQ(App->Windows.Count(), 0u);
}

TEST_F(RegionArea, TheStaircaseOfAnImplicitCurveHoldsTheFill) {
  // The unit circle drawn by the grid scan is a staircase of pixels, a
  // hundred of whose steps touch at their corners only; the 4-connected
  // fill stays inside it.
  const std::string select = Click(10, 10) + Click(300, 300) + "Enter ";
  App = std::make_unique<velk::App>(GraphicsMode::Vga,
                                    HeadlessPlatformFor(ParseKeyScript(select + Click(150, 150) + Click(340, 150) + "Enter")),
                                    AttachedMainMenus());
  const ViewSize view = testing::GraphViewSize(*App);
  // 0.01 a pixel; the circle about the pixel (150, 150).
  ClearGraphView(*App, {-1.5L, -1.5L + 0.01L * view.ViewW, 1.5L - 0.01L * view.ViewH, 1.5L});
  ImplicitCurve circle(MakeFormula("X*X+Y*Y-1"), MakeFormula("-2"), MakeFormula("2"), 11);
  PlotObject(*App, circle);
  const std::optional<Real> area = MeasureRegionArea(*App);
  ASSERT_TRUE(area);
  // Pi, less the inner half of the curve's pixels, plus the side borders.
  EXPECT_NEAR(static_cast<double>(*area), 3.14159, 0.05) << static_cast<double>(*area);
}

TEST(RegionAreaModes, EveryScreenModeMeasuresTheSameRegion) {
  // A circle of radius 2 in the window -3 .. 3 with its axes and grid, the
  // rectangle around it, its four quarters filled (VGA 12.47, EGA and
  // Hercules 12.39, CGA 12.07). On the two-colour screens the border and the
  // fill leave the same pixel value; counted by the screen, every axis, grid
  // and curve pixel would be area (13.41 on CGA).
  const Real kPi = 3.14159265358979323846L;
  std::optional<Real> vga;
  for (const GraphicsMode mode : {GraphicsMode::Vga, GraphicsMode::Ega, GraphicsMode::Cga, GraphicsMode::Herc}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const velk::App probe = MakeHeadlessApp(mode);
    const ScreenMapping map{WorldRect{-3, 3, -3, 3}, testing::GraphViewSize(probe)};
    auto click = [&](Real x, Real y) {
      return "click:" + std::to_string(probe.Layout.GraphView.X1 + map.X(x)) + "," +
             std::to_string(probe.Layout.GraphView.Y1 + map.Y(y)) + " ";
    };
    const std::string script = click(-2.5L, 2.5L) + click(2.5L, -2.5L) + "Enter " + click(1.1L, 0.9L) + click(-1.1L, 0.9L) +
                               click(-1.1L, -0.9L) + click(1.1L, -0.9L) + click(2.8L, 0.5L) + "Enter";
    velk::App app(mode, HeadlessPlatformFor(ParseKeyScript(script)), AttachedMainMenus());
    static_cast<WorldRect&>(app.PlotWindow) = WorldRect{-3, 3, -3, 3};
    ClearGraph(app);
    ImplicitCurve circle(MakeFormula("X*X+Y*Y-4"), MakeFormula("-3"), MakeFormula("3"), 11);
    SetPanelViewport(app, app.Layout.GraphView);
    PlotObject(app, circle);
    const std::optional<Real> area = MeasureRegionArea(app);
    ASSERT_TRUE(area);
    // The disc, less the pixels of the lines through it (the axis row, the
    // curve's rows): never more than the disc, a few per cent less on the
    // coarse rows of the low screens.
    EXPECT_LT(*area, 4 * kPi);
    EXPECT_GT(*area, 0.95L * 4 * kPi);
    if (mode == GraphicsMode::Vga) vga = area;
    ASSERT_TRUE(vga);
    EXPECT_NEAR(static_cast<double>(*area), static_cast<double>(*vga), 0.04 * static_cast<double>(*vga));
  }
}

TEST(RegionAreaCommand, TheResultWindowShowsTheArea) {
  const velk::App probe = MakeHeadlessApp(GraphicsMode::Vga);
  auto click = [&](int x, int y) {
    return "click:" + std::to_string(probe.Layout.GraphView.X1 + x) + "," +
           std::to_string(probe.Layout.GraphView.Y1 + y) + " ";
  };
  testing::ObservedApp test(click(50, 70) + click(180, 200) + "Enter " + click(110, 130) + click(300, 130) +
                            "Enter Enter");
  App& app = test.TheApp;
  const ViewSize view = testing::GraphViewSize(app);
  ClearGraphView(app, {0, 0.1L * view.ViewW, 0, 0.1L * view.ViewH});
  app.Graphics.SetColour(11);
  app.Graphics.Rectangle(60, 80, 161, 181);
  const int lh = app.Layout.LineHeight;
  const IntRect inside{440, 14 * lh + kTitleBarHeight, 610, 18 * lh};
  bool shown = false;
  test.OnWait = [&] {
    if (app.Windows.Count() == 1 && app.Graphics.GetViewport().Rect == inside) {
      shown = testing::RowShows(app, inside, 1, " S=102", app.Colours.ResultInk);
    }
  };
  RegionAreaCommand(app);
  EXPECT_TRUE(shown);
  EXPECT_EQ(app.Windows.Count(), 0u);
}

}  // namespace
}  // namespace velk
