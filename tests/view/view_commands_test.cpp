// The view commands on a headless App: drawing, clearing and replotting the
// marked objects, the zoom rectangle, the number of points, the kind of new
// objects and the coordinate type.

#include "view/view_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "../ui/headless_app.h"
#include "app/app.h"
#include "model/yx_function.h"
#include "objects/object_fixtures.h"
#include "platform/keys.h"
#include "platform/snapshot.h"
#include "shell/main_screen.h"
#include "ui/windows.h"
#include "view/axes.h"
#include "view/graph_cursor.h"

namespace velk {
namespace {

using testing::MakeFormula;
using testing::MakeHeadlessApp;
using testing::MakeWatchedApp;

InputEvent Key(KeyCode key) { return InputEvent::KeyPress(key); }

// A click of the left button at a point of the graph viewport.
void AddClick(std::vector<InputEvent>& events, const App& app, IntPoint viewport) {
  // Input events carry screen coordinates, so the viewport's corner is added.
  const IntPoint p{app.Layout.GraphView.X1 + viewport.X, app.Layout.GraphView.Y1 + viewport.Y};
  events.push_back(InputEvent::ButtonDown(MouseButton::Left, p));
  events.push_back(InputEvent::ButtonUp(MouseButton::Left, p));
}

// Puts a y(x) function over -5..5 into the slot, in the slot's colour, with
// its extent computed, as a new object gets it.
GraphObject& PutFunction(App& app, int slot, const char* text, bool marked = true) {
  app.Slots.Put(slot, std::make_unique<YxFunction>(MakeFormula(text), MakeFormula("-5"), MakeFormula("5"),
                                                   ObjectSlots::SlotColour[slot - 1]));
  // The slots own the object after Put, so the reference is fetched from them. Slots count from 1,
  // while the colour table counts from 0.
  GraphObject& object = *app.Slots.Object(slot);
  object.Marked = marked;
  SetPanelViewport(app, app.Layout.GraphView);
  // AutoScaleTo works from the extents, and AutomaticWindow reads them from the object, so they
  // must be filled in before any drawing.
  object.ComputeExtent(app.Slots.NumberOfPoints);
  return object;
}

// How many pixels of the graph viewport have the colour.
int CountInGraph(const App& app, int colour) {
  const IntRect& graph = app.Layout.GraphView;
  // The screen holds pixel values rather than colour numbers, so the colour is translated once
  // before the comparison.
  const int value = app.Graphics.PixelValueOf(colour);
  int count = 0;
  for (int y = graph.Y1; y <= graph.Y2; ++y) {
    for (int x = graph.X1; x <= graph.X2; ++x) count += app.Screen.At(x, y) == value;
  }
  return count;
}

// Pixels that differ outside the status panel, where the hints go.
int DifferingOutsideStatus(const App& app, const Framebuffer& before) {
  const IntRect status = app.Layout.StatusWindow;
  int differing = 0;
  for (int y = 0; y < app.Screen.Height; ++y) {
    for (int x = 0; x < app.Screen.Width; ++x) {
      if (!status.Contains(x, y)) differing += app.Screen.At(x, y) != before.At(x, y);
    }
  }
  return differing;
}

// Copies just the bounds out of the plot window. A copy taken before a command is not changed by
// it, which the tests use to compare before and after.
WorldRect WindowOf(const App& app) { return app.PlotWindow; }

// The window AutoScaleTo makes of the extents.
WorldRect AutomaticWindow(const App& app, std::initializer_list<int> slots) {
  // A fresh window has the automatic scale on, so the result does not depend on the scale mode or
  // bounds the App has at the moment.
  PlotWindow window;
  std::vector<WorldRect> extents;
  for (int slot : slots) {
    const GraphObject& o = *app.Slots.Object(slot);
    extents.push_back({o.MinX, o.MaxX, o.MinY, o.MaxY});
  }
  AutoScaleTo(window, extents, ViewSizeOf(app.Layout.GraphView));
  return window;
}

TEST(DrawGraphs, PlotsTheMarkedObjectsInOneAutomaticWindowThenClearLeavesTheAxes) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  DrawMainScreen(app);
  PutFunction(app, 1, "SIN(X)");
  // X^3 reaches from -125 to 125 on this interval. If the unmarked object were counted, the window
  // would be far taller than the one expected from slots 1 and 3.
  PutFunction(app, 2, "X^3", false);
  PutFunction(app, 3, "X/2+3");
  DrawGraphs(app);

  EXPECT_EQ(WindowOf(app), AutomaticWindow(app, {1, 3}));
  EXPECT_TRUE(app.PlotWindow.GraphShown);
  EXPECT_TRUE(app.Slots.Object(1)->Plotted);
  EXPECT_FALSE(app.Slots.Object(2)->Plotted);
  EXPECT_TRUE(app.Slots.Object(3)->Plotted);
  EXPECT_GT(CountInGraph(app, ObjectSlots::SlotColour[0]), 100);
  EXPECT_EQ(CountInGraph(app, ObjectSlots::SlotColour[1]), 0);
  EXPECT_GT(CountInGraph(app, ObjectSlots::SlotColour[2]), 100);

  // Clearing drops the plotted state of the objects but keeps the objects themselves and the
  // window's bounds.
  ClearGraph(app);
  EXPECT_FALSE(app.PlotWindow.GraphShown);
  for (int slot = 1; slot <= 3; ++slot) EXPECT_FALSE(app.Slots.Object(slot)->Plotted) << slot;
  EXPECT_EQ(CountInGraph(app, ObjectSlots::SlotColour[0]), 0);
  EXPECT_EQ(CountInGraph(app, ObjectSlots::SlotColour[2]), 0);
  // The empty window: its background and the axes of the window it kept.
  EXPECT_GT(CountInGraph(app, app.Colours.GraphBack), 100000);
  const ViewSize view = ViewSizeOf(app.Layout.GraphView);
  // The column of x = 0 is where the vertical axis must run, so a pixel on it near the middle row
  // shows that the axes were redrawn.
  const int x0 = WorldToScreenX(app.PlotWindow, view, 0);
  EXPECT_EQ(app.Screen.At(app.Layout.GraphView.X1 + x0, app.Layout.GraphView.Y1 + view.ViewH / 2 + 7),
            kAxisColour);
  EXPECT_EQ(app.Graphics.GetViewport().Rect, app.Layout.GraphView);
}

TEST(DrawGraphs, WithoutMarksDrawsTheCurrentObjectOrOnlyClears) {
  App app = MakeHeadlessApp(GraphicsMode::Ega);
  DrawMainScreen(app);
  PutFunction(app, 2, "X^2", false);
  app.Slots.CurrentSlot = 2;
  DrawGraphs(app);
  EXPECT_TRUE(app.Slots.Object(2)->Plotted);
  EXPECT_TRUE(app.PlotWindow.GraphShown);
  EXPECT_EQ(WindowOf(app), AutomaticWindow(app, {2}));

  // Slot 4 is empty and nothing is marked, so there is nothing to draw. The old graph is still
  // removed, while the bounds stay as they were.
  app.Slots.CurrentSlot = 4;
  const WorldRect kept = WindowOf(app);
  DrawGraphs(app);
  EXPECT_FALSE(app.Slots.Object(2)->Plotted);
  EXPECT_FALSE(app.PlotWindow.GraphShown);
  EXPECT_EQ(WindowOf(app), kept);
  EXPECT_EQ(CountInGraph(app, ObjectSlots::SlotColour[1]), 0);
}

TEST(Replot, RedrawsOnlyThePlottedObjects) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  DrawMainScreen(app);
  PutFunction(app, 1, "SIN(X)");
  DrawGraphs(app);
  // A second object marked later is not drawn by Replot until F5.
  GraphObject& late = PutFunction(app, 4, "X^2-10");
  // Replot goes by Plotted, not by Marked. The new object spans -10..15 in y, so counting it would
  // also show up as a taller window.
  Replot(app);
  EXPECT_TRUE(app.Slots.Object(1)->Plotted);
  EXPECT_FALSE(late.Plotted);
  EXPECT_EQ(WindowOf(app), AutomaticWindow(app, {1}));
  EXPECT_EQ(CountInGraph(app, ObjectSlots::SlotColour[3]), 0);

  // With the automatic scale off the window stays as the user set it.
  app.PlotWindow.AutoScale = false;
  // Assigning through the base class replaces the four bounds only; AutoScale and GraphShown keep
  // their values.
  static_cast<WorldRect&>(app.PlotWindow) = {-1, 1, -2, 2};
  Replot(app);
  EXPECT_EQ(WindowOf(app), (WorldRect{-1, 1, -2, 2}));
  EXPECT_TRUE(app.Slots.Object(1)->Plotted);

  // After clearing no object is plotted, so the following Replot finds nothing and must not bring
  // the graph back.
  ClearGraph(app);
  Replot(app);
  EXPECT_FALSE(app.PlotWindow.GraphShown);
  EXPECT_EQ(CountInGraph(app, ObjectSlots::SlotColour[0]), 0);
}

TEST(MarkPoint, FramesThePixelAndDrawingAgainRemovesIt) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  // A varied background makes the comparison meaningful: over a single colour, a wrong way of
  // combining pixels could go unnoticed.
  testing::FillWithPattern(app);
  SetPanelViewport(app, app.Layout.GraphView);
  const Framebuffer before = app.Screen;
  MarkPoint(app, {40, 30});
  const int x = app.Layout.GraphView.X1 + 40, y = app.Layout.GraphView.Y1 + 30;
  const int frame = app.Colours.SlotFrame;
  // Two corners and two edge middles of a square that reaches 3 pixels from the point. Each pixel
  // is combined with the frame colour by exclusive or.
  for (const IntPoint p : {IntPoint{x - 3, y - 3}, IntPoint{x + 3, y + 3}, IntPoint{x, y - 3}, IntPoint{x - 3, y}}) {
    EXPECT_EQ(app.Screen.At(p.X, p.Y), before.At(p.X, p.Y) ^ frame) << p.X << "," << p.Y;
  }
  // The marked pixel itself and the one just outside the frame must stay as they were.
  EXPECT_EQ(app.Screen.At(x, y), before.At(x, y));
  EXPECT_EQ(app.Screen.At(x + 4, y), before.At(x + 4, y));
  // Exclusive or with the same value twice gives the old pixel back, so the mark needs no saved
  // background.
  MarkPoint(app, {40, 30});
  EXPECT_EQ(app.Screen.Pixels, before.Pixels);
}

// Zoom on the main screen with one function drawn, the corners picked with
// the events.
struct ZoomRun {
  // The callback stores a copy of the screen in Seen at each event. It captures this, so a ZoomRun
  // must stay where it was built and not be copied or moved.
  explicit ZoomRun(std::vector<InputEvent> events)
      : App(MakeWatchedApp(GraphicsMode::Vga, std::move(events),
                           [this](const Framebuffer& screen, std::size_t) { Seen.push_back(screen); })) {
    DrawMainScreen(App);
    PutFunction(App, 1, "SIN(X)");
    DrawGraphs(App);
  }
  // Seen is declared before App so that it is constructed first and destroyed last; the callback
  // held by App refers to it.
  std::vector<Framebuffer> Seen;
  velk::App App;
};

std::vector<InputEvent> ClickCorners(IntPoint first, IntPoint second) {
  // The events are needed before the App under test exists, so a second App of the same mode
  // supplies the layout.
  const App probe = MakeHeadlessApp(GraphicsMode::Vga);
  std::vector<InputEvent> events;
  AddClick(events, probe, first);   // ends the first corner (17)
  AddClick(events, probe, second);  // moves the second corner there
  events.push_back(Key(kKeyEnter));
  return events;
}

TEST(Zoom, TheRectangleOfTwoPickedPixelsBecomesTheWindow) {
  ZoomRun run(ClickCorners({100, 50}, {300, 150}));
  App& app = run.App;
  // Both this window and the expected one must be taken before Zoom, because the picked pixels
  // refer to the window that Zoom replaces.
  const WorldRect automatic = WindowOf(app);
  const ViewSize view = ViewSizeOf(app.Layout.GraphView);
  // Rows grow downwards, so the lower corner, row 150, gives MinY and row 50 gives MaxY.
  const WorldRect expected{ScreenToWorldX(automatic, view, 100), ScreenToWorldX(automatic, view, 300),
                           ScreenToWorldY(automatic, view, 150), ScreenToWorldY(automatic, view, 50)};
  Zoom(app);
  EXPECT_EQ(WindowOf(app), expected);
  // Zooming replaces the bounds without turning the automatic scale off, which is why the Replot
  // below can leave the zoomed rectangle again.
  EXPECT_TRUE(app.PlotWindow.AutoScale);
  EXPECT_TRUE(app.PlotWindow.GraphShown);
  EXPECT_TRUE(app.Slots.Object(1)->Plotted);
  EXPECT_GT(CountInGraph(app, ObjectSlots::SlotColour[0]), 100);
  EXPECT_EQ(app.HelpContext, kHelpContextZoom);
  // The picked corners map back to the window's corners.
  EXPECT_EQ(WorldToScreenX(app.PlotWindow, view, expected.MinX), 0);
  EXPECT_EQ(WorldToScreenY(app.PlotWindow, view, expected.MaxY), 0);

  // With the automatic scale a later Replot, after the object changed,
  // returns to the automatic window.
  Replot(app);
  EXPECT_EQ(WindowOf(app), automatic);
}

TEST(Zoom, AnEmptyWindowStaysEmptyInTheNewRectangle) {
  ZoomRun run(ClickCorners({10, 10}, {200, 200}));
  App& app = run.App;
  // With the graph cleared first, zooming may change the window but must not draw the object,
  // although it is still marked.
  ClearGraph(app);
  Zoom(app);
  EXPECT_FALSE(app.PlotWindow.GraphShown);
  EXPECT_FALSE(app.Slots.Object(1)->Plotted);
  EXPECT_EQ(CountInGraph(app, ObjectSlots::SlotColour[0]), 0);
}

TEST(Zoom, ARectangleWithoutAreaKeepsTheWindowButRedraws) {
  // Enter at the first corner, then Enter at once: both corners at (5, 5).
  ZoomRun run({Key(kKeyEnter), Key(kKeyEnter)});
  App& app = run.App;
  // Equal corners would give a window of zero width and height, which could not be mapped to
  // pixels, so the old bounds have to survive.
  const WorldRect kept = WindowOf(app);
  Zoom(app);
  EXPECT_EQ(WindowOf(app), kept);
  EXPECT_TRUE(app.Slots.Object(1)->Plotted);
  EXPECT_TRUE(app.PlotWindow.GraphShown);
}

TEST(Zoom, EscAtEitherCornerLeavesThePictureUnchanged) {
  // The three ways out: Esc at the first corner, Esc at the second one with the mark and the box
  // already on the screen, and the right button.
  const std::vector<InputEvent> cases[] = {
      {Key(kKeyRight), Key(kKeyEsc)},
      {Key(kKeyDown), Key(kKeyEnter), Key(kKeyRight), Key(kKeyDown), Key(kKeyEsc)},
      {InputEvent::ButtonDown(MouseButton::Right, {200, 200})},
  };
  for (const std::vector<InputEvent>& events : cases) {
    ZoomRun run(events);
    App& app = run.App;
    const WorldRect kept = WindowOf(app);
    const Framebuffer before = app.Screen;
    Zoom(app);
    // One screen is recorded for each event, so equal counts mean that the command did not end
    // before its last event.
    EXPECT_EQ(run.Seen.size(), events.size());
    EXPECT_EQ(WindowOf(app), kept);
    EXPECT_TRUE(app.Slots.Object(1)->Plotted);
    // The hints may change the status panel, but everywhere else the mark, the box and the cursor
    // have to be removed without a trace.
    EXPECT_EQ(DifferingOutsideStatus(app, before), 0);
  }
}

TEST(Zoom, SnapshotOfTheRubberBox) {
  std::vector<InputEvent> events;
  events.push_back(Key(kKeyEnter));  // first corner at (5, 5)
  for (int i = 0; i < 12; ++i) events.push_back(Key(kKeyCtrlRight));
  for (int i = 0; i < 14; ++i) events.push_back(Key(kKeyPgDn));
  events.push_back(Key(kKeyEsc));
  ZoomRun run(events);
  Zoom(run.App);
  ASSERT_EQ(run.Seen.size(), events.size());
  const std::string dir = std::string(VELK_BINARY_DIR) + "/snapshots";
  std::filesystem::create_directories(dir);
  // The screen is recorded when Esc is delivered, before the command acts on it, so the last frame
  // still shows the box.
  const Framebuffer& frame = run.Seen.back();
  SaveSnapshotPng(frame, dir + "/zoom_rubber_box.png");
  // The mark at the first corner, and the box out to the cursor.
  const IntRect& graph = run.App.Layout.GraphView;
  const int frameColour = run.App.Colours.SlotFrame;
  EXPECT_NE(frame.At(graph.X1 + 5 + 3, graph.Y1 + 5 + 3) & frameColour, 0);
  // The probes lie 96 pixels right of the first corner and 126 below it, which is 8 for each of
  // the 12 Ctrl+Right and 9 for each of the 14 PgDn.
  EXPECT_NE(frame.At(graph.X1 + 5 + 96, graph.Y1 + 5), 0);
  EXPECT_NE(frame.At(graph.X1 + 5 + 60, graph.Y1 + 5 + 126), 0);
}

// "Liczba punktów": typed texts, and whether the warning came.
struct PointsRun {
  // The number of points in the slots after the command, whether it was changed or not.
  int Stored;
  int Warnings;
};

PointsRun RunNumberOfPoints(std::string_view script) {
  // The warning box stands at (160, 12 lh) in WarningBack.
  std::vector<InputEvent> events = ScriptInputEvents(ParseKeyScript(script));
  int warnings = 0;
  // A warning stays up for exactly one event in these scripts, the Enter that closes it, so
  // counting the screens that show its background counts the warnings.
  App app = MakeWatchedApp(GraphicsMode::Vga, events, [&](const Framebuffer& screen, std::size_t) {
    // The layout is built from the VGA screen's last pixel, as the callback is made before the App
    // exists. The probe lies 5 pixels right of the box's left edge.
    const int lh = ScreenLayout(639, 479).LineHeight;
    warnings += screen.At(165, 12 * lh + 16) == ColourRoles::Initial().WarningBack;
  });
  DrawMainScreen(app);
  try {
    SetNumberOfPoints(app);
  } catch (const QuitRequested&) {
    // Running out of keys means that the command still waited for input. Catching it here names
    // the script in the failure and lets the other cases run.
    ADD_FAILURE() << "the script ran out: " << script;
  }
  return {app.Slots.NumberOfPoints, warnings};
}

TEST(SetNumberOfPoints, TakesTenToFiveHundredRoundedToAnInteger) {
  struct Case {
    const char* Script;
    int Stored;
    int Warnings;
  };
  // Halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14. After "5" and "600" the
  // first Enter submits the text and the second closes the warning, then input goes on until 250
  // is taken. Esc keeps the initial 100, even after a refused value.
  const Case cases[] = {
      {R"("10" Enter)", 10, 0},
      {R"("500" Enter)", 500, 0},
      {R"("12.5" Enter)", 12, 0},
      {R"("13.5" Enter)", 14, 0},
      {R"("5" Enter Enter "600" Enter Enter "250" Enter)", 250, 2},
      {R"("5" Enter Enter Esc)", 100, 1},
      {R"(Esc)", 100, 0},
  };
  for (const Case& c : cases) {
    const PointsRun run = RunNumberOfPoints(c.Script);
    EXPECT_EQ(run.Stored, c.Stored) << c.Script;
    EXPECT_EQ(run.Warnings, c.Warnings) << c.Script;
  }
}

TEST(SetCoordinateType, TheChoiceBecomesTheCursorsCoordinateType) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, "Down Enter");
  DrawMainScreen(app);
  SetCoordinateType(app);
  EXPECT_EQ(app.CoordinateType, CoordinateType::Polar);

  App again = MakeHeadlessApp(GraphicsMode::Vga, "Esc");
  // Esc has to keep the type that was set, so the test starts from Polar; a fall back to
  // Rectangular would then be noticed.
  again.CoordinateType = CoordinateType::Polar;
  DrawMainScreen(again);
  SetCoordinateType(again);
  EXPECT_EQ(again.CoordinateType, CoordinateType::Polar);

  // The way back: from Polar a single Up reaches Rectangular, the reverse of the first case.
  App back = MakeHeadlessApp(GraphicsMode::Vga, "Up Enter");
  back.CoordinateType = CoordinateType::Polar;
  DrawMainScreen(back);
  SetCoordinateType(back);
  EXPECT_EQ(back.CoordinateType, CoordinateType::Rectangular);
}

}  // namespace
}  // namespace velk
