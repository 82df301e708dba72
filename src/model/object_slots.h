#pragma once
// The program's object store: five numbered slots, the current slot, the
// settings for new objects and the marked set the commands act on.

#include <array>
#include <cstdint>
#include <memory>

#include "formula/formula.h"
#include "model/graph_object.h"

namespace velk {

inline constexpr int kSlotCount = 5;

// The objects the commands that work on several objects act on, recomputed
// by UpdateMarkedSet. When no object is marked, the current slot's object
// alone forms it.
struct MarkedSet {
  std::array<int, kSlotCount> MarkedList{};  // slot numbers in slot order
  int MarkedCount = 0;
  int MarkedFx = 0;       // IsFunctionOfX: y(x), sample, table
  int MarkedCurves = 0;   // kinds 0, 1, 2 and 4
  int MarkedSamples = 0;  // kind 3
  int EmptySlots = kSlotCount;
  friend bool operator==(const MarkedSet&, const MarkedSet&) = default;
};

// The formulas every new object starts from, translated once.
struct DefaultFormulas {
  Formula DefaultX;   // "X"
  Formula DefaultTX;  // "T", x(t) of a new parametric curve
  Formula DefaultTY;  // "T", its y(t)
  Formula DefaultF;   // "F"
  Formula DefaultA;   // "-5"
  Formula DefaultB;   // "5"
};

class ObjectSlots {
 public:
  // The colour a new object gets from the slot it is created in.
  static constexpr std::array<std::uint8_t, kSlotCount> SlotColour{11, 5, 10, 4, 13};

  // All slots empty; the default formulas translated.
  ObjectSlots();

  // Slots are numbered 1..5; other numbers name no slot and hold nothing.
  GraphObject* Object(int slot) const;
  bool IsOccupied(int slot) const { return Object(slot) != nullptr; }
  GraphObject* Current() const { return Object(CurrentSlot); }
  // Puts the object into the slot, destroying the one it held.
  void Put(int slot, std::unique_ptr<GraphObject> object);
  // Destroys the slot's object and empties the slot.
  void Clear(int slot);
  std::unique_ptr<GraphObject> Take(int slot);

  // A new object of the kind for the current slot, from the default
  // formulas, in the slot's colour. Null for a kind this program cannot
  // create yet.
  std::unique_ptr<GraphObject> CreateObject(ObjectKind kind) const;

  const DefaultFormulas& Defaults() const { return Formulas; }

  int CurrentSlot = 1;
  ObjectKind NewObjectKind = ObjectKind::YxFunction;
  std::uint16_t NewObjectCount = 50;
  int NumberOfPoints = 100;
  MarkedSet Marked;

 private:
  std::array<std::unique_ptr<GraphObject>, kSlotCount> Slots;
  DefaultFormulas Formulas;
};

// Recomputes slots.Marked from the slots' Marked flags and CurrentSlot.
void UpdateMarkedSet(ObjectSlots& slots);

}  // namespace velk
