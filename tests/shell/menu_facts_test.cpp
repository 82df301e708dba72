/*
 * Checks the predicates that decide whether a menu item is grey or black, without an App or a
 * screen. Each row of the table names a situation, a predicate from enable::, the facts it is
 * given and the answer expected. The small builders make facts for single objects, and Facts puts
 * them into slots and works out the marked-set counts, which some predicates need besides the
 * slots themselves. A predicate that starts to read a new field therefore needs that field filled
 * in by the builders, or its rows test only the default value.
 */
#include "shell/menu_facts.h"

#include <gtest/gtest.h>

#include <functional>

namespace velk {
namespace {

using K = ObjectKind;

// Slots as the marked set sees them, with the counts filled in the way the
// slot row computes them (the current slot stands in for an empty set).
MenuFacts Facts(std::array<std::optional<ObjectFacts>, kSlotCount> slots, int current = 1) {
  // The array is taken from a braced list, so slots not named stay empty: Facts({}) has no object,
  // and Facts({kEmpty, Obj(...)}, 2) has one in slot 2, which is also current.
  MenuFacts f;
  f.Slots = slots;
  f.CurrentSlot = current;
  // Slot numbers run from 1, array indices from 0, hence the - 1. The slot must be occupied, since
  // the optional is dereferenced unchecked; both callers test that first. Numbers enter MarkedList
  // in the order of the calls, which for marked slots is rising slot order.
  auto count = [&f](int slot) {
    const ObjectFacts& o = *f.Slots[slot - 1];
    f.Marked.MarkedList[f.Marked.MarkedCount++] = slot;
    // The fx and curve groups overlap without being equal: a function y(x) or a table adds to
    // both, a sample only to fx, a polar or parametric function only to curves. Polylines and
    // implicit curves add to neither, though MarkedCount still includes them. Each bool adds 0 or
    // 1.
    const bool fx = o.Kind == K::YxFunction || o.Kind == K::Sample || o.Kind == K::Table;
    f.Marked.MarkedFx += fx;
    f.Marked.MarkedSamples += o.Kind == K::Sample;
    f.Marked.MarkedCurves += o.Kind == K::YxFunction || o.Kind == K::PolarFunction || o.Kind == K::ParamFunction ||
                      o.Kind == K::Table;
  };
  for (int s = 1; s <= kSlotCount; ++s) {
    if (!f.Slots[s - 1]) continue;
    // Counts down from the default of EmptySlots, which has to be the number of slots for the rest
    // to come out as the empty ones. Marked or not, an occupied slot is taken off.
    --f.Marked.EmptySlots;
    if (f.Slots[s - 1]->Marked) count(s);
  }
  if (f.Marked.MarkedCount == 0 && f.Current()) count(current);
  return f;
}

// The common base of the builders: fields not set here keep the defaults of ObjectFacts, so a row
// need only state what matters to its predicate.
ObjectFacts Obj(K kind, bool marked = false, bool plotted = false) {
  ObjectFacts o;
  o.Kind = kind;
  o.Marked = marked;
  o.Plotted = plotted;
  return o;
}

// The defaults describe a sample drawn as a histogram and made from raw data, so a row spells out
// the last two arguments only when they matter. Sample(false, false, true, false) is a continuous
// one not made from raw data.
ObjectFacts Sample(bool marked, bool discrete, bool histogram = true, bool raw = true) {
  ObjectFacts o = Obj(K::Sample, marked);
  o.DiscreteSample = discrete;
  o.HistogramGraph = histogram;
  o.SampleFromRawOrNone = raw;
  return o;
}

// Closed or open is the fact that the polygon area rows turn on; the polyline is never marked as
// plotted.
ObjectFacts Polyline(bool marked, bool closed) {
  ObjectFacts o = Obj(K::Polyline, marked);
  o.ClosedPolyline = closed;
  return o;
}

// The member Facts hides the function of that name only inside this struct; the table below still
// calls the function.
struct Case {
  const char* Name;
  std::function<bool(const MenuFacts&)> Test;
  MenuFacts Facts;
  bool Expected;
};

class EnableTests : public ::testing::TestWithParam<Case> {};

TEST_P(EnableTests, DecideGreyOrBlack) {
  const Case& c = GetParam();
  EXPECT_EQ(c.Test(c.Facts), c.Expected) << c.Name;
}

// Fills a place in a slot list so that a later object lands in a higher slot: three entries before
// an object put it in slot 4.
const std::optional<ObjectFacts> kEmpty;

// Several rows come in pairs that differ in one fact. AnyMarked accepts the current slot standing
// in for an empty set, while IntegrableMarked refuses it although MarkedCount is 1 in both.
// TwoMarkedYx depends on order: two y(x) followed by a polar function pass, but the polar function
// between them fails, as does a third y(x). PearsonPair takes a y(x) and a continuous sample in
// either order, and refuses a discrete sample paired with a continuous one.
INSTANTIATE_TEST_SUITE_P(
    Table, EnableTests,
    ::testing::Values(
        Case{"new object with room", enable::AnySlotEmpty, Facts({Obj(K::YxFunction)}), true},
        Case{"new object, all full", enable::AnySlotEmpty,
             Facts({Obj(K::YxFunction), Obj(K::YxFunction), Obj(K::YxFunction), Obj(K::YxFunction),
                    Obj(K::YxFunction)}),
             false},
        Case{"change object on empty slot", enable::CurrentOccupied, Facts({kEmpty, Obj(K::YxFunction)}), false},
        Case{"delete in occupied slot 2", enable::CurrentOccupied, Facts({kEmpty, Obj(K::YxFunction)}, 2), true},
        Case{"change interval, empty slot", enable::CanChangeInterval, Facts({}), true},
        Case{"change interval, y(x)", enable::CanChangeInterval, Facts({Obj(K::YxFunction)}), true},
        Case{"change interval, polyline", enable::CanChangeInterval, Facts({Polyline(false, true)}), false},
        Case{"class count, raw continuous sample", enable::CanChangeInterval, Facts({Sample(false, false)}), true},
        Case{"class count, discrete sample", enable::CanChangeInterval, Facts({Sample(false, true)}), false},
        Case{"class count, sample from frequencies", enable::CanChangeInterval,
             Facts({Sample(false, false, true, false)}), false},
        Case{"draw, current stands in", enable::AnyMarked, Facts({Obj(K::YxFunction)}), true},
        Case{"draw, nothing at all", enable::AnyMarked, Facts({}), false},
        Case{"operations, two y(x) then polar", enable::TwoMarkedYx,
             Facts({Obj(K::YxFunction, true), Obj(K::YxFunction, true), Obj(K::PolarFunction, true)}), true},
        Case{"operations, polar between the y(x)", enable::TwoMarkedYx,
             Facts({Obj(K::YxFunction, true), Obj(K::PolarFunction, true), Obj(K::YxFunction, true)}), false},
        Case{"operations, y(x) and table", enable::TwoMarkedYx,
             Facts({Obj(K::YxFunction, true), Obj(K::Table, true)}), false},
        Case{"operations, three y(x)", enable::TwoMarkedYx,
             Facts({Obj(K::YxFunction, true), Obj(K::YxFunction, true), Obj(K::YxFunction, true)}), false},
        Case{"tangent on polar", enable::CurrentIsYx, Facts({Obj(K::PolarFunction)}), false},
        Case{"tangent on current y(x), not plotted", enable::CurrentIsYx,
             Facts({Obj(K::PolarFunction, true), Obj(K::YxFunction)}, 2), true},
        Case{"tangent, y(x) marked but current slot empty", enable::CurrentIsYx,
             Facts({Obj(K::YxFunction, true, true), kEmpty}, 2), false},
        Case{"inequalities G, marked not plotted", enable::ImplicitMarkedAndPlotted,
             Facts({Obj(K::ImplicitCurve, true, false)}), false},
        Case{"inequalities G, plotted in slot 4", enable::ImplicitMarkedAndPlotted,
             Facts({Obj(K::YxFunction), kEmpty, kEmpty, Obj(K::ImplicitCurve, true, true)}), true},
        Case{"inequalities y, plotted but unmarked", enable::YxMarkedAndPlotted,
             Facts({Obj(K::YxFunction, false, true)}), false},
        Case{"inequalities y, marked not plotted", enable::YxMarkedAndPlotted,
             Facts({Obj(K::YxFunction, true, false)}), false},
        Case{"inequalities y, plotted in slot 3 beside a polar", enable::YxMarkedAndPlotted,
             Facts({Obj(K::PolarFunction, true, true), kEmpty, Obj(K::YxFunction, true, true)}), true},
        Case{"inequalities y, only a plotted table", enable::YxMarkedAndPlotted,
             Facts({Obj(K::Table, true, true)}), false},
        Case{"transform, polyline with room", enable::SlotFreeAndCurrentPolyline, Facts({Polyline(false, false)}),
             true},
        Case{"integral, marked y(x)", enable::IntegrableMarked, Facts({Obj(K::YxFunction, true)}), true},
        // The current slot standing in for an empty marked set does not count.
        Case{"integral, y(x) unmarked", enable::IntegrableMarked, Facts({Obj(K::YxFunction)}), false},
        Case{"integral, sample drawn as histogram", enable::IntegrableMarked, Facts({Sample(true, false, true)}),
             true},
        Case{"integral, sample drawn as cdf", enable::IntegrableMarked, Facts({Sample(true, false, false)}), false},
        Case{"integral, polyline and table", enable::IntegrableMarked,
             Facts({Polyline(true, true), Obj(K::Table, true)}), true},
        Case{"integral, only polyline marked", enable::IntegrableMarked, Facts({Polyline(true, true)}), false},
        Case{"area between two fx", enable::TwoMarkedFx,
             Facts({Obj(K::YxFunction, true), Obj(K::Table, true)}), true},
        Case{"arc length on implicit", enable::AnyMarkedCurve, Facts({Obj(K::ImplicitCurve, true)}), false},
        Case{"arc length on table", enable::AnyMarkedCurve, Facts({Obj(K::Table, true)}), true},
        Case{"polygon area, open", enable::CurrentIsClosedPolyline, Facts({Polyline(false, false)}), false},
        Case{"polygon area, closed", enable::CurrentIsClosedPolyline, Facts({Polyline(false, true)}), true},
        Case{"graph type, sample marked", enable::AnyMarkedSample, Facts({Sample(true, true)}), true},
        Case{"frequency table on y(x)", enable::CurrentIsSample, Facts({Obj(K::YxFunction)}), false},
        Case{"Pearson, y(x) then continuous sample", enable::PearsonPair,
             Facts({Obj(K::YxFunction, true), Sample(true, false)}), true},
        Case{"Pearson, continuous sample then y(x)", enable::PearsonPair,
             Facts({Sample(true, false), Obj(K::YxFunction, true)}), true},
        Case{"Pearson, discrete sample and y(x)", enable::PearsonPair,
             Facts({Sample(true, true), Obj(K::YxFunction, true)}), false},
        Case{"Pearson, two discrete samples", enable::PearsonPair, Facts({Sample(true, true), Sample(true, true)}),
             true},
        Case{"Pearson, mixed samples", enable::PearsonPair, Facts({Sample(true, true), Sample(true, false)}),
             false},
        Case{"Pearson, two y(x)", enable::PearsonPair,
             Facts({Obj(K::YxFunction, true), Obj(K::YxFunction, true)}), false}),
    [](const ::testing::TestParamInfo<Case>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names and requires them
      // to be unique in the suite. Characters are replaced one for one, so two case names
      // differing only in punctuation would collide.
      std::string name = info.param.Name;
      for (char& ch : name) {
        // The cast matters because std::isalnum is undefined for negative values other than EOF,
        // which a signed char can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

}  // namespace
}  // namespace velk
