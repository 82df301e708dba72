// "Ukł. nierówn. y(x)>=0" on a headless screen: the circles on the Ox axis,
// the "Pierwiastek:" and "Asymptota" windows, the abort, and the cases in
// which the command ends at once.

#include "analysis/inequality_roots_command.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/inequality_roots.h"
#include "analysis/tangent_roots_screen.h"
#include "formula/format_real.h"

namespace velk {
namespace {

using testing::RecordedApp;
using testing::ResultRowShows;
using testing::TitleShows;
using testing::WarningShows;

ScreenMapping MappingOf(const App& app) { return {app.PlotWindow, ViewSizeOf(app.Layout.GraphView)}; }

// Pixels of the circles' colour in the strip of the graph viewport around
// the Ox axis, between two viewport columns.
int CirclePixels(const Framebuffer& frame, const App& app, int fromColumn, int toColumn) {
  const IntRect& graph = app.Layout.GraphView;
  const int axis = MappingOf(app).Y(0);
  return testing::CountColourIn(frame, {graph.X1 + fromColumn, graph.Y1 + axis - 3, graph.X1 + toColumn, graph.Y1 + axis + 3},
                                kSolutionCircleColour);
}

// The roots the scan reports for the listed slots, found without a screen.
std::vector<Real> RootsOf(const App& app, std::vector<const GraphObject*> listed) {
  struct Roots final : RootsScanSink {
    void Satisfied(Real) override {}
    void Asymptote() override {}
    void Root(Real x) override { Found.push_back(x); }
    bool AbortRequested() override { return false; }
    std::vector<Real> Found;
  } sink;
  const ScanRange range = CoveredRange(listed, app.PlotWindow.MinX, app.PlotWindow.MaxX);
  ScanInequalityRoots(listed, range.Left, range.Right, app.Slots.NumberOfPoints, sink);
  return sink.Found;
}

TEST(InequalityRootsCommand, TheParabolaGetsCirclesOutsideItsRootsAndTwoRootWindows) {
  RecordedApp run("Enter Enter");
  App& app = run.TheApp;
  const GraphObject& parabola = testing::PutMarkedFunction(app, 1, "X*X-1");
  DrawGraphs(app);
  EXPECT_NO_THROW(InequalityRootsCommand(app)) << "exactly two windows wait";
  ASSERT_EQ(run.Frames.size(), 2u);

  const std::vector<Real> roots = RootsOf(app, {&parabola});
  ASSERT_EQ(roots.size(), 2u);
  const IntPoint corner{400, 11 * app.Layout.LineHeight};
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(TitleShows(run.Frames[i], corner, 580, "Pierwiastek:"));
    EXPECT_TRUE(ResultRowShows(run.Frames[i], app, corner, 1, "x=" + FormatReal(roots[i]))) << i;
  }

  // A circle of radius 2 at every satisfying sample: its top pixel is on
  // the column of the sample, two rows above the axis.
  const ScreenMapping map = MappingOf(app);
  const IntRect& graph = app.Layout.GraphView;
  for (Real x : {-5.0L, -3.0L, -1.2L, 1.2L, 4.5L}) {
    EXPECT_EQ(app.Screen.At(graph.X1 + map.X(x), graph.Y1 + map.Y(0) - 2), kSolutionCircleColour) << x;
  }
  EXPECT_EQ(CirclePixels(app.Screen, app, map.X(-0.85L), map.X(0.85L)), 0);
  // The first root window came before the circles right of -1 were drawn.
  EXPECT_GT(CirclePixels(run.Frames[0], app, map.X(-5), map.X(-1.2L)), 0);
  EXPECT_EQ(CirclePixels(run.Frames[0], app, map.X(1.2L), map.X(5)), 0);
  EXPECT_TRUE(app.Windows.Empty());
}

TEST(InequalityRootsCommand, AnUndefinedSampleRaisesAsymptotaOnBothSides) {
  // 1/X over [-2, 2] with 16 steps: the samples are exact and one is 0.
  RecordedApp run("Enter Enter Enter");
  App& app = run.TheApp;
  testing::PutMarkedFunction(app, 1, "1/X", "-2", "2");
  DrawGraphs(app);
  app.Slots.NumberOfPoints = 16;
  // The window is wider than the interval, so the scan runs over [-2, 2].
  ASSERT_LT(app.PlotWindow.MinX, -2);
  EXPECT_NO_THROW(InequalityRootsCommand(app));
  ASSERT_EQ(run.Frames.size(), 3u);
  EXPECT_TRUE(WarningShows(run.Frames[0], app, "Asymptota"));
  EXPECT_TRUE(TitleShows(run.Frames[1], {400, 11 * app.Layout.LineHeight}, 580, "Pierwiastek:"));
  EXPECT_TRUE(WarningShows(run.Frames[2], app, "Asymptota"));
}

TEST(InequalityRootsCommand, EscAtAPollEndsTheScanKeepingTheCirclesDrawn) {
  // The abort key comes through a poll: a script step marked "!". The
  // plot polls too, so the Esc is held back behind a key that a wait takes
  // once the graph is drawn.
  App polled = testing::MakeHeadlessApp(GraphicsMode::Vga, "Enter !Esc");
  DrawMainScreen(polled);
  testing::PutMarkedFunction(polled, 1, "X*X-1");
  DrawGraphs(polled);
  ASSERT_TRUE(polled.Slots.Object(1)->Plotted);
  polled.Input.WaitEvent();
  EXPECT_NO_THROW(InequalityRootsCommand(polled));
  // Only the first sample's circle, at x = -5.
  const ScreenMapping map = MappingOf(polled);
  EXPECT_GT(CirclePixels(polled.Screen, polled, map.X(-5) - 2, map.X(-5) + 2), 0);
  EXPECT_EQ(CirclePixels(polled.Screen, polled, map.X(-5) + 3, map.X(5)), 0);
}

// The cases that end at once: no wait (the script is empty, so a wait
// would end the program) and no pixel changed.
void ExpectNothingHappens(App& app, const std::vector<Framebuffer>& frames) {
  const Framebuffer before = app.Screen;
  EXPECT_NO_THROW(InequalityRootsCommand(app));
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(app.Screen.Pixels, before.Pixels);
}

TEST(InequalityRootsCommand, WithoutAMarkedPlottedYxFunctionNothingHappens) {
  RecordedApp run("");
  App& app = run.TheApp;
  testing::PutMarkedFunction(app, 1, "X");  // marked, not plotted
  ExpectNothingHappens(app, run.Frames);
  DrawGraphs(app);
  app.Slots.Object(1)->Marked = false;  // plotted, no longer marked
  ExpectNothingHappens(app, run.Frames);
}

TEST(InequalityRootsCommand, IntervalsMeetingInOnePointEndTheCommandAtOnce) {
  // [-1, 0] and [0, 1]: the covered part of the window has no width, and
  // the step would be 0.
  RecordedApp run("");
  App& app = run.TheApp;
  testing::PutMarkedFunction(app, 1, "X", "-1", "0");
  testing::PutMarkedFunction(app, 2, "1-X", "0", "1");
  DrawGraphs(app);
  ExpectNothingHappens(app, run.Frames);
}

TEST(InequalityRootsCommand, IntervalsThatDoNotOverlapDrawNothing) {
  RecordedApp run("");
  App& app = run.TheApp;
  testing::PutMarkedFunction(app, 1, "X", "-5", "-1");
  testing::PutMarkedFunction(app, 2, "X", "1", "5");
  DrawGraphs(app);
  ExpectNothingHappens(app, run.Frames);
}

}  // namespace
}  // namespace velk
