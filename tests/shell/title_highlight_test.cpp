// A list chosen from under a menu-bar title takes the title's highlight off
// as it closes: the App's hook of the list widget.

#include <gtest/gtest.h>

#include <vector>

#include "app/app.h"
#include "app/menu_titles.h"
#include "ui/headless_app.h"
#include "ui/list_select.h"
#include "ui/three_item_menu.h"
#include "ui/windows.h"

namespace velk {
namespace {

using testing::FillWithPattern;
using testing::MakeHeadlessApp;
using testing::ThreeItems;

TEST(ChooseFromList, ClosesTheListAndTheWindowBeneathAndTakesOffTheTitleHighlight) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, "Down Down Down Down Enter");
  FillWithPattern(app);
  SaveTitleImages(app);
  const std::vector<std::uint8_t> before = app.Screen.Pixels;
  // The menu-bar title 2 highlighted, as the main loop leaves it.
  SetPanelViewport(app, app.Layout.MenuBarView);
  ScreenImage title = app.Graphics.GetImage(160, 0, 240, app.Layout.LineHeight);
  app.Graphics.PutImage(160, 0, title, PutMode::Inverted);
  app.MenuTitles.Highlighted = 2;
  app.ClickMode = ClickMode::MainScreen;

  OpenWindow(app, {172, 20, 400, 120}, app.Colours.BarBack, {});  // the pull-down
  int choice = 1;
  const std::uint8_t key = ChooseFromList(app, 300, 60, ThreeItems(), choice);
  EXPECT_EQ(key, kCharEnter);
  EXPECT_EQ(choice, 2);  // 1 + 4 rows, wrapping over three rows: 2, 0, 1, 2
  EXPECT_TRUE(app.Windows.Empty());
  EXPECT_TRUE(app.Screen.Pixels == before);
  EXPECT_EQ(app.MenuTitles.Highlighted, -1);
  EXPECT_EQ(app.ClickMode, ClickMode::MainScreen);
}

}  // namespace
}  // namespace velk
