#include "formula/point_evaluator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formula/evaluation_cases.h"
#include "formula/formula.h"

namespace velk {
namespace {

using namespace evaluation_cases;

// Evaluates `formula` at every point both ways and reports the first
// disagreement in the last bit.
void ExpectAgreement(const Formula& f, const std::string& name) {
  const PointEvaluator prepared(f);
  for (Real y : kYs)
    for (Real x : kXs) {
      const Real single = EvaluateFormula(x, y, f);
      const Real point = prepared.Evaluate(x, y);
      ASSERT_TRUE(SameBits(point, single)) << name << " at x=" << Describe(x) << " y=" << Describe(y)
                                           << ": prepared " << Describe(point) << ", single " << Describe(single);
    }
}

TEST(PointEvaluator, AgreesBitForBitWithTheSingleCall) {
  for (const char* text : kFormulas) {
    Formula f;
    ASSERT_TRUE(TranslateText(text, f)) << text;
    ExpectAgreement(f, text);
  }
}

TEST(PointEvaluator, AgreesOnStoredFormulasOfAnyContent) {
  for (const StoredCase& c : StoredFormulas()) ExpectAgreement(c.Stored, c.Name);
}

// a1 * (a2 * (... * an)) with a(k) = SIN(X + k) or SIN(Y + k), all
// different: each left operand waits, kept, while the rest is computed.
Formula NestedProducts(std::size_t n) {
  Formula f;
  for (std::size_t k = 1; k < kConstantCount; ++k) f.Constants[k] = static_cast<Real>(k);
  for (std::size_t k = 0; k < n; ++k) {
    f.Code.Push(k < kConstantCount - 1 ? OpArgX : OpArgY);
    f.Code.Push(static_cast<std::uint8_t>(1 + k % (kConstantCount - 1)));
    f.Code.Push(OpAdd);
    f.Code.Push(OpSin);
  }
  for (std::size_t k = 1; k < n; ++k) f.Code.Push(OpMul);
  return f;
}

// More waiting values than a program keeps: the formula is evaluated by the
// single evaluator at each point, with the same results.
TEST(PointEvaluator, EvaluatesFormulasThatKeepTooManyValuesPointByPoint) {
  const Formula within = NestedProducts(PointEvaluator::kMaxKept + 1);
  const Formula beyond = NestedProducts(PointEvaluator::kMaxKept + 8);
  EXPECT_GT(PointEvaluator(within).StepCount(), 0u);
  EXPECT_EQ(PointEvaluator(beyond).StepCount(), 0u);
  ExpectAgreement(within, "products within the kept values");
  ExpectAgreement(beyond, "products beyond the kept values");
}

// What the compilation saves: constants folded, a repeated subexpression
// computed once, X alone needing no program.
TEST(PointEvaluator, FoldsConstantsAndComputesRepeatsOnce) {
  const struct {
    const char* text;
    std::size_t steps;
  } cases[] = {
      {"X", 0},
      {"Y", 0},
      {"2+3*PI", 0},
      {"LN(0)", 0},
      // X*X, plus Y*Y, minus 1.
      {"X*X+Y*Y-1", 3},
      // X+1, times X+2, times X+3.
      {"(X+1)*(X+2)*(X+3)", 3},
      // LN(2) folded, LN(X) once: LN(X), held, times 1/LN(2), plus the held.
      {"LOG2(X)+LN(X)", 4},
      // SIN(X), times X^2, plus 1.
      {"SIN(X)*X^2+1", 3},
  };
  for (const auto& c : cases) {
    Formula f;
    ASSERT_TRUE(TranslateText(c.text, f)) << c.text;
    EXPECT_EQ(PointEvaluator(f).StepCount(), c.steps) << c.text;
  }
}

TEST(PointEvaluator, ReadsYAsZeroWhenGivenNone) {
  Formula f;
  ASSERT_TRUE(TranslateText("X+Y+1", f));
  const PointEvaluator prepared(f);
  for (Real x : {Real{1}, Real{-2.5L}, Real{1e99L}})
    EXPECT_TRUE(SameBits(prepared.Evaluate(x), EvaluateFormula(x, 0, f)));
}

}  // namespace
}  // namespace velk
