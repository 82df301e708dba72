// "Okrąg" on a headless App: the formula text, the six ways of giving the
// circle, the new curve, and the ways out without one.

#include "geometry/circle_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/graph_view.h"
#include "formula/format_real.h"
#include "formula/text_utils.h"
#include "geometry/construction.h"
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

// The list starts on the first method; Down moves to the others.
std::string Method(int index) {
  // Method(0) is just "Enter " and Method(2) is "Down Down Enter ". The trailing space lets a test
  // append further keys directly, since the script's keys are separated by spaces.
  std::string keys;
  for (int i = 0; i < index; ++i) keys += "Down ";
  return keys + "Enter ";
}

// The pixel is counted from the top left corner of the graph view, while the script's click takes
// screen coordinates, so the view's corner is added. The trailing space again allows scripts to be
// joined.
std::string Click(const App& app, IntPoint pixel) {
  return "click:" + std::to_string(app.Layout.GraphView.X1 + pixel.X) + "," +
         std::to_string(app.Layout.GraphView.Y1 + pixel.Y) + " ";
}

// Gives null both for an empty slot and for an object of another kind, so one ASSERT_NE covers
// both. The kind has to be checked before the static_cast, which checks nothing itself. The object
// stays owned by the slot.
const ImplicitCurve* CurveIn(const App& app, int slot) {
  const GraphObject* object = app.Slots.Object(slot);
  if (object == nullptr || object->KindCode() != ObjectKind::ImplicitCurve) return nullptr;
  return static_cast<const ImplicitCurve*>(object);
}

// The sign of a coordinate is folded into its term, so x0 = -2.5 gives (x+2.5), not (x--2.5). Zero
// still keeps its term, as does a radius of 0.
TEST(CircleFormulaText, FoldsTheSignsIntoTheTermsAndTranslates) {
  const struct {
    Real X0, Y0, R;
    const char* Expected;
  } cases[] = {
      {0, 0, 2, "(y-0)^2+(x-0)^2-2^2"},
      {-2.5L, 1, 3, "(y-1)^2+(x+2.5)^2-3^2"},
      {4, -0.5L, 0, "(y+0.5)^2+(x-4)^2-0^2"},
  };
  for (const auto& c : cases) EXPECT_EQ(CircleFormulaText(c.X0, c.Y0, c.R), c.Expected);
  // Numbers in every form the program writes translate, and the formula is
  // 0 on the circle.
  for (Real v : {1e-7L, 123456789.0L, 2.5e50L, 0.1L, 1.0L / 3}) {
    SCOPED_TRACE(FormatReal(v));
    Formula g;
    // The text is written with small letters and is put in capitals before translation, the form
    // in which the curves' definitions are compared further down.
    ASSERT_TRUE(TranslateText(UpperCase(CircleFormulaText(v, -v, v)), g));
    // With the centre (v, -v) and radius v, the point (2v, -v) is the rightmost one: the y term is
    // 0 and the x term v^2, which the radius cancels.
    const Real value = EvaluateFormula(v + v, -v, g);
    // The tolerance grows with v^2 because the terms do: for v = 2.5e50 they are about 6e100, and
    // a digit lost in writing v as text would swamp any fixed bound.
    EXPECT_LE(std::fabs(value), 1e-8L * v * v);
  }
}

TEST(ConstructCircle, CentreAndRadiusTypedGiveTheCircleInTheFirstEmptySlot) {
  // The two bare Enters accept 0 for both coordinates of the centre, and "2" is the radius.
  App app = MakeHeadlessApp(GraphicsMode::Vga, Method(5) + R"s(Enter Enter "2" Enter)s");
  // Slot 1 is taken and current, so the circle has to go to slot 2 and make that one current.
  testing::PutFunction(app, 1);
  app.Slots.CurrentSlot = 1;
  ConstructCircle(app);
  const ImplicitCurve* circle = CurveIn(app, 2);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(app.Slots.CurrentSlot, 2);
  EXPECT_EQ(circle->Definition.Text.Str(), "(Y-0)^2+(X-0)^2-2^2");
  EXPECT_EQ(EvaluateFormula(2, 0, circle->Definition), 0);
  // The colour table counts from 0 and the slots from 1, so slot 2 has colour 1.
  EXPECT_EQ(circle->Colour, ObjectSlots::SlotColour[1]);
  EXPECT_TRUE(circle->Marked);
  EXPECT_FALSE(circle->Plotted);
  // The domain and the extent are the circle's square; each bound shows
  // its value as its text.
  EXPECT_EQ(circle->IntervalStart.Value, -2);
  EXPECT_EQ(circle->IntervalEnd.Value, 2);
  EXPECT_EQ(circle->YStart.Value, -2);
  EXPECT_EQ(circle->YEnd.Value, 2);
  EXPECT_EQ(circle->IntervalStart.Definition.Text.Str(), "-2");
  EXPECT_EQ(circle->YEnd.Definition.Text.Str(), "2");
  // A bound is a constant formula as well as a value, so the arguments given here don't matter.
  EXPECT_EQ(EvaluateFormula(0, 0, circle->YStart.Definition), -2);
  EXPECT_EQ(circle->MinX, -2);
  EXPECT_EQ(circle->MaxY, 2);
  // The kind for new objects is untouched; no window is left open.
  EXPECT_EQ(app.Slots.NewObjectKind, ObjectKind::YxFunction);
  EXPECT_EQ(app.Windows.Count(), 0u);
}

TEST(ConstructCircle, ANegativeRadiusCountsAsItsAbsoluteValue) {
  // The prompts come in the order x0, y0, R. The sign of R has to go before the bounds are worked
  // out: with -2, x would run from 1+2 = 3 down to -1, and the interval would be reversed.
  App app = MakeHeadlessApp(GraphicsMode::Vga, Method(5) + R"s("1" Enter "-3" Enter "-2" Enter)s");
  ConstructCircle(app);
  const ImplicitCurve* circle = CurveIn(app, 1);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->Definition.Text.Str(), "(Y+3)^2+(X-1)^2-2^2");
  EXPECT_EQ(circle->IntervalStart.Value, -1);
  EXPECT_EQ(circle->IntervalEnd.Value, 3);
  EXPECT_EQ(circle->YStart.Value, -5);
  EXPECT_EQ(circle->YEnd.Value, -1);
}

TEST(ConstructCircle, APointOnTheCircleGivesTheRadius) {
  // The centre is (1, 1) and the point (4, 5), so the radius is sqrt(3^2 + 4^2) = 5.
  App app = MakeHeadlessApp(GraphicsMode::Vga, Method(4) + R"s("1" Enter "1" Enter "4" Enter "5" Enter)s");
  ConstructCircle(app);
  const ImplicitCurve* circle = CurveIn(app, 1);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->Definition.Text.Str(), "(Y-1)^2+(X-1)^2-5^2");
}

TEST(ConstructCircle, APointEqualToTheCentreMakesACircleThatDrawsNothing) {
  // Four bare Enters leave both points at (0, 0), so the radius is 0. That is accepted and makes
  // an object, not an error.
  App app = MakeHeadlessApp(GraphicsMode::Vga, Method(4) + "Enter Enter Enter Enter");
  ConstructCircle(app);
  ImplicitCurve* circle = static_cast<ImplicitCurve*>(app.Slots.Object(1));
  // Checks the kind as well as the presence of the object before the pointer cast above is used;
  // that pointer isn't const because plotting changes the curve.
  ASSERT_NE(CurveIn(app, 1), nullptr);
  EXPECT_EQ(circle->Definition.Text.Str(), "(Y-0)^2+(X-0)^2-0^2");
  EXPECT_EQ(circle->IntervalStart.Value, circle->IntervalEnd.Value);
  ClearGraphView(app, {-5, 5, -5, 5});
  PlotObject(app, *circle);
  // Plotting counts as done even though no pixel was lit in the curve's colour.
  EXPECT_TRUE(circle->Plotted);
  EXPECT_TRUE(LitPixels(app, circle->Colour).empty());
}

TEST(ConstructCircle, BothPointsPickedAreMarkedWithCrossesThatStay) {
  // The script needs screen coordinates before the app that runs it exists, so a second app in the
  // same mode supplies the layout.
  const App probe = MakeHeadlessApp(GraphicsMode::Vga);
  const IntPoint centre{180, 200};
  const IntPoint point{240, 200};
  App app = MakeHeadlessApp(GraphicsMode::Vga, Method(0) + Click(probe, centre) + Click(probe, point));
  ClearGraphView(app, {-5, 5, -5, 5});
  // Taken after the graph is cleared and before the command, so a differing pixel was changed by
  // the command itself.
  const Framebuffer before = app.Screen;
  ConstructCircle(app);
  const ImplicitCurve* circle = CurveIn(app, 1);
  ASSERT_NE(circle, nullptr);
  const WorldPoint c = testing::WorldOf(app, centre);
  const WorldPoint p = testing::WorldOf(app, point);
  // The expected text is built from the picked pixels' world coordinates, as these depend on the
  // layout. The radius is the distance in world units, not in pixels.
  EXPECT_EQ(circle->Definition.Text.Str(), UpperCase(CircleFormulaText(c.X, c.Y, std::hypot(p.X - c.X, p.Y - c.Y))));
  const IntRect& view = app.Layout.GraphView;
  for (const IntPoint& at : {centre, point}) {
    // The middle of the cross and the tips of its four arms, each 3 pixels long.
    for (const IntPoint d : {IntPoint{0, 0}, IntPoint{3, 0}, IntPoint{-3, 0}, IntPoint{0, 3}, IntPoint{0, -3}}) {
      const int x = view.X1 + at.X + d.X, y = view.Y1 + at.Y + d.Y;
      EXPECT_NE(app.Screen.At(x, y), before.At(x, y)) << at.X + d.X << "," << at.Y + d.Y;
    }
    // A pixel off the arms must be unchanged, which tells a cross from a filled block.
    EXPECT_EQ(app.Screen.At(view.X1 + at.X + 2, view.Y1 + at.Y + 2), before.At(view.X1 + at.X + 2, view.Y1 + at.Y + 2));
  }
}

// Both crosses cover the same pixels here. Drawn by inversion, the second would erase the first,
// so the test demands that the whole cross is still visible. The radius of 0 doesn't stop the
// object from being made.
TEST(ConstructCircle, TwoPicksOnOnePixelLeaveTheCrossSeen) {
  const App probe = MakeHeadlessApp(GraphicsMode::Vga);
  const IntPoint centre{180, 200};
  App app = MakeHeadlessApp(GraphicsMode::Vga, Method(0) + Click(probe, centre) + Click(probe, centre));
  ClearGraphView(app, {-5, 5, -5, 5});
  const Framebuffer before = app.Screen;
  ConstructCircle(app);
  ASSERT_NE(CurveIn(app, 1), nullptr);
  const IntRect& view = app.Layout.GraphView;
  // Walks both arms in full, 7 pixels across and 7 down, which share the middle one.
  for (int d = -3; d <= 3; ++d) {
    for (const IntPoint at : {IntPoint{centre.X + d, centre.Y}, IntPoint{centre.X, centre.Y + d}}) {
      EXPECT_NE(app.Screen.At(view.X1 + at.X, view.Y1 + at.Y), before.At(view.X1 + at.X, view.Y1 + at.Y))
          << at.X << "," << at.Y;
    }
  }
}

// The command may start with any viewport in force (the menu bar's, after a
// pull-down); the picks select the graph's, so the crosses land there.
TEST(ConstructCircle, TheCrossesLandInTheGraphWhateverViewportWasInForce) {
  const App probe = MakeHeadlessApp(GraphicsMode::Vga);
  const IntPoint centre{180, 200};
  const IntPoint point{240, 200};
  App app = MakeHeadlessApp(GraphicsMode::Vga, Method(0) + Click(probe, centre) + Click(probe, point));
  ClearGraphView(app, {-5, 5, -5, 5});
  SetPanelViewport(app, app.Layout.MenuBarView);
  const Framebuffer before = app.Screen;
  ConstructCircle(app);
  ASSERT_NE(CurveIn(app, 1), nullptr);
  const IntRect& view = app.Layout.GraphView;
  for (const IntPoint& at : {centre, point}) {
    // The tip of the right arm is enough here, since the shape of the cross is checked by the
    // tests above.
    EXPECT_NE(app.Screen.At(view.X1 + at.X + 3, view.Y1 + at.Y), before.At(view.X1 + at.X + 3, view.Y1 + at.Y))
        << at.X << "," << at.Y;
  }
}

TEST(ConstructCircle, EscAtAnyPromptLeavesNoObjectAndTheScreenAsItWas) {
  const App probe = MakeHeadlessApp(GraphicsMode::Vga);
  const std::string cases[] = {
      "Esc",                                        // the list
      Method(5) + "Esc",                            // x0
      Method(5) + R"s(Enter Enter Esc)s",           // R
      Method(0) + "Esc",                            // the first pick
      Method(0) + Click(probe, {100, 100}) + "Esc",  // the second pick, after the first cross
      Method(1) + Click(probe, {100, 100}) + "Enter Esc",
      Method(3) + "Enter Enter Esc",
  };
  // Esc comes at a different stage in each script. Where a first point was already picked, its
  // cross has to be taken back too.
  for (const std::string& script : cases) {
    SCOPED_TRACE(script);
    App app = MakeHeadlessApp(GraphicsMode::Vga, script);
    testing::PutFunction(app, 2);
    ClearGraphView(app, {-5, 5, -5, 5});
    const Framebuffer before = app.Screen;
    ConstructCircle(app);
    // Slot 2 holds the function put there above. Slot 1 is the first empty one, where a circle
    // made by mistake would land.
    for (int slot : {1, 3, 4, 5}) EXPECT_FALSE(app.Slots.IsOccupied(slot)) << slot;
    EXPECT_EQ(app.Slots.CurrentSlot, 1);
    EXPECT_EQ(app.Windows.Count(), 0u);
    // The status line is left out of the comparison, so it may differ after a cancelled command.
    EXPECT_TRUE(testing::SameOutsideStatus(app, app.Screen, before));
  }
}

// The script would complete a circle if there were room. The slots are filled with functions, so
// an overwritten one would show by its kind.
TEST(ConstructCircle, WithEverySlotTakenNothingIsMade) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, Method(5) + "Enter Enter Enter");
  for (int slot = 1; slot <= kSlotCount; ++slot) testing::PutFunction(app, slot);
  ConstructCircle(app);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    EXPECT_EQ(app.Slots.Object(slot)->KindCode(), ObjectKind::YxFunction);
  }
}

}  // namespace
}  // namespace velk
