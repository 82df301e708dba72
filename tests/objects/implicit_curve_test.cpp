// The implicit curve: the grid scan that draws it (against a scan that
// evaluates its points one by one, and against the true curves), its
// record, its domain dialog, its formula entry and its info panel.

#include "model/implicit_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "app/graph_view.h"
#include "model/workspace_file.h"
#include "objects/curve_fixtures.h"
#include "objects/object_fixtures.h"
#include "objects/object_ui.h"
#include "platform/keys.h"
#include "ui/headless_app.h"

namespace velk {
namespace {

using testing::ClearGraphView;
using testing::LitNear;
using testing::LitPixels;
using testing::MakeFormula;
using testing::MakeHeadlessApp;
using testing::PixelWidth;
using testing::RowShows;
using testing::WorldOf;

constexpr Real kPi = std::numbers::pi_v<Real>;
constexpr std::uint8_t kInk = 11;

// A curve in the test colour whose bounds apply to both axes: x and y each run from low to high
// until YStart or YEnd is bound anew.
std::unique_ptr<ImplicitCurve> Curve(const char* g, const char* low = "-2", const char* high = "2") {
  return std::make_unique<ImplicitCurve>(MakeFormula(g), MakeFormula(low), MakeFormula(high), kInk);
}

// The counterpart of WorldOf, rounded to a pixel. It uses the current PlotWindow, so the window
// must be set before it is called.
IntPoint PixelOf(const App& app, Real x, Real y) {
  const ViewSize view = testing::GraphViewSize(app);
  return {WorldToScreenX(app.PlotWindow, view, x), WorldToScreenY(app.PlotWindow, view, y)};
}

// The scan as it reads when every point is evaluated where the walk meets
// it: corner classes kept from the cell to the left and the row above, a
// cell's fine classes from its fine column to the left and its fine row
// above.
class ReferenceScan {
 public:
  // With pollsBeforeAbort not negative, the poll after that many polls
  // stops the scan.
  ReferenceScan(const Formula& g, const ScanGrid& grid, const ScreenMapping& mapping, long pollsBeforeAbort = -1)
      : G(g), Grid(grid), Mapping(mapping), Polls(pollsBeforeAbort) {}

  std::vector<IntPoint> Run() {
    const ScanRegion& r = Grid.Region;
    std::vector<int> top(kMax), bottom(kMax);
    bool first = true;
    for (Real y = r.Top, y2 = y - Grid.CoarseY; y >= r.Bottom; y = y2, y2 -= Grid.CoarseY) {
      Real x = r.Left, x2 = x + Grid.CoarseX;
      int c00 = first ? Sigma(x, y) : top[0];
      int c01 = Sigma(x, y2);
      bottom[0] = c01;
      for (std::size_t k = 0; x <= r.Right; ++k, x = x2, x2 += Grid.CoarseX) {
        const int c10 = first ? Sigma(x2, y) : top[k + 1];
        const int c11 = Sigma(x2, y2);
        bottom[k + 1] = c11;
        if (!(c00 == c10 && c10 == c11 && c11 == c01)) Fine(x, y, x2, y2);
        c00 = c10;
        c01 = c11;
        if (Aborted || Abort()) return Points;
      }
      first = false;
      top = bottom;
    }
    return Points;
  }

 private:
  static constexpr std::size_t kMax = 256;

  int Sigma(Real x, Real y) const { return SignClass(EvaluateFormula(x, y, G)); }

  void Fine(Real cx, Real cy, Real cx2, Real cy2) {
    std::vector<int> kept(kMax), next(kMax);
    bool first = true;
    for (Real y = cy, y2 = y - Grid.FineY; y >= cy2; y = y2, y2 -= Grid.FineY) {
      Real x = cx, x2 = x + Grid.FineX;
      int t00 = first ? Sigma(x, y) : kept[0];
      int t01 = Sigma(x, y2);
      next[0] = t01;
      for (std::size_t i = 0; x <= cx2; ++i, x = x2, x2 += Grid.FineX) {
        const int t10 = first ? Sigma(x2, y) : kept[i + 1];
        const int t11 = Sigma(x2, y2);
        next[i + 1] = t11;
        if (t00 != 2 && t10 != 2 && t01 != 2 && !(t00 == t10 && t00 == t01) && x <= Grid.Region.Right &&
            y >= Grid.Region.Bottom) {
          const int offset = Grid.FineStep == 2 ? 1 : 0;
          Points.push_back({Mapping.X(x) + offset, Mapping.Y(y) + offset});
        }
        t00 = t10;
        t01 = t11;
        if (Abort()) {
          Aborted = true;
          return;
        }
      }
      first = false;
      kept = next;
    }
  }

  bool Abort() { return Polls >= 0 && Polls-- == 0; }

  const Formula& G;
  ScanGrid Grid;
  ScreenMapping Mapping;
  long Polls;
  bool Aborted = false;
  std::vector<IntPoint> Points;
};

// Collects the pixels in the order the scan sets them; aborts after
// `pollsBeforeAbort` polls when that is not negative.
class RecordingSink {
 public:
  explicit RecordingSink(long pollsBeforeAbort = -1) : Polls(pollsBeforeAbort) {}
  void Pixel(int column, int row) { Points.push_back({column, row}); }
  bool AbortRequested() { return Polls >= 0 && Polls-- == 0; }
  std::vector<IntPoint> Points;

 private:
  long Polls;
};

TEST(ImplicitCurveScan, RowsClassifiedTogetherSetThePixelsOfAPointByPointScan) {
  const struct {
    const char* G;
    WorldRect Window;
    int NumberOfPoints;
  } cases[] = {
      {"X*X+Y*Y-1", {-2, 2, -2, 2}, 100},
      {"X*X+Y*Y-1", {-2, 2, -2, 2}, 50},
      {"X-Y", {-2, 2, -2, 2}, 100},
      {"1/(X-Y)", {-2, 2, -2, 2}, 100},
      {"SIN(3*X)*COS(2*Y)-0.1", {-3.3, 2.9, -1.7, 4.1}, 100},
      {"SQRT(X)+Y", {-2, 2, -2, 2}, 50},  // undefined for x < 0
  };
  // A fixed size, so that the grids do not depend on the layout of a panel.
  const ViewSize view{359, 421};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.G);
    const Formula g = MakeFormula(c.G);
    const ScreenMapping mapping{c.Window, view};
    const std::optional<ScanGrid> grid =
        MakeScanGrid({c.Window.MinX, c.Window.MaxX, c.Window.MinY, c.Window.MaxY}, mapping, c.NumberOfPoints);
    ASSERT_TRUE(grid.has_value());
    EXPECT_EQ(grid->FineStep, c.NumberOfPoints < 100 ? 2 : 1);
    RecordingSink sink;
    ImplicitCurveScan scan(g, *grid, sink);
    GridScanner scanner;
    EXPECT_EQ(scanner.Run(*grid, scan), ScanOutcome::Completed);
    const std::vector<IntPoint> expected = ReferenceScan(g, *grid, mapping).Run();
    // Guards against two empty lists agreeing.
    EXPECT_GT(expected.size(), 100u);
    // Order and repeated points must match as well, not just the set of pixels lit.
    EXPECT_EQ(sink.Points, expected);
  }
}

TEST(ImplicitCurveScan, AnAbortStopsAtOnceAndKeepsThePointsFoundBefore) {
  const Formula g = MakeFormula("X*X+Y*Y-1");
  const WorldRect window{-2, 2, -2, 2};
  const ScreenMapping mapping{window, {359, 421}};
  const ScanGrid grid = *MakeScanGrid({-2, 2, -2, 2}, mapping, 100);
  RecordingSink all;
  ImplicitCurveScan full(g, grid, all);
  GridScanner scanner;
  ASSERT_EQ(scanner.Run(grid, full), ScanOutcome::Completed);
  // 2000 polls pass and the next one aborts, in the middle of the scan.
  RecordingSink some(2000);
  ImplicitCurveScan part(g, grid, some);
  // The scanner has already completed a run; nothing kept from it may show in this one.
  EXPECT_EQ(scanner.Run(grid, part), ScanOutcome::Aborted);
  // This must hold before the comparison below, which reads as many points from the full list as
  // the aborted one has.
  ASSERT_LT(some.Points.size(), all.Points.size());
  EXPECT_GT(some.Points.size(), 0u);
  EXPECT_TRUE(std::equal(some.Points.begin(), some.Points.end(), all.Points.begin()));
}

TEST(ImplicitCurveScan, NoGridWhereTheRegionIsEmptyOrNarrowerThanAPixel) {
  const ScreenMapping mapping{{-5, 5, -5, 5}, {359, 421}};
  EXPECT_FALSE(MakeScanGrid({1, 1, -1, 1}, mapping, 100));        // no width
  EXPECT_FALSE(MakeScanGrid({2, 1, -1, 1}, mapping, 100));        // right of its right edge
  EXPECT_FALSE(MakeScanGrid({-1, 1, 1, -1}, mapping, 100));       // upside down
  // A pixel is 10 / 359, about 0.028, wide here, so both edges round to the same column; the next
  // case does the same for rows.
  EXPECT_FALSE(MakeScanGrid({0, 1e-9L, -1, 1}, mapping, 100));    // within one pixel column
  EXPECT_FALSE(MakeScanGrid({-1, 1, 0.001L, 0.002L}, mapping, 100));
  const std::optional<ScanGrid> grid = MakeScanGrid({-1, 1, -1, 1}, mapping, 100);
  ASSERT_TRUE(grid);
  // x = -1 and 1 fall on columns 144 (143.6 rounded) and 215 (215.4).
  EXPECT_NEAR(static_cast<double>(grid->CoarseX), 20.0 / 71, 1e-15);
}

class ImplicitPlot : public ::testing::Test {
 protected:
  void Draw(ImplicitCurve& curve, const WorldRect& window) {
    ClearGraphView(App, window);
    PlotObject(App, curve);
  }
  velk::App App = MakeHeadlessApp(GraphicsMode::Vga);
};

TEST_F(ImplicitPlot, TheUnitCircleLightsThePixelsOfTheCircle) {
  auto circle = Curve("X*X+Y*Y-1");
  EXPECT_EQ(circle->Caption(), "0=X*X+Y*Y-1");
  Draw(*circle, {-2, 2, -2, 2});
  EXPECT_TRUE(circle->Plotted);
  const std::vector<IntPoint> lit = LitPixels(App, kInk);
  // Without lit pixels the loop over them would pass without checking anything.
  ASSERT_GT(lit.size(), 500u);
  const Real pixel = PixelWidth(App);
  for (const IntPoint& p : lit) {
    const WorldPoint w = WorldOf(App, p);
    // No stray pixels: each lit one lies within 1.5 pixel widths of radius 1.
    EXPECT_LT(std::fabs(std::hypot(w.X, w.Y) - 1) / pixel, 1.5) << p.X << "," << p.Y;
  }
  // No gaps: at every half degree a pixel is lit next to the true point of the circle.
  for (int k = 0; k < 720; ++k) {
    const Real a = k * kPi / 360;
    EXPECT_TRUE(LitNear(App, PixelOf(App, std::cos(a), std::sin(a)), kInk)) << k / 2.0 << " degrees";
  }
}

TEST_F(ImplicitPlot, FewerPointsScanTheFineGridInTwoPixelSteps) {
  // Below 100 points the fine step is two pixels, so the tolerances here are wider than for the
  // full grid: 3 pixel widths from the circle and a reach of 2.
  App.Slots.NumberOfPoints = 50;
  auto circle = Curve("X*X+Y*Y-1");
  Draw(*circle, {-2, 2, -2, 2});
  const std::vector<IntPoint> lit = LitPixels(App, kInk);
  ASSERT_GT(lit.size(), 200u);
  const Real pixel = PixelWidth(App);
  for (const IntPoint& p : lit) {
    const WorldPoint w = WorldOf(App, p);
    EXPECT_LT(std::fabs(std::hypot(w.X, w.Y) - 1) / pixel, 3) << p.X << "," << p.Y;
  }
  for (int k = 0; k < 360; k += 3) {
    const Real a = k * kPi / 180;
    EXPECT_TRUE(LitNear(App, PixelOf(App, std::cos(a), std::sin(a)), kInk, 2)) << k << " degrees";
  }
}

// X - Y and 1/(X - Y) both light the diagonal: the first where it is 0 or
// changes sign, the second where its sign changes across the pole.
TEST_F(ImplicitPlot, BothTheLineAndThePoleOnItAreDrawnAsTheDiagonal) {
  for (const char* g : {"X-Y", "1/(X-Y)"}) {
    SCOPED_TRACE(g);
    auto line = Curve(g);
    Draw(*line, {-2, 2, -2, 2});
    EXPECT_TRUE(line->Plotted);
    const std::vector<IntPoint> lit = LitPixels(App, kInk);
    ASSERT_GT(lit.size(), 300u);
    const Real pixel = PixelWidth(App);
    for (const IntPoint& p : lit) {
      const WorldPoint w = WorldOf(App, p);
      EXPECT_LT(std::fabs(w.X - w.Y) / pixel, 2.5) << p.X << "," << p.Y;
    }
    // The check stops at 1.95, short of the window's corners at 2.
    for (Real t = -1.95L; t < 1.95L; t += 0.05L) EXPECT_TRUE(LitNear(App, PixelOf(App, t, t), kInk));
  }
}

TEST_F(ImplicitPlot, AGridPointOnTheLineIsSet) {
  // A window whose pixels are 1/256 wide and high puts the origin on the
  // grid exactly. There X - Y is 0, class 0, which differs from the classes
  // of both neighbours (1), so the point is set; a rule that took 0 as
  // positive would leave it out.
  const ViewSize view = testing::GraphViewSize(App);
  const Real pixel = 1.0L / 256;
  const WorldRect window{-0.5L, -0.5L + view.ViewW * pixel, 0.5L - view.ViewH * pixel, 0.5L};
  // The domain is larger than the window, so the scan starts at the window's corner and the grid
  // falls on whole multiples of 1/256.
  auto line = Curve("X-Y", "-5", "5");
  Draw(*line, window);
  const IntPoint origin = PixelOf(App, 0, 0);
  // 0.5 / (1/256) = 128 pixels from the left edge, and as many from the top.
  EXPECT_EQ(origin.X, 128);
  EXPECT_EQ(origin.Y, 128);
  // Reach 0 accepts only the pixel itself; a lit neighbour would hide the error this test looks
  // for.
  EXPECT_TRUE(LitNear(App, origin, kInk, 0));
}

TEST_F(ImplicitPlot, NothingIsDrawnButThePlotCompletesWhenThereIsNothingToShow) {
  // The first circle has radius 0.01, while a coarse cell of ten pixels is some 0.3 wide in this
  // window, so the corners never see it.
  const struct {
    const char* G;
    const char* Low;
    const char* High;
  } cases[] = {
      {"X*X+Y*Y-0.0001", "-5", "5"},  // inside one coarse cell, no sign change at its corners
      {"SQRT(-1-X*X-Y*Y)", "-5", "5"},  // undefined everywhere
      {"X*X+Y*Y-1", "7", "9"},          // the domain lies outside the window
      {"X*X+Y*Y-1", "0", "0.000000001"},  // narrower than one pixel in the window
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.G);
    auto curve = Curve(c.G, c.Low, c.High);
    Draw(*curve, {-5, 5, -5, 5});
    // Plotted tells that the scan ran to its end, not that something is visible.
    EXPECT_TRUE(curve->Plotted);
    EXPECT_TRUE(LitPixels(App, kInk).empty());
  }
}

TEST_F(ImplicitPlot, OnlyTheVisiblePartOfTheDomainIsScanned) {
  // The domain 0..2 of the unit circle leaves only its quarter x, y >= 0.
  auto quarter = Curve("X*X+Y*Y-1", "0", "2");
  Draw(*quarter, {-2, 2, -2, 2});
  const std::vector<IntPoint> lit = LitPixels(App, kInk);
  ASSERT_GT(lit.size(), 100u);
  const Real pixel = PixelWidth(App);
  for (const IntPoint& p : lit) {
    const WorldPoint w = WorldOf(App, p);
    // One pixel of slack, because the edge of the domain is rounded to a pixel.
    EXPECT_GT(w.X, -pixel);
    EXPECT_GT(w.Y, -pixel);
  }
}

TEST(ImplicitPlotAbort, EscDuringTheScanLeavesACurveNotPlotted) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, "!Esc");
  auto circle = Curve("X*X+Y*Y-1");
  ClearGraphView(app, {-2, 2, -2, 2});
  PlotObject(app, *circle);
  EXPECT_FALSE(circle->Plotted);
  PlotObject(app, *circle);  // the script has no second Esc
  EXPECT_TRUE(circle->Plotted);
}

// An Esc that a script gives to the n-th abort poll (the polls before it
// take letters) stops the drawing on the screen where the scan point by
// point stops at its n-th poll: the scan asks its polls in runs, but as
// many and in the same places.
TEST(ImplicitPlotAbort, AnEscAtTheNthPollLeavesThePixelsOfAScanStoppedThere) {
  for (const long n : {1L, 150L, 2000L, 6000L}) {
    SCOPED_TRACE(n);
    App app = MakeHeadlessApp(GraphicsMode::Vga, "!\"" + std::string(static_cast<std::size_t>(n - 1), 'a') + "\" !Esc");
    auto circle = Curve("X*X+Y*Y-1");
    ClearGraphView(app, {-2, 2, -2, 2});
    PlotObject(app, *circle);
    EXPECT_FALSE(circle->Plotted);

    const ScreenMapping mapping = GraphMapping(app);
    const ScanGrid grid = *MakeScanGrid(circle->VisibleDomain(mapping.Window), mapping, app.Slots.NumberOfPoints);
    std::vector<IntPoint> expected = ReferenceScan(circle->Definition, grid, mapping, n - 1).Run();
    const auto order = [](IntPoint a, IntPoint b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; };
    std::sort(expected.begin(), expected.end(), order);
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(LitPixels(app, kInk), expected);
    if (n > 1000) {
      EXPECT_GT(expected.size(), 10u);
    }
  }
}

TEST(ImplicitCurveRecord, FieldsSitAtTheirOffsetsAndSurviveStoreAndLoad) {
  auto curve = Curve("X*X+Y*Y-1", "-2", "3");
  curve->YStart.Bind(MakeFormula("-1"));
  curve->Marked = true;
  curve->Plotted = true;
  const ImplicitCurve::RecordImage record = curve->ToRecord();
  EXPECT_EQ(record.size(), 4107u);
  EXPECT_EQ(record[GraphObject::Block::kVarLetter], 'G');
  EXPECT_EQ(record[2472] | record[2473] << 8, 14442);
  // After the common block comes the letter of the second variable, then the two y bounds of 813
  // bytes each: 2475 + 813 = 3288 and 3288 + 813 = 4101.
  EXPECT_EQ(record[2474], 'Y');
  EXPECT_EQ(UnpackReal(record.data() + 2475 + BoundFormula::kValueOffset), -1);
  // YEnd was not bound anew, so it still has the upper bound given to Curve.
  EXPECT_EQ(UnpackReal(record.data() + 3288 + BoundFormula::kValueOffset), 3);
  // A length byte and its five characters, three of them spaces, end the record: 4102 + 5 = 4107.
  EXPECT_EQ(record[4101], 5);
  EXPECT_EQ(std::string(record.begin() + 4102, record.begin() + 4107), "   0=");

  std::stringstream file;
  curve->Store(file);
  EXPECT_EQ(file.str().size(), 4107u);
  const std::unique_ptr<GraphObject> loaded = LoadObject(ObjectKind::ImplicitCurve, file);
  ASSERT_NE(loaded, nullptr);
  const auto& back = static_cast<const ImplicitCurve&>(*loaded);
  EXPECT_FALSE(back.Plotted);
  ImplicitCurve::RecordImage expected = record;
  // The flag was stored as set, but reading clears it; every other byte must survive.
  expected[GraphObject::Block::kPlotted] = 0;
  EXPECT_EQ(back.ToRecord(), expected);
  EXPECT_EQ(back.YStart.Definition.Text.Str(), "-1");
}

TEST(ImplicitCurveRecord, AShortFileGivesNoObject) {
  auto curve = Curve("X-Y");
  std::stringstream full;
  curve->Store(full);
  // 4000 bytes hold the whole common block and the first y bound and end inside the second. Even
  // so no half-read object may be returned.
  std::stringstream cut(full.str().substr(0, 4000));
  EXPECT_EQ(LoadObject(ObjectKind::ImplicitCurve, cut), nullptr);
}

// The keys typed into the dialog, whether it is accepted, and the bounds the object must have
// afterwards.
struct DomainCase {
  const char* Script;
  bool Ok;
  Real XA, XB, YA, YB;
};

TEST(ImplicitCurveDomain, TheFourBoundsAreKeptOnlyWithAnArea) {
  const DomainCase cases[] = {
      {R"s("-1" Enter "2" Enter "-3" Enter "pi" Enter)s", true, -1, 2, -3, kPi},
      {R"s(Enter Enter Enter Enter)s", true, -5, 5, -5, 5},
      {R"s("2" Enter "2" Enter "-1" Enter "1" Enter)s", false, -5, 5, -5, 5},  // xB = xA
      {R"s("3" Enter "1" Enter "-1" Enter "1" Enter)s", false, -5, 5, -5, 5},  // xB < xA
      {R"s("-1" Enter "1" Enter "1" Enter "0" Enter)s", false, -5, 5, -5, 5},  // yB < yA
      {R"s(Esc)s", false, -5, 5, -5, 5},
      {R"s("-1" Enter "1" Enter "-1" Enter Esc)s", false, -5, 5, -5, 5},
      // An undefined bound is refused with a warning and edited again.
      {R"s("1/0" Enter Enter Ctrl-Y "0" Enter "1" Enter "0" Enter "1" Enter)s", true, 0, 1, 0, 1},
  };
  for (const DomainCase& c : cases) {
    SCOPED_TRACE(c.Script);
    App app = MakeHeadlessApp(GraphicsMode::Vga, c.Script);
    std::unique_ptr<GraphObject> object = app.Slots.CreateObject(ObjectKind::ImplicitCurve);
    auto& curve = static_cast<ImplicitCurve&>(*object);
    EXPECT_EQ(EditInterval(app, curve), c.Ok);
    curve.ComputeExtent(app.Slots.NumberOfPoints);
    EXPECT_EQ(curve.MinX, c.XA);
    EXPECT_EQ(curve.MaxX, c.XB);
    EXPECT_EQ(curve.MinY, c.YA);
    EXPECT_EQ(curve.MaxY, c.YB);
    EXPECT_EQ(app.Windows.Count(), 0u);
  }
}

TEST(ImplicitCurveDefinition, TheEKeyTypesYWhileGIsEdited) {
  // The keypad starts on "Sin"; ← wraps to the key that shows "E"
  // elsewhere, Space presses it.
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s(Left Space "*x-1" Enter)s");
  std::unique_ptr<GraphObject> object = app.Slots.CreateObject(ObjectKind::ImplicitCurve);
  ASSERT_TRUE(EditDefinition(app, *object));
  EXPECT_EQ(object->Definition.Text.Str(), "Y*x-1");
  EXPECT_EQ(object->Caption(), "0=Y*x-1");
  EXPECT_EQ(EvaluateFormula(2, 3, object->Definition), 5);
  EXPECT_EQ(app.Windows.Count(), 0u);
}

TEST(ImplicitCurveDefinition, EscKeepsTheFormula) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s("x-" Enter Enter Esc)s");
  std::unique_ptr<GraphObject> object = app.Slots.CreateObject(ObjectKind::ImplicitCurve);
  EXPECT_FALSE(EditDefinition(app, *object));
  EXPECT_EQ(object->Definition.Text.Str(), "X");
}

TEST(ImplicitCurveInfo, ThePanelShowsTheCaptionAndTheFourBounds) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  auto curve = Curve("X*X+Y*Y-1", "-2", "3");
  curve->YStart.Bind(MakeFormula("-1.5"));
  curve->YEnd.Bind(MakeFormula("4"));
  ShowInfo(app, *curve);
  const IntRect& panel = app.Layout.ObjectView;
  EXPECT_TRUE(RowShows(app, panel, 0, "0=X*X+Y*Y-1", kInk));
  EXPECT_TRUE(RowShows(app, panel, 6, "xA=-2", kInk));
  EXPECT_TRUE(RowShows(app, panel, 7, "xB=3", kInk));
  EXPECT_TRUE(RowShows(app, panel, 9, "yA=-1.5", kInk));
  EXPECT_TRUE(RowShows(app, panel, 10, "yB=4", kInk));
  EXPECT_TRUE(RowShows(app, panel, 3, "", kInk));
}

}  // namespace
}  // namespace velk
