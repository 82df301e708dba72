#pragma once
// The one list widget that runs every choice: the menu bar, the pull-downs
// and their sub-lists, the keypad, the help contents, the file list and the
// data editor. It moves an inverted highlight over a grid of equal cells in
// the current viewport, turns clicks outside the grid into click codes
// naming the screen region, and returns when the caller's characters or
// scan codes come; what a returned key means is the caller's business.

#include <cstdint>
#include <initializer_list>

#include "ui/cell_cursor.h"
#include "ui/key_set.h"
#include "ui/menu_item.h"
#include "ui/ui_context.h"
#include "ui/window_stack.h"

namespace velk {


// One event as the widget reads it, and what it returns.
struct ChoiceEvent {
  // The character, a click code, or 0 for an extended key. A button press
  // reads as the button state (1 the left button), the right one as Esc.
  std::uint8_t Key = 0;
  std::uint8_t Scan = 0;  // of an extended key; 0 otherwise
  IntPoint Pointer;       // screen pixels of the last press
  friend bool operator==(const ChoiceEvent&, const ChoiceEvent&) = default;
};

enum class Highlight { Remove, Keep };

// The list widget's normal behaviour, or the data editor's variant: no
// region codes, no wrapping, and clicks on the editor's buttons.
enum class ListVariant : std::uint8_t { Normal, DataEditor };

// Waits for one event and applies the cursor keys to the cursor: arrows
// by one, PgUp/PgDn (and with Ctrl) by PageStepY rows, Ctrl-←/→ by
// PageStepX columns; with Shift the arrows act as Ctrl-←/→ and PgUp/PgDn.
// F1 and Ctrl-F1 show help through the context's hooks, the mouse pointer
// hidden meanwhile.
void ReadChoiceEvent(UiContext& ui, CellCursor& cursor, ChoiceEvent& event);

// Runs the widget on cells cellWidth x LineHeight, cell (c, r) at
// (cellWidth c, LineHeight r) of the current viewport, columns 0 to
// lastColumn, rows 0 to lastRow. Returns when the key is in `chars` or the
// scan code in `scans` — at once when `event` already holds one. A click
// in the viewport moves the highlight to the cell under it, then becomes
// the click code of RegionOfClick; the cursor wraps at the grid's edges.
// In the data editor's variant clicks keep the key 1, the cursor does not
// wrap, and the editor's buttons act before the widget returns.
void SelectCell(UiContext& ui, int cellWidth, int lastColumn, int lastRow, const KeySet& chars,
                const KeySet& scans, CellCursor& cursor, ChoiceEvent& event,
                Highlight after = Highlight::Remove, ListVariant variant = ListVariant::Normal);

// The click code of a screen point, by the regions of the main screen and
// those the ClickMode enables; 0 for a point in none of them.
std::uint8_t RegionOfClick(const UiContext& ui, int x, int y);

// Opens a saved window without title under a list's items, in BarBack,
// and writes them, each in BarInk or, when its test fails, DisabledInk.
// The viewport is left on the box's inside.
WindowId DrawListBox(UiContext& ui, int x, int y, const MenuList& list);

// Shows the list at (x, y) and lets the user choose, starting on row
// `choice`; `choice` returns the row. Then closes the list and the window
// beneath it (the pull-down it was opened from) and takes the highlight
// off the menu-bar title. Returns 13 or 16 (a click in the list) for a
// choice and 27 for Esc.
std::uint8_t ChooseFromList(UiContext& ui, int x, int y, const MenuList& list, int& choice);

}  // namespace velk
