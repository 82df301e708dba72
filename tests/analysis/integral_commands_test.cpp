// The integral, volume, area and arc-length commands as a user meets them:
// the program started headless and driven by a key script, the result box
// read back from the screen.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/area_between_command.h"
#include "analysis/screen_text.h"
#include "formula/format_real.h"
#include "objects/object_fixtures.h"
#include "support/scratch_directory.h"
#include "platform/cp852.h"
#include "shell/program.h"
#include "ui/headless_app.h"

namespace velk {
namespace {

using testing::ShowsText;

constexpr Real kPi = std::numbers::pi_v<Real>;

// Runs in an empty directory of its own, so that no workspace file is found
// and none is left behind.
class IntegralSession : public testing::InFreshDirectory {
 protected:
  // Starts the program and runs the script to its end; Frames holds the
  // screen at every wait, so Frames.back() is what the last wait showed.
  App& Run(std::string_view script) {
    Frames.clear();
    Session = std::make_unique<testing::ObservedApp>(script);
    App& app = Session->TheApp;
    Session->OnWait = [this, &app] { Frames.push_back(app.Screen); };
    StartUp(app);
    EXPECT_THROW(RunMainLoop(app), QuitRequested);
    return app;
  }

  // The rows of the result box at (440, 14 lh), in ResultInk.
  void ExpectResultBox(const App& app, const std::vector<std::string>& rows) {
    ASSERT_FALSE(Frames.empty());
    const int lh = app.Layout.LineHeight;
    const IntRect box{440, 14 * lh, 600, 21 * lh};
    for (const std::string& row : rows) {
      EXPECT_TRUE(ShowsText(Frames.back(), box, ToCp852(row), app.Colours.ResultInk)) << row;
    }
  }

  // The "Uwaga!" box with its first line in colour 15 (the box fits it
  // closely, and its frame's light edge is of that colour too).
  void ExpectWarning(const App& app, const std::string& line) {
    ASSERT_FALSE(Frames.empty());
    const int lh = app.Layout.LineHeight;
    const IntRect box{160, 12 * lh, 176 + 8 * static_cast<int>(ToCp852(line).size()), 17 * lh};
    EXPECT_TRUE(ShowsText(Frames.back(), box, ToCp852(line), 15, testing::TextMatch::Part)) << line;
  }

  std::unique_ptr<testing::ObservedApp> Session;
  std::vector<Framebuffer> Frames;
};

bool SameIn(const Framebuffer& a, const Framebuffer& b, const IntRect& rect) {
  for (int y = rect.Y1; y <= rect.Y2; ++y) {
    for (int x = rect.X1; x <= rect.X2; ++x) {
      if (a.At(x, y) != b.At(x, y)) return false;
    }
  }
  return true;
}

// Objects typed with F4, their interval after the formula.
constexpr const char* kLineOn01 = R"s(F4 "x" Enter "0" Enter "1" Enter )s";
constexpr const char* kOneOn02 = R"s(F4 "1" Enter "0" Enter "2" Enter )s";
// The menu "  Całki" opened from the menu bar, its cursor on row `down`.
std::string MenuItem(int down) {
  std::string keys = "Right Right Right Enter ";
  for (int i = 0; i < down; ++i) keys += "Down ";
  return keys + "Enter ";
}

TEST_F(IntegralSession, EachCommandShowsItsResultBox) {
  struct Case {
    const char* Name;
    std::string Script;
    std::vector<std::string> Rows;
  };
  const Case cases[] = {
      {"F10 on y = x: the limits default to its interval", std::string(kLineOn01) + "F5 F10 Enter Enter",
       {"a=0", "b=1", "I=0.5"}},
      {"F10 adds the integrals of two marked functions",
       std::string(kLineOn01) + R"s(F4 "2*x" Enter "0" Enter "1" Enter F10 Enter Enter)s", {"I=1.5"}},
      {"the solid about Ox", std::string(kOneOn02) + "F5 " + MenuItem(4) + "Enter Enter",
       {"a=0", "b=2", "S=" + FormatReal(4 * kPi), "V=" + FormatReal(2 * kPi)}},
      {"the solid about Oy", std::string(kOneOn02) + "F5 " + MenuItem(5) + "Enter Enter",
       {"S=" + FormatReal(2 * kPi * 2.00625L), "V=" + FormatReal(4 * kPi)}},
      {"the area between x² and x", std::string(R"s(F4 "x^2" Enter "0" Enter "1" Enter )s") + kLineOn01 + "F5 " +
                                        MenuItem(1) + "Enter Enter",
       {"a=0", "b=1", "S=" + FormatReal(1.0L / 6)}},
      {"the arc length of y = x", std::string(kLineOn01) + "F5 " + MenuItem(2) + "Enter Enter",
       {"a=0", "b=1", "L=" + FormatReal(std::sqrt(2.0L))}},
      {"limits typed as expressions", std::string(kLineOn01) + R"s(F10 "-1/2" Enter "sqrt(4)/2" Enter)s",
       {"a=-0.5", "b=1", "I=0.5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    App& app = Run(c.Script);
    ExpectResultBox(app, c.Rows);
  }
}

TEST_F(IntegralSession, TheHatchingStaysOnTheGraphAfterTheBoxCloses) {
  App& app = Run(std::string(kLineOn01) + "F5 F10 Enter Enter Enter");
  const Framebuffer& after = Frames.back();
  EXPECT_TRUE(app.Windows.Empty());
  // Hatching strokes: SlotFrame over the graph's background.
  const int hatch = app.Colours.SlotFrame ^ app.Colours.GraphBack;
  EXPECT_GT(testing::CountColourIn(after, app.Layout.GraphView, hatch), 20);
}

TEST_F(IntegralSession, LimitsOutOfOrderAndValuesTooLargeAreReported) {
  struct Case {
    const char* Name;
    std::string Script;
    const char* Line;
  };
  const Case cases[] = {
      {"a = b", std::string(kLineOn01) + R"s(F10 "1" Enter "1" Enter)s", "Błędne granice!"},
      {"an undefined limit is refused where it is typed", std::string(kLineOn01) + R"s(F10 "1/0" Enter)s",
       "Niedopuszczalna wartość!"},
      {"b below a", std::string(kLineOn01) + R"s(F10 "1" Enter "0" Enter)s", "Błędne granice!"},
      {"an integral past 1e100", R"s(F4 "10^99" Enter "0" Enter "1" Enter F10 Enter Enter)s",
       "Niedopuszczalna wartość!"},
      // Every sample's square is beyond 1e100.
      {"a volume past 1e100", std::string(R"s(F4 "10^60" Enter "0" Enter "1" Enter )s") + MenuItem(4) + "Enter Enter",
       "Niedopuszczalna wartość!"},
      {"an arc length past 1e100",
       std::string(R"s(F4 "9*10^99*sin(100*x)" Enter "0" Enter "1" Enter )s") + MenuItem(2) + "Enter Enter",
       "Niedopuszczalna wartość!"},
      {"the limits of an area out of order",
       std::string(R"s(F4 "x^2" Enter "0" Enter "1" Enter )s") + kLineOn01 + MenuItem(1) + R"s("1" Enter "0" Enter)s",
       "Błędne granice!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    App& app = Run(c.Script);
    ExpectWarning(app, c.Line);
  }
}

TEST_F(IntegralSession, EscInTheLimitsWindowLeavesTheScreenAsItWas) {
  const std::string drawn = std::string(R"s(F4 "x^2" Enter "0" Enter "1" Enter )s") + kLineOn01 + "F5 ";
  Run(drawn);
  const Framebuffer before = Frames.back();
  for (const std::string& cancel : {drawn + "F10 Esc", drawn + "F10 Enter Esc"}) {
    SCOPED_TRACE(cancel);
    App& app = Run(cancel);
    EXPECT_TRUE(Frames.back().Pixels == before.Pixels);
    EXPECT_TRUE(app.Windows.Empty());
  }
  // Chosen in the menu, each command closes the menu's box before it asks;
  // after Esc the menu bar is as it was before the menu opened.
  Run(drawn + "Right Right Right");
  const Framebuffer inBar = Frames.back();
  for (int item : {0, 1, 2, 4, 5}) {
    SCOPED_TRACE(item);
    App& app = Run(drawn + MenuItem(item) + "Esc");
    EXPECT_TRUE(Frames.back().Pixels == inBar.Pixels);
    EXPECT_TRUE(app.Windows.Empty());
    // While the limits are asked for, the box's right part (which the
    // limits window leaves free) and the title "  Całki" show what lies
    // under them.
    ASSERT_GE(Frames.size(), 2u);
    const Framebuffer& asking = Frames[Frames.size() - 2];
    const int lh = app.Layout.LineHeight;
    EXPECT_TRUE(SameIn(asking, before, {440, lh + 6, 465, 11 * lh}));
    const IntRect& bar = app.Layout.MenuBarView;
    EXPECT_TRUE(SameIn(asking, before, {bar.X1 + 240, bar.Y1, bar.X1 + 319, bar.Y1 + lh - 1}));
  }
}

TEST_F(IntegralSession, AnAbortInTheFirstPassShowsNoBoxALaterOneTheLastWholePass) {
  // Keys marked ! go to the abort polls one by one: a letter is read and
  // passed over, so k letters before the Esc put it at poll k + 1. The
  // Simpson pass of 20 subintervals polls 19 times, the chord pass 20.
  const auto stopAt = [](int poll) { return "!\"" + std::string(static_cast<std::size_t>(poll - 1), 'a') + "\" !Esc "; };
  struct Case {
    const char* Name;
    std::string Script;
    std::string Row;  // the result row that a box would show
    bool Shown;
  };
  const std::string integral = std::string(kLineOn01) + "F5 F10 Enter Enter ";
  const std::string arc = std::string(kLineOn01) + "F5 " + MenuItem(2) + "Enter Enter ";
  const Case cases[] = {
      {"the integral, at its first poll", integral + stopAt(1) + "Enter", "I=", false},
      {"the integral, at the last point of its first pass", integral + stopAt(19) + "Enter", "I=", false},
      {"the integral, at the first point of its second pass", integral + stopAt(20) + "Enter", "I=0.5", true},
      // Not drawn, so that no cross-section takes the Esc before the kernel.
      {"the solid about Ox", std::string(kOneOn02) + MenuItem(4) + "Enter Enter " + stopAt(1) + "Enter", "V=",
       false},
      {"the area between two functions",
       std::string(R"s(F4 "x^2" Enter "0" Enter "1" Enter )s") + kLineOn01 + "F5 " + MenuItem(1) + "Enter Enter " +
           stopAt(1) + "Enter",
       "S=", false},
      {"the arc length, at the last point of its first pass", arc + stopAt(20) + "Enter", "L=", false},
      {"the arc length, in its second pass", arc + stopAt(21) + "Enter", "L=" + FormatReal(std::sqrt(2.0L)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    App& app = Run(c.Script);
    const int lh = app.Layout.LineHeight;
    const IntRect box{440, 14 * lh, 600, 21 * lh};
    int framesWithBox = 0;
    for (const Framebuffer& frame : Frames) {
      framesWithBox += ShowsText(frame, box, ToCp852(c.Row), app.Colours.ResultInk, testing::TextMatch::Part);
    }
    EXPECT_EQ(framesWithBox > 0, c.Shown);
    EXPECT_TRUE(app.Windows.Empty());
  }
}

TEST(AreaBetweenCommand, AsksForTwoFunctionsWhenNotExactlyTwoAreMarked) {
  std::vector<Framebuffer> frames;
  testing::ObservedApp session("");
  App& app = session.TheApp;
  session.OnWait = [&] { frames.push_back(app.Screen); };
  testing::PutFunction(app, 1, "X", true);
  EXPECT_THROW(AreaBetweenCommand(app), QuitRequested);
  ASSERT_EQ(frames.size(), 1u);
  const int lh = app.Layout.LineHeight;
  const std::string first = ToCp852("      Zaznacz 2 funkcje         ");
  const IntRect box{160, 12 * lh, 176 + 8 * static_cast<int>(first.size()), 17 * lh};
  EXPECT_TRUE(ShowsText(frames[0], box, ToCp852("Zaznacz 2 funkcje"), 15));
  // The second line is centred too and cut at the box's edges.
  EXPECT_TRUE(ShowsText(frames[0], box, ToCp852("typu y(x), próba,"), 15, testing::TextMatch::Part));
  EXPECT_TRUE(app.Windows.Empty());
}

}  // namespace
}  // namespace velk
