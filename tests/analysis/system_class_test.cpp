// The class of a point for a system of inequalities, and its precedence.

#include "analysis/system_class.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "objects/object_fixtures.h"

namespace velk {
namespace {

using testing::MakeFormula;

TEST(SystemClass, TheLastFailingFormulaDecides) {
  const struct {
    std::vector<const char*> Formulas;
    int Expected;
  } cases[] = {
      {{}, kSystemHolds},
      {{"1"}, kSystemHolds},
      {{"0"}, kSystemHolds},  // 0 >= 0 holds
      {{"-1"}, kSystemFails},
      {{"1/0"}, kSystemUndefined},
      {{"10^99"}, kSystemHolds},
      {{"10^100"}, kSystemUndefined},
      {{"1", "-1"}, kSystemFails},
      {{"-1", "1"}, kSystemFails},
      {{"1/0", "1"}, kSystemUndefined},
      {{"1/0", "-1"}, kSystemFails},     // undefined first, negative second: 0
      {{"-1", "1/0"}, kSystemUndefined},  // the other way round: 2
      {{"-1", "1/0", "-2"}, kSystemFails},
      {{"X", "Y"}, kSystemHolds},  // at (2, 3)
      {{"X", "-Y"}, kSystemFails},
  };
  for (const auto& c : cases) {
    std::vector<Formula> formulas;
    for (const char* text : c.Formulas) formulas.push_back(MakeFormula(text));
    std::vector<const Formula*> system;
    for (const Formula& f : formulas) system.push_back(&f);
    std::string name;
    for (const char* text : c.Formulas) name += std::string(text) + "; ";
    EXPECT_EQ(SystemClass(system, 2, 3), c.Expected) << name;

    // The row form gives each point the class of the point form.
    const std::vector<Real> xs{-2, -1, 0, 1, 2};
    std::vector<std::int8_t> classes(xs.size(), -1);
    SystemRowClassifier rows(system);
    rows.Classify(xs, 3, classes);
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(classes[i], SystemClass(system, xs[i], 3)) << name << i;
  }
}

}  // namespace
}  // namespace velk
