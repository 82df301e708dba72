#pragma once
// What the menus' enable tests look at, gathered from the slots and the
// marked set into one small value, so that every test is a plain function of
// it and can be checked for every kind without building objects.

#include <array>
#include <cstdint>
#include <optional>

#include "model/graph_object.h"
#include "model/object_slots.h"

namespace velk {

// The facts of one object. The fields after Plotted describe samples and
// polylines only; for the other kinds they keep their defaults.
struct ObjectFacts {
  ObjectKind Kind = ObjectKind::YxFunction;
  bool Marked = false;
  bool Plotted = false;
  bool DiscreteSample = false;      // a sample whose Nature is discrete
  bool SampleFromRawOrNone = true;  // a sample whose Source is none or raw
  bool HistogramGraph = true;       // a sample whose GraphType is the histogram
  bool ClosedPolyline = false;      // a polyline whose Closure is closed
};

struct MenuFacts {
  std::array<std::optional<ObjectFacts>, kSlotCount> Slots{};  // slot 1 at index 0
  int CurrentSlot = 1;
  MarkedSet Marked;

  const std::optional<ObjectFacts>& Current() const { return Slots[CurrentSlot - 1]; }
  // The object of entry i (0-based) of MarkedList, when there is one.
  const ObjectFacts* MarkedEntry(int i) const;
};

// The enable tests of the menu items, one a row of the dispatch table.
namespace enable {
bool Always(const MenuFacts& f);
bool AnySlotEmpty(const MenuFacts& f);       // new object, circle, distance
bool CurrentOccupied(const MenuFacts& f);    // change object, delete
bool CanChangeInterval(const MenuFacts& f);  // "Zmień..."
bool AnyMarked(const MenuFacts& f);          // draw graphs
bool TwoMarkedYx(const MenuFacts& f);        // arithmetic operations
bool CurrentIsYx(const MenuFacts& f);        // tangent
bool ImplicitMarkedAndPlotted(const MenuFacts& f);
bool YxMarkedAndPlotted(const MenuFacts& f);
bool CurrentIsImplicit(const MenuFacts& f);
bool SlotFreeAndCurrentPolyline(const MenuFacts& f);  // polyline transformation
bool IntegrableMarked(const MenuFacts& f);   // integral and volumes of curves
bool TwoMarkedFx(const MenuFacts& f);        // area between
bool AnyMarkedCurve(const MenuFacts& f);     // arc length
bool CurrentIsPolyline(const MenuFacts& f);
bool CurrentIsClosedPolyline(const MenuFacts& f);
bool AnyMarkedSample(const MenuFacts& f);    // graph type of samples
bool CurrentIsSample(const MenuFacts& f);
bool PearsonPair(const MenuFacts& f);        // Pearson chi-square test
}  // namespace enable

}  // namespace velk
