/*
 * Holds one removed object with the number of its slot, and hands ownership back only while that
 * slot is empty.
 */
#include "model/deleted_object.h"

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
  // Saved first, because KeptSlot is reset before the number is returned.
  const int slot = KeptSlot;
  slots.Put(slot, std::move(Kept));
  KeptSlot = 0;
  UpdateMarkedSet(slots);
  return slot;
}

}  // namespace velk
