/*
 * Runs the list and grid selection code against a headless screen: a script of keys and clicks
 * feeds the input, a viewport is set, and the cursor, the event and the pixels are checked after
 * the call. SelectCell loops over events until one carries a character or scan code from the
 * caller's two sets, so a script has to hold something that ends each call. ReadChoiceEvent
 * supplies single events and RegionOfClick turns a click into a region code, and both are also
 * tested directly. ChooseFromList is tested last, as a complete choice from a box of three items.
 */
#include "ui/list_select.h"

#include <gtest/gtest.h>

#include "case_names.h"

#include <string>
#include <vector>

#include "platform/cp852.h"
#include "ui/headless_context.h"
#include "ui/three_item_menu.h"
#include "ui/windows.h"

namespace velk {
namespace {

using testing::FillWithPattern;
using testing::MakeHeadlessContext;
using testing::PixelAt;
using testing::ThreeItems;

// The characters that end SelectCell in most of these tests. An empty KeySet passed beside it
// means that no scan code ends the call.
const KeySet kEnterEsc = MakeKeySet({kCharEnter, kCharEsc});

// Script leaves out the closing Enter, which the test adds. Cursors are written column first, so
// {1, 5} is column 1, row 5.
struct MoveCase {
  const char* Script;
  CellCursor Start;
  CellCursor End;
};

// A grid of columns 0..3 and rows 0..5 with the page steps 2 and 3.
class CursorKeys : public ::testing::TestWithParam<MoveCase> {};

// The added Enter is what makes SelectCell return, so End is the cursor after all the keys of the
// script.
TEST_P(CursorKeys, MoveAndWrapTheCursor) {
  const MoveCase c = GetParam();
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga, std::string(c.Script) + " Enter");
  // The two steps differ, so a key that moved by the wrong axis's step would end in the wrong
  // cell.
  app.PageStepX = 2;
  app.PageStepY = 3;
  SetPanelViewport(app, {100, 100, 300, 200});
  CellCursor cursor = c.Start;
  ChoiceEvent event;
  // 40 is the cell's width in pixels; 3 and 5 are the last column and row, not counts, so the grid
  // has 4 by 6 cells.
  SelectCell(app, 40, 3, 5, kEnterEsc, KeySet{}, cursor, event);
  EXPECT_EQ(event.Key, kCharEnter);
  EXPECT_EQ(cursor, c.End) << c.Script;
}

// A move past an edge lands on the opposite edge, however far it overshoots. PgUp from row 1 gives
// 1 - 3 = -2 and ends on row 5, where a remainder by 6 rows would give 4.
INSTANTIATE_TEST_SUITE_P(
    Table, CursorKeys,
    ::testing::Values(MoveCase{"Right", {3, 2}, {0, 2}},        // past the last column to 0
                      MoveCase{"Left", {0, 2}, {3, 2}},         // below 0 to the last column
                      MoveCase{"Up", {1, 0}, {1, 5}},           // row 0 up to the last row
                      MoveCase{"Down", {1, 5}, {1, 0}},         // and back
                      MoveCase{"Down Down Right", {0, 1}, {1, 3}},
                      MoveCase{"PgDn", {0, 1}, {0, 4}},         // PageStepY rows
                      MoveCase{"Shift-Down", {0, 1}, {0, 4}},   // Shift-↓ is PgDn
                      MoveCase{"Shift-Up", {0, 4}, {0, 1}},     // Shift-↑ is PgUp
                      MoveCase{"PgUp", {0, 1}, {0, 5}},         // -2 wraps to the last row
                      MoveCase{"Ctrl-PgDn", {0, 0}, {0, 3}},
                      MoveCase{"Shift-Right", {1, 0}, {3, 0}},  // Ctrl-→: PageStepX columns
                      MoveCase{"Shift-Left", {1, 0}, {3, 0}},   // Ctrl-←: -1 wraps to 3
                      MoveCase{"x Tab", {2, 2}, {2, 2}}),       // other keys do nothing
    [](const auto& info) { return testing::CaseName(info.index, info.param.Script); });

// The highlight is drawn by inverting pixels, so both its drawing and its removal can be checked
// against a copy of the screen taken before the call.
TEST(SelectCell, HighlightIsTheInvertedCellAndIsRemovedOrKept) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Ega, "Down Enter Enter");
  // A varied background shows whether pixels were really inverted and restored; on a plain one,
  // restoring from the wrong place could go unnoticed.
  FillWithPattern(app);
  const IntRect view{100, 100, 300, 200};
  SetPanelViewport(app, view);
  const std::vector<std::uint8_t> before = app.Screen.Pixels;
  const int lh = app.Layout.LineHeight;
  CellCursor cursor{1, 0};
  ChoiceEvent event;
  SelectCell(app, 40, 2, 3, kEnterEsc, KeySet{}, cursor, event, Highlight::Keep);
  EXPECT_EQ(cursor, (CellCursor{1, 1}));
  // Cell (1, 1) covers (40, lh)-(80, 2 lh) of the viewport, inclusive.
  for (auto [x, y] : {std::pair{140, 100 + lh}, std::pair{180, 100 + 2 * lh}, std::pair{160, 100 + lh + 5}}) {
    // Inversion is 15 minus the colour index: 6 becomes 9, and inverting again gives 6 back. The
    // screen is 640 pixels wide, hence y * 640 + x.
    EXPECT_EQ(PixelAt(app, x, y), 15 - before[y * 640 + x]) << x << "," << y;
  }
  // The first cell has its pixels back; outside the cell nothing changed.
  EXPECT_EQ(PixelAt(app, 150, 105), before[105 * 640 + 150]);
  // Column 1 ends at x = 100 + 2 * 40 = 180 inclusive, so 181 is the first pixel that must stay as
  // it was.
  EXPECT_EQ(PixelAt(app, 181, 100 + lh), before[(100 + lh) * 640 + 181]);

  // Called again with the key already in the set, it returns at once and
  // removes its own highlight; the one left from before stays.
  event.Key = kCharEnter;
  // A cell away from the kept highlight: were it (1, 1), the second call would invert those pixels
  // again and blur the two results.
  cursor = {0, 3};
  SelectCell(app, 40, 2, 3, kEnterEsc, KeySet{}, cursor, event, Highlight::Remove);
  EXPECT_EQ(PixelAt(app, 120, 100 + 3 * lh + 2), before[(100 + 3 * lh + 2) * 640 + 120]);
  EXPECT_EQ(PixelAt(app, 160, 100 + lh + 5), 15 - before[(100 + lh + 5) * 640 + 160]);
}

// The cell comes from whole division by the cell size: (250 - 100) / 40 = 3 and (130 - 100) / 14 =
// 2.
TEST(SelectCell, AClickOnAnotherCellMovesTheHighlightAndInAListReturns16) {
  // Viewport (100, 100)-(300, 200), cells 40 x 14: (250, 130) is cell (3, 2).
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga, "click:250,130");
  SetPanelViewport(app, {100, 100, 300, 200});
  app.ClickMode = ClickMode::List;
  CellCursor cursor{0, 0};
  ChoiceEvent event;
  // kClickInList has to be in the set for the click to end the call; the script has no key after
  // it.
  SelectCell(app, 40, 4, 6, MakeKeySet({kCharEnter, kClickInList, kCharEsc}), KeySet{}, cursor, event,
             Highlight::Keep);
  EXPECT_EQ(event.Key, kClickInList);
  EXPECT_EQ(event.Pointer, (IntPoint{250, 130}));
  EXPECT_EQ(cursor, (CellCursor{3, 2}));
  // The screen starts blank, so an inverted pixel is 15. Cell (3, 2) covers x 220 to 260 and y 128
  // to 142.
  EXPECT_EQ(PixelAt(app, 245, 135), 15);  // cell (3, 2) inverted from 0
  EXPECT_EQ(PixelAt(app, 105, 105), 0);   // cell (0, 0) back as it was
}

TEST(SelectCell, OutsideAListAClickInTheGridOnlyMovesTheCursor) {
  // In the main screen's mode a click in the grid gives the code of the
  // region it is in: here none, so the widget waits on.
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga, "click:250,130 Enter");
  SetPanelViewport(app, {100, 100, 300, 200});
  app.ClickMode = ClickMode::HelpOrFile;  // (250, 130) is in no region of this mode but the graph
  CellCursor cursor{0, 0};
  ChoiceEvent event;
  // kClickGraph is in the set, so the click itself ends the call, with the cursor already on (3,
  // 2); the Enter is not what is reported.
  SelectCell(app, 40, 4, 6, MakeKeySet({kCharEnter, kClickGraph}), KeySet{}, cursor, event);
  EXPECT_EQ(event.Key, kClickGraph);
  EXPECT_EQ(cursor, (CellCursor{3, 2}));
}

// Both region codes are in the set, so a click wrongly placed in the menu bar or the graph would
// end the call with that code. Getting Enter shows that both clicks were passed over.
TEST(SelectCell, AClickOnAnEmptyPartOfTheScreenDoesNothing) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga, "click:2,470 click:636,2 Enter");
  FillWithPattern(app);
  SetPanelViewport(app, app.Layout.MenuBarView);
  const std::vector<std::uint8_t> before = app.Screen.Pixels;
  CellCursor cursor{2, 0};
  ChoiceEvent event;
  SelectCell(app, 80, 6, 0, MakeKeySet({kCharEnter, kClickMenuBar, kClickGraph}), KeySet{}, cursor,
             event);
  EXPECT_EQ(event.Key, kCharEnter);
  EXPECT_EQ(cursor, (CellCursor{2, 0}));
  // The call names no Highlight, so this also shows that by default the highlight is gone on
  // return.
  EXPECT_TRUE(app.Screen.Pixels == before);
}

// The button is turned into the Esc character with scan code 0, so callers that end on Esc need no
// case of their own for it. The cursor stays where it was.
TEST(SelectCell, ARightButtonPressActsAsEsc) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga, "rclick:200,200");
  SetPanelViewport(app, {100, 100, 300, 200});
  CellCursor cursor{1, 1};
  ChoiceEvent event;
  SelectCell(app, 40, 4, 6, kEnterEsc, KeySet{}, cursor, event);
  EXPECT_EQ(event.Key, kCharEsc);
  EXPECT_EQ(event.Scan, 0);
  EXPECT_EQ(cursor, (CellCursor{1, 1}));
}

// 63 is F5 and 45 is Alt-X. The letter is in neither set and is skipped; a key known by its scan
// code leaves Key at 0.
TEST(SelectCell, ReturnsOnTheCallersScanCodes) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga, "a F5 Alt-X");
  SetPanelViewport(app, {100, 100, 300, 200});
  CellCursor cursor;
  ChoiceEvent event;
  SelectCell(app, 40, 4, 6, kEnterEsc, MakeKeySet({45, 63}), cursor, event);
  EXPECT_EQ(event.Key, 0);
  EXPECT_EQ(event.Scan, 63);
  // SelectCell looks at the event it is given before it waits for another, so a code left from the
  // first call must not reach the second.
  event = {};
  SelectCell(app, 40, 4, 6, kEnterEsc, MakeKeySet({45, 63}), cursor, event);
  EXPECT_EQ(event.Scan, 45);
}

// Neither help key ends the call: SelectCell runs the callback and goes on waiting, and the Enter
// ends it.
TEST(SelectCell, F1ShowsHelpForTheRowAndReturnsToTheSameHighlightedCell) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga, "Down F1 Ctrl-F1 Enter");
  FillWithPattern(app);
  SetPanelViewport(app, {100, 100, 300, 200});
  app.Input.ResetMouse();
  std::vector<int> topics;
  std::vector<bool> pointerShown;
  std::vector<std::uint8_t> highlighted;
  // The number passed is the cursor's row plus one: Down moves from row 2 to row 3, and the
  // callback gets 4.
  app.ShowContextHelp = [&](UiContext& a, int row) {
    highlighted = a.Screen.Pixels;
    topics.push_back(row);
    pointerShown.push_back(a.Input.MouseVisible());
    // The help viewer opens its own window and closes it again.
    ScopedWindow help(a, a.Layout.HelpWindow.Window, a.Colours.HelpBack, ToCp852("Pomoc"));
  };
  app.ShowHelpContents = [&](UiContext& a) {
    // -1 marks the contents call in the same list, so the order of the two calls is checked too.
    topics.push_back(-1);
    // The screen equals the copy taken on F1, so after the help window closed the same cell was
    // highlighted again.
    EXPECT_TRUE(a.Screen.Pixels == highlighted);
  };
  CellCursor cursor{0, 2};
  ChoiceEvent event;
  SelectCell(app, 40, 4, 6, kEnterEsc, KeySet{}, cursor, event);
  EXPECT_EQ(topics, (std::vector<int>{4, -1}));
  EXPECT_EQ(pointerShown, (std::vector<bool>{false}));
  EXPECT_EQ(cursor, (CellCursor{0, 3}));
  EXPECT_EQ(event.Key, kCharEnter);
}

// One event is read per call, in script order. A left click arrives as character 1 with its point,
// not yet as a region code.
TEST(ReadChoiceEvent, KeysAndButtonsAsTheWidgetSeesThem) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga, "click:10,20 rclick:30,40 \"z\" Shift-Left Ctrl-Y");
  CellCursor cursor{5, 5};
  ChoiceEvent event;
  ReadChoiceEvent(app, cursor, event);
  EXPECT_EQ(event, (ChoiceEvent{1, 0, {10, 20}}));
  ReadChoiceEvent(app, cursor, event);
  EXPECT_EQ(event, (ChoiceEvent{kCharEsc, 0, {30, 40}}));
  ReadChoiceEvent(app, cursor, event);
  EXPECT_EQ(event.Key, 'z');
  EXPECT_EQ(event.Scan, 0);  // a character clears the scan code
  ReadChoiceEvent(app, cursor, event);
  EXPECT_EQ(event.Key, 0);
  EXPECT_EQ(event.Scan, kScanCtrlLeft);
  // The column may go below zero here: 5 - 8 = -3. Wrapping is left to SelectCell, which knows the
  // grid's size.
  EXPECT_EQ(cursor, (CellCursor{5 - 8, 5}));
  ReadChoiceEvent(app, cursor, event);
  EXPECT_EQ(event.Key, 25);
  EXPECT_EQ(event.Scan, 0);
}

// Code 0 means that the point is in no region for that mode.
struct RegionCase {
  ClickMode Mode;
  IntPoint Point;
  std::uint8_t Code;
};

class RegionOfClickTable : public ::testing::TestWithParam<RegionCase> {};

TEST_P(RegionOfClickTable, CodesInTheirOrderOfPrecedence) {
  const RegionCase c = GetParam();
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga);  // lh 14
  SetPanelViewport(app, {300, 300, 400, 400});
  app.ClickMode = c.Mode;
  // No file chooser is open, so its drive line, list and OK button get rectangles by hand; the
  // cases at (100, 185), (100, 250) and (420, 210) fall inside them.
  app.FileChooser = {{92, 183, 300, 192}, {92, 196, 404, 336}, {410, 200, 432, 219}};
  EXPECT_EQ(RegionOfClick(app, c.Point.X, c.Point.Y), c.Code) << c.Point.X << "," << c.Point.Y;
}

// Regions overlap, and the mode decides which one counts. (100, 250) lies within the graph's area,
// yet in HelpOrFile mode the file list wins. Pairs of neighbouring points, such as y 208 and 209
// for the toolbar, pin the edges; with a line height of 14 the mark row starts at 2 * 14 + 27 =
// 55.
INSTANTIATE_TEST_SUITE_P(
    Table, RegionOfClickTable,
    ::testing::Values(
        RegionCase{ClickMode::List, {350, 350}, kClickInList},       // in the viewport, over the graph
        RegionCase{ClickMode::MainScreen, {350, 350}, kClickGraph},  // the same point outside a list
        RegionCase{ClickMode::List, {300, 400}, kClickInList},       // viewport corners count
        RegionCase{ClickMode::List, {401, 350}, kClickGraph},
        RegionCase{ClickMode::MainScreen, {6, 4}, kClickMenuBar},
        RegionCase{ClickMode::MainScreen, {565, 18}, kClickMenuBar},
        RegionCase{ClickMode::MainScreen, {566, 18}, 0},             // logo: no region
        RegionCase{ClickMode::MainScreen, {500, 55}, kClickMarkRow},  // 2lh+27..2lh+30
        RegionCase{ClickMode::MainScreen, {500, 54}, kClickSlotRow},  // lh+26..2lh+26
        RegionCase{ClickMode::MainScreen, {500, 40}, kClickSlotRow},
        RegionCase{ClickMode::MainScreen, {627, 62}, kClickKindStrip},
        RegionCase{ClickMode::MainScreen, {440, 112}, kClickObjectText},
        RegionCase{ClickMode::MainScreen, {440, 200}, kClickInterval},
        RegionCase{ClickMode::MainScreen, {440, 180}, 0},            // between the two
        RegionCase{ClickMode::MainScreen, {20, 208}, kClickToolbar},
        RegionCase{ClickMode::MainScreen, {20, 209}, 0},             // below the ten icons
        RegionCase{ClickMode::Expression, {200, 95}, kClickEditLine},
        RegionCase{ClickMode::MainScreen, {200, 95}, kClickGraph},   // the edit line only in mode 2
        RegionCase{ClickMode::Expression, {415, 150}, kClickKeypad},
        RegionCase{ClickMode::List, {415, 150}, 0},                  // right of the graph
        RegionCase{ClickMode::HelpOrFile, {386, 355}, kClickHelpNextPage},
        RegionCase{ClickMode::HelpOrFile, {406, 355}, kClickHelpPreviousPage},
        RegionCase{ClickMode::HelpOrFile, {76, 355}, kClickHelpClose},
        RegionCase{ClickMode::MainScreen, {90, 355}, kClickGraph},
        RegionCase{ClickMode::HelpOrFile, {100, 185}, kClickFileDrive},
        RegionCase{ClickMode::HelpOrFile, {100, 250}, kClickFileList},
        RegionCase{ClickMode::HelpOrFile, {420, 210}, kClickFileOk},
        RegionCase{ClickMode::Expression, {420, 210}, 0},
        RegionCase{ClickMode::MainScreen, {49, 51}, kClickGraph},
        RegionCase{ClickMode::MainScreen, {48, 51}, 0},
        RegionCase{ClickMode::MainScreen, {2, 470}, 0}),
    [](const auto& info) {
      const RegionCase& c = info.param;
      // gtest needs distinct names, and points such as (350, 350) occur twice in different modes,
      // so the index goes in as well.
      return testing::CaseName(info.index, std::to_string(c.Point.X) + "_" + std::to_string(c.Point.Y));
    });

// In this variant the cursor may leave the grid, and bringing it back into range is left to the
// caller.
TEST(DataEditorVariant, ButtonsActAndTheCursorDoesNotWrap) {
  // This context only supplies the button positions, which the script needs before the context
  // that runs it can be made.
  UiContext app0 = MakeHeadlessContext(GraphicsMode::Vga);
  const EditorButtonsLayout& b = app0.Layout.EditorWindow;
  auto clickOn = [](const IntRect& r) {
    return "click:" + std::to_string((r.X1 + r.X2) / 2) + "," + std::to_string((r.Y1 + r.Y2) / 2) + " ";
  };
  const std::string script = "Up " + clickOn(b.Save) + clickOn(b.File) + clickOn(b.Down) + clickOn(b.PageUp) +
                             clickOn(b.Home) + clickOn(b.End) + "click:140,200";
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga, script);
  app.ClickMode = ClickMode::List;
  SetPanelViewport(app, b.Inside);
  // Character 1 is the left click, so each click ends a run and the script needs one run per
  // click. Up ends its run through kScanUp.
  const KeySet chars = MakeKeySet({1, 13, 27});
  const KeySet scans = MakeKeySet({kScanUp, 60, 63});
  CellCursor cursor{4, 0};
  ChoiceEvent event;
  auto run = [&] {
    event = {};
    SelectCell(app, 8, 30, 9, chars, scans, cursor, event, Highlight::Remove, ListVariant::DataEditor);
  };
  run();  // Up on row 0: no wrapping
  EXPECT_EQ(cursor, (CellCursor{4, -1}));
  cursor = {4, 5};
  run();
  // Save sets the scan code to 60 and File to 63, while the character stays 1.
  EXPECT_EQ(event.Key, 1);  // no region codes
  EXPECT_EQ(event.Scan, 60);
  run();
  EXPECT_EQ(event.Scan, 63);
  run();
  EXPECT_EQ(cursor, (CellCursor{4, 6}));
  run();
  // PageUp takes 9 rows off: 6 - 9 = -3, past the top and not wrapped.
  EXPECT_EQ(cursor, (CellCursor{4, 6 - 9}));
  run();
  // Home and End set the row outright to values far outside the grid, so they do not depend on
  // where the cursor was.
  EXPECT_EQ(cursor.Row, -1000);
  run();
  EXPECT_EQ(cursor.Row, 1000);
  run();  // a click in the text moves to its cell: (140 - 100) / 8, (200 - 180) / 14
  EXPECT_EQ(cursor, (CellCursor{5, 1}));
  EXPECT_EQ(event.Scan, 0);
}

TEST(DrawListBox, ItemsInBarInkAndDisabledOnesInDisabledInk) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga);
  const int lh = app.Layout.LineHeight;
  DrawListBox(app, 100, 50, ThreeItems());
  // Window (100, 50)-(205, 50 + 3 lh + 2), no title.
  EXPECT_EQ(app.Graphics.GetViewport().Rect, (IntRect{100, 50, 205, 50 + 3 * lh + 2}));
  EXPECT_EQ(app.Windows.Count(), 1u);
  // Counts pixels of one colour in a strip 64 wide and 8 high inside the row. The tests ask for
  // more than 20, enough to show that text was drawn without tying them to the exact glyphs.
  auto countInk = [&](int row, int colour) {
    int n = 0;
    for (int y = 50 + lh * row + 1; y < 50 + lh * row + 9; ++y)
      for (int x = 105; x < 105 + 64; ++x) n += PixelAt(app, x, y) == colour;
    return n;
  };
  EXPECT_GT(countInk(0, app.Colours.BarInk), 20);
  EXPECT_GT(countInk(1, app.Colours.BarInk), 20);
  // No pixel of the bar's ink may appear in the third row: the disabled item is drawn in the other
  // ink, not over a first drawing.
  EXPECT_EQ(countInk(2, app.Colours.BarInk), 0);
  EXPECT_GT(countInk(2, app.Colours.DisabledInk), 20);
}

TEST(ChooseFromList, AClickInTheListChoosesTheRowUnderIt) {
  // The list box's inside starts at (300, 60); row 1 is y 74..87 on VGA.
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga, "click:320,80");
  // Stands for the window the list drops from. It is gone at the end too, so ChooseFromList closes
  // this one as well as its own.
  OpenWindow(app, {172, 20, 400, 120}, app.Colours.BarBack, {});
  int choice = 0;
  EXPECT_EQ(ChooseFromList(app, 300, 60, ThreeItems(), choice), kClickInList);
  // Rows count from 0: (80 - 60) / 14 = 1 is the second item.
  EXPECT_EQ(choice, 1);
  EXPECT_TRUE(app.Windows.Empty());
}

// The first call takes the Esc and the second the right click, which cancels although (5, 5) is
// outside the list. Both return kCharEsc, so a caller cannot tell them apart.
TEST(ChooseFromList, EscAndTheRightButtonCancel) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga, "Esc rclick:5,5");
  int choice = 0;
  EXPECT_EQ(ChooseFromList(app, 300, 60, ThreeItems(), choice), kCharEsc);
  EXPECT_EQ(ChooseFromList(app, 300, 60, ThreeItems(), choice), kCharEsc);
}

}  // namespace
}  // namespace velk
