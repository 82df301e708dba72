// "Odległość do punktu" on a headless App: the temporary curve the cursor
// reads the distance from, and the slots exactly as before afterwards.

#include "geometry/distance_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "formula/text_utils.h"
#include "model/implicit_curve.h"
#include "objects/curve_fixtures.h"
#include "objects/object_fixtures.h"
#include "platform/input.h"
#include "ui/headless_app.h"
#include "view/graph_cursor.h"

namespace velk {
namespace {

using testing::ClearGraphView;
using testing::MakeFormula;
using testing::ObservedApp;

// The text an object writes to a file stands for its state, so two objects compare equal when they
// would be saved alike. An empty slot gets a word of its own, which lets the comparison notice an
// object that appeared or vanished.
std::string Stored(const GraphObject* object) {
  if (object == nullptr) return "empty";
  std::stringstream file;
  object->Store(file);
  return file.str();
}

// One image per slot, with slot n at index n - 1. A single differing image makes the whole set
// unequal.
struct SlotImages {
  std::string Images[kSlotCount];
  bool operator==(const SlotImages& other) const {
    for (int i = 0; i < kSlotCount; ++i) {
      if (Images[i] != other.Images[i]) return false;
    }
    return true;
  }
};

SlotImages ImagesOf(const App& app) {
  SlotImages images;
  for (int slot = 1; slot <= kSlotCount; ++slot) images.Images[slot - 1] = Stored(app.Slots.Object(slot));
  return images;
}

// Slots 1 and 3 taken, slot 1 current, polar coordinates chosen, the
// graph cleared in the initial window.
void Prepare(App& app) {
  // Slots 1 and 3 are taken and 2 is left free between them, so the temporary object has to find
  // the gap and leave it empty again.
  testing::PutFunction(app, 1, "SIN(X)", true);
  auto curve = std::make_unique<ImplicitCurve>(MakeFormula("X*Y-1"), MakeFormula("-3"), MakeFormula("3"), 10);
  curve->Marked = true;
  app.Slots.Put(3, std::move(curve));
  app.Slots.CurrentSlot = 1;
  // Polar is chosen because the command works in rectangular coordinates; a missing switch or a
  // missing restore would both show.
  app.CoordinateType = CoordinateType::Polar;
  ClearGraphView(app, {-5, 5, -5, 5});
}

// The defaults are the opposite of what a working command shows, so a value that was never noted
// can't pass the checks.
struct Seen {
  bool Temporary = false;
  std::string Text;
  std::string Readout;
  CursorLineMode LineMode = CursorLineMode::Plain;
  CoordinateType Coordinates = CoordinateType::Polar;
};

// Runs the command, noting what the cursor works on while it waits.
Seen RunCommand(ObservedApp& test) {
  App& app = test.TheApp;
  Seen seen;
  test.OnWait = [&] {
    const GraphObject* current = app.Slots.Current();
    // The hook also runs while the prompts wait for input. The cursor is at work once an implicit
    // curve is current and the line mode has changed; earlier waits are ignored.
    if (current == nullptr || current->KindCode() != ObjectKind::ImplicitCurve || app.CursorLineMode == CursorLineMode::Plain) return;
    seen.Temporary = true;
    seen.Text = current->Definition.Text.Str();
    // Read at a fixed point instead of at the cursor, so the expected distance doesn't depend on
    // the size of a pixel.
    seen.Readout = CursorReadout(app, {4, 5});
    seen.LineMode = app.CursorLineMode;
    seen.Coordinates = app.CoordinateType;
  };
  MeasureDistance(app);
  return seen;
}

TEST(MeasureDistance, TheCursorReadsTheDistanceAndTheSlotsAreAsBeforeAfterwards) {
  // Typed coordinates are chosen, the fixed point is (1, 1), and the cursor is moved before Enter
  // ends the command.
  ObservedApp test(R"s(Down Enter "1" Enter "1" Enter Right Right Enter)s");
  App& app = test.TheApp;
  Prepare(app);
  const SlotImages before = ImagesOf(app);
  const Seen seen = RunCommand(test);
  ASSERT_TRUE(seen.Temporary);
  EXPECT_EQ(seen.Text, "SQRT((Y-1)^2+(X-1)^2)");
  // From (1, 1) to (4, 5) the distance is sqrt(9 + 16) = 5, shown as r.
  EXPECT_EQ(seen.Readout, "x=4 y=5 r=5");
  EXPECT_EQ(seen.LineMode, CursorLineMode::RubberLine);
  EXPECT_EQ(seen.Coordinates, CoordinateType::Rectangular);

  EXPECT_TRUE(ImagesOf(app) == before);
  // The current slot doesn't go back to 1: it stays on slot 2, although that slot is empty again.
  EXPECT_EQ(app.Slots.CurrentSlot, 2) << "the slot that held the temporary object";
  EXPECT_EQ(app.Slots.NewObjectKind, ObjectKind::YxFunction);
  EXPECT_EQ(app.CoordinateType, CoordinateType::Polar);
  EXPECT_EQ(app.CursorLineMode, CursorLineMode::Plain);
  EXPECT_EQ(app.Windows.Count(), 0u);
}

TEST(MeasureDistance, EnterLeavesTwoCrossesAndEscLeavesTheGraphAsItWas) {
  const ViewSize view = testing::GraphViewSize(ObservedApp("").TheApp);
  // The fixed point (1, 1) as a pixel of the graph view, in the window that Prepare sets.
  const IntPoint start{WorldToScreenX({-5, 5, -5, 5}, view, 1), WorldToScreenY({-5, 5, -5, 5}, view, 1)};
  for (const char* end : {"Enter", "Esc"}) {
    SCOPED_TRACE(end);
    ObservedApp test(std::string(R"s(Down Enter "1" Enter "1" Enter Shift-Right Shift-Right )s") + end);
    App& app = test.TheApp;
    Prepare(app);
    const Framebuffer before = app.Screen;
    RunCommand(test);
    const IntRect& graph = app.Layout.GraphView;
    const bool entered = std::string(end) == "Enter";
    // The two Shift-Right presses move the cursor 16 pixels in all, which is where the second
    // cross belongs.
    for (const IntPoint& at : {start, IntPoint{start.X + 16, start.Y}}) {
      // Three tips of the arms and one pixel beside the fourth. After Enter the tips must differ
      // and (3, 1) must not; after Esc none of them may.
      for (const IntPoint d : {IntPoint{-3, 0}, IntPoint{0, -3}, IntPoint{0, 3}, IntPoint{3, 1}}) {
        const int x = graph.X1 + at.X + d.X, y = graph.Y1 + at.Y + d.Y;
        const bool crossArm = d.X == 0 || d.Y == 0;
        EXPECT_EQ(app.Screen.At(x, y) != before.At(x, y), entered && crossArm) << at.X + d.X << "," << at.Y + d.Y;
      }
    }
    // Esc must also remove the rubber line and the cursor, so the whole graph is compared, not
    // just the places of the crosses.
    if (!entered) {
      for (int y = graph.Y1; y <= graph.Y2; ++y) {
        for (int x = graph.X1; x <= graph.X2; ++x) ASSERT_EQ(app.Screen.At(x, y), before.At(x, y)) << x << "," << y;
      }
    }
  }
}

TEST(MeasureDistance, EnterOnOrBesideTheStartPointStillLeavesBothCrossesSeen) {
  // Enter at once, one pixel to the right, two below: the crosses share
  // pixels, and what is changed on the graph is every pixel of the two.
  const ViewSize view = testing::GraphViewSize(ObservedApp("").TheApp);
  const IntPoint start{WorldToScreenX({-5, 5, -5, 5}, view, 1), WorldToScreenY({-5, 5, -5, 5}, view, 1)};
  const struct {
    const char* Moves;
    IntPoint Second;
  } cases[] = {
      {"", start},
      {"Right ", {start.X + 1, start.Y}},
      {"Down Down ", {start.X, start.Y + 2}},
  };
  // True for the 13 pixels of a cross with arms of 3 pixels.
  const auto onCross = [](IntPoint centre, int x, int y) {
    return (y == centre.Y && std::abs(x - centre.X) <= 3) || (x == centre.X && std::abs(y - centre.Y) <= 3);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Moves);
    ObservedApp test(std::string(R"s(Down Enter "1" Enter "1" Enter )s") + c.Moves + "Enter");
    App& app = test.TheApp;
    Prepare(app);
    const Framebuffer before = app.Screen;
    RunCommand(test);
    const IntRect& graph = app.Layout.GraphView;
    for (int y = graph.Y1; y <= graph.Y2; ++y) {
      for (int x = graph.X1; x <= graph.X2; ++x) {
        const int vx = x - graph.X1, vy = y - graph.Y1;
        const bool crossed = onCross(start, vx, vy) || onCross(c.Second, vx, vy);
        // Checks both directions at once: a missing pixel of a cross fails, and so does a stray
        // one elsewhere. For "Right " the two crosses share most of their row, 8 pixels from
        // start.X - 3 to start.X + 4, and drawing by inversion would blank the shared ones.
        ASSERT_EQ(app.Screen.At(x, y) != before.At(x, y), crossed) << vx << "," << vy;
      }
    }
  }
}

// The window runs from -5 to 5 both ways, and its edges belong to it: the corner (5, -5) is
// accepted, while 5.01 or -5.01 in one coordinate is refused.
TEST(MeasureDistance, APointOnTheWindowsBorderIsTakenOneBeyondItIsNot) {
  const struct {
    const char* Script;
    bool Taken;
  } cases[] = {
      {R"s(Down Enter "5" Enter "-5" Enter Esc)s", true},
      {R"s(Down Enter "5.01" Enter "0" Enter Esc)s", false},
      {R"s(Down Enter "0" Enter "-5.01" Enter Esc)s", false},
      {R"s(Down Enter "0" Enter Esc)s", false},  // cancelled at y
      {R"s(Esc)s", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Script);
    ObservedApp test(c.Script);
    App& app = test.TheApp;
    Prepare(app);
    const SlotImages before = ImagesOf(app);
    const Framebuffer screen = app.Screen;
    // The cursor is reached only with an accepted point, so having seen the temporary curve tells
    // whether the point was taken.
    EXPECT_EQ(RunCommand(test).Temporary, c.Taken);
    EXPECT_TRUE(ImagesOf(app) == before);
    // An accepted point moves the current slot to 2 even when Esc ends the cursor; a refused or
    // cancelled one leaves it at 1.
    EXPECT_EQ(app.Slots.CurrentSlot, c.Taken ? 2 : 1);
    if (!c.Taken) {
      EXPECT_TRUE(testing::SameOutsideStatus(app, app.Screen, screen));
    }
  }
}

// The first entry of the list takes the point from the screen. The closing Esc ends the cursor,
// not the pick.
TEST(MeasureDistance, APointPickedOnTheScreenIsTheFixedPoint) {
  ObservedApp probe("");
  const IntRect& graph = probe.TheApp.Layout.GraphView;
  const IntPoint pixel{100, 120};
  const std::string click =
      "click:" + std::to_string(graph.X1 + pixel.X) + "," + std::to_string(graph.Y1 + pixel.Y) + " ";
  ObservedApp test("Enter " + click + "Esc");
  App& app = test.TheApp;
  Prepare(app);
  const Seen seen = RunCommand(test);
  ASSERT_TRUE(seen.Temporary);
  const WorldPoint p = testing::WorldOf(app, pixel);
  Formula expected;
  // The expected text goes through the same capitals and translation as the command's own, since
  // the coordinates of the pixel are not round numbers that could be written out here.
  ASSERT_TRUE(TranslateText(UpperCase(DistanceFormulaText(p.X, p.Y)), expected));
  EXPECT_EQ(seen.Text, expected.Text.Str());
}

// The script has no key left for the cursor, so waiting for one throws QuitRequested. The
// temporary curve, the line mode and the coordinate type must be put back while the exception
// passes through, not just on a normal return.
TEST(MeasureDistance, TheTemporaryObjectGoesEvenWhenTheProgramEndsInTheCursor) {
  ObservedApp test(R"s(Down Enter "1" Enter "1" Enter)s");
  App& app = test.TheApp;
  Prepare(app);
  const SlotImages before = ImagesOf(app);
  EXPECT_THROW(MeasureDistance(app), QuitRequested);
  EXPECT_TRUE(ImagesOf(app) == before);
  EXPECT_EQ(app.CursorLineMode, CursorLineMode::Plain);
  EXPECT_EQ(app.CoordinateType, CoordinateType::Polar);
}

}  // namespace
}  // namespace velk
