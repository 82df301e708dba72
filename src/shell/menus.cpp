/*
 * Runs a pull-down menu from opening its box to dispatching the chosen command, and numbers the
 * menu items for the help. PullDown places the box with PullDownCorner, waits in SelectCell and
 * turns the closing event into a command or a move of the bar cursor. MenuCursor carries positions
 * from one call to the next: entry 0 belongs to the bar, entry menu + 1 to that menu's list.
 */
#include "shell/menus.h"

#include <optional>

#include "app/app.h"
#include "app/menu_titles.h"
#include "shell/dispatch.h"
#include "ui/list_select.h"
#include "ui/windows.h"

namespace velk {

int MenuItemHelpTopic(const MenuState& menus, int rowNumber) {
  if (!menus.OpenMenu) return 0;
  int topic = rowNumber;
  // Last is the index of a menu's final row, so each menu to the left adds Last + 1. With Last 4
  // and 6 in the first two, row 2 of the third gives 2 + 5 + 7 = 14.
  for (int m = 0; m < *menus.OpenMenu && m < kMenuCount; ++m) topic += menus.Menus[m].Last + 1;
  return topic;
}

int CommandHelpTopic(const MenuState& menus, CommandCode code) {
  if (code < kFirstMenuCommand) return 0;
  // Codes run in tens per menu: an offset of 23 is menu 2, row 3, both counted from 0. Hence the
  // row + 1 below, to agree with MenuItemHelpTopic.
  const int menu = (code - kFirstMenuCommand) / 10;
  const int row = (code - kFirstMenuCommand) % 10;
  if (menu >= kMenuCount || row > menus.Menus[menu].Last) return 0;
  int topic = row + 1;
  for (int m = 0; m < menu; ++m) topic += menus.Menus[m].Last + 1;
  return topic;
}

void UpdateMenuTexts(App& app) {
  const GraphObject* current = app.Slots.Current();
  std::optional<ObjectKind> currentKind;
  if (current != nullptr) currentKind = current->KindCode();
  UpdateMenuTexts(app.Menus.Menus, app.Slots.NewObjectKind, currentKind);
}

IntPoint PullDownCorner(const App& app, int menu) {
  const int width = app.Menus.Menus[menu].Width;
  int x = kMenuTitleWidth * menu + 12;
  if (x + width > app.Layout.MaxX) x = kMenuTitleWidth * menu + kMenuTitleWidth - width;
  return {x, app.Layout.LineHeight + 6};
}

namespace {

void InvertRow(App& app, int cellWidth, int row) {
  const int lh = app.Layout.LineHeight;
  const int y = lh * row;
  const ScreenImage cell = app.Graphics.GetImage(0, y, cellWidth, y + lh);
  app.Graphics.PutImage(0, y, cell, PutMode::Inverted);
}

void MoveBarCursor(MenuState& menus, int step) {
  int& column = menus.MenuCursor[0].Column;
  column += step;
  if (column >= kMenuCount) column = 0;
  if (column < 0) column = kMenuCount - 1;
}

}  // namespace

AfterPullDown PullDown(App& app, int menu) {
  if (menu < 0 || menu >= kMenuCount) return AfterPullDown::WaitInBar;
  MenuState& state = app.Menus;
  const MenuList& list = state.Menus[menu];
  ScopedValue<std::uint8_t> help(app.HelpContext, kHelpContextMenuItem);
  ScopedValue<velk::ClickMode> clicks(app.ClickMode, ClickMode::List);
  // MenuItemHelpTopic needs this to number the rows; it stays set while the command runs.
  ScopedValue<std::optional<int>> open(state.OpenMenu, menu);

  ShowHint(app, JoinLines({"Wybierz opcję", "klawiszami ↑, ↓", "Enter - potwierdzenie", "Esc - wyjście"}));
  const IntPoint corner = PullDownCorner(app, menu);
  ScopedWindow box(app, DrawListBox(app, corner.X, corner.Y, list));

  const KeySet hotkeys = HotkeySet();
  const KeySet chars = MakeKeySet({kCharEnter, kClickInList, kClickMenuBar, kCharEsc});
  const KeySet scans = hotkeys | MakeKeySet({kScanLeft, kScanRight});
  const int cellWidth = list.Width + 7;
  CellCursor& kept = state.MenuCursor[menu + 1];
  CellCursor cursor{0, kept.Row};
  ChoiceEvent event;
  for (;;) {
    event = ChoiceEvent{};
    SelectCell(app, cellWidth, 0, list.Last, chars, scans, cursor, event);
    // Stored before the enabled check, so the row is remembered however the list is left.
    kept = cursor;
    const bool chosen = event.Key == kCharEnter || event.Key == kClickInList;
    // Choosing a disabled item resumes the selection on the same row instead of closing the box.
    if (chosen && !list.Items[cursor.Row].IsEnabled(app)) continue;
    break;
  }

  const bool chosen = event.Key == kCharEnter || event.Key == kClickInList;
  const bool hotkey = event.Key == 0 && hotkeys.test(event.Scan);
  AfterPullDown after = AfterPullDown::WaitInBar;
  if (chosen || hotkey) {
    InvertRow(app, cellWidth, cursor.Row);
    // A click in the list is passed as Enter, a hotkey as key 0 with its scan code. The box must
    // still be open here, because the command receives its id.
    const CommandCode code = CommandFromKey(menu, cursor.Row, chosen ? kCharEnter : 0, event.Scan);
    DispatchCommand(app, code, event.Pointer.X, event.Pointer.Y, box.Id());
  } else if (event.Key == kClickMenuBar) {
    const int column = (event.Pointer.X - 7) / kMenuTitleWidth;
    // A click beyond the last menu's title leaves the bar cursor where it was.
    if (column >= 0 && column < kMenuCount) state.MenuCursor[0].Column = column;
  } else if (event.Key == 0 && event.Scan == kScanRight) {
    MoveBarCursor(state, 1);
    after = AfterPullDown::OpenUnderCursor;
  } else if (event.Key == 0 && event.Scan == kScanLeft) {
    MoveBarCursor(state, -1);
    after = AfterPullDown::OpenUnderCursor;
  }
  box.Close();
  RemoveTitleHighlight(app);
  return after;
}

}  // namespace velk
