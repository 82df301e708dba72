#pragma once
// Alt-Backspace, the undo of "Usuń" (F8): the object F8 kept in the App's
// DeletedObject goes back into its slot.

namespace velk {

class App;

// Puts the object deleted last back into its slot, marked as it was, makes
// that slot current and replots when the object was drawn. Nothing when
// there is nothing to put back.
void UndoDelete(App& app);

}  // namespace velk
