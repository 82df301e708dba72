// The menus and hotkeys as a user meets them: the whole program started
// headless, driven by a key script, its screen looked at each time it waits.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "support/scratch_directory.h"
#include "ui/headless_app.h"
#include "shell/menus.h"
#include "platform/key_script.h"
#include "shell/program.h"

namespace velk {
namespace {

using testing::CountColourIn;

// Runs in an empty directory of its own, so that no workspace file is found
// and none is left behind.
class MenuSession : public testing::InFreshDirectory {
 protected:
  // Starts the program, runs the main loop on the script until it ends, and
  // keeps the screen as it was at every wait (Frames[i] before event i).
  App& Run(std::string_view script) {
    std::vector<InputEvent> events = ScriptInputEvents(ParseKeyScript(script));
    Program = std::make_unique<App>(
        GraphicsMode::Vga, testing::WatchedPlatformFor(std::move(events), [this](const Framebuffer& frame, std::size_t) {
          Frames.push_back(frame);
        }),
        AttachedMainMenus());
    StartUp(*Program);
    EXPECT_THROW(RunMainLoop(*Program), QuitRequested);
    return *Program;
  }

  // Whether the box of `menu` is on the screen with its row `row` inverted.
  bool BoxShowsRow(const Framebuffer& screen, const App& app, int menu, int row) const {
    const IntPoint corner = PullDownCorner(app, menu);
    const int lh = app.Layout.LineHeight;
    const int inverted = 15 ^ app.Colours.BarBack;
    for (int r = 0; r <= app.Menus.Menus[menu].Last; ++r) {
      const int expected = r == row ? inverted : app.Colours.BarBack;
      if (screen.At(corner.X + 1, corner.Y + lh * r + 1) != expected) return false;
    }
    return true;
  }
  bool TitleHighlighted(const Framebuffer& screen, const App& app, int title) const {
    const IntRect bar = app.Layout.MenuBarView;
    return screen.At(bar.X1 + 80 * title + 1, bar.Y1 + 1) == (15 ^ app.Colours.BarBack);
  }

  std::unique_ptr<App> Program;
  std::vector<Framebuffer> Frames;
};

TEST_F(MenuSession, AMenuReopensOnTheRowLastChosen) {
  // "Zmień..." chosen in the object menu (nothing to change), then the menu
  // opened again.
  App& app = Run("Enter Down Down Enter Enter Esc");
  ASSERT_EQ(Frames.size(), 6u);
  EXPECT_TRUE(BoxShowsRow(Frames[1], app, 0, 0));
  EXPECT_TRUE(BoxShowsRow(Frames[5], app, 0, 2));
}

TEST_F(MenuSession, RightOnTheLastTitleWrapsToTheFirst) {
  App& app = Run("Left Enter Right Esc");
  ASSERT_EQ(Frames.size(), 4u);
  EXPECT_TRUE(TitleHighlighted(Frames[2], app, 6));
  EXPECT_TRUE(BoxShowsRow(Frames[2], app, 6, 0));
  EXPECT_TRUE(TitleHighlighted(Frames[3], app, 0));
  EXPECT_FALSE(TitleHighlighted(Frames[3], app, 6));
  EXPECT_TRUE(BoxShowsRow(Frames[3], app, 0, 0));
  EXPECT_EQ(app.Menus.MenuCursor[0].Column, 0);
}

TEST_F(MenuSession, F5PressedWhileAMenuIsOpenDrawsAtOnce) {
  App& app = Run(R"s(F4 "sin(x)" Enter Enter Enter Right Right Enter F5 Esc)s");
  ASSERT_TRUE(app.Slots.IsOccupied(1));
  EXPECT_TRUE(app.Slots.Object(1)->Plotted);
  // The wait after F5 is in the menu bar again, the curve on the screen.
  const Framebuffer& after = Frames.back();
  EXPECT_GT(CountColourIn(after, app.Layout.GraphView, 11), 100);
  EXPECT_FALSE(BoxShowsRow(after, app, 2, 0));
}

TEST_F(MenuSession, AGreyItemIgnoresEnter) {
  // Every slot empty: "Zmień obiekt" (row 1) is grey; Enter on it leaves
  // the menu open on that row.
  App& app = Run("Enter Down Enter Esc");
  ASSERT_EQ(Frames.size(), 4u);
  EXPECT_TRUE(BoxShowsRow(Frames[3], app, 0, 1));
  EXPECT_EQ(app.Windows.Count(), 0u);
}

TEST_F(MenuSession, AltF1TogglesTheMarkAndF8Deletes) {
  App& app = Run(R"s(F4 "x" Enter Enter Enter Alt-F1 Alt-F1 F8 Esc)s");
  const IntRect row = app.Layout.SlotRowView;
  const int lh = app.Layout.LineHeight;
  const std::size_t n = Frames.size();
  ASSERT_GE(n, 4u);
  auto doubleLine = [&](const Framebuffer& screen) {
    return screen.At(row.X1 + 20, row.Y1 + lh + 2) == 11 && screen.At(row.X1 + 20, row.Y1 + lh + 3) == 11;
  };
  // Before the first Alt-F1 the new object is marked; after it not; after
  // the second again.
  EXPECT_TRUE(doubleLine(Frames[n - 4]));
  EXPECT_FALSE(doubleLine(Frames[n - 3]));
  EXPECT_TRUE(doubleLine(Frames[n - 2]));
  // F8 took the object away, and its name "X1" from the cell.
  EXPECT_FALSE(app.Slots.IsOccupied(1));
  EXPECT_FALSE(doubleLine(Frames[n - 1]));
  EXPECT_EQ(CountColourIn(Frames[n - 1], {row.X1 + 1, row.Y1 + 1, row.X1 + 38, row.Y1 + lh - 1}, 11), 0);
}

TEST_F(MenuSession, Alt2MakesSlot2Current) {
  App& app = Run(R"s(F4 "x" Enter Enter Enter F4 "x*x" Enter Enter Enter Alt-1 Alt-2 Esc)s");
  ASSERT_TRUE(app.Slots.IsOccupied(2));
  EXPECT_EQ(app.Slots.CurrentSlot, 2);
  const IntRect row = app.Layout.SlotRowView;
  const std::size_t n = Frames.size();
  // The framed cell: slot 1 after Alt-1, slot 2 after Alt-2.
  EXPECT_EQ(Frames[n - 2].At(row.X1 + 20, row.Y1), app.Colours.SlotFrame);
  EXPECT_NE(Frames[n - 2].At(row.X1 + 39 + 20, row.Y1), app.Colours.SlotFrame);
  EXPECT_EQ(Frames[n - 1].At(row.X1 + 39 + 20, row.Y1), app.Colours.SlotFrame);
  EXPECT_NE(Frames[n - 1].At(row.X1 + 20, row.Y1), app.Colours.SlotFrame);
}

}  // namespace
}  // namespace velk
