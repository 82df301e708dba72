#pragma once
// Objects for tests of the model: formulas translated from their stored
// (upper-case) text, and the kind a reader must refuse.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "model/graph_object.h"
#include "model/workspace_file.h"

namespace velk::testing {

inline Formula MakeFormula(const char* text) {
  Formula formula;
  EXPECT_TRUE(TranslateText(text, formula)) << text;
  return formula;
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
