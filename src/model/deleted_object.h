#pragma once
// One level of undo for "Usuń" (F8): the deleted object is kept, whole and
// with its temporary data file, until it is put back or can no longer be:
// another deletion, or the slot holding an object again, forgets it (and
// only then is its file erased).

#include <memory>

#include "model/graph_object.h"
#include "model/object_slots.h"

namespace velk {

class DeletedObject {
 public:
  // Keeps the object taken out of `slot`, forgetting the one kept before.
  void Keep(int slot, std::unique_ptr<GraphObject> object);
  // Forgets the kept object once its slot holds another one.
  void ForgetIfRefilled(const ObjectSlots& slots);
  // Whether Restore would put an object back.
  bool CanRestore(const ObjectSlots& slots) const;
  // Puts the object back into its empty slot; the slot number, or 0 when
  // there was nothing to put back.
  int Restore(ObjectSlots& slots);

  const GraphObject* Object() const { return Kept.get(); }
  int Slot() const { return KeptSlot; }

 private:
  std::unique_ptr<GraphObject> Kept;
  int KeptSlot = 0;
};

}  // namespace velk
