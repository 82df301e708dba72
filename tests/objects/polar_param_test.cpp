// The polar and parametric kinds: their points, extents, plots, captions,
// info panels and the parametric definition editor.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "app/graph_view.h"
#include "model/curve_plot.h"
#include "model/param_function.h"
#include "model/polar_function.h"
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
constexpr std::uint8_t kInk = 10;

IntPoint PixelOf(const App& app, Real x, Real y) {
  const ViewSize view = testing::GraphViewSize(app);
  return {WorldToScreenX(app.PlotWindow, view, x), WorldToScreenY(app.PlotWindow, view, y)};
}

// Every lit pixel lies within 1.5 pixels of the unit circle, and the circle
// is lit all the way round.
void ExpectUnitCircle(const App& app) {
  const std::vector<IntPoint> lit = LitPixels(app, kInk);
  ASSERT_FALSE(lit.empty());
  const Real pixel = PixelWidth(app);
  for (const IntPoint& p : lit) {
    const WorldPoint w = WorldOf(app, p);
    EXPECT_LT(std::fabs(std::hypot(w.X, w.Y) - 1) / pixel, 1.5) << p.X << "," << p.Y;
  }
  for (int k = 0; k < 360; k += 5) {
    const Real a = k * kPi / 180;
    EXPECT_TRUE(LitNear(app, PixelOf(app, std::cos(a), std::sin(a)), kInk)) << k << " degrees";
  }
}

TEST(PolarFunction, PointsTurnTheRadiusAboutTheOriginAndUndefinedStaysUndefined) {
  const PolarFunction r(MakeFormula("F"), MakeFormula("0"), MakeFormula("1"), kInk);
  EXPECT_NEAR(static_cast<double>(r.XAt(2)), 2 * std::cos(2.0), 1e-15);
  EXPECT_NEAR(static_cast<double>(r.YAt(2)), 2 * std::sin(2.0), 1e-15);
  // A negative radius lies on the opposite side of the origin.
  const PolarFunction minus(MakeFormula("-1"), MakeFormula("0"), MakeFormula("1"), kInk);
  EXPECT_EQ(minus.XAt(0), -1);
  EXPECT_NEAR(static_cast<double>(minus.YAt(kPi / 2)), -1, 1e-15);
  // Where the radius is undefined the point is, even where cos or sin is 0.
  const PolarFunction pole(MakeFormula("1/F"), MakeFormula("0"), MakeFormula("1"), kInk);
  EXPECT_FALSE(IsDefined(pole.XAt(0)));
  EXPECT_FALSE(IsDefined(pole.YAt(0)));
  EXPECT_EQ(pole.KindCode(), ObjectKind::PolarFunction);
  EXPECT_FALSE(pole.IsFunctionOfX());
  EXPECT_EQ(pole.VarLetter, 'F');
  EXPECT_EQ(pole.Caption(), "R(f)=1/F");
}

TEST(PolarFunction, ConstantRadiusIsTheUnitCircleWithItsExtent) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  PolarFunction circle(MakeFormula("1"), MakeFormula("0"), MakeFormula("2*PI"), kInk);
  circle.ComputeExtent(app.Slots.NumberOfPoints);
  EXPECT_NEAR(static_cast<double>(circle.MinX), -1, 1e-3);
  EXPECT_NEAR(static_cast<double>(circle.MaxX), 1, 1e-3);
  EXPECT_NEAR(static_cast<double>(circle.MinY), -1, 1e-3);
  EXPECT_NEAR(static_cast<double>(circle.MaxY), 1, 1e-3);
  ClearGraphView(app, {-2, 2, -2, 2});
  PlotObject(app, circle);
  EXPECT_TRUE(circle.Plotted);
  ExpectUnitCircle(app);
}

TEST(PolarFunction, RadiusFIsASpiralOverTheWholeInterval) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  PolarFunction spiral(MakeFormula("F"), MakeFormula("0"), MakeFormula("10"), kInk);
  // The window is narrower than the interval: polar curves are sampled over
  // all of it, not over the window's x range.
  ClearGraphView(app, {-10, 10, -10, 10});
  PlotObject(app, spiral);
  for (Real t : {1.0L, 2.5L, 4.0L, 6.0L, 8.0L, 9.5L}) {
    EXPECT_TRUE(LitNear(app, PixelOf(app, t * std::cos(t), t * std::sin(t)), kInk)) << static_cast<double>(t);
  }
  // Between the turns at x = -pi and x = -3pi nothing is drawn.
  EXPECT_FALSE(LitNear(app, PixelOf(app, -6, 0), kInk, 3));
}

TEST(ParamFunction, CosineAndSineAreTheUnitCircle) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  ParamFunction circle(MakeFormula("SIN(T)"), MakeFormula("COS(T)"), MakeFormula("0"), MakeFormula("6.3"), kInk);
  EXPECT_EQ(circle.XAt(0), 1);
  EXPECT_EQ(circle.YAt(0), 0);
  circle.ComputeExtent(app.Slots.NumberOfPoints);
  EXPECT_NEAR(static_cast<double>(circle.MinX), -1, 1e-3);
  EXPECT_NEAR(static_cast<double>(circle.MaxY), 1, 1e-3);
  ClearGraphView(app, {-2, 2, -2, 2});
  PlotObject(app, circle);
  EXPECT_TRUE(circle.Plotted);
  ExpectUnitCircle(app);
}

TEST(ParamFunction, TheInfoPanelShowsYInLineZeroAndXInLineThree) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  ParamFunction circle(MakeFormula("SIN(T)"), MakeFormula("COS(T)"), MakeFormula("0"), MakeFormula("6.3"), kInk);
  circle.ComputeExtent(app.Slots.NumberOfPoints);
  ShowInfo(app, circle);
  const IntRect& panel = app.Layout.ObjectView;
  EXPECT_TRUE(RowShows(app, panel, 0, "Y(t)=SIN(T)", kInk));
  EXPECT_TRUE(RowShows(app, panel, 3, "X(t)=COS(T)", kInk));
  EXPECT_TRUE(RowShows(app, panel, 6, "A=0", kInk));
  EXPECT_TRUE(RowShows(app, panel, 7, "B=6.3", kInk));
}

TEST(ParamFunction, ShortCaptionCutsEachLineToTheWidth) {
  struct Case {
    const char* Y;
    const char* X;
    int Width;
    std::string Expected;
  };
  const std::string br(1, static_cast<char>(kCharEnter));
  const Case cases[] = {
      {"T", "T", 20, "Y(t)=T" + br + "X(t)=T"},
      // 12 characters in a width of 10: cut to 7 and "...", no line break.
      {"T*T*T*T", "T", 10, "Y(t)=T*..." "X(t)=T"},
      {"T", "T+T+T+T", 10, "Y(t)=T" + br + "X(t)=T+..."},
      {"SIN(T)", "T", 11, "Y(t)=SIN(T)" + br + "X(t)=T"},  // exactly the width
  };
  for (const Case& c : cases) {
    const ParamFunction object(MakeFormula(c.Y), MakeFormula(c.X), MakeFormula("0"), MakeFormula("1"), kInk);
    EXPECT_EQ(object.ShortCaption(c.Width), c.Expected) << c.Y << " " << c.X << " " << c.Width;
  }
}

struct EditCase {
  const char* Script;
  bool Ok;
  const char* X;
  const char* Y;
};

TEST(ParamFunction, EditDefinitionTakesXFirstAndACancelOfYKeepsTheNewX) {
  const EditCase cases[] = {
      {R"s(Ctrl-Y "cos(t)" Enter Ctrl-Y "sin(t)" Enter)s", true, "cos(t)", "sin(t)"},
      {R"s(Ctrl-Y "cos(t)" Enter Esc)s", false, "cos(t)", "T"},
      {R"s(Esc)s", false, "T", "T"},
      {R"s(Ctrl-Y "1/" Enter Enter Esc)s", false, "T", "T"},  // refused x(t), then Esc
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.Script);
    App app = MakeHeadlessApp(GraphicsMode::Vga, c.Script);
    std::unique_ptr<GraphObject> object = app.Slots.CreateObject(ObjectKind::ParamFunction);
    auto& curve = static_cast<ParamFunction&>(*object);
    curve.ComputeExtent(app.Slots.NumberOfPoints);
    EXPECT_EQ(EditDefinition(app, curve), c.Ok);
    EXPECT_EQ(curve.XDefinition.Text.Str(), c.X);
    EXPECT_EQ(curve.Definition.Text.Str(), c.Y);
    EXPECT_EQ(app.Windows.Count(), 0u);
  }
}

TEST(ParamFunction, AKeptNewXMovesTheExtentWithIt) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s(Ctrl-Y "t+100" Enter Esc)s");
  std::unique_ptr<GraphObject> object = app.Slots.CreateObject(ObjectKind::ParamFunction);
  object->ComputeExtent(app.Slots.NumberOfPoints);
  EXPECT_FALSE(EditDefinition(app, *object));
  EXPECT_NEAR(static_cast<double>(object->MinX), 95, 1e-12);
  EXPECT_NEAR(static_cast<double>(object->MaxX), 105, 1e-9);
}

TEST(CurveKinds, AnIntervalFarWiderThanTheWindowTakesBoundedSteps) {
  // In steps of a hundredth of the window's width, 0..1e12 would be 5e13
  // steps; the plot takes a hundred thousand and still reaches the
  // interval's end.
  class Counting : public CurveSurface {
   public:
    void Segment(Real, Real, Real x2, Real) override { Last = x2; }
    bool AbortRequested() override { return ++Polls > 2'000'000; }
    long Polls = 0;
    Real Last = 0;
  } surface;
  const ParamFunction line(MakeFormula("T"), MakeFormula("T"), MakeFormula("0"), MakeFormula("10^12"), kInk);
  EXPECT_EQ(PlotCurve(line, WorldRect{-1, 1, -1, 1}, 100, surface), PlotOutcome::Completed);
  EXPECT_LE(surface.Polls, 100'001);
  EXPECT_GT(surface.Polls, 99'000);
  EXPECT_EQ(surface.Last, 1e12L);
}

TEST(CurveKinds, SegmentsFromFarOutsideAreCutToTheWindowAndStillDrawn) {
  // x = 10^6 t puts every point but the one at t = 0 thousands of windows
  // away; the segments across the window still draw the line y = 0.5 from
  // edge to edge, and nothing else.
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  ParamFunction line(MakeFormula("0.5"), MakeFormula("10^6*T"), MakeFormula("-1"), MakeFormula("1"), kInk);
  ClearGraphView(app, {-5, 5, -5, 5});
  PlotObject(app, line);
  const std::vector<IntPoint> lit = LitPixels(app, kInk);
  const int row = PixelOf(app, 0, 0.5L).Y;
  EXPECT_EQ(lit.size(), static_cast<std::size_t>(testing::GraphViewSize(app).ViewW + 1));
  for (const IntPoint& p : lit) EXPECT_EQ(p.Y, row) << p.X;
}

TEST(CurveKinds, NewObjectsStartFromTheirDefaults) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  app.Slots.CurrentSlot = 2;
  const auto polar = app.Slots.CreateObject(ObjectKind::PolarFunction);
  ASSERT_NE(polar, nullptr);
  EXPECT_EQ(polar->Definition.Text.Str(), "F");
  EXPECT_EQ(polar->IntervalStart.Value, -5);
  EXPECT_EQ(polar->IntervalEnd.Value, 5);
  EXPECT_EQ(polar->Colour, ObjectSlots::SlotColour[1]);
  const auto param = app.Slots.CreateObject(ObjectKind::ParamFunction);
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(static_cast<const ParamFunction&>(*param).XDefinition.Text.Str(), "T");
  EXPECT_EQ(param->Definition.Text.Str(), "T");
  EXPECT_EQ(param->VarLetter, 'T');
  EXPECT_EQ(param->YAt(3), 3);  // the line y = x
  EXPECT_EQ(param->XAt(3), 3);
}

}  // namespace
}  // namespace velk
