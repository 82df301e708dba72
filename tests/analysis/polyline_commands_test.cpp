// The polyline commands on a headless App: what they draw on the graph and
// the boxes they show.

#include "analysis/polyline_commands.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/graph_view.h"
#include "model/plot_window.h"
#include "model/polyline_object.h"
#include "objects/table_fixtures.h"
#include "platform/input.h"
#include "platform/stop_signals.h"
#include "ui/headless_app.h"
#include "ui/windows.h"

namespace velk {
namespace {

using testing::ClearGraphViewport;
using testing::MakePolyline;
using testing::ObservedApp;
using testing::PixelAt;
using Points = std::vector<TablePoint>;

class PolylineCommand : public ::testing::Test {
 protected:
  explicit PolylineCommand(const char* script = "") : Observed(script) {}

  void Put(const Points& vertices, bool closed, bool plotted, int slot = 1) {
    auto polyline = MakePolyline(Observed.TheApp, vertices, closed);
    polyline->Marked = true;
    if (plotted) {
      SetPanelViewport(Observed.TheApp, Observed.TheApp.Layout.GraphView);
      PlotObject(Observed.TheApp, *polyline);
    }
    Observed.TheApp.Slots.Put(slot, std::move(polyline));
    Observed.TheApp.Slots.CurrentSlot = slot;
    UpdateMarkedSet(Observed.TheApp.Slots);
  }

  // Screen pixel of a world point in the graph window.
  IntPoint At(Real x, Real y) const {
    const App& app = Observed.TheApp;
    const ViewSize view = ViewSizeOf(app.Layout.GraphView);
    return {app.Layout.GraphView.X1 + WorldToScreenX(app.PlotWindow, view, x),
            app.Layout.GraphView.Y1 + WorldToScreenY(app.PlotWindow, view, y)};
  }
  int Pixel(IntPoint p) const { return PixelAt(Observed.TheApp, p.X, p.Y); }

  // Whether the result box stood at (440, 14 lines) at some wait: the
  // ResultBack of its inside near its lower right corner.
  void WatchForResultBox(int bottomLine) {
    Observed.OnWait = [this, bottomLine] {
      const App& app = Observed.TheApp;
      if (PixelAt(app, 590, bottomLine * app.Layout.LineHeight) == app.Colours.ResultBack) ++BoxesSeen;
    };
  }

  ObservedApp Observed;
  int BoxesSeen = 0;
};

class LengthCommand : public PolylineCommand {
 protected:
  LengthCommand() : PolylineCommand(R"s(Enter Enter Enter)s") {}
};

TEST_F(LengthCommand, DrawsTheMeasuredPartInWhiteAndShowsTheBox) {
  App& app = Observed.TheApp;
  ClearGraphViewport(app);
  Put({{0, 0}, {4, 0}, {4, 3}}, true, true);
  const int ink = testing::Shown(app, app.Slots.Current()->Colour);
  ASSERT_EQ(Pixel(At(2, 0)), ink);
  WatchForResultBox(19);
  PolylineLengthCommand(app);  // n1 = 1, n2 = 3: the two sides of 7
  EXPECT_EQ(BoxesSeen, 1);
  EXPECT_EQ(Pixel(At(2, 0)), 15);
  EXPECT_EQ(Pixel(At(4, 1.5L)), 15);
  EXPECT_EQ(Pixel(At(2, 1.5L)), ink);  // the closing side is not measured
  EXPECT_EQ(app.Windows.Count(), 0u);
}

class BadLengthCommand : public PolylineCommand {
 protected:
  BadLengthCommand() : PolylineCommand(R"s("2" Enter "1" Enter Enter)s") {}
};

TEST_F(BadLengthCommand, AnOpenPolylineBackwardsIsRefused) {
  App& app = Observed.TheApp;
  ClearGraphViewport(app);
  Put({{0, 0}, {3, 4}}, false, true);
  WatchForResultBox(19);
  PolylineLengthCommand(app);
  EXPECT_EQ(BoxesSeen, 0);
  EXPECT_NE(Pixel(At(1.5L, 2)), 15);  // nothing drawn over it
  EXPECT_EQ(app.Windows.Count(), 0u);
}

class AreaCommand : public PolylineCommand {
 protected:
  AreaCommand() : PolylineCommand(R"s(Enter Enter)s") {}
};

TEST_F(AreaCommand, HatchesTheInsideOnlyAndASecondRunRemovesIt) {
  App& app = Observed.TheApp;
  ClearGraphViewport(app);
  // Clockwise, above the x axis.
  Put({{1, 1}, {1, 3}, {3, 3}, {3, 1}}, true, false);
  const Framebuffer before = app.Screen;
  const auto graphPixels = [&app](const Framebuffer& screen) {
    std::vector<std::uint8_t> pixels;
    const IntRect g = app.Layout.GraphView;
    for (int y = g.Y1; y <= g.Y2; ++y) {
      for (int x = g.X1; x <= g.X2; ++x) pixels.push_back(screen.At(x, y));
    }
    return pixels;
  };
  WatchForResultBox(17);
  PolygonAreaCommand(app);
  EXPECT_EQ(BoxesSeen, 1);
  // White strokes in exclusive-or over the graph's background.
  const int hatch = testing::Shown(app, app.Colours.GraphBack) ^ testing::Shown(app, 15);
  const IntPoint inside = At(2, 2);
  const IntPoint below = At(2, 0.5L);
  int hatchedInside = 0, hatchedBelow = 0;
  for (int x = inside.X - 8; x <= inside.X + 8; ++x) {
    hatchedInside += PixelAt(app, x, inside.Y) == hatch;
    hatchedBelow += PixelAt(app, x, below.Y) == hatch;
    // Only every fourth column of the graph viewport is stroked.
    if ((x - app.Layout.GraphView.X1) % 4 != 0) {
      EXPECT_NE(PixelAt(app, x, inside.Y), hatch) << x;
    }
  }
  EXPECT_GE(hatchedInside, 4);
  EXPECT_EQ(hatchedBelow, 0);
  // Drawn in exclusive-or: the same hatching again takes it away.
  PolygonAreaCommand(app);
  EXPECT_EQ(graphPixels(app.Screen), graphPixels(before));
  EXPECT_EQ(app.Windows.Count(), 0u);
}

class RevolveCommand : public PolylineCommand {
 protected:
  RevolveCommand() : PolylineCommand(R"s(Enter Enter Enter)s") {}
  int Count(int colour) const {
    return testing::CountColourIn(Observed.TheApp.Screen, Observed.TheApp.Layout.GraphView,
                                  testing::Shown(Observed.TheApp, colour));
  }
};

TEST_F(RevolveCommand, DrawsThePlottedSolidInTwoColoursAndABoxForEachPolyline) {
  App& app = Observed.TheApp;
  ClearGraphViewport(app);
  Put({{1, 1}, {2, 1}, {2, 2}, {1, 2}}, true, true, 1);
  Put({{-3, -1}, {-1, -2}}, false, false, 3);  // marked, not plotted
  // The pull-down the command came from is still open.
  OpenWindow(app, {20, 20, 100, 60}, app.Colours.BarBack, "");
  WatchForResultBox(19);
  RevolvePolylinesCommand(app, PolylineAxis::X);
  EXPECT_EQ(BoxesSeen, 2);
  EXPECT_EQ(app.Windows.Count(), 0u);
  EXPECT_GT(Count(app.Colours.SolidInk), 50);
  EXPECT_GT(Count(app.Colours.SolidInk2), 50);
  // The unplotted polyline drew nothing: no solid left of the y axis.
  const IntRect left{app.Layout.GraphView.X1, app.Layout.GraphView.Y1, At(-0.5L, 0).X, app.Layout.GraphView.Y2};
  EXPECT_EQ(testing::CountColourIn(app.Screen, left, testing::Shown(app, app.Colours.SolidInk)), 0);
}

TEST_F(RevolveCommand, AboutOyTheSectionsAreCentredOnTheYAxis) {
  App& app = Observed.TheApp;
  ClearGraphViewport(app);
  Put({{2, 1}, {2, 3}}, false, true);
  WatchForResultBox(19);
  SetPanelViewport(app, app.Layout.GraphView);
  RevolvePolyline(app, PolylineAxis::Y, static_cast<PolylineObject&>(*app.Slots.Current()));
  EXPECT_EQ(BoxesSeen, 1);
  // The ellipses reach from x = 2 to x = -2.
  const IntPoint mirror = At(-2, 2);
  int solid = 0;
  for (int y = At(0, 3.2L).Y; y <= At(0, 0.8L).Y; ++y) {
    const int v = PixelAt(app, mirror.X, y);
    solid += v == testing::Shown(app, app.Colours.SolidInk) || v == testing::Shown(app, app.Colours.SolidInk2);
  }
  EXPECT_GT(solid, 0);
}

// The Ox axis above the window: a section's radius is still the pixel
// distance from the axis to the point, so the lowest point of each section
// is the polyline's own point and nothing of the solid lies below it.
TEST_F(RevolveCommand, AboutOxWithTheAxisAboveTheWindowTheSectionsReachThePolyline) {
  App& app = Observed.TheApp;
  static_cast<WorldRect&>(app.PlotWindow) = WorldRect{-5, 5, -11, -1};
  ClearGraphViewport(app);
  Put({{1, -3}, {2, -3}}, false, true);
  WatchForResultBox(19);
  SetPanelViewport(app, app.Layout.GraphView);
  RevolvePolyline(app, PolylineAxis::X, static_cast<PolylineObject&>(*app.Slots.Current()));
  EXPECT_EQ(BoxesSeen, 1);
  const auto isSolid = [&app](int v) {
    return v == testing::Shown(app, app.Colours.SolidInk) || v == testing::Shown(app, app.Colours.SolidInk2);
  };
  const IntPoint middle = At(1.5L, -3);
  int atThePoint = 0;
  for (int y = middle.Y - 1; y <= middle.Y + 1; ++y) atThePoint += isSolid(PixelAt(app, middle.X, y));
  EXPECT_GT(atThePoint, 0);
  int below = 0;
  for (int y = middle.Y + 2; y <= app.Layout.GraphView.Y2; ++y) {
    for (int x = At(0.5L, 0).X; x <= At(2.5L, 0).X; ++x) below += isSolid(PixelAt(app, x, y));
  }
  EXPECT_EQ(below, 0);
}

// A polyline through the middle of a window zoomed a hundredfold on it: its
// other vertices lie thousands of pixels away, so each of its segments has
// thousands of cross-sections, ellipses up to 60,000 pixels across.
struct ZoomedSolid {
  explicit ZoomedSolid(const std::string& script) : Observed(script) {
    App& app = Observed.TheApp;
    static_cast<WorldRect&>(app.PlotWindow) = WorldRect{1.99L, 2.01L, 1.49L, 1.51L};
    ClearGraphViewport(app);
    auto polyline = MakePolyline(app, {{0, 0}, {2, 1.5L}, {4, 0.5L}}, false);
    polyline->Marked = true;
    PlotObject(app, *polyline);
    app.Slots.Put(1, std::move(polyline));
    app.Slots.CurrentSlot = 1;
    UpdateMarkedSet(app.Slots);
    // The pull-down the command came from is still open.
    OpenWindow(app, {20, 20, 100, 60}, app.Colours.BarBack, "");
    Observed.OnWait = [this] {
      const App& a = Observed.TheApp;
      if (PixelAt(a, 590, 19 * a.Layout.LineHeight) == a.Colours.ResultBack) ++BoxesSeen;
    };
  }
  int SolidPixels() const {
    const App& app = Observed.TheApp;
    return testing::CountColourIn(app.Screen, app.Layout.GraphView, testing::Shown(app, app.Colours.SolidInk)) +
           testing::CountColourIn(app.Screen, app.Layout.GraphView, testing::Shown(app, app.Colours.SolidInk2));
  }
  ObservedApp Observed;
  int BoxesSeen = 0;
};

TEST(ZoomedSolid, OneEscStopsTheDrawingAndTheBoxStillComes) {
  for (const PolylineAxis axis : {PolylineAxis::X, PolylineAxis::Y}) {
    SCOPED_TRACE(axis == PolylineAxis::X ? "Ox" : "Oy");
    // Drawn whole, the solid crosses the window.
    ZoomedSolid whole("Enter");
    RevolvePolylinesCommand(whole.Observed.TheApp, axis);
    EXPECT_EQ(whole.BoxesSeen, 1);
    EXPECT_GT(whole.SolidPixels(), 200);
    // Esc at the first section, which lies far off the window: nothing of
    // the solid is drawn, and the one Enter closes the box.
    ZoomedSolid stopped("!Esc Enter");
    RevolvePolylinesCommand(stopped.Observed.TheApp, axis);
    EXPECT_EQ(stopped.BoxesSeen, 1);
    EXPECT_EQ(stopped.SolidPixels(), 0);
    EXPECT_EQ(stopped.Observed.TheApp.Windows.Count(), 0u);
  }
}

TEST(ZoomedSolid, AStopSignalEndsTheDrawingAndTheProgram) {
  const StopSignalHandlers handlers;
  ZoomedSolid solid("Enter Enter");
  ASSERT_EQ(::raise(SIGTERM), 0);
  EXPECT_THROW(RevolvePolylinesCommand(solid.Observed.TheApp, PolylineAxis::Y), QuitRequested);
  EXPECT_EQ(solid.SolidPixels(), 0);
  EXPECT_EQ(solid.BoxesSeen, 0);
}

}  // namespace
}  // namespace velk
