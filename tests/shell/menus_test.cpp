#include "shell/menus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/menu_titles.h"
#include "model/yx_function.h"
#include "objects/object_fixtures.h"
#include "objects/object_panel.h"
#include "platform/cp852.h"
#include "platform/snapshot.h"
#include "shell/dispatch.h"
#include "ui/headless_app.h"
#include "ui/windows.h"

namespace velk {
namespace {

using testing::CountColourIn;
using testing::MakeHeadlessApp;
using testing::PutFunction;
using testing::MakeWatchedApp;

// A plain main screen: the background, the menu bar with its seven titles,
// the saved title cells, and a bar cursor on `title` highlighted the way
// the main loop leaves it when it opens a menu.
void DrawPlainScreen(App& app, int title) {
  Graphics& g = app.Graphics;
  g.SetFillStyle(FillStyle::Solid, app.Colours.ScreenBack);
  g.Bar(0, 0, g.MaxX(), g.MaxY());
  DrawFrame(app, app.Layout.MenuBarWindow, app.Colours.BarBack, {});
  SetPanelViewport(app, app.Layout.MenuBarView);
  g.SetColour(app.Colours.BarInk);
  const MenuList titles = MenuBarTitles();
  for (int i = 0; i <= titles.Last; ++i) g.DrawText(80 * i + 5, 2, titles.Items[i].Text.View());
  SaveTitleImages(app);
  const int lh = app.Layout.LineHeight;
  const ScreenImage cell = g.GetImage(80 * title, 0, 80 * title + 80, lh);
  g.PutImage(80 * title, 0, cell, PutMode::Inverted);
  app.MenuTitles.Highlighted = title;
  app.Menus.MenuCursor[0].Column = title;
  g.SetViewport({0, 0, g.MaxX(), g.MaxY()});
}

// Screen pixels of a row of an open box: its cell spans the box's inside.
struct BoxGeometry {
  int X;  // screen x of the inside's left edge
  int Y;  // screen y of the inside's top
  int Lh;
  int Width;  // of a cell
  int RowTop(int row) const { return Y + Lh * row; }
};

BoxGeometry BoxOf(const App& app, int menu) {
  const IntPoint corner = PullDownCorner(app, menu);
  return {corner.X, corner.Y, app.Layout.LineHeight, app.Menus.Menus[menu].Width + 7};
}

// Counts pixels of a colour in the text area of a row (5 pixels in, the
// width of its text).
int CountInRow(const Framebuffer& screen, const BoxGeometry& box, int row, int textLength, int colour) {
  const int top = box.RowTop(row);
  return CountColourIn(screen, {box.X + 5, top + 1, box.X + 4 + 8 * textLength, top + 8}, colour);
}

TEST(PullDown, BoxSitsUnderItsTitleOrRightAlignedAtTheEdge) {
  App vga = MakeHeadlessApp(GraphicsMode::Vga);
  const int xs[] = {12, 92, 172, 252, 332, 412, 408};
  for (int m = 0; m < kMenuCount; ++m) EXPECT_EQ(PullDownCorner(vga, m), (IntPoint{xs[m], 14 + 6})) << m;
  App herc = MakeHeadlessApp(GraphicsMode::Herc);
  EXPECT_EQ(PullDownCorner(herc, 6), (IntPoint{492, 12 + 6}));
  App cga = MakeHeadlessApp(GraphicsMode::Cga);
  EXPECT_EQ(PullDownCorner(cga, 6), (IntPoint{408, 9 + 6}));
}

TEST(PullDown, GreyItemsAreDrawnInDisabledInk) {
  std::vector<Framebuffer> seen;
  App app = MakeWatchedApp(GraphicsMode::Vga, {InputEvent::KeyPress(kKeyEsc)},
                           [&](const Framebuffer& screen, std::size_t) { seen.push_back(screen); });
  DrawPlainScreen(app, 0);
  PullDown(app, 0);
  ASSERT_EQ(seen.size(), 1u);
  const BoxGeometry box = BoxOf(app, 0);
  // Row 1 "Zmień obiekt" is grey with every slot empty; row 3 "Otwórz" black.
  EXPECT_GT(CountInRow(seen[0], box, 1, 12, app.Colours.DisabledInk), 20);
  EXPECT_EQ(CountInRow(seen[0], box, 1, 12, app.Colours.BarInk), 0);
  EXPECT_GT(CountInRow(seen[0], box, 3, 6, app.Colours.BarInk), 20);
  EXPECT_EQ(CountInRow(seen[0], box, 3, 6, app.Colours.DisabledInk), 0);
  // Row 0 carries the highlight: its background is inverted.
  EXPECT_EQ(seen[0].At(box.X + 1, box.RowTop(0) + 1), 15 ^ app.Colours.BarBack);
  EXPECT_EQ(seen[0].At(box.X + 1, box.RowTop(1) + 1), app.Colours.BarBack);
}

TEST(PullDown, ClosingLeavesTheScreenAsBeforeWithoutTheTitleHighlight) {
  App app = MakeHeadlessApp(GraphicsMode::Ega, "Down Esc");
  DrawPlainScreen(app, 2);
  RemoveTitleHighlight(app);
  const Framebuffer before = app.Screen;
  DrawPlainScreen(app, 2);
  EXPECT_EQ(PullDown(app, 2), AfterPullDown::WaitInBar);
  // Everything but the status panel, where the menu's hint stays.
  const IntRect status = app.Layout.StatusWindow;
  int differing = 0;
  for (int y = 0; y < app.Screen.Height; ++y) {
    for (int x = 0; x < app.Screen.Width; ++x) {
      if (!status.Contains(x, y)) differing += app.Screen.At(x, y) != before.At(x, y);
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(app.Windows.Count(), 0u);
  EXPECT_EQ(app.MenuTitles.Highlighted, -1);
  EXPECT_EQ(app.HelpContext, 1);
  EXPECT_EQ(app.ClickMode, ClickMode::MainScreen);
  EXPECT_FALSE(app.Menus.OpenMenu.has_value());
}

TEST(PullDown, ReopensOnTheRowLastChosen) {
  std::vector<Framebuffer> seen;
  App app = MakeWatchedApp(
      GraphicsMode::Vga,
      {InputEvent::KeyPress(kKeyDown), InputEvent::KeyPress(kKeyDown), InputEvent::KeyPress(kKeyEnter), InputEvent::KeyPress(kKeyEsc)},
      [&](const Framebuffer& screen, std::size_t) { seen.push_back(screen); });
  DrawPlainScreen(app, 1);
  PullDown(app, 1);  // "Wyczyść" chosen
  EXPECT_EQ(app.Menus.MenuCursor[2].Row, 2);
  DrawPlainScreen(app, 1);
  PullDown(app, 1);
  ASSERT_EQ(seen.size(), 4u);
  const BoxGeometry box = BoxOf(app, 1);
  const int inverted = 15 ^ app.Colours.BarBack;
  EXPECT_EQ(seen[3].At(box.X + 1, box.RowTop(2) + 1), inverted);
  EXPECT_EQ(seen[3].At(box.X + 1, box.RowTop(0) + 1), app.Colours.BarBack);
  // Each menu keeps its own row.
  EXPECT_EQ(app.Menus.MenuCursor[1].Row, 0);
}

TEST(PullDown, ArrowsMoveToTheNeighbouringMenuAndWrap) {
  struct Case {
    int Menu;
    const char* Key;
    int Column;
  };
  for (const Case& c : {Case{6, "Right", 0}, Case{0, "Left", 6}, Case{3, "Right", 4}, Case{3, "Left", 2}}) {
    App app = MakeHeadlessApp(GraphicsMode::Vga, c.Key);
    DrawPlainScreen(app, c.Menu);
    EXPECT_EQ(PullDown(app, c.Menu), AfterPullDown::OpenUnderCursor) << c.Key;
    EXPECT_EQ(app.Menus.MenuCursor[0].Column, c.Column) << c.Menu << " " << c.Key;
    EXPECT_EQ(app.Windows.Count(), 0u);
  }
}

TEST(PullDown, ClickOnTheBarMovesTheBarCursorAndCloses) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, "click:260,10");
  DrawPlainScreen(app, 0);
  EXPECT_EQ(PullDown(app, 0), AfterPullDown::WaitInBar);
  EXPECT_EQ(app.Menus.MenuCursor[0].Column, 3);  // (260 - 7) div 80
  EXPECT_EQ(app.Windows.Count(), 0u);
}

TEST(PullDown, GreyItemIgnoresEnterAndClicks) {
  // Every slot is empty: row 1 "Zmień obiekt" is grey, row 2 "Zmień..." is
  // not (and does nothing on an empty slot). Enter and a click on row 1 do
  // not end the menu; Enter on row 2 does, with every event used.
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  const BoxGeometry box = BoxOf(app, 0);
  const std::string click = "click:" + std::to_string(box.X + 20) + "," + std::to_string(box.RowTop(1) + 4);
  App scripted = MakeHeadlessApp(GraphicsMode::Vga, "Down Enter " + click + " Down Enter");
  DrawPlainScreen(scripted, 0);
  PullDown(scripted, 0);
  EXPECT_EQ(scripted.Menus.MenuCursor[1].Row, 2);
  EXPECT_THROW(scripted.Input.WaitEvent(), QuitRequested);
}

TEST(PullDown, EnterRunsTheItem) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, "Up Enter");
  DrawPlainScreen(app, 6);
  PullDown(app, 6);  // ↑ from row 0 wraps to "Wyjście"
  EXPECT_TRUE(app.ExitRequested);
  EXPECT_EQ(app.Windows.Count(), 0u);
}

TEST(PullDown, HotkeysActWhileAMenuIsOpen) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, "Alt-2 F8 Alt-F1");
  PutFunction(app, 1);
  PutFunction(app, 2);
  DrawPlainScreen(app, 2);
  PullDown(app, 2);  // Alt-2: slot 2 current
  EXPECT_EQ(app.Slots.CurrentSlot, 2);
  EXPECT_EQ(app.Windows.Count(), 0u);
  DrawPlainScreen(app, 3);
  PullDown(app, 3);  // F8: the object of slot 2 deleted
  EXPECT_FALSE(app.Slots.IsOccupied(2));
  EXPECT_TRUE(app.Slots.IsOccupied(1));
  DrawPlainScreen(app, 5);
  PullDown(app, 5);  // Alt-F1: slot 1 marked
  EXPECT_TRUE(app.Slots.Object(1)->Marked);
  EXPECT_EQ(app.Windows.Count(), 0u);
  EXPECT_EQ(app.MenuTitles.Highlighted, -1);
}

TEST(PullDown, F5WhileAMenuIsOpenDrawsAtOnce) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, "Down F5");
  PutFunction(app, 1, "X", true);
  DrawPlainScreen(app, 2);
  PullDown(app, 2);
  const GraphObject& object = *app.Slots.Object(1);
  EXPECT_TRUE(object.Plotted);
  EXPECT_TRUE(app.PlotWindow.GraphShown);
  // The curve is on the screen, also where the box was: it was closed
  // before the graph was drawn.
  const BoxGeometry box = BoxOf(app, 2);
  const IntRect underBox = IntRect{box.X, box.Y, box.X + box.Width, box.RowTop(7)}.Intersected(app.Layout.GraphView);
  EXPECT_GT(CountColourIn(app.Screen, app.Layout.GraphView, object.Colour), 100);
  EXPECT_EQ(CountColourIn(app.Screen, underBox, app.Colours.BarBack), 0);
  EXPECT_EQ(app.Windows.Count(), 0u);
}

TEST(PullDown, HelpTopicsNumberTheItemsFromTheLeft) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, "Down Down F1 Esc");
  int topic = -1;
  int context = -1;
  app.ShowContextHelp = [&](UiContext& a, int rowNumber) {
    topic = MenuItemHelpTopic(app.Menus, rowNumber);
    context = a.HelpContext;
  };
  DrawPlainScreen(app, 3);
  PullDown(app, 3);
  EXPECT_EQ(context, kHelpContextMenuItem);
  EXPECT_EQ(topic, 9 + 4 + 7 + 3);  // menus 0 to 2, then row 2 of menu 3
  MenuState state;
  state.Menus = AttachedMainMenus();
  state.OpenMenu = 6;
  EXPECT_EQ(MenuItemHelpTopic(state, 3), 41);
  state.OpenMenu.reset();
  EXPECT_EQ(MenuItemHelpTopic(state, 3), 0);
}

TEST(UpdateMenuTexts, FollowsTheAppsSlots) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  app.Slots.NewObjectKind = ObjectKind::Polyline;
  UpdateMenuTexts(app);
  EXPECT_EQ(FromCp852(app.Menus.Menus[0].Items[0].Text.View()), "Nowa łamana      F4");
  EXPECT_EQ(FromCp852(app.Menus.Menus[0].Items[1].Text.View()), "Zmień obiekt       ");
  PutFunction(app, 1);
  UpdateMenuTexts(app);
  EXPECT_EQ(FromCp852(app.Menus.Menus[0].Items[2].Text.View()), "Zmień przedział    ");
}

// Writes each menu open over the plain screen, for looking at.
TEST(PullDown, SnapshotsOfEveryMenu) {
  for (GraphicsMode mode : {GraphicsMode::Vga, GraphicsMode::Cga}) {
    for (int m = 0; m < kMenuCount; ++m) {
      const std::string name = std::string(mode == GraphicsMode::Vga ? "vga" : "cga") + "_menu" + std::to_string(m);
      const std::string path = std::string(VELK_BINARY_DIR) + "/snapshots/menus/" + name + ".png";
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      App app = MakeWatchedApp(mode, {InputEvent::KeyPress(kKeyDown), InputEvent::KeyPress(kKeyEsc)},
                               [&](const Framebuffer& screen, std::size_t wait) {
                                 if (wait == 1) SaveSnapshotPng(screen, path);
                               });
      PutFunction(app, 1, "X", true);
      DrawPlainScreen(app, m);
      PullDown(app, m);
      EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
  }
}

}  // namespace
}  // namespace velk
