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
  const std::size_t n = x.size();
  Values.resize(n);
  Signs.resize(n);
  for (std::size_t i = 0; i < n; ++i) classes[i] = kSystemHolds;
  for (const auto& g : Formulas) {
    // Combined from the sign classes, which the evaluation gives with the
    // values: g < 0 is class -1 and g >= ResultLimit class 2, the rest
    // leaves the class as it is. In masks over bytes, a loop the compiler
    // runs sixteen points at a time, without a comparison of 80-bit values
    // per point.
    g->EvaluateSignClasses(x, y, Values, Signs);
    const std::int8_t* signs = Signs.data();
    std::int8_t* out = classes.data();
    for (std::size_t i = 0; i < n; ++i) {
      const auto undefined = static_cast<std::int8_t>(-(signs[i] == 2));
      const auto decided = static_cast<std::int8_t>(undefined | -(signs[i] < 0));
      out[i] = static_cast<std::int8_t>((out[i] & ~decided) | (kSystemUndefined & undefined));
    }
  }
}

}  // namespace velk
