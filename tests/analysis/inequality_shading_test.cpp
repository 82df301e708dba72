// "Ukł. nierówn. G(x,y)>=0" on a headless App: which curves take part, and
// where the dots fall.

#include "analysis/inequality_shading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/implicit_curve.h"
#include "objects/curve_fixtures.h"
#include "objects/object_fixtures.h"
#include "ui/headless_app.h"

namespace velk {
namespace {

using testing::ClearGraphView;
using testing::LitPixels;
using testing::MakeFormula;
using testing::MakeHeadlessApp;
using testing::PixelWidth;
using testing::WorldOf;

void PutCurve(App& app, int slot, const char* g, bool marked = true, bool plotted = true) {
  auto curve = std::make_unique<ImplicitCurve>(MakeFormula(g), MakeFormula("-2"), MakeFormula("2"),
                                               ObjectSlots::SlotColour[slot - 1]);
  curve->Marked = marked;
  curve->Plotted = plotted;
  app.Slots.Put(slot, std::move(curve));
}

class Shading : public ::testing::Test {
 protected:
  std::vector<IntPoint> Shade() {
    ClearGraphView(App, {-2, 2, -2, 2});
    ShadeInequalitySystem(App);
    return LitPixels(App, App.Colours.EditFrame);
  }
  // The pixels whose world points hold `holds` and lie on the diagonals:
  // where the dots of a full 1-pixel grid over the window fall.
  template <typename Holds>
  double ExpectedDots(Holds holds) const {
    const ViewSize view = testing::GraphViewSize(App);
    int n = 0;
    for (int c = 0; c <= view.ViewW; ++c) {
      for (int r = 0; r <= view.ViewH; ++r) {
        const WorldPoint w = WorldOf(App, {c, r});
        if ((c + r) % 5 == 0 && holds(w.X, w.Y)) ++n;
      }
    }
    return n;
  }
  velk::App App = MakeHeadlessApp(GraphicsMode::Vga);
};

TEST_F(Shading, OnlyMarkedAndPlottedImplicitCurvesTakePart) {
  PutCurve(App, 1, "1-X*X-Y*Y");
  PutCurve(App, 2, "X", false, true);
  PutCurve(App, 3, "X", true, false);
  testing::PutFunction(App, 4, "X", true);
  App.Slots.Object(4)->Plotted = true;
  PutCurve(App, 5, "Y");
  EXPECT_EQ(InequalitySlots(App.Slots), (std::vector<int>{1, 5}));
}

TEST_F(Shading, OneCurveDotsItsDiscOnDiagonalsFivePixelsApart) {
  PutCurve(App, 1, "1-X*X-Y*Y");
  const std::vector<IntPoint> dots = Shade();
  const Real pixel = PixelWidth(App);
  for (const IntPoint& d : dots) {
    EXPECT_EQ((d.X + d.Y) % 5, 0) << d.X << "," << d.Y;
    const WorldPoint w = WorldOf(App, d);
    EXPECT_LE(std::hypot(w.X, w.Y), 1 + 1.5L * pixel) << d.X << "," << d.Y;
  }
  const double expected = ExpectedDots([](Real x, Real y) { return 1 - x * x - y * y >= 0; });
  EXPECT_GT(expected, 5000);
  // Points on the disc's edge may fall either way by rounding.
  EXPECT_NEAR(static_cast<double>(dots.size()), expected, 10);
}

TEST_F(Shading, ASecondInequalityKeepsOnlyItsPart) {
  PutCurve(App, 1, "1-X*X-Y*Y");
  PutCurve(App, 2, "X");
  const std::vector<IntPoint> dots = Shade();
  const Real pixel = PixelWidth(App);
  for (const IntPoint& d : dots) EXPECT_GE(WorldOf(App, d).X, -pixel) << d.X << "," << d.Y;
  const double expected = ExpectedDots([](Real x, Real y) { return 1 - x * x - y * y >= 0 && x >= 0; });
  EXPECT_NEAR(static_cast<double>(dots.size()), expected, 10);
}

TEST_F(Shading, UndefinedPointsAreNeverShaded) {
  // SQRT(X) >= 0 holds for x >= 0 and is undefined for x < 0.
  PutCurve(App, 1, "SQRT(X)");
  const std::vector<IntPoint> dots = Shade();
  ASSERT_FALSE(dots.empty());
  for (const IntPoint& d : dots) EXPECT_GE(WorldOf(App, d).X, 0) << d.X << "," << d.Y;
}

TEST_F(Shading, NothingHappensWithoutAnInequality) {
  PutCurve(App, 1, "1-X*X-Y*Y", true, false);
  ClearGraphView(App, {-2, 2, -2, 2});
  const Framebuffer before = App.Screen;
  ShadeInequalitySystem(App);
  EXPECT_EQ(App.Screen.Pixels, before.Pixels);
}

TEST(ShadingAbort, EscStopsTheShadingAndKeepsTheDotsSet) {
  // Each "!" step goes to one abort poll: a few thousand other keys first
  // let the shading run part of the way before it meets Esc.
  std::string late;
  for (int i = 0; i < 3000; ++i) late += "!a ";
  const struct {
    std::string Script;
  } runs[] = {{""}, {late + "!Esc"}, {"!Esc"}};
  std::vector<std::size_t> counts;
  for (const auto& run : runs) {
    App app = MakeHeadlessApp(GraphicsMode::Vga, run.Script);
    PutCurve(app, 1, "1-X*X-Y*Y");
    ClearGraphView(app, {-2, 2, -2, 2});
    ShadeInequalitySystem(app);
    counts.push_back(LitPixels(app, app.Colours.EditFrame).size());
  }
  EXPECT_GT(counts[0], 1000u);
  EXPECT_GT(counts[1], 0u);
  EXPECT_LT(counts[1], counts[0]);
  EXPECT_EQ(counts[2], 0u);  // the first poll, after the corner cell outside the disc
}

}  // namespace
}  // namespace velk
