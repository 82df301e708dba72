/*
 * Answers the enable tests from a MenuFacts value alone, so nothing here changes program state.
 * The tests draw on three sources: the counts in Marked, the object of the current slot, and the
 * objects themselves, reached through MarkedEntry or by a walk over Slots. An empty slot has no
 * facts, so each test that reads an object first checks that there is one.
 */
#include "shell/menu_facts.h"

namespace velk {

const ObjectFacts* MenuFacts::MarkedEntry(int i) const {
  // The kSlotCount bound keeps the index inside MarkedList even if MarkedCount is larger.
  if (i < 0 || i >= Marked.MarkedCount || i >= kSlotCount) return nullptr;
  const int slot = Marked.MarkedList[i];
  // MarkedList holds slot numbers from 1, so entry value 3 means Slots[2]; 0 or an empty slot
  // gives null.
  if (slot < 1 || slot > kSlotCount || !Slots[slot - 1]) return nullptr;
  // Points into this MenuFacts and must not outlive it.
  return &*Slots[slot - 1];
}

namespace enable {
namespace {

bool CurrentIs(const MenuFacts& f, ObjectKind kind) {
  return f.Current() && f.Current()->Kind == kind;
}

// One object must meet all three conditions: a marked curve beside another, plotted one does not
// count.
bool AnyMarkedAndPlotted(const MenuFacts& f, ObjectKind kind) {
  for (const auto& slot : f.Slots) {
    if (slot && slot->Kind == kind && slot->Marked && slot->Plotted) return true;
  }
  return false;
}

bool IsContinuousSample(const ObjectFacts& o) {
  return o.Kind == ObjectKind::Sample && !o.DiscreteSample;
}
bool IsDiscreteSample(const ObjectFacts& o) {
  return o.Kind == ObjectKind::Sample && o.DiscreteSample;
}

}  // namespace

bool Always(const MenuFacts&) { return true; }

bool AnySlotEmpty(const MenuFacts& f) { return f.Marked.EmptySlots > 0; }

bool CurrentOccupied(const MenuFacts& f) { return f.Current().has_value(); }

// An empty current slot passes. A polyline never does, a sample only when continuous with its
// source none or raw, and the other kinds always.
bool CanChangeInterval(const MenuFacts& f) {
  const auto& current = f.Current();
  if (!current) return true;
  if (current->Kind == ObjectKind::Polyline) return false;
  if (current->Kind == ObjectKind::Sample) {
    return !current->DiscreteSample && current->SampleFromRawOrNone;
  }
  return true;
}

bool AnyMarked(const MenuFacts& f) { return f.Marked.MarkedCount > 0; }

bool TwoMarkedYx(const MenuFacts& f) {
  const ObjectFacts* first = f.MarkedEntry(0);
  const ObjectFacts* second = f.MarkedEntry(1);
  // The count rules out a third marked function, which the first two entries alone would not show.
  return f.Marked.MarkedFx == 2 && first && second && first->Kind == ObjectKind::YxFunction &&
         second->Kind == ObjectKind::YxFunction;
}

bool CurrentIsYx(const MenuFacts& f) { return CurrentIs(f, ObjectKind::YxFunction); }

bool ImplicitMarkedAndPlotted(const MenuFacts& f) {
  return AnyMarkedAndPlotted(f, ObjectKind::ImplicitCurve);
}

bool YxMarkedAndPlotted(const MenuFacts& f) { return AnyMarkedAndPlotted(f, ObjectKind::YxFunction); }

bool CurrentIsImplicit(const MenuFacts& f) { return CurrentIs(f, ObjectKind::ImplicitCurve); }

bool SlotFreeAndCurrentPolyline(const MenuFacts& f) { return f.Marked.EmptySlots > 0 && CurrentIsPolyline(f); }

bool IntegrableMarked(const MenuFacts& f) {
  if (f.Marked.MarkedFx <= 0) return false;
  // Only objects with Marked set count here: the current slot standing in
  // for an empty marked set does not.
  for (const auto& slot : f.Slots) {
    if (!slot || !slot->Marked) continue;
    if (slot->Kind == ObjectKind::Polyline) continue;
    // Samples count only while shown as a histogram; one qualifying object is enough, whatever
    // else is marked.
    if (slot->Kind == ObjectKind::Sample && !slot->HistogramGraph) continue;
    return true;
  }
  return false;
}

bool TwoMarkedFx(const MenuFacts& f) { return f.Marked.MarkedFx == 2; }

bool AnyMarkedCurve(const MenuFacts& f) { return f.Marked.MarkedCurves > 0; }

bool CurrentIsPolyline(const MenuFacts& f) { return CurrentIs(f, ObjectKind::Polyline); }

bool CurrentIsClosedPolyline(const MenuFacts& f) {
  // The kind test comes first because it also proves the slot occupied, which makes the
  // dereference valid.
  return CurrentIsPolyline(f) && f.Current()->ClosedPolyline;
}

bool AnyMarkedSample(const MenuFacts& f) { return f.Marked.MarkedSamples > 0; }

bool CurrentIsSample(const MenuFacts& f) { return CurrentIs(f, ObjectKind::Sample); }

// Accepts exactly two marked functions: a continuous sample with a y(x) function in either order,
// two continuous samples, or two discrete ones. A discrete sample with a continuous one, or with a
// y(x) function, fails.
bool PearsonPair(const MenuFacts& f) {
  const ObjectFacts* a = f.MarkedEntry(0);
  const ObjectFacts* b = f.MarkedEntry(1);
  if (f.Marked.MarkedFx != 2 || !a || !b) return false;
  auto continuousWithYx = [](const ObjectFacts& s, const ObjectFacts& y) {
    return IsContinuousSample(s) && y.Kind == ObjectKind::YxFunction;
  };
  return continuousWithYx(*a, *b) || continuousWithYx(*b, *a) ||
         (IsContinuousSample(*a) && IsContinuousSample(*b)) ||
         (IsDiscreteSample(*a) && IsDiscreteSample(*b));
}

}  // namespace enable
}  // namespace velk
