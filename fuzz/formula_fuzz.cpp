// Translates arbitrary bytes as formula text; whatever translates is evaluated
// at a few points and must agree with the literal, flag-trapping evaluator.
// An input starting with byte 1 is instead taken as a stored code of any shape
// (a damaged file), which must evaluate without a fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "../tests/formula/trapped_reference.h"
#include "formula/format_real.h"
#include "formula/formula.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velk;
  Formula f;
  if (size > 0 && data[0] == 1) {
    for (std::size_t i = 1; i < size && f.Code.Push(data[i]); ++i) {
    }
    for (std::size_t i = 1; i < kConstantCount; ++i) f.Constants[i] = static_cast<Real>(i) - 14.5L;
    for (Real x : {0.0L, 1.0L, -3.0L, 1e300L}) {
      const Real value = EvaluateFormula(x, 2, f);
      if (value != UndefinedValue && !(std::fabs(value) < ResultLimit)) std::abort();
    }
    return 0;
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool ok = TranslateText(text, f);
  if (!ok) {
    if (f.Code.Length != 0) std::abort();  // an error always leaves the code empty
    return 0;
  }
  if (f.Code.Length == 0 || f.Constants[0] != 0) std::abort();
  const Real points[][2] = {{0, 0}, {1, -1}, {-2.5L, 3}, {0.5L, 0.25L}, {1e50L, -1e-50L}, {7, 1e99L}};
  for (const auto& p : points) {
    const Real value = EvaluateFormula(p[0], p[1], f);
    if (value != UndefinedValue && !(std::fabs(value) < ResultLimit)) std::abort();
    const Real reference = testing::TrappedEvaluate(p[0], p[1], f);
    if (!(value == reference)) std::abort();  // the fast trap must match the flags
    (void)FormatReal(value);
  }
  // A stored copy evaluates the same.
  const Formula copy = Formula::FromImage(f.ToImage());
  if (!(EvaluateFormula(1, 2, copy) == EvaluateFormula(1, 2, f))) std::abort();
  return 0;
}
