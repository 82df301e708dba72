#pragma once
// Objects for tests of the commands: y(x) functions put straight into a
// slot of an App, beside the model's fixtures.

#include <gtest/gtest.h>

#include <memory>

#include "app/app.h"
#include "model/model_fixtures.h"
#include "model/object_slots.h"
#include "model/yx_function.h"

namespace velk::testing {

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
