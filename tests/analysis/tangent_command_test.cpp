// "Styczna" on a headless screen: the point prompt, the option list, the
// secant and tangent steps with their windows, the guide lines, and every
// message of the command.

#include "analysis/tangent_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "analysis/tangent_roots_screen.h"
#include "formula/format_real.h"
#include "platform/keys.h"

namespace velk {
namespace {

using testing::RecordedApp;
using testing::ResultRowShows;
using testing::TitleShows;
using testing::WarningShows;

// The corners of the command's windows at a line height.
IntPoint ResultCorner(const App& app) { return {400, 11 * app.Layout.LineHeight}; }

ScreenMapping MappingOf(const App& app) { return {app.PlotWindow, ViewSizeOf(app.Layout.GraphView)}; }

// A graph pixel of the viewport point.
int GraphPixel(const Framebuffer& frame, const App& app, int column, int row) {
  return frame.At(app.Layout.GraphView.X1 + column, app.Layout.GraphView.Y1 + row);
}

// Whether the colour is at the pixel or one of its eight neighbours: a
// line's pixels may round to either side of the exact point.
bool NearColour(const Framebuffer& frame, const App& app, int column, int row, int colour) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (GraphPixel(frame, app, column + dx, row + dy) == colour) return true;
    }
  }
  return false;
}

// Plots y = text over [a, b] in slot 1 and makes it current.
GraphObject& Plotted(App& app, const char* text, const char* a = "-5", const char* b = "5") {
  GraphObject& object = testing::PutMarkedFunction(app, 1, text, a, b);
  DrawGraphs(app);
  return object;
}

TEST(TangentCommand, SecantOfXSquaredAtOneShowsTheDifferenceQuotient) {
  // The point x = 1, then "Przyrost argumentu" with the default ΔX = 0.1.
  RecordedApp run(R"s("1" Enter Enter Enter Enter Esc)s");
  App& app = run.TheApp;
  Plotted(app, "X*X");
  TangentCommand(app);
  ASSERT_EQ(run.Frames.size(), 6u);
  // Frames: 0-1 the point prompt, 2 the option list, 3 the increment
  // prompt, 4 the result window, 5 the option list again.
  const Framebuffer& shown = run.Frames[4];
  const IntPoint corner = ResultCorner(app);
  EXPECT_TRUE(TitleShows(shown, corner, 600, "Wartość dY/dX"));
  EXPECT_TRUE(ResultRowShows(shown, app, corner, 1, "X=1"));
  EXPECT_TRUE(ResultRowShows(shown, app, corner, 2, "ΔX=0.1"));
  EXPECT_TRUE(ResultRowShows(shown, app, corner, 3, "ΔY=0.21"));
  EXPECT_TRUE(ResultRowShows(shown, app, corner, 4, "ΔY/ΔX=2.1"));
  // The window is 18 lh - 11 lh high: its background reaches that row.
  const int lh = app.Layout.LineHeight;
  EXPECT_EQ(shown.At(450, 18 * lh - 1), app.Colours.ResultBack);
  EXPECT_TRUE(app.Windows.Empty());
}

TEST(TangentCommand, TheTangentOfXSquaredAtOneHasSlopeTwo) {
  RecordedApp run(R"s("1" Enter Down Enter Enter Esc)s");
  App& app = run.TheApp;
  Plotted(app, "X*X");
  TangentCommand(app);
  ASSERT_EQ(run.Frames.size(), 6u);
  const Framebuffer& shown = run.Frames[4];
  const IntPoint corner = ResultCorner(app);
  EXPECT_TRUE(TitleShows(shown, corner, 600, "Pochodna"));
  EXPECT_TRUE(ResultRowShows(shown, app, corner, 1, "Y'(X)=2"));
  // The tangent y = 2x - 1 in colour 2: on it at x = 2 and x = 0.75, not
  // at a point beside it.
  const ScreenMapping map = MappingOf(app);
  EXPECT_TRUE(NearColour(app.Screen, app, map.X(2), map.Y(3), kTangentColour));
  EXPECT_TRUE(NearColour(app.Screen, app, map.X(0.75L), map.Y(0.5L), kTangentColour));
  EXPECT_FALSE(NearColour(app.Screen, app, map.X(2), map.Y(5), kTangentColour));
}

TEST(TangentCommand, TheDerivativeOfAbsAtItsCornerIsZero) {
  RecordedApp run(R"s("0" Enter Down Enter Enter Esc)s");
  App& app = run.TheApp;
  Plotted(app, "ABS(X)");
  TangentCommand(app);
  ASSERT_EQ(run.Frames.size(), 6u);
  EXPECT_TRUE(ResultRowShows(run.Frames[4], app, ResultCorner(app), 1, "Y'(X)=0"));
}

TEST(TangentCommand, EscInTheIncrementPromptGoesOnWithThePreviousIncrement) {
  RecordedApp run(R"s("2" Enter Enter "0.5" Enter Enter Enter Esc Enter Esc)s");
  App& app = run.TheApp;
  Plotted(app, "X*X");
  TangentCommand(app);
  // Frames: 0-1 the point, 2 the list, 3-6 the increment, 7 the result,
  // 8 the list, 9 the increment (Esc), 10 the result, 11 the list.
  ASSERT_EQ(run.Frames.size(), 12u);
  const IntPoint corner = ResultCorner(app);
  EXPECT_TRUE(ResultRowShows(run.Frames[7], app, corner, 2, "ΔX=0.5"));
  EXPECT_TRUE(ResultRowShows(run.Frames[7], app, corner, 3, "ΔY=2.25"));
  EXPECT_TRUE(ResultRowShows(run.Frames[10], app, corner, 2, "ΔX=0.5"));
  EXPECT_TRUE(ResultRowShows(run.Frames[10], app, corner, 4, "ΔY/ΔX=4.5"));
}

TEST(TangentCommand, ANegativeIncrementDrawsTheSecantOverTheWholeVisibleInterval) {
  RecordedApp run(R"s("1" Enter Enter "-0.5" Enter Enter Esc)s");
  App& app = run.TheApp;
  Plotted(app, "X*X", "-2", "2");
  TangentCommand(app);
  // The secant through (0.5, 0.25) and (1, 1): y = 1.5 x - 0.5, from lo to
  // hi, so also left of the second point and right of the first.
  const ScreenMapping map = MappingOf(app);
  for (Real t : {0.4L, 0.75L, 1.8L}) {
    EXPECT_TRUE(NearColour(app.Screen, app, map.X(t), map.Y(1.5L * t - 0.5L), kSecantColour)) << t;
  }
}

// Each case: the function, the keys after the command starts, the message,
// and whether the command ends with it (or goes back to the option list).
struct FailureCase {
  const char* Name;
  const char* Formula;
  const char* Keys;
  const char* Message;
  bool Ends;
};

class TangentFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(TangentFailures, ShowTheirMessage) {
  const FailureCase& c = GetParam();
  RecordedApp run(c.Keys);
  App& app = run.TheApp;
  Plotted(app, c.Formula);
  TangentCommand(app);
  std::size_t shown = 0;
  while (shown < run.Frames.size() && !WarningShows(run.Frames[shown], app, c.Message)) ++shown;
  ASSERT_LT(shown, run.Frames.size()) << c.Name;
  if (c.Ends) {
    EXPECT_EQ(shown + 1, run.Frames.size()) << "no wait after the warning";
  } else {
    ASSERT_LT(shown + 1, run.Frames.size());
    const int lh = app.Layout.LineHeight;
    EXPECT_TRUE(testing::TextShown(run.Frames[shown + 1], 425, 11 * lh + 1, ToCp852("Styczna"), app.Colours.BarInk))
        << "the option list again";
  }
  EXPECT_TRUE(app.Windows.Empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, TangentFailures,
    ::testing::Values(
        FailureCase{"pole", "1/X", R"s("0" Enter Enter)s", "Funkcja nieokreślona w tym punkcie", true},
        // lo = max(A, MinX) = A: its own edge is not strictly inside.
        FailureCase{"left edge", "X*X", R"s("-5" Enter Enter)s", "Poza rysunkiem", true},
        FailureCase{"right of the interval", "X*X", R"s("7" Enter Enter)s", "Poza rysunkiem", true},
        FailureCase{"zero increment", "X*X", R"s("1" Enter Enter "0" Enter Enter Esc)s", "Zbyt małe dX", false},
        FailureCase{"second point undefined", "SQRT(X)", R"s("0.05" Enter Enter "-0.1" Enter Enter Esc)s",
                    "Nie można obliczyć funkcji w tym punkcie", false},
        // -7.7e99 to 7.7e99: the difference has no value to show.
        FailureCase{"difference of 1e100 or more", "EXP(230)*X/ABS(X)", R"s("-0.05" Enter Enter Enter Enter Esc)s",
                    "Niedopuszczalna wartość!", false},
        // x - h = -0.00005 lies outside the square root's domain.
        FailureCase{"derivative undefined", "SQRT(X)", R"s("0.00005" Enter Down Enter Enter Esc)s",
                    "Nie można obliczyć pochodnej", false}),
    [](const ::testing::TestParamInfo<FailureCase>& info) {
      std::string name = info.param.Name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(TangentCommand, AFunctionNotPlottedGetsItsWarningAndNoPrompt) {
  RecordedApp run("Enter");
  App& app = run.TheApp;
  testing::PutMarkedFunction(app, 1, "X*X");
  TangentCommand(app);
  ASSERT_EQ(run.Frames.size(), 1u);
  EXPECT_TRUE(WarningShows(run.Frames[0], app, "Nie ma wykresu funkcji"));
}

TEST(TangentCommand, OtherKindsAndAnEmptySlotDoNothing) {
  RecordedApp run("");
  App& app = run.TheApp;
  EXPECT_NO_THROW(TangentCommand(app));  // any wait would throw
  EXPECT_TRUE(run.Frames.empty());
}

TEST(TangentCommand, EscAtThePointPromptLeavesTheScreenAsItWas) {
  RecordedApp run(R"s("1" Esc)s");
  App& app = run.TheApp;
  Plotted(app, "X*X");
  const Framebuffer before = app.Screen;
  TangentCommand(app);
  ASSERT_EQ(run.Frames.size(), 2u);
  const IntRect status = app.Layout.StatusWindow;
  for (int y = 0; y < app.Screen.Height; ++y) {
    for (int x = 0; x < app.Screen.Width; ++x) {
      if (status.Contains(x, y)) continue;
      ASSERT_EQ(app.Screen.At(x, y), before.At(x, y)) << x << "," << y;
    }
  }
  EXPECT_TRUE(app.Windows.Empty());
}

TEST(TangentCommand, TheOptionListOffersItsThreeItemsAtItsPlace) {
  RecordedApp run(R"s("1" Enter Esc)s");
  App& app = run.TheApp;
  Plotted(app, "X*X");
  TangentCommand(app);
  ASSERT_EQ(run.Frames.size(), 3u);
  const int lh = app.Layout.LineHeight;
  const Framebuffer& list = run.Frames[2];
  // Items at (5, lh i + 1) inside the box at (420, 10 lh); the first is
  // highlighted (inverted), the others in BarInk.
  EXPECT_TRUE(testing::TextShown(list, 425, 10 * lh + lh + 1, ToCp852("Styczna"), app.Colours.BarInk));
  EXPECT_TRUE(testing::TextShown(list, 425, 10 * lh + 2 * lh + 1, ToCp852("Wyjście"), app.Colours.BarInk));
  EXPECT_EQ(list.At(421, 10 * lh + 1), 15 ^ app.Colours.BarBack);
  EXPECT_EQ(app.HelpContext, 1) << "the help context is given back";
}

TEST(TangentCommand, TwoSecantStepsMoveTheSecondPointsGuideLinesAndKeepThePointsOwn) {
  // x = 1 on y = x² over [-2, 2]: ΔX = 0.5, then ΔX = -0.5.
  RecordedApp run(R"s("1" Enter Enter "0.5" Enter Enter Enter "-0.5" Enter Enter Esc)s");
  App& app = run.TheApp;
  Plotted(app, "X*X", "-2", "2");
  const Framebuffer before = app.Screen;
  TangentCommand(app);
  const Framebuffer& after = app.Screen;
  // Frames: 0-1 the point, 2 the list, 3-6 the first increment, 7 its
  // result, 8 the list, 9-13 the second increment, 14 its result, 15 the
  // list.
  ASSERT_EQ(run.Frames.size(), 16u);
  const Framebuffer& firstStep = run.Frames[7];
  const ScreenMapping map = MappingOf(app);
  const int guide = app.Graphics.PixelValueOf(app.Colours.SlotFrame);

  // Rows of a vertical guide line, away from its ends and the labels.
  auto rows = [&](Real y) {
    std::vector<int> r;
    for (int row = map.Y(y) + 3; row < map.Y(0) - 20; ++row) r.push_back(row);
    return r;
  };
  const int firstX1 = map.X(1.5L);
  const int x = map.X(1);
  // The second secant, y = 1.5 t - 0.5, crosses that column at y = 1.75.
  const int crossing = map.Y(1.75L);
  int shownThen = 0;
  for (int row : rows(2.25L)) {
    shownThen += GraphPixel(firstStep, app, firstX1, row) == (GraphPixel(before, app, firstX1, row) ^ guide);
    if (std::abs(row - crossing) <= 2) continue;
    EXPECT_EQ(GraphPixel(after, app, firstX1, row), GraphPixel(before, app, firstX1, row)) << "erased, " << row;
  }
  EXPECT_EQ(shownThen, static_cast<int>(rows(2.25L).size()));
  // Its label "Y+ΔY" right of the Oy axis, above its row, went with it.
  int labelThen = 0;
  for (int row = map.Y(2.25L) - 16; row <= map.Y(2.25L) - 3; ++row) {
    for (int column = map.X(0) + 2; column <= map.X(0) + 45; ++column) {
      labelThen += GraphPixel(firstStep, app, column, row) != GraphPixel(before, app, column, row);
      ASSERT_EQ(GraphPixel(after, app, column, row), GraphPixel(before, app, column, row)) << column << "," << row;
    }
  }
  EXPECT_GT(labelThen, 10);
  for (int row : rows(1)) {
    EXPECT_EQ(GraphPixel(after, app, x, row), GraphPixel(before, app, x, row) ^ guide) << row;
  }
  // The second second point (0.5, 0.25) has its vertical line now.
  const int secondX1 = map.X(0.5L);
  const int row = (map.Y(0.25L) + map.Y(0)) / 2;
  EXPECT_EQ(GraphPixel(after, app, secondX1, row), GraphPixel(before, app, secondX1, row) ^ guide);
}

TEST(TangentCommand, ASteepTangentKeepsItsSlopeInsideTheWindow) {
  // y = 1000 x² at x = -4 in a window 20 high: the tangent's ends lie
  // hundreds of thousands of pixels above and below it, and the line must
  // still run (almost) straight down through the point.
  RecordedApp run(R"s("-4" Enter Down Enter Enter Esc)s");
  App& app = run.TheApp;
  Plotted(app, "1000*X*X");
  static_cast<WorldRect&>(app.PlotWindow) = WorldRect{-5, 5, 15990, 16010};
  app.PlotWindow.AutoScale = false;
  Replot(app);
  TangentCommand(app);
  const ScreenMapping map = MappingOf(app);
  // T(t) = 16000 - 8000 (t + 4) reaches y = 15991 at t = -4 + 9/8000.
  const Real t = -4 + 9.0L / 8000;
  EXPECT_EQ(GraphPixel(app.Screen, app, map.X(t), map.Y(15991)), kTangentColour);
  EXPECT_NE(GraphPixel(app.Screen, app, map.X(t) + 2, map.Y(15991)), kTangentColour);
}

}  // namespace
}  // namespace velk
