#pragma once
// Objects for tests: formulas translated from their stored (upper-case)
// text, and y(x) functions put straight into a slot.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "model/object_slots.h"
#include "model/workspace_file.h"
#include "model/yx_function.h"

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

// A kind whose loader refuses `following`, the bytes after a header pair's
// place in a file: the kinds this program cannot read yet refuse
// everything, and a kind that can be read may still refuse what a y(x)
// block looks like to it. The record a reader must refuse, whichever kinds
// exist.
inline std::optional<ObjectKind> RefusedKindFor(const std::vector<std::uint8_t>& following) {
  for (int kind = kObjectKindCount - 1; kind >= 1; --kind) {
    std::istringstream file(std::string(following.begin(), following.end()), std::ios::binary);
    if (!LoadObject(static_cast<ObjectKind>(kind), file)) return static_cast<ObjectKind>(kind);
  }
  return std::nullopt;
}

}  // namespace velk::testing
