#pragma once
// The slot row of the "Wybór" panel, the "Funkcja" panel, and the marked set
// that the commands acting on several objects use.

#include "model/object_slots.h"

namespace velk {

class App;

// The width of one cell of the slot row, in pixels.
inline constexpr int kSlotCellWidth = 39;

// Which slot a click at screen column x of the slot row or its mark strip
// names.
int SlotAtColumn(const App& app, int x);

// Redraws the slot row (recomputing the marked set first); with highlight
// the current slot's cell is framed.
void DrawSlotRow(App& app, bool highlight);

// Sets the viewport to the inside of the "Funkcja" panel and fills it with
// PanelBack.
void ClearObjectPanel(App& app);

// Redraws the "Funkcja" panel: the info of the one marked object, or the
// short captions of all of them.
void ShowObjectPanel(App& app);

// Alt-1 .. Alt-5 and a click on the slot row.
void SetCurrentSlot(App& app, int slot, bool highlight);

// Alt-F1 .. Alt-F5 and a click under the slot row: inverts the slot's
// Marked when it holds an object that may be marked.
void ToggleMark(App& app, int slot, bool highlight);

// The command "Wybór              ": moves the current slot with ← and →,
// toggles marks with Space, until Enter or Esc (both keep the choices).
void ChooseSlots(App& app);

}  // namespace velk
