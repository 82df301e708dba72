#include "objects/delete_undo.h"

#include "app/app.h"
#include "objects/object_panel.h"
#include "view/view_commands.h"

namespace velk {

void DeletedObject::Keep(int slot, std::unique_ptr<GraphObject> object) {
  Kept = std::move(object);
  KeptSlot = Kept ? slot : 0;
}

void DeletedObject::ForgetIfRefilled(const ObjectSlots& slots) {
  if (Kept && slots.IsOccupied(KeptSlot)) Keep(0, nullptr);
}

bool DeletedObject::CanRestore(const ObjectSlots& slots) const {
  return Kept != nullptr && !slots.IsOccupied(KeptSlot);
}

int DeletedObject::Restore(ObjectSlots& slots) {
  if (!CanRestore(slots)) return 0;
  const int slot = KeptSlot;
  slots.Put(slot, std::move(Kept));
  KeptSlot = 0;
  UpdateMarkedSet(slots);
  return slot;
}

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
