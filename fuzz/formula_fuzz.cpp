// Translates arbitrary bytes as formula text; whatever translates is evaluated
// at a few points and must agree with the literal, flag-trapping evaluator.
// An input starting with byte 1 is instead taken as a stored code of any shape
// (a damaged file), which must evaluate without a fault. Both ways the batch
// evaluation and the prepared single call must give the single call's
// results bit for bit.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "../tests/formula/trapped_reference.h"
#include "formula/format_real.h"
#include "formula/formula.h"
#include "formula/point_evaluator.h"

namespace {

using velk::Real;

// The batch at the points (with their y, and with each y fixed) and the
// prepared single call against the single call.
void CheckCompiled(const velk::Formula& f) {
  constexpr Real kXs[] = {0, -0.0L, 1, -1, -3, 0.5L, 2.5L, 1e50L, 1e99L, 1e300L, 1e1300L, -1e-4000L};
  constexpr Real kYs[] = {0, 2, -1, 1e99L, -0.0L, 1e-50L, 3, 7, -2.5L, 1e2000L, 0.25L, 1};
  constexpr std::size_t kCount = sizeof kXs / sizeof kXs[0];
  static_assert(kCount == sizeof kYs / sizeof kYs[0]);
  Real out[kCount];
  velk::EvaluateFormulaBatch(f, kXs, kYs, out);
  for (std::size_t i = 0; i < kCount; ++i) {
    const Real single = velk::EvaluateFormula(kXs[i], kYs[i], f);
    if (std::memcmp(&out[i], &single, 10) != 0) std::abort();
  }
  velk::EvaluateFormulaBatch(f, kXs, kYs[1], out);
  for (std::size_t i = 0; i < kCount; ++i) {
    const Real single = velk::EvaluateFormula(kXs[i], kYs[1], f);
    if (std::memcmp(&out[i], &single, 10) != 0) std::abort();
  }
  const velk::PointEvaluator prepared(f);
  for (std::size_t i = 0; i < kCount; ++i) {
    const Real single = velk::EvaluateFormula(kXs[i], kYs[i], f);
    const Real point = prepared.Evaluate(kXs[i], kYs[i]);
    if (std::memcmp(&point, &single, 10) != 0) std::abort();
  }
}

}  // namespace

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
    CheckCompiled(f);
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
  CheckCompiled(f);
  // A stored copy evaluates the same.
  const Formula copy = Formula::FromImage(f.ToImage());
  if (!(EvaluateFormula(1, 2, copy) == EvaluateFormula(1, 2, f))) std::abort();
  return 0;
}
