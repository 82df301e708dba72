#include "analysis/calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "formula/format_real.h"
#include "platform/cp852.h"
#include "ui/headless_app.h"

namespace velk {
namespace {

using testing::ObservedApp;

// What the calculator showed: the screen at each wait in an answer window
// (opened at (200, 8 lh)), and how many warnings it gave.
struct CalculatorRun {
  std::vector<std::vector<std::uint8_t>> Answers;
  int Warnings = 0;
  bool WindowsLeft = false;
};

CalculatorRun RunCalculator(const std::string& script) {
  ObservedApp test(script);
  CalculatorRun run;
  test.OnWait = [&run, &test] {
    const App& app = test.TheApp;
    if (app.Windows.Empty()) return;
    const SavedWindow& top = app.Windows.Top();
    if (top.Corner.X == 200 && top.Corner.Y == 8 * app.Layout.LineHeight) run.Answers.push_back(app.Screen.Pixels);
    if (top.Corner.X == 160 && top.Corner.Y == 12 * app.Layout.LineHeight) ++run.Warnings;
  };
  CalculatorCommand(test.TheApp);
  run.WindowsLeft = !test.TheApp.Windows.Empty();
  return run;
}

// Whether the answer screen has `text` in ResultInk at (8, 4) of the inside
// of the answer window (its title bar is 13 pixels high).
bool ShowsValue(const std::vector<std::uint8_t>& screen, const App& app, const std::string& text) {
  Framebuffer alone(GraphicsMode::Vga);
  Graphics g(alone);
  g.SetColour(15);
  const int x = 200 + 8;
  const int y = 8 * app.Layout.LineHeight + 13 + 4;
  g.DrawText(x, y, text);
  bool any = false;
  for (int py = y - 2; py < y + 12; ++py) {
    for (int px = x - 2; px < x + 150; ++px) {
      const bool ink = alone.At(px, py) != 0;
      const bool shown = screen[static_cast<std::size_t>(py) * 640 + px] == app.Colours.ResultInk;
      if (ink != shown) return false;
      any = any || ink;
    }
  }
  return any;
}

TEST(Calculator, ShowsTheValueOfEachExpression) {
  struct Case {
    const char* Typed;
    Real Value;
  };
  const Case cases[] = {
      {"2+3*4", 14},
      {"PI", 3.14159265358979323851L},
      {"SIN(PI/2)", 1},
      {"X+1", 1},  // X is 0
  };
  for (const Case& c : cases) {
    const CalculatorRun run = RunCalculator(std::string("\"") + c.Typed + "\" Enter Enter Esc");
    ASSERT_EQ(run.Answers.size(), 1u) << c.Typed;
    ObservedApp probe("");
    EXPECT_TRUE(ShowsValue(run.Answers[0], probe.TheApp, FormatReal(c.Value))) << c.Typed;
    EXPECT_EQ(run.Warnings, 0) << c.Typed;
    EXPECT_FALSE(run.WindowsLeft) << c.Typed;
  }
}

TEST(Calculator, RefusesAnUndefinedValueAndStaysInTheEditLine) {
  // Enter accepts, the warning's Enter closes it, and the editor is back.
  const CalculatorRun run = RunCalculator(R"("1/0" Enter Enter Esc)");
  EXPECT_TRUE(run.Answers.empty());
  EXPECT_EQ(run.Warnings, 1);
  EXPECT_FALSE(run.WindowsLeft);
}

TEST(Calculator, TheExpressionStaysForTheNextCalculation) {
  // Enter again without a change shows the same answer again; Esc in the
  // answer window only closes that window.
  const CalculatorRun run = RunCalculator(R"("2+3*4" Enter Enter Enter Esc Esc)");
  ASSERT_EQ(run.Answers.size(), 2u);
  ObservedApp probe("");
  EXPECT_TRUE(ShowsValue(run.Answers[1], probe.TheApp, "14"));
  EXPECT_FALSE(run.WindowsLeft);
}

}  // namespace
}  // namespace velk
