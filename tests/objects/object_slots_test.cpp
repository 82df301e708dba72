/*
 * Checks the five numbered slots and the marked set derived from them, without any screen. The
 * first tests cover the starting settings, the default formulas, and how objects are created, put,
 * taken and cleared. The last one fills slots from a table of cases and compares the counts that
 * UpdateMarkedSet leaves in the slots' Marked member. Each test builds its own ObjectSlots, so
 * none depends on another's order.
 */
#include "model/object_slots.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/yx_function.h"
#include "objects/object_panel.h"

namespace velk {
namespace {

// A kind that stands for those whose Part supplies other answers to the
// counting questions of the marked set.
class CountingObject : public GraphObject {
 public:
  // Kind and flag are set independently, so a table row can state any pairing without the formulas
  // a real object of that kind would need.
  CountingObject(ObjectKind kind, bool functionOfX) : GraphObject(0), Kind(kind), FunctionOfX(functionOfX) {}
  ObjectKind KindCode() const override { return Kind; }
  bool IsFunctionOfX() const override { return FunctionOfX; }

 private:
  ObjectKind Kind;
  bool FunctionOfX;
};

TEST(ObjectSlots, StartsEmptyWithTheDefaultSettings) {
  ObjectSlots slots;
  for (int slot = 1; slot <= 5; ++slot) EXPECT_FALSE(slots.IsOccupied(slot));
  EXPECT_EQ(slots.CurrentSlot, 1);
  EXPECT_EQ(slots.NewObjectKind, ObjectKind::YxFunction);
  EXPECT_EQ(slots.NewObjectCount, 50);
  EXPECT_EQ(slots.NumberOfPoints, 100);
  // The array counts from 0 and slots from 1: slot 3 has SlotColour[2], which is 10.
  EXPECT_EQ(ObjectSlots::SlotColour, (std::array<std::uint8_t, 5>{11, 5, 10, 4, 13}));
  // 0 and 6 are the nearest numbers outside 1 to 5; both must give null.
  EXPECT_EQ(slots.Object(0), nullptr);
  EXPECT_EQ(slots.Object(6), nullptr);
}

TEST(ObjectSlots, TheDefaultFormulasAreTranslatedOnce) {
  const ObjectSlots slots;
  const DefaultFormulas& d = slots.Defaults();
  // 2.5 is exact in binary, so an identity formula can be compared without a tolerance.
  EXPECT_EQ(EvaluateFormula(2.5L, 0, d.DefaultX), 2.5L);
  EXPECT_EQ(EvaluateFormula(2.5L, 0, d.DefaultTX), 2.5L);
  EXPECT_EQ(EvaluateFormula(2.5L, 0, d.DefaultTY), 2.5L);
  EXPECT_EQ(EvaluateFormula(2.5L, 0, d.DefaultF), 2.5L);
  EXPECT_EQ(EvaluateFormula(0, 0, d.DefaultA), -5.0L);
  EXPECT_EQ(EvaluateFormula(0, 0, d.DefaultB), 5.0L);
  EXPECT_EQ(d.DefaultA.Text.Str(), "-5");
}

TEST(ObjectSlots, CreateObjectTakesTheCurrentSlotsColourAndTheDefaultInterval) {
  ObjectSlots slots;
  slots.CurrentSlot = 3;
  std::unique_ptr<GraphObject> object = slots.CreateObject(ObjectKind::YxFunction);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->KindCode(), ObjectKind::YxFunction);
  EXPECT_EQ(object->Colour, 10);
  EXPECT_EQ(object->VarLetter, 'X');
  EXPECT_EQ(object->Definition.Text.Str(), "X");
  EXPECT_EQ(object->IntervalStart.Value, -5.0L);
  EXPECT_EQ(object->IntervalEnd.Value, 5.0L);
  EXPECT_FALSE(object->Marked);
}

TEST(ObjectSlots, PutReplacesAndTakeEmpties) {
  ObjectSlots slots;
  slots.Put(2, slots.CreateObject(ObjectKind::YxFunction));
  // Kept to compare identity: Current and Take must give this very object, not a copy.
  GraphObject* first = slots.Object(2);
  ASSERT_NE(first, nullptr);
  slots.CurrentSlot = 2;
  EXPECT_EQ(slots.Current(), first);
  std::unique_ptr<GraphObject> taken = slots.Take(2);
  EXPECT_EQ(taken.get(), first);
  EXPECT_FALSE(slots.IsOccupied(2));
  slots.Put(2, std::move(taken));
  slots.Clear(2);
  EXPECT_FALSE(slots.IsOccupied(2));
  slots.Put(9, slots.CreateObject(ObjectKind::YxFunction));  // names no slot: dropped
  // Looks at all five slots, so an object stored under some other number would show too.
  for (int slot = 1; slot <= 5; ++slot) EXPECT_FALSE(slots.IsOccupied(slot));
}

struct SlotContent {
  ObjectKind Kind;
  bool FunctionOfX;
  bool Marked;
};

struct MarkedCase {
  const char* Name;
  // Slot number and content, in any order: the fourth case names slot 4 before 1 and still expects
  // the list 1, 4.
  std::vector<std::pair<int, SlotContent>> Objects;
  int Current;
  std::vector<int> List;
  int Fx;
  int Curves;
  int Samples;
  // Counts slots without an object, whatever the marks: three objects, two of them marked, leave
  // 2.
  int Empty;
};

TEST(MarkedSet, CountsFollowTheMarkedObjectsOrTheCurrentOneAlone) {
  constexpr ObjectKind Yx = ObjectKind::YxFunction;
  const MarkedCase cases[] = {
      {"nothing at all", {}, 1, {}, 0, 0, 0, 5},
      {"none marked, current occupied", {{2, {Yx, true, false}}}, 2, {2}, 1, 1, 0, 4},
      {"none marked, current empty", {{2, {Yx, true, false}}}, 3, {}, 0, 0, 0, 4},
      {"marked ones in slot order",
       {{4, {Yx, true, true}}, {1, {ObjectKind::ParamFunction, false, true}}, {3, {Yx, true, false}}},
       3,
       {1, 4},
       1,
       2,
       0,
       2},
      {"every counted kind",
       {{1, {ObjectKind::Sample, true, true}},
        {2, {ObjectKind::Table, true, true}},
        {3, {ObjectKind::ImplicitCurve, false, true}},
        {4, {ObjectKind::PolarFunction, false, true}},
        {5, {ObjectKind::Polyline, false, true}}},
       1,
       {1, 2, 3, 4, 5},
       2,
       2,
       1,
       0},
  };
  for (const MarkedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ObjectSlots slots;
    for (const auto& [slot, content] : c.Objects) {
      auto object = std::make_unique<CountingObject>(content.Kind, content.FunctionOfX);
      object->Marked = content.Marked;
      slots.Put(slot, std::move(object));
    }
    // Must precede the update, which falls back on the current slot when nothing is marked: with
    // only slot 2 filled, current 2 lists it and current 3 lists nothing.
    slots.CurrentSlot = c.Current;
    UpdateMarkedSet(slots);
    const MarkedSet& set = slots.Marked;
    // Stops here on a wrong count, since the loop below reads as many entries as the expected list
    // has.
    ASSERT_EQ(set.MarkedCount, static_cast<int>(c.List.size()));
    for (std::size_t i = 0; i < c.List.size(); ++i) EXPECT_EQ(set.MarkedList[i], c.List[i]);
    EXPECT_EQ(set.MarkedFx, c.Fx);
    EXPECT_EQ(set.MarkedCurves, c.Curves);
    EXPECT_EQ(set.MarkedSamples, c.Samples);
    EXPECT_EQ(set.EmptySlots, c.Empty);
  }
}

}  // namespace
}  // namespace velk
