#pragma once
// Objects for tests: formulas translated from their stored (upper-case)
// text, and y(x) functions put straight into a slot.

#include <gtest/gtest.h>

#include <memory>

#include "objects/object_slots.h"
#include "objects/yx_function.h"
#include "app/app.h"

namespace velk::testing {

inline Formula MakeFormula(const char* text) {
  Formula formula;
  EXPECT_TRUE(TranslateText(text, formula)) << text;
  return formula;
}

// The function y = text over [-1, 1] in the slot's colour, with the marked
// set brought up to date as the program keeps it.
inline void PutFunction(App& app, int slot, const char* text = "X", bool marked = false) {
  auto object = std::make_unique<YxFunction>(MakeFormula(text), MakeFormula("-1"), MakeFormula("1"),
                                             ObjectSlots::SlotColour[slot - 1]);
  object->Marked = marked;
  app.Slots.Put(slot, std::move(object));
  UpdateMarkedSet(app.Slots);
}

}  // namespace velk::testing
