/*
 * Runs a choice on a grid of cells by inverting the current one and moving that highlight until a
 * key the caller asked for arrives. SelectCell drives the loop; ReadChoiceEvent fetches one event
 * and moves the cursor, and RegionOfClick turns a click into the code of the region hit. The event
 * is both input and output: one that already matches ends the loop before anything is read.
 * ChooseFromList wraps this for a pop-up list, with DrawListBox opening and filling the window
 * whose inside then serves as the grid's viewport.
 */
#include "ui/list_select.h"

#include <algorithm>

#include "platform/keys.h"
#include "ui/windows.h"

namespace velk {
namespace {

constexpr std::uint8_t kClick = 1;
constexpr std::uint8_t kRightButtonState = 2;

// The scan codes that move the cursor, and so end one round of reading.
bool IsCursorMove(std::uint8_t scan) {
  // Keep this list in step with ApplyCursorKey: a code that moves the cursor there but is missing
  // here would change the cell without the highlight following at once.
  switch (scan) {
    case kScanUp:
    case kScanPgUp:
    case kScanLeft:
    case kScanRight:
    case kScanDown:
    case kScanPgDn:
    case kScanCtrlLeft:
    case kScanCtrlRight:
    case kScanCtrlPgDn:
    case kScanCtrlPgUp:
      return true;
    default:
      return false;
  }
}

// Codes other than the four arrows pass through, so Shift with PgUp still pages.
std::uint8_t ShiftedScan(std::uint8_t scan) {
  switch (scan) {
    case kScanLeft: return kScanCtrlLeft;
    case kScanRight: return kScanCtrlRight;
    case kScanUp: return kScanPgUp;
    case kScanDown: return kScanPgDn;
    default: return scan;
  }
}

void ApplyCursorKey(UiContext& ui, CellCursor& cursor, std::uint8_t scan) {
  switch (scan) {
    case kScanRight: ++cursor.Column; break;
    case kScanLeft: --cursor.Column; break;
    case kScanDown: ++cursor.Row; break;
    case kScanUp: --cursor.Row; break;
    case kScanPgUp:
    case kScanCtrlPgUp: cursor.Row -= ui.PageStepY; break;
    case kScanPgDn:
    case kScanCtrlPgDn: cursor.Row += ui.PageStepY; break;
    case kScanCtrlLeft: cursor.Column -= ui.PageStepX; break;
    case kScanCtrlRight: cursor.Column += ui.PageStepX; break;
    case kScanF1:
      // The hooks may be unset, and then the key does nothing. The topic hook gets the row counted
      // from 1.
      if (ui.ShowContextHelp) {
        HiddenMouse hidden(ui.Input);
        ui.ShowContextHelp(ui, cursor.Row + 1);
      }
      break;
    case kScanCtrlF1:
      if (ui.ShowHelpContents) {
        HiddenMouse hidden(ui.Input);
        ui.ShowHelpContents(ui);
      }
      break;
    default: break;
  }
}

// Overshoot is not carried over: with last = 9, a page of 5 down from row 8 gives 13 and lands on
// 0, not on 3. A last of 0 pins the value to 0.
void Wrap(int& value, int last) {
  if (value > last) value = 0;
  if (value < 0) value = last;
}

// The data editor's buttons act on a click before the widget returns.
void ApplyEditorButton(const UiContext& ui, CellCursor& cursor, ChoiceEvent& event) {
  // Save and File change only the scan code, and the key stays the click's 1. The other buttons
  // move the row without a bound, Home and End to -1000 and 1000, and the caller receives it as it
  // is.
  const EditorButtonsLayout& b = ui.Layout.EditorWindow;
  const IntPoint p = event.Pointer;
  if (b.Save.Contains(p)) event.Scan = kScanF1 + 1;       // as F2
  else if (b.File.Contains(p)) event.Scan = kScanF1 + 4;  // as F5
  else if (b.Up.Contains(p)) cursor.Row -= 1;
  else if (b.Down.Contains(p)) cursor.Row += 1;
  else if (b.PageUp.Contains(p)) cursor.Row -= ui.PageStepY;
  else if (b.PageDown.Contains(p)) cursor.Row += ui.PageStepY;
  else if (b.Home.Contains(p)) cursor.Row = -1000;
  else if (b.End.Contains(p)) cursor.Row = 1000;
}

}  // namespace

void ReadChoiceEvent(UiContext& ui, CellCursor& cursor, ChoiceEvent& event) {
  const WaitResult result = ui.Input.WaitEvent();
  if (result.FromMouse) {
    event.Key = static_cast<std::uint8_t>(result.Code);
    event.Scan = 0;
    event.Pointer = result.Position;
    if (event.Key == kRightButtonState) event.Key = kCharEsc;
  } else {
    event.Key = CharOf(result.Code);
    // A character leaves the scan code 0, so the caller's scan set is matched by extended keys
    // only, provided it does not contain 0.
    event.Scan = event.Key != 0 ? 0 : ScanOf(result.Code);
    if (event.Key == 0 && ui.Input.ShiftDown()) event.Scan = ShiftedScan(event.Scan);
  }
  ApplyCursorKey(ui, cursor, event.Scan);
}

void SelectCell(UiContext& ui, int cellWidth, int lastColumn, int lastRow, const KeySet& chars,
                const KeySet& scans, CellCursor& cursor, ChoiceEvent& event, Highlight after,
                ListVariant variant) {
  Graphics& g = ui.Graphics;
  const int lh = ui.Layout.LineHeight;
  // A click is divided by the cell width below, so it must not be 0.
  cellWidth = std::max(cellWidth, 1);
  ShownMouse pointer(ui.Input);
  bool readAny = false;
  for (;;) {
    const int x = cellWidth * cursor.Column, y = lh * cursor.Row;
    // The cell is saved before it is inverted; the same image later takes the highlight off again.
    const ScreenImage cell = g.GetImage(x, y, x + cellWidth, y + lh);
    g.PutImage(x, y, cell, PutMode::Inverted);

    // Testing after the highlight is drawn means that a final click or move already shows on its
    // new cell, which Highlight::Keep leaves inverted. A set containing 0 would match a fresh
    // event and return at once.
    if (chars[event.Key] || scans[event.Scan]) {
      if (after == Highlight::Remove) g.PutImage(x, y, cell, PutMode::Copy);
      // Without readAny, a click still held in the event from an earlier call would work its
      // button a second time.
      if (readAny && event.Key == kClick && variant == ListVariant::DataEditor) {
        ApplyEditorButton(ui, cursor, event);
      }
      return;
    }

    do {
      // Keys that neither move nor end the choice, F1 among them, are used up here without a
      // redraw.
      ReadChoiceEvent(ui, cursor, event);
    } while (event.Key != kClick && !IsCursorMove(event.Scan) && !chars[event.Key] && !scans[event.Scan]);
    readAny = true;

    if (event.Key == kClick) {
      const IntRect view = g.GetViewport().Rect;
      if (view.Contains(event.Pointer)) {
        // Clicks come in screen pixels, cells count from the viewport: with X1 = 100 and cells 50
        // wide, a click at 230 gives column 130 / 50 = 2.
        cursor.Column = (event.Pointer.X - view.X1) / cellWidth;
        cursor.Row = (event.Pointer.Y - view.Y1) / lh;
      }
    }
    if (variant == ListVariant::Normal) {
      // This must follow the cell calculation, which recognises a click by the key 1. A region
      // code outside the caller's set just lets the loop go on.
      if (event.Key == kClick) event.Key = RegionOfClick(ui, event.Pointer.X, event.Pointer.Y);
      Wrap(cursor.Column, lastColumn);
      Wrap(cursor.Row, lastRow);
    }
    // x and y still name the cell the cursor has left.
    g.PutImage(x, y, cell, PutMode::Copy);
  }
}

// The first region containing the point wins, so the order is a priority: in List mode the
// viewport comes before the whole main screen, and the graph comes after the regions of the
// Expression and HelpOrFile modes.
std::uint8_t RegionOfClick(const UiContext& ui, int x, int y) {
  const ScreenLayout& l = ui.Layout;
  const IntPoint p{x, y};
  if (ui.ClickMode == ClickMode::List && ui.Graphics.GetViewport().Rect.Contains(p)) return kClickInList;
  if (l.MenuBarRect.Contains(p)) return kClickMenuBar;
  if (l.MarkRowRect.Contains(p)) return kClickMarkRow;
  if (l.KindStripRect.Contains(p)) return kClickKindStrip;
  if (l.SlotRowRect.Contains(p)) return kClickSlotRow;
  if (l.ObjectTextRect.Contains(p)) return kClickObjectText;
  if (l.IntervalRect.Contains(p)) return kClickInterval;
  if (l.ToolbarRect.Contains(p)) return kClickToolbar;
  if (ui.ClickMode == ClickMode::Expression) {
    if (l.EditLineRect.Contains(p)) return kClickEditLine;
    if (l.KeypadRect.Contains(p)) return kClickKeypad;
  }
  if (ui.ClickMode == ClickMode::HelpOrFile) {
    if (l.HelpWindow.NextPageButton.Contains(p)) return kClickHelpNextPage;
    if (l.HelpWindow.PreviousPageButton.Contains(p)) return kClickHelpPreviousPage;
    if (l.HelpWindow.CloseButton.Contains(p)) return kClickHelpClose;
    if (ui.FileChooser.DriveLine.Contains(p)) return kClickFileDrive;
    if (ui.FileChooser.List.Contains(p)) return kClickFileList;
    if (ui.FileChooser.OkButton.Contains(p)) return kClickFileOk;
  }
  if (l.GraphRect.Contains(p)) return kClickGraph;
  return 0;
}

WindowId DrawListBox(UiContext& ui, int x, int y, const MenuList& list) {
  const int lh = ui.Layout.LineHeight;
  // Four items (Last = 3) at a line height of 10 make the box 4 * 10 + 2 = 42 high.
  const IntRect box{x, y, x + list.Width + 9, y + (list.Last + 1) * lh + 2};
  const WindowId id = OpenWindow(ui, box, ui.Colours.BarBack, {});
  Graphics& g = ui.Graphics;
  const int savedColour = g.Colour();
  const TextSettings savedText = g.GetTextSettings();
  g.SetTextStyle(TextFont::Bitmap, 1);
  g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
  for (int i = 0; i <= list.Last && i < kMenuListCapacity; ++i) {
    const MenuItem& item = list.Items[i];
    // The test only picks the ink; a disabled row can still be highlighted and returned.
    g.SetColour(item.IsEnabled(ui) ? ui.Colours.BarInk : ui.Colours.DisabledInk);
    g.DrawText(5, lh * i + 1, item.Text.View());
  }
  g.SetTextSettings(savedText);
  g.SetColour(savedColour);
  return id;
}

std::uint8_t ChooseFromList(UiContext& ui, int x, int y, const MenuList& list, int& choice) {
  ScopedWindow box(ui, DrawListBox(ui, x, y, list));
  CellCursor cursor{0, choice};
  ChoiceEvent event;
  {
    // List mode makes a click inside the box read as kClickInList, which ends the choice; the old
    // mode is back before the windows close.
    ScopedValue<velk::ClickMode> mode(ui.ClickMode, ClickMode::List);
    SelectCell(ui, list.Width + 7, 0, list.Last, MakeKeySet({kCharEnter, kClickInList, kCharEsc}), KeySet{},
               cursor, event);
  }
  // The row is stored after Esc too, so only the returned key tells whether a choice was made.
  choice = cursor.Row;
  // The list has to go first, as it lies on top of the window that the next call closes.
  box.Close();
  CloseWindow(ui);
  if (ui.ListClosed) ui.ListClosed(ui);
  return event.Key;
}

}  // namespace velk
