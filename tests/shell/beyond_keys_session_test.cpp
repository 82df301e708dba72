// The menu bar's keys and mouse actions beyond its menus, as a user meets
// them: the whole main loop driven by a key script in a directory of the
// test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_directory.h"
#include "model/table_object.h"
#include "platform/cp852.h"
#include "platform/key_script.h"
#include "shell/dispatch.h"
#include "shell/help_setup.h"
#include "shell/program.h"
#include "stats/screen_checks.h"
#include "ui/headless_app.h"
#include "view/wheel_zoom.h"

namespace velk {
namespace {

// y = x*x drawn over its default interval.
constexpr const char* kParabola = "F4 \"x*x\" Enter Enter Enter F5 ";

class BeyondKeys : public testing::InFreshDirectory {
 protected:
  App& Run(const std::string& script) {
    Program = std::make_unique<App>(GraphicsMode::Vga, HeadlessPlatformFor(ParseKeyScript(script)),
                                    AttachedMainMenus());
    InstallHelp(*Program, Help);
    StartUp(*Program);
    EXPECT_THROW(RunMainLoop(*Program), QuitRequested);
    return *Program;
  }
  // A pixel of the graph window as the script names it: screen pixels.
  std::string At(const App& app, IntPoint pixel) const {
    const IntRect& view = app.Layout.GraphView;
    return std::to_string(view.X1 + pixel.X) + "," + std::to_string(view.Y1 + pixel.Y);
  }
  static std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static std::string Stored(const GraphObject& object) {
    std::ostringstream out;
    object.Store(out);
    return out.str();
  }

  // The build's help file, so that F1 opens its window over the menu bar.
  HelpViewer Help{OpenHelp(std::string(VELK_BINARY_DIR) + "/" + std::string(kHelpFileName))};
  std::unique_ptr<App> Program;
};

TEST_F(BeyondKeys, TheWheelZoomsAboutThePointerAndReplots) {
  const WorldRect before = Run(kParabola).PlotWindow;
  const ViewSize view = ViewSizeOf(Program->Layout.GraphView);
  struct Case {
    IntPoint Pixel;
    int Steps;
  };
  for (const Case c : {Case{{90, 100}, 1}, Case{{300, 50}, -2}}) {
    App& app = Run(kParabola + std::string("wheel:") + At(*Program, c.Pixel) + "," + std::to_string(c.Steps));
    const auto expected = WheelZoomedWindow(before, view, c.Pixel, c.Steps);
    ASSERT_TRUE(expected);
    EXPECT_EQ(static_cast<const WorldRect&>(app.PlotWindow), *expected) << c.Steps;
    EXPECT_FALSE(app.PlotWindow.AutoScale) << "the zoomed window is the user's scale";
    EXPECT_TRUE(app.Slots.Object(1)->Plotted);
    EXPECT_TRUE(app.PlotWindow.GraphShown);
    EXPECT_TRUE(testing::FindsText(app.Screen, app.Layout.StatusView, ToCp852("Skala=Użytkownika"),
                                   app.Colours.BarInk));
  }
}

TEST_F(BeyondKeys, ShiftWheelAndRightDragsPan) {
  const WorldRect before = Run(kParabola).PlotWindow;
  const ViewSize view = ViewSizeOf(Program->Layout.GraphView);
  App& shifted = Run(kParabola + std::string("Shift-wheel:") + At(*Program, {100, 100}) + ",-1");
  EXPECT_EQ(static_cast<const WorldRect&>(shifted.PlotWindow), *ShiftWheelWindow(before, -1, view));
  App& dragged = Run(kParabola + std::string("rdrag:") + At(*Program, {100, 100}) + "," + At(*Program, {150, 180}));
  EXPECT_EQ(static_cast<const WorldRect&>(dragged.PlotWindow), *DraggedWindow(before, view, {100, 100}, {150, 180}));
  EXPECT_TRUE(dragged.Slots.Object(1)->Plotted);
}

TEST_F(BeyondKeys, ThePointerChangesNothingOffTheGraphOrWhileADialogWaits) {
  const WorldRect before = Run(kParabola).PlotWindow;
  const std::string inside = At(*Program, {100, 100});
  const std::string steps[] = {
      "wheel:20,200,1",                           // over the toolbar
      "wheel:500,300,-1 rdrag:500,300,520,320",  // over the panels
      "F6 wheel:" + inside + ",1 Esc Esc",        // while the zoom asks for a corner
      "F4 wheel:" + inside + ",1 Shift-wheel:" + inside + ",1 Esc",  // over the expression window
      // The help window opens inside the menu bar's own wait.
      "F1 wheel:" + inside + ",1 rdrag:" + inside + ",300,300 Esc",
      "Alt-C wheel:" + inside + ",2 Esc",         // the calculator
  };
  for (const std::string& step : steps) {
    App& app = Run(kParabola + step);
    EXPECT_EQ(static_cast<const WorldRect&>(app.PlotWindow), before) << step;
    EXPECT_TRUE(app.PlotWindow.AutoScale) << step;
  }
}

TEST_F(BeyondKeys, UndoPutsTheDeletedTableBackWithItsFileUntilTheSlotIsFilled) {
  // A table typed in the data editor keeps its points in a temporary file.
  const std::string table = "Alt-P F4 Enter \"0 1\" Enter \"1 2\" Enter \"2 5\" F2 Enter F5 ";
  App& app = Run(table);
  const GraphObject* made = app.Slots.Object(1);
  ASSERT_NE(made, nullptr);
  const std::string record = Stored(*made);
  const std::filesystem::path temp = static_cast<const TableObject*>(made)->TempFileName.Str();
  ASSERT_TRUE(std::filesystem::exists(temp));
  const std::string data = Contents(temp);

  // F8, then Alt-Backspace: the same record, plotted and marked as before,
  // and its file as it was.
  App& undone = Run(table + "F8 Alt-Backspace");
  const GraphObject* back = undone.Slots.Object(1);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Stored(*back).size(), record.size());
  const std::filesystem::path backTemp = static_cast<const TableObject*>(back)->TempFileName.Str();
  // Each run makes its own file; all else of the record is the same byte
  // for byte.
  std::string expected = record, actual = Stored(*back);
  for (auto [r, name] : {std::pair{&expected, temp.string()}, std::pair{&actual, backTemp.string()}}) {
    // The record names the file twice: as its source and as its own.
    ASSERT_NE(r->find(name), std::string::npos);
    for (std::size_t at = r->find(name); at != std::string::npos; at = r->find(name)) {
      r->replace(at - 1, 256, 256, '\0');
    }
  }
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) ASSERT_EQ(actual[i], expected[i]) << "byte " << i;
  EXPECT_TRUE(back->Plotted);
  EXPECT_TRUE(back->Marked);
  EXPECT_EQ(Contents(backTemp), data);

  // After F8 alone the file stays while the undo can still come ...
  App& deleted = Run(table + "F8 F5");
  ASSERT_NE(deleted.LastDeleted.Object(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(static_cast<const TableObject*>(deleted.LastDeleted.Object())->TempFileName.Str()));
  // ... and goes once a new object fills the slot; Alt-Backspace then
  // leaves the new object alone.
  App& refilled = Run(table + "F8 Alt-X F4 \"x\" Enter Enter Enter Alt-Backspace");
  EXPECT_EQ(refilled.LastDeleted.Object(), nullptr);
  ASSERT_NE(refilled.Slots.Object(1), nullptr);
  EXPECT_EQ(refilled.Slots.Object(1)->KindCode(), ObjectKind::YxFunction);
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    EXPECT_NE(entry.path().extension(), ".APR") << entry.path();
  }
}

TEST_F(BeyondKeys, ExportsAreNumberedAndLeaveTheScreenAsItWas) {
  const Framebuffer plain = Run(kParabola).Screen;
  App& app = Run(kParabola + std::string("Ctrl-E Ctrl-E"));
  EXPECT_TRUE(std::filesystem::exists("velk001.svg"));
  EXPECT_TRUE(std::filesystem::exists("velk002.svg"));
  EXPECT_EQ(Contents("velk001.svg"), Contents("velk002.svg"));
  EXPECT_TRUE(testing::FindsText(app.Screen, app.Layout.StatusView, "velk002.svg", app.Colours.BarInk));
  const IntRect& status = app.Layout.StatusView;
  for (int y = 0; y < plain.Height; ++y) {
    for (int x = 0; x < plain.Width; ++x) {
      if (status.Contains(x, y)) continue;
      ASSERT_EQ(app.Screen.At(x, y), plain.At(x, y)) << x << "," << y;
    }
  }
  // Alt-L and Enter: the values as CSV, numbered on their own.
  Run(kParabola + std::string("Alt-L Enter Alt-L Esc Alt-L Enter"));
  EXPECT_TRUE(std::filesystem::exists("velk001.csv"));
  EXPECT_TRUE(std::filesystem::exists("velk002.csv"));
  EXPECT_FALSE(std::filesystem::exists("velk003.csv"));
}

TEST_F(BeyondKeys, ExtremaAreMarkedWhereTheyAre) {
  App& app = Run("F4 \"x^3-3*x\" Enter Enter Enter F5 Alt-M Enter Enter");
  const ViewSize view = ViewSizeOf(app.Layout.GraphView);
  for (const auto& [x, y] : {std::pair{-1, 2}, std::pair{1, -2}}) {
    const int column = app.Layout.GraphView.X1 + WorldToScreenX(app.PlotWindow, view, x);
    const int row = app.Layout.GraphView.Y1 + WorldToScreenY(app.PlotWindow, view, y);
    const IntRect around{column - 3, row - 3, column + 3, row + 3};
    EXPECT_GT(testing::CountColourIn(app.Screen, around, 4), 3) << x;
  }
}

TEST_F(BeyondKeys, ExtremaWithoutAFunctionOrAValueEndWithOneMessage) {
  struct Case {
    const char* Script;
    const char* Message;
  };
  const Case cases[] = {
      {"F4 \"sqrt(x)\" Enter \"-5\" Enter \"-1\" Enter Alt-M Enter", "Funkcja nieokreślona"},
      {"F4 \"x\" Enter Enter Enter Alt-M Enter", "Nie znaleziono ekstremów"},
      {"Alt-M Enter", "Potrzebna funkcja y(x)"},
  };
  for (const Case& c : cases) {
    testing::ObservedApp observed(c.Script);
    testing::WarningLog warnings(observed);
    StartUp(observed.TheApp);
    EXPECT_THROW(RunMainLoop(observed.TheApp), QuitRequested);
    EXPECT_EQ(warnings.Lengths, (std::vector<int>{static_cast<int>(ToCp852(c.Message).size())})) << c.Script;
  }
}

// Each new key and the wheel pressed inside the menus and dialogs: every
// snapshot is the same as without them.
TEST_F(BeyondKeys, NoneOfTheNewKeysChangesAMenuOrADialog) {
  const std::string extra = " Ctrl-E Alt-Backspace Alt-L Alt-M wheel:200,200,1 Shift-wheel:200,200,-1 ";
  // The keys that lead to each menu or dialog, which the new keys then
  // meet there.
  const std::string walk[] = {
      "Enter",                  // the object menu
      "Down",                   // its second row
      "Esc Right Enter",        // the graph menu
      "Esc Alt-C",              // the calculator
      "\"2+3\"",                // an expression typed
      "Esc Esc F6",             // the zoom's first corner
      "Enter",                  // its second corner
      "Esc Esc F4",             // the expression window of a new function
      "\"s\"",                  // a formula typed
      "Esc Alt-U",              // the user's scale
      "Esc Right Right Enter",  // the analysis menu
      "Down",                   // its second row
      "Esc Esc F10",            // the integral's limits
  };
  for (bool withExtra : {false, true}) {
    std::string script = kParabola;
    int shot = 0;
    for (const std::string& step : walk) {
      script += step + (withExtra ? extra : " ") + "snap:" + (withExtra ? "b" : "a") + std::to_string(shot++) +
                ".png\n";
    }
    Run(script);
  }
  for (std::size_t i = 0; i < std::size(walk); ++i) {
    const std::string a = Contents("a" + std::to_string(i) + ".png");
    ASSERT_FALSE(a.empty()) << i;
    EXPECT_TRUE(Contents("b" + std::to_string(i) + ".png") == a) << "after " << walk[i];
  }
}

}  // namespace
}  // namespace velk
