/*
 * Holds the graph objects in numbered slots, builds new ones from the default formulas and derives
 * the set that commands act on. CreateObject only builds an object; it enters a slot through Put,
 * which gives the slot ownership, and Take hands that ownership back out. UpdateMarkedSet reads
 * the Marked flags and CurrentSlot and replaces the whole set. None of the slot methods here calls
 * it, so after a change Marked keeps its old contents until it is run again.
 */
#include "model/object_slots.h"

#include <string_view>
#include <utility>

#include "model/implicit_curve.h"
#include "model/param_function.h"
#include "model/polar_function.h"
#include "model/polyline_object.h"
#include "model/sample_object.h"
#include "model/table_object.h"
#include "model/yx_function.h"

namespace velk {

namespace {

Formula Translated(std::string_view text) {
  Formula formula;
  TranslateText(text, formula);
  return formula;
}

// One object can raise several counters: a y(x) object adds to both MarkedFx and MarkedCurves, so
// the totals must not be summed. The list has room for one entry per slot, so a slot may be
// counted only once in a set.
void Count(MarkedSet& set, int slot, const GraphObject& object) {
  set.MarkedList[set.MarkedCount++] = slot;
  if (object.IsFunctionOfX()) ++set.MarkedFx;
  const ObjectKind kind = object.KindCode();
  if (kind == ObjectKind::Sample) ++set.MarkedSamples;
  if (kind == ObjectKind::YxFunction || kind == ObjectKind::PolarFunction ||
      kind == ObjectKind::ParamFunction || kind == ObjectKind::Table) {
    ++set.MarkedCurves;
  }
}

}  // namespace

ObjectSlots::ObjectSlots()
    : Formulas{Translated("X"), Translated("T"), Translated("T"),
               Translated("F"), Translated("-5"), Translated("5")} {}

GraphObject* ObjectSlots::Object(int slot) const {
  if (slot < 1 || slot > kSlotCount) return nullptr;
  return Slots[slot - 1].get();
}

void ObjectSlots::Put(int slot, std::unique_ptr<GraphObject> object) {
  if (slot < 1 || slot > kSlotCount) return;
  Slots[slot - 1] = std::move(object);
}

void ObjectSlots::Clear(int slot) { Put(slot, nullptr); }

std::unique_ptr<GraphObject> ObjectSlots::Take(int slot) {
  if (slot < 1 || slot > kSlotCount) return nullptr;
  // Moving the pointer out leaves null behind, so the slot is empty afterwards without a call to
  // Clear.
  return std::move(Slots[slot - 1]);
}

std::unique_ptr<GraphObject> ObjectSlots::CreateObject(ObjectKind kind) const {
  // A CurrentSlot outside the range falls back to slot 1, which keeps the colour lookup inside the
  // array. Slot 3, for example, reads SlotColour[2] and gets colour 10.
  const int slot = (CurrentSlot >= 1 && CurrentSlot <= kSlotCount) ? CurrentSlot : 1;
  const std::uint8_t colour = SlotColour[slot - 1];
  switch (kind) {
    case ObjectKind::YxFunction:
      return std::make_unique<YxFunction>(Formulas.DefaultX, Formulas.DefaultA, Formulas.DefaultB, colour);
    case ObjectKind::Table:
      return std::make_unique<TableObject>(NewObjectCount, Formulas.DefaultX, colour);
    case ObjectKind::Polyline:
      return std::make_unique<PolylineObject>(NewObjectCount, Formulas.DefaultX, colour);
    case ObjectKind::Sample:
      return std::make_unique<SampleObject>(NewObjectCount, Formulas.DefaultX, colour);
    case ObjectKind::PolarFunction:
      return std::make_unique<PolarFunction>(Formulas.DefaultF, Formulas.DefaultA, Formulas.DefaultB, colour);
    case ObjectKind::ParamFunction:
      return std::make_unique<ParamFunction>(Formulas.DefaultTY, Formulas.DefaultTX, Formulas.DefaultA,
                                             Formulas.DefaultB, colour);
    case ObjectKind::ImplicitCurve:
      return std::make_unique<ImplicitCurve>(Formulas.DefaultX, Formulas.DefaultA, Formulas.DefaultB, colour);
  }
  return nullptr;
}

void UpdateMarkedSet(ObjectSlots& slots) {
  MarkedSet set;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const GraphObject* object = slots.Object(slot);
    if (object == nullptr) continue;
    --set.EmptySlots;
    if (object->Marked) Count(set, slot, *object);
  }
  if (set.MarkedCount == 0 && slots.Current() != nullptr) Count(set, slots.CurrentSlot, *slots.Current());
  slots.Marked = set;
}

}  // namespace velk
