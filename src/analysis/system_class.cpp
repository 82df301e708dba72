#include "analysis/system_class.h"

namespace velk {

namespace {

// One formula's value on the class so far: a negative value fails the
// system, an undefined one makes it undefined, whatever came before.
constexpr int Combined(int result, Real g) {
  if (g < 0) result = kSystemFails;
  if (g >= ResultLimit) result = kSystemUndefined;
  return result;
}

}  // namespace

int SystemClass(InequalitySystem system, Real x, Real y) {
  int result = kSystemHolds;
  for (const Formula* g : system) result = Combined(result, EvaluateFormula(x, y, *g));
  return result;
}

SystemRowClassifier::SystemRowClassifier(InequalitySystem system) {
  for (const Formula* g : system) Formulas.push_back(std::make_unique<GridRowEvaluator>(*g));
}

void SystemRowClassifier::Classify(std::span<const Real> x, Real y, std::span<std::int8_t> classes) {
  Values.resize(x.size());
  Signs.resize(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) classes[i] = kSystemHolds;
  for (const auto& g : Formulas) {
    // Combined from the sign classes, which the evaluation gives with the
    // values: g < 0 is class -1 and g >= ResultLimit class 2, the rest
    // leaves the class as it is. A loop over bytes, without a comparison
    // of 80-bit values per point.
    g->EvaluateSignClasses(x, y, Values, Signs);
    for (std::size_t i = 0; i < x.size(); ++i) {
      const std::int8_t sign = Signs[i];
      classes[i] = sign < 0 ? kSystemFails : sign == 2 ? kSystemUndefined : classes[i];
    }
  }
}

}  // namespace velk
