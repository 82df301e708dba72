// What the status panel says at start about a workspace file that could not
// be read whole, and that it says it once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp852.h"
#include "shell/main_screen.h"
#include "shell/program.h"
#include "ui/headless_app.h"

namespace velk {
namespace {

TEST(WorkspaceHint, SaysWhatBecameOfTheFileInLinesThatFitThePanel) {
  const struct {
    ObjectFileRead Outcome;
    std::optional<std::filesystem::path> Kept;
    std::vector<std::string> Lines;
  } cases[] = {
      {ObjectFileRead::Failed, "VELK1.DSK.bak", {"VELK1.DSK uszkodzony:", "kopia w VELK1.DSK.bak"}},
      {ObjectFileRead::NotRecognised, "./VELK1.DSK.bak999", {"VELK1.DSK uszkodzony:", "kopia w VELK1.DSK.bak999"}},
      {ObjectFileRead::Unreadable, "VELK1.DSK.bak2", {"VELK1.DSK uszkodzony:", "kopia w VELK1.DSK.bak2"}},
      {ObjectFileRead::Failed, std::nullopt, {"VELK1.DSK uszkodzony:", "nie zostanie zapisany"}},
      {ObjectFileRead::Unreadable, std::nullopt, {"VELK1.DSK nieczytelny:", "nie zostanie zapisany"}},
      {ObjectFileRead::Read, std::nullopt, {}},
      {ObjectFileRead::Missing, std::nullopt, {}},
  };
  // The status panel of the 640-pixel modes holds 24 characters a line.
  const App app = testing::MakeHeadlessApp(GraphicsMode::Vga);
  const int columns = (app.Layout.StatusView.X2 - app.Layout.StatusView.X1) / 8;
  ASSERT_EQ(columns, 24);
  for (const auto& c : cases) {
    const std::string hint = WorkspaceHint({c.Outcome, c.Kept});
    std::string expected;
    for (const std::string& line : c.Lines) {
      EXPECT_LE(static_cast<int>(ToCp852(line).size()), columns) << line;
      if (!expected.empty()) expected += '\r';
      expected += ToCp852(line);
    }
    EXPECT_EQ(hint, expected);
  }
}

// The text rows of the status panel with any ink in them.
int RowsWithInk(const Framebuffer& screen, const App& app) {
  const IntRect view = app.Layout.StatusView;
  const int lh = app.Layout.LineHeight;
  int rows = 0;
  for (int row = 0; (row + 1) * lh <= view.Y2 - view.Y1; ++row) {
    bool ink = false;
    for (int y = view.Y1 + row * lh; y < view.Y1 + (row + 1) * lh && !ink; ++y)
      for (int x = view.X1; x <= view.X2 && !ink; ++x) ink = screen.At(x, y) == app.Colours.BarInk;
    rows += ink;
  }
  return rows;
}

TEST(WorkspaceHint, TheFirstPassOfTheMainLoopShowsItAboveTheMenuHint) {
  std::vector<Framebuffer> frames;
  // F7 clears the graph and brings the main loop round again.
  App app = testing::MakeWatchedApp(GraphicsMode::Vga, {InputEvent::KeyPress(kKeyF7)},
                                    [&](const Framebuffer& frame, std::size_t) { frames.push_back(frame); });
  ObjectFileLoad workspace{ObjectFileRead::Failed, "VELK1.DSK.bak"};
  DrawMainScreen(app);
  EXPECT_THROW(RunMainLoop(app, WorkspaceHint(workspace)), QuitRequested);
  ASSERT_EQ(frames.size(), 1u);
  // The first wait: two lines of the hint, three of the menu bar's, and
  // the scale's line at the bottom; the next pass only the menu bar's.
  EXPECT_EQ(RowsWithInk(frames[0], app), 2 + 3 + 1);
  EXPECT_EQ(RowsWithInk(app.Screen, app), 3 + 1);
}

}  // namespace
}  // namespace velk
