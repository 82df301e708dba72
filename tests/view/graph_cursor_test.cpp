// The graph cursor on a headless App: where it moves, what the strip above
// the graph reads, and that everything it drew is gone when it ends.

#include "view/graph_cursor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "../ui/headless_app.h"
#include "app/app.h"
#include "formula/format_real.h"
#include "model/yx_function.h"
#include "objects/object_fixtures.h"
#include "platform/keys.h"
#include "platform/snapshot.h"
#include "shell/main_screen.h"
#include "ui/windows.h"
#include "view/readout_strip.h"
#include "view/view_commands.h"

namespace velk {
namespace {

using testing::StripShows;

using testing::FillWithPattern;
using testing::MakeFormula;
using testing::MakeHeadlessApp;
using testing::MakeWatchedApp;

constexpr Real kPi = std::numbers::pi_v<Real>;

InputEvent Key(KeyCode key, bool shift = false) { return InputEvent::KeyPress(key, shift); }
// A press; the release that follows it comes as an event of its own.
InputEvent Press(MouseButton button, IntPoint at) { return InputEvent::ButtonDown(button, at); }
InputEvent Release(MouseButton button, IntPoint at) { return InputEvent::ButtonUp(button, at); }

// Screen pixels of a point of the graph viewport.
IntPoint OnScreen(const App& app, IntPoint viewport) {
  return {app.Layout.GraphView.X1 + viewport.X, app.Layout.GraphView.Y1 + viewport.Y};
}

ViewSize GraphSize(const App& app) { return ViewSizeOf(app.Layout.GraphView); }

TEST(PolarAngle, LiesInZeroToTwoPiByQuadrant) {
  struct Case {
    Real X, Y, Angle;
  };
  const Case cases[] = {
      {0, 0, 0},           {1, 0, 0},           {0, 1, kPi / 2},      {-1, 0, kPi},
      {0, -2, 3 * kPi / 2}, {1, 1, kPi / 4},    {-1, 1, 3 * kPi / 4}, {-1, -1, 5 * kPi / 4},
      {1, -1, 7 * kPi / 4}, {3, -1e-30L, 2 * kPi - 1e-30L / 3},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(static_cast<double>(PolarAngle(c.X, c.Y)), static_cast<double>(c.Angle), 1e-15)
        << c.X << "," << c.Y;
  }
}

TEST(CursorToWorld, CornersAreTheWindowsEdges) {
  const WorldRect window{-5, 5, -2, 8};
  const ViewSize view{361, 402};
  EXPECT_EQ(CursorToWorld(window, view, {0, 0}), (WorldPoint{-5, 8}));
  EXPECT_EQ(CursorToWorld(window, view, {361, 402}), (WorldPoint{5, -2}));
  // The pixel of a world point converts back to a point of that pixel.
  for (int column : {0, 17, 180, 181, 360}) {
    const WorldPoint p = CursorToWorld(window, view, {column, 0});
    EXPECT_EQ(WorldToScreenX(window, view, p.X), column);
  }
}

TEST(CursorReadout, RectangularPolarAndTheObjectsValue) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  EXPECT_EQ(CursorReadout(app, {1.5L, -2}), "x=" + FormatReal(1.5L) + " y=" + FormatReal(-2));

  app.CoordinateType = CoordinateType::Polar;
  EXPECT_EQ(CursorReadout(app, {0, 0}), "r=0 f=0");
  EXPECT_EQ(CursorReadout(app, {0, -2}), "r=2 f=" + FormatReal(3 * kPi / 2));
  EXPECT_EQ(CursorReadout(app, {-1, -1}), "r=" + FormatReal(std::sqrt(2.0L)) + " f=" + FormatReal(5 * kPi / 4));
  EXPECT_EQ(FormatReal(5 * kPi / 4).substr(0, 6), "3.9269");

  // The value readout and the rubber line evaluate the current slot's object.
  app.CoordinateType = CoordinateType::Rectangular;
  app.Slots.Put(2, std::make_unique<YxFunction>(MakeFormula("X^2+Y^2-1"), MakeFormula("-5"), MakeFormula("5"), 11));
  app.Slots.CurrentSlot = 2;
  app.CursorLineMode = CursorLineMode::ValueReadout;
  EXPECT_EQ(CursorReadout(app, {0, 0}), "x=0 y=0 z=-1");
  app.CursorLineMode = CursorLineMode::RubberLine;
  EXPECT_EQ(CursorReadout(app, {1, 2}), "x=1 y=2 r=4");
}

// The window in which the centre pixel of the 640x480 graph is the origin.
void CentreOnOrigin(App& app) {
  const ViewSize view = GraphSize(app);
  app.PlotWindow.MinX = -(view.ViewW / 2);
  app.PlotWindow.MaxX = view.ViewW - view.ViewW / 2;
  app.PlotWindow.MinY = -(view.ViewH - view.ViewH / 2);
  app.PlotWindow.MaxY = view.ViewH / 2;
}

TEST(ShowCoordinates, StartsAtTheCentreOfTheGraph) {
  std::vector<Framebuffer> seen;
  App app = MakeWatchedApp(GraphicsMode::Vga, {Key(kKeyEsc)},
                           [&](const Framebuffer& screen, std::size_t) { seen.push_back(screen); });
  DrawMainScreen(app);
  ShowCoordinates(app);
  ASSERT_EQ(seen.size(), 1u);
  const ViewSize view = GraphSize(app);
  // The readout is the centre pixel's world point, within a pixel of the
  // origin: the graph is 362 x 402 pixels, so no pixel starts exactly at 0.
  const IntPoint centre{view.ViewW / 2, view.ViewH / 2};
  const WorldPoint p = CursorToWorld(app.PlotWindow, view, centre);
  EXPECT_LT(std::fabs(p.X), (app.PlotWindow.MaxX - app.PlotWindow.MinX) / view.ViewW);
  EXPECT_LT(std::fabs(p.Y), (app.PlotWindow.MaxY - app.PlotWindow.MinY) / view.ViewH);
  EXPECT_TRUE(StripShows(app, seen[0], "x=" + FormatReal(p.X) + " y=" + FormatReal(p.Y)));
  // The glyph's tip is on the centre pixel.
  const IntPoint tip = OnScreen(app, centre);
  EXPECT_NE(seen[0].At(tip.X, tip.Y), app.Screen.At(tip.X, tip.Y));
  EXPECT_EQ(app.HelpContext, kHelpContextCoordinates);
}

TEST(ShowCoordinates, TheOriginAtTheCentreReadsZeroInBothTypes) {
  for (CoordinateType type : {CoordinateType::Rectangular, CoordinateType::Polar}) {
    std::vector<Framebuffer> seen;
    App app = MakeWatchedApp(GraphicsMode::Vga, {Key(kKeyEsc)},
                             [&](const Framebuffer& screen, std::size_t) { seen.push_back(screen); });
    CentreOnOrigin(app);
    app.CoordinateType = type;
    DrawMainScreen(app);
    ShowCoordinates(app);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(StripShows(app, seen[0], type == CoordinateType::Polar ? "r=0 f=0" : "x=0 y=0"));
  }
}

// Runs the cursor on the main screen with the events, looking at the screen
// at every wait.
struct CursorRun {
  explicit CursorRun(std::vector<InputEvent> events, GraphicsMode mode = GraphicsMode::Vga)
      : App(MakeWatchedApp(mode, std::move(events),
                           [this](const Framebuffer& screen, std::size_t) { Seen.push_back(screen); })) {
    DrawMainScreen(App);
    Before = App.Screen;
  }
  std::uint8_t Run(IntPoint& cursor, std::initializer_list<int> exitKeys, RubberBox box = RubberBox::Off) {
    return GraphCursor(App, cursor, MakeKeySet(exitKeys), kHelpContextCoordinates, box);
  }
  // Whether the screen at wait i differs from the screen before the run at
  // a point of the graph viewport.
  bool Changed(std::size_t wait, IntPoint viewport) const {
    const IntPoint p = OnScreen(App, viewport);
    return Seen.at(wait).At(p.X, p.Y) != Before.At(p.X, p.Y);
  }

  std::vector<Framebuffer> Seen;
  velk::App App;
  Framebuffer Before{GraphicsMode::Vga};
};

TEST(GraphCursor, WrapsAtTheEdgesOfTheGraph) {
  struct Case {
    IntPoint Start;
    KeyCode Move;
    IntPoint End;
  };
  const ViewSize view = ViewSizeOf(ScreenLayout(639, 479).GraphView);
  const Case cases[] = {
      {{0, 100}, kKeyLeft, {view.ViewW, 100}},
      {{view.ViewW, 100}, kKeyRight, {0, 100}},
      {{40, 0}, kKeyUp, {40, view.ViewH}},
      {{40, view.ViewH}, kKeyDown, {40, 0}},
  };
  for (const Case& c : cases) {
    CursorRun run({Key(c.Move), Key(kKeyEsc)});
    IntPoint cursor = c.Start;
    EXPECT_EQ(run.Run(cursor, {kCharEsc, 1}), kCharEsc);
    EXPECT_EQ(cursor, c.End) << c.Start.X << "," << c.Start.Y;
    // While it waited the second time the glyph's tip stood at the new place.
    ASSERT_EQ(run.Seen.size(), 2u);
    EXPECT_TRUE(run.Changed(1, c.End)) << c.End.X << "," << c.End.Y;
    EXPECT_FALSE(run.Changed(1, c.Start)) << c.Start.X << "," << c.Start.Y;
  }
}

TEST(GraphCursor, KeysMoveByAPixelOrAPage) {
  struct Case {
    InputEvent Event;
    IntPoint End;
  };
  const IntPoint start{100, 100};
  const Case cases[] = {
      {Key(kKeyRight), {101, 100}},
      {Key(kKeyUp), {100, 99}},
      {Key(kKeyCtrlRight), {100 + 8, 100}},
      {Key(kKeyLeft, true), {100 - 8, 100}},  // Shift-← as Ctrl-←
      {Key(kKeyPgDn), {100, 100 + 9}},
      {Key(kKeyUp, true), {100, 100 - 9}},  // Shift-↑ as PgUp
  };
  for (const Case& c : cases) {
    CursorRun run({c.Event, Key(kKeyEsc)});
    IntPoint cursor = start;
    EXPECT_EQ(run.Run(cursor, {kCharEsc, 1}), kCharEsc);
    EXPECT_EQ(cursor, c.End) << c.End.X << "," << c.End.Y;
  }
}

TEST(ShowCoordinates, EnterDoesNothingEscAndAClickOutsideEndIt) {
  App probe = MakeHeadlessApp(GraphicsMode::Vga);
  const IntPoint inside = OnScreen(probe, {30, 40});
  const IntPoint outside{500, 300};
  struct Case {
    std::vector<InputEvent> Events;
    std::size_t Waits;
    std::uint8_t Key;
    IntPoint End;
  };
  SetPanelViewport(probe, probe.Layout.GraphView);
  const IntPoint mid{probe.Graphics.ViewportSize().ViewW / 2, probe.Graphics.ViewportSize().ViewH / 2};
  const Case cases[] = {
      {{Key(kKeyEnter), Key(kKeyEnter), Key(kKeyEsc)}, 3, kCharEsc, mid},
      {{Press(MouseButton::Left, outside)}, 1, 1, mid},
      {{Press(MouseButton::Right, inside)}, 1, kCharEsc, mid},
      {{Press(MouseButton::Left, inside), Key(kKeyRight), Key(kKeyEsc)}, 3, kCharEsc, {31, 40}},
  };
  for (const Case& c : cases) {
    CursorRun run(c.Events);
    IntPoint cursor = mid;
    EXPECT_EQ(run.Run(cursor, {kCharEsc, 1}), c.Key);
    EXPECT_EQ(run.Seen.size(), c.Waits);
    EXPECT_EQ(cursor, c.End);
  }
}

TEST(GraphCursor, AClickInsideEndsAPickWithSeventeen) {
  const App probe = MakeHeadlessApp(GraphicsMode::Vga);
  const IntPoint inside = OnScreen(probe, {70, 80}), outside{500, 300};
  CursorRun run({Press(MouseButton::Left, outside), Release(MouseButton::Left, outside),
                 Press(MouseButton::Left, inside)});
  IntPoint cursor{5, 5};
  EXPECT_EQ(run.Run(cursor, {kCharEnter, kClickGraph, kCharEsc}), kClickGraph);
  EXPECT_EQ(cursor, (IntPoint{70, 80}));
  // A key already in the exit set ends it before anything is drawn.
  IntPoint still{5, 5};
  const Framebuffer before = run.App.Screen;
  EXPECT_EQ(GraphCursor(run.App, still, MakeKeySet({kCharEnter}), kHelpContextZoom, RubberBox::Off, kCharEnter),
            kCharEnter);
  EXPECT_EQ(still, (IntPoint{5, 5}));
  EXPECT_EQ(run.App.Screen.Pixels, before.Pixels);
}

TEST(GraphCursor, LeavesTheScreenAsItFoundIt) {
  struct Case {
    CoordinateType Type;
    CursorLineMode Mode;
    RubberBox Box;
  };
  const Case cases[] = {
      {CoordinateType::Rectangular, CursorLineMode::Plain, RubberBox::Off},
      {CoordinateType::Polar, CursorLineMode::Plain, RubberBox::Off},
      {CoordinateType::Rectangular, CursorLineMode::RubberLine, RubberBox::Off},
      {CoordinateType::Rectangular, CursorLineMode::Plain, RubberBox::On},
  };
  for (const Case& c : cases) {
    std::vector<InputEvent> events;
    for (int i = 0; i < 5; ++i) events.push_back(Key(kKeyCtrlRight));
    for (int i = 0; i < 3; ++i) events.push_back(Key(kKeyPgDn));
    events.push_back(Key(kKeyLeft));
    events.push_back(Key(kKeyEsc));
    std::vector<Framebuffer> seen;
    App app = MakeWatchedApp(GraphicsMode::Ega, events,
                             [&](const Framebuffer& screen, std::size_t) { seen.push_back(screen); });
    FillWithPattern(app);
    app.CoordinateType = c.Type;
    app.CursorLineMode = c.Mode;
    const Framebuffer before = app.Screen;
    IntPoint cursor{350, 260};  // wraps to the other side on the way
    EXPECT_EQ(GraphCursor(app, cursor, MakeKeySet({kCharEsc}), kHelpContextCoordinates, c.Box), kCharEsc);
    EXPECT_EQ(app.Screen.Pixels, before.Pixels) << static_cast<int>(c.Type) << static_cast<int>(c.Mode);
    // Something was shown meanwhile, in the graph and in the strip.
    ASSERT_EQ(seen.size(), events.size());
    EXPECT_NE(seen.back().Pixels, before.Pixels);
    EXPECT_TRUE(StripShows(app, seen.back(), CursorReadout(app, CursorToWorld(app.PlotWindow, GraphSize(app), cursor))));
    EXPECT_EQ(app.Graphics.GetViewport().Rect, app.Layout.GraphView);
  }
}

TEST(GraphCursor, TheRubberBoxRunsFromTheStartToTheCursor) {
  CursorRun run({Key(kKeyCtrlRight), Key(kKeyPgDn), Key(kKeyEsc)});
  IntPoint cursor{60, 70};
  run.Run(cursor, {kCharEsc}, RubberBox::On);
  ASSERT_EQ(run.Seen.size(), 3u);
  // At the third wait the box spans (60, 70)-(68, 79): its far corner and
  // the middle of its edges are inverted, its inside is not.
  EXPECT_TRUE(run.Changed(2, {68, 79}));
  EXPECT_TRUE(run.Changed(2, {64, 70}));
  EXPECT_TRUE(run.Changed(2, {60, 75}));
  EXPECT_TRUE(run.Changed(2, {68, 74}));
  EXPECT_FALSE(run.Changed(2, {64, 76}));
  EXPECT_FALSE(run.Changed(2, {60, 90}));  // no guide lines with the box
}

TEST(GraphCursor, GuideLinesRunToTheAxesOrToTheOrigin) {
  App probe = MakeHeadlessApp(GraphicsMode::Vga);
  const ViewSize view = GraphSize(probe);
  const int x0 = WorldToScreenX(probe.PlotWindow, view, 0), y0 = WorldToScreenY(probe.PlotWindow, view, 0);
  const IntPoint at{50, 60};
  {
    CursorRun run({Key(kKeyEsc)});
    IntPoint cursor = at;
    run.Run(cursor, {kCharEsc});
    EXPECT_TRUE(run.Changed(0, {(at.X + x0) / 2, at.Y}));
    EXPECT_TRUE(run.Changed(0, {at.X, (at.Y + y0) / 2}));
    EXPECT_FALSE(run.Changed(0, {x0 + 20, at.Y}));
    EXPECT_FALSE(run.Changed(0, {at.X, y0 + 20}));
  }
  {
    CursorRun run({Key(kKeyEsc)});
    run.App.CoordinateType = CoordinateType::Polar;
    IntPoint cursor{x0 - 100, y0 - 100};
    run.Run(cursor, {kCharEsc});
    EXPECT_TRUE(run.Changed(0, {x0 - 50, y0 - 50}));
    EXPECT_FALSE(run.Changed(0, {(x0 - 100 + x0) / 2, y0 - 100}));
  }
}

TEST(GraphCursor, SnapshotsOfTheCursorAndTheRubberBox) {
  const std::string dir = std::string(VELK_BINARY_DIR) + "/snapshots";
  std::filesystem::create_directories(dir);
  for (CoordinateType type : {CoordinateType::Rectangular, CoordinateType::Polar}) {
    CursorRun run({Key(kKeyEsc)});
    run.App.CoordinateType = type;
    run.App.Slots.Put(1, std::make_unique<YxFunction>(MakeFormula("SIN(X)"), MakeFormula("-5"), MakeFormula("5"), 11));
    run.App.Slots.Object(1)->Marked = true;
    run.App.Slots.Object(1)->ComputeExtent(run.App.Slots.NumberOfPoints);
    DrawGraphs(run.App);
    IntPoint cursor{250, 90};
    run.Run(cursor, {kCharEsc});
    ASSERT_EQ(run.Seen.size(), 1u);
    const std::string path = dir + (type == CoordinateType::Polar ? "/cursor_polar.png" : "/cursor.png");
    SaveSnapshotPng(run.Seen[0], path);
    // What the snapshot shows: the glyph's tip on the cursor and the strip's
    // readout of that point.
    const IntPoint tip = OnScreen(run.App, cursor);
    EXPECT_NE(run.Seen[0].At(tip.X, tip.Y), run.App.Screen.At(tip.X, tip.Y));
    const WorldPoint point = CursorToWorld(run.App.PlotWindow, GraphSize(run.App), cursor);
    EXPECT_TRUE(StripShows(run.App, run.Seen[0], CursorReadout(run.App, point)));
    EXPECT_TRUE(std::filesystem::exists(path));
  }
}

}  // namespace
}  // namespace velk
