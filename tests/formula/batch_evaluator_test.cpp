#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "formula/batch_evaluator.h"
#include "formula/formula.h"
#include "formula/evaluation_cases.h"

namespace velk {
namespace {

using namespace evaluation_cases;

// Evaluates `formula` at every point both ways and reports the first
// disagreement in the last bit.
void ExpectAgreement(const Formula& f, const std::string& name) {
  std::vector<Real> x;
  std::vector<Real> y;
  for (Real yv : kYs)
    for (Real xv : kXs) {
      x.push_back(xv);
      y.push_back(yv);
    }
  std::vector<Real> out(x.size(), 7);
  EvaluateFormulaBatch(f, x, y, out);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const Real single = EvaluateFormula(x[i], y[i], f);
    ASSERT_TRUE(SameBits(out[i], single)) << name << " at x=" << Describe(x[i]) << " y=" << Describe(y[i])
                                          << ": batch " << Describe(out[i]) << ", single " << Describe(single);
  }
  for (Real yv : kYs) {
    std::vector<Real> fixed(kXs.size(), 7);
    EvaluateFormulaBatch(f, kXs, yv, fixed);
    for (std::size_t i = 0; i < kXs.size(); ++i) {
      const Real single = EvaluateFormula(kXs[i], yv, f);
      ASSERT_TRUE(SameBits(fixed[i], single)) << name << " with the fixed y=" << Describe(yv)
                                              << " at x=" << Describe(kXs[i]) << ": batch " << Describe(fixed[i])
                                              << ", single " << Describe(single);
    }
    // One y for a whole row, given to an evaluator compiled without it; the
    // row is longer than a block.
    std::vector<Real> xs;
    for (int copy = 0; copy < 3; ++copy) xs.insert(xs.end(), kXs.begin(), kXs.end());
    std::vector<Real> row(xs.size(), 7);
    BatchEvaluator(f).Evaluate(xs, yv, row);
    for (std::size_t i = 0; i < xs.size(); ++i) {
      const Real single = EvaluateFormula(xs[i], yv, f);
      ASSERT_TRUE(SameBits(row[i], single)) << name << " with the row's y=" << Describe(yv) << " at x="
                                            << Describe(xs[i]) << ": batch " << Describe(row[i]) << ", single "
                                            << Describe(single);
    }
    // The same row with its sign classes, by an evaluator with and without
    // the fixed y.
    for (const BatchEvaluator& e : {BatchEvaluator(f), BatchEvaluator(f, yv)}) {
      std::vector<Real> values(xs.size(), 7);
      std::vector<std::int8_t> classes(xs.size(), 7);
      e.EvaluateSignClasses(xs, yv, values, classes);
      for (std::size_t i = 0; i < xs.size(); ++i) {
        const Real single = EvaluateFormula(xs[i], yv, f);
        ASSERT_TRUE(SameBits(values[i], single)) << name << " with its classes, y=" << Describe(yv) << " at x="
                                                 << Describe(xs[i]) << ": batch " << Describe(values[i])
                                                 << ", single " << Describe(single);
        ASSERT_EQ(classes[i], SignClass(single)) << name << " y=" << Describe(yv) << " at x=" << Describe(xs[i]);
      }
    }
  }
}

TEST(EvaluateFormulaBatch, AgreesBitForBitWithTheSingleCall) {
  for (const char* text : kFormulas) {
    Formula f;
    ASSERT_TRUE(TranslateText(text, f)) << text;
    ExpectAgreement(f, text);
  }
}

// A stored formula is whatever its file holds: codes the translator never
// makes, entry 0 that is not 0, constants that are NaN, infinite, -0 or in
// encodings that arithmetic never produces.
TEST(EvaluateFormulaBatch, AgreesOnStoredFormulasOfAnyContent) {
  for (const StoredCase& c : StoredFormulas()) ExpectAgreement(c.Stored, c.Name);
}

TEST(EvaluateFormulaBatch, KeepsEachFaultToItsOwnPoint) {
  Formula f;
  ASSERT_TRUE(TranslateText("1/X", f));
  const std::vector<Real> x = {2, 0, 4, -0.0L, 8};
  std::vector<Real> out(x.size());
  EvaluateFormulaBatch(f, x, 0, out);
  EXPECT_EQ(out[0], 0.5L);
  EXPECT_EQ(out[1], UndefinedValue);
  EXPECT_EQ(out[2], 0.25L);
  EXPECT_EQ(out[3], UndefinedValue);
  EXPECT_EQ(out[4], 0.125L);
}

// Many points cross the blocks of the program; out may be x itself; n is
// the smallest size and out past it stays as it was.
TEST(EvaluateFormulaBatch, RunsAnyNumberOfPointsAndInPlace) {
  for (const char* text : {"X", "SIN(X)*X^2+1", "(X+1)*(X+2)*(X+3)", "X*X+Y*Y-1", "X*X+(X*X+(X*X+(X*X+X)))"}) {
    Formula f;
    ASSERT_TRUE(TranslateText(text, f));
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{65},
                          std::size_t{1000}}) {
      std::vector<Real> x(n);
      std::vector<Real> y(n);
      for (std::size_t i = 0; i < n; ++i) {
        x[i] = -5 + 10 * static_cast<Real>(i) / 997;
        y[i] = 3 - static_cast<Real>(i) / 100;
      }
      std::vector<Real> out(n + 1, 7);
      EvaluateFormulaBatch(f, x, y, out);
      EXPECT_EQ(out[n], 7) << text << " wrote past the points";
      std::vector<Real> inPlace = x;
      BatchEvaluator(f).Evaluate(inPlace, y, inPlace);
      for (std::size_t i = 0; i < n; ++i) {
        const Real single = EvaluateFormula(x[i], y[i], f);
        ASSERT_TRUE(SameBits(out[i], single)) << text << " at point " << i << " of " << n;
        ASSERT_TRUE(SameBits(inPlace[i], single)) << text << " in place at point " << i << " of " << n;
      }
    }
  }
}

TEST(BatchEvaluator, WithoutAFixedYReadsYAsZeroWhenGivenNone) {
  Formula f;
  ASSERT_TRUE(TranslateText("X+Y+1", f));
  const std::vector<Real> x = {1, 2, 3};
  std::vector<Real> out(3);
  BatchEvaluator(f).Evaluate(x, out);
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_TRUE(SameBits(out[i], EvaluateFormula(x[i], 0, f)));
}

// The shapes that the program fuses into one loop (or copies), so that a
// rewrite that stops them from matching is seen.
TEST(BatchEvaluator, FusesTheCommonShapes) {
  const struct {
    const char* text;
    batch::Shape shape;
    std::size_t operations;
  } cases[] = {
      {"X", batch::Shape::CopyX, 0},
      {"T", batch::Shape::CopyX, 0},
      {"Y", batch::Shape::CopyY, 0},
      {"2+3*PI", batch::Shape::Constant, 0},
      {"(X+1)*(X+2)*(X+3)", batch::Shape::Operations, 1},
      {"(X-1)*(X+2)", batch::Shape::Operations, 1},
      {"X*X+Y*Y-1", batch::Shape::Operations, 1},
      {"X^2+Y^2-4", batch::Shape::Operations, 1},
      {"(X-1)^2+(Y+2)^2-9", batch::Shape::Operations, 1},
      {"2*X^2-3*X+1", batch::Shape::Operations, 1},
      {"2*X-3*Y+1", batch::Shape::Operations, 1},
      {"SQRT(ABS(X))", batch::Shape::Operations, 1},
      {"EXP(-X)", batch::Shape::Operations, 1},
      {"LOG2(X)+LN(X)", batch::Shape::Operations, 2},  // LN(X) once
      {"SIN(X)*X^2+1", batch::Shape::Operations, 3},
  };
  for (const auto& c : cases) {
    Formula f;
    ASSERT_TRUE(TranslateText(c.text, f)) << c.text;
    const BatchEvaluator e(f);
    EXPECT_EQ(e.ProgramShape(), c.shape) << c.text;
    EXPECT_EQ(e.OperationCount(), c.operations) << c.text;
  }
  // A program too long to hold is evaluated point by point (and agrees, as
  // AgreesOnStoredFormulasOfAnyContent shows).
  Formula chain;
  for (std::uint8_t b : LongChainCode()) chain.Code.Push(b);
  EXPECT_EQ(BatchEvaluator(chain).ProgramShape(), batch::Shape::PerPoint);
}

TEST(SignClasses, GiveSignClassForEveryEncoding) {
  std::vector<Real> values = kXs;
  for (Real v : {ResultLimit, -ResultLimit, std::nextafter(ResultLimit, 0.0L), std::nextafter(ResultLimit, 2e100L),
                 UndefinedValue, -UndefinedValue, -Limits::denorm_min(), -kPseudoDenormal, -kUnnormal,
                 -kPseudoInfinity, -Limits::quiet_NaN(), 1e-4940L, -1e-4940L})
    values.push_back(v);
  std::vector<std::int8_t> classes(values.size(), 7);
  SignClasses(values, classes);
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(classes[i], SignClass(values[i])) << Describe(values[i]);
}

}  // namespace
}  // namespace velk
