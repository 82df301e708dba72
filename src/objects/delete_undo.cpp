#include "objects/delete_undo.h"

#include "app/app.h"
#include "objects/object_panel.h"
#include "view/view_commands.h"

namespace velk {

void UndoDelete(App& app) {
  // The replot after the deletion cleared nobody's flag on the kept
  // object: it still says whether the object was drawn.
  const int slot = app.LastDeleted.Restore(app.Slots);
  if (slot == 0) return;
  app.Slots.CurrentSlot = slot;
  UpdateMarkedSet(app.Slots);
  DrawSlotRow(app, true);
  ShowObjectPanel(app);
  if (app.Slots.Object(slot)->Plotted) Replot(app);
}

}  // namespace velk
