#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "formula/batch_evaluator.h"
#include "formula/formula.h"

namespace velk {
namespace {

using Limits = std::numeric_limits<Real>;

bool SameBits(Real a, Real b) { return std::memcmp(&a, &b, 10) == 0; }

std::string Describe(Real v) {
  unsigned char bytes[10];
  std::memcpy(bytes, &v, 10);
  char text[64];
  std::snprintf(text, sizeof text, "%Lg [%02x%02x:%02x%02x%02x%02x%02x%02x%02x%02x]", v, bytes[9], bytes[8], bytes[7],
                bytes[6], bytes[5], bytes[4], bytes[3], bytes[2], bytes[1], bytes[0]);
  return text;
}

// A value from its sign-and-exponent word and significand, for the
// encodings that no x87 operation produces.
Real FromBits(std::uint16_t signExponent, std::uint64_t significand) {
  Real v = 0;
  std::memcpy(&v, &significand, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &signExponent, 2);
  return v;
}

const Real kPseudoDenormal = FromBits(0x0000, 0x8000000000000001ull);
const Real kUnnormal = FromBits(0x3fff, 0x4000000000000000ull);
const Real kPseudoInfinity = FromBits(0x7fff, 0);

// Points chosen to reach every fault the evaluator traps (divisions by zero,
// logarithms and roots of zero and of negative numbers, overflows of e^x, of
// products and of the last squaring, arcsine at and beyond 1) and both sides
// of ResultLimit, with the signed zeros, the infinities, a NaN and encodings
// that only a damaged file could hold.
const std::vector<Real> kXs = {
    0, -0.0L, 1, -1, 2, -2, 0.5L, -0.5L, 3, -3, 2.5L, -2.5L, 2.9L, 1e-3L, std::numbers::pi_v<Real> / 2,
    1e99L, 9.9e99L, 1e100L, -1e100L, 1e50L, -1e50L, 1e200L, 1e1300L, 1e2500L, 1e-2500L, 1e-4940L, 20000, -20000,
    12000, Limits::max(), Limits::min(), Limits::denorm_min(), Limits::infinity(), -Limits::infinity(),
    Limits::quiet_NaN(), kPseudoDenormal, kUnnormal, kPseudoInfinity,
};
const std::vector<Real> kYs = {0, -0.0L, 1, -1.5L, 2, 1e60L, -1e1300L, Limits::infinity(), Limits::quiet_NaN(),
                               kPseudoDenormal};

const char* const kFormulas[] = {
    // The argument itself, constants, and what folds into them.
    "X", "Y", "T", "-X", "-Y", "(X)", "0", "5", "PI", "2+3", "1/0", "LN(0)", "2^400", "X*0", "0*X", "0+X",
    // Polynomials in one variable.
    "(X+1)*(X+2)*(X+3)", "(X-1)*(X+2)*(X-3)", "(X+1)*(X+2)", "(X-0.1)*(X+0.7)", "2*X^2-3*X+1", "X^2+2*X+1",
    "3*X*X-X+2", "X*X+X-1", "X^2-X+0.25", "X^3-3*X", "X^2-1", "X*X-1", "X*X^2",
    // Two variables: circles and their relatives.
    "X*X+Y*Y-1", "X^2+Y^2-4", "(X-1)^2+(Y+2)^2-9", "2*X^2+3*Y^2-6", "X^2+Y^2", "X*X+Y*Y", "(X-1)^2+(Y-1)^2",
    "X^2/4+Y^2/9-1", "Y-X^2", "X*Y-1", "X-Y*Y",
    // Linear combinations.
    "2*X+3*Y", "2*X-3*Y+1", "2*X+1", "(X+1)*2", "X*Y+1", "X*3+Y", "X*Y+X", "X*Y+Y*X", "X/(Y+1)", "1/(X+1)",
    "1/(X-1)", "X-2*Y", "X-Y/2", "X-2/Y", "X-Y*2", "0+X-Y", "-X-Y", "X-(-2)",
    // Functions of simple arguments, and of each other.
    "SQRT(ABS(X))", "SIN(X+1)", "EXP(X*2)", "EXP(-X)", "SIN(X^2)", "X*SIN(X)", "SIN(X)+1", "SIN(X)*X^2+1",
    "SQRT(ABS(X))/(1+EXP(-X))", "LOG2(X)+LN(X)", "LOG PI (X)", "SIN(COS(X))", "EXP(SIN(X))", "LN(ABS(X))",
    "SIN(X)-Y", "SQRT(X)+Y", "EXP(X)+Y", "LN(X)+Y", "-SQRT(X)", "-INT(X)", "ABS(X)", "INT(X)",
    // Every function.
    "SIN(X)", "COS(X)", "TG(X)", "CTG(X)", "ASIN(X)", "ACOS(X)", "ATG(X)", "ACTG(X)", "EXP(X)", "LG(X)", "LN(X)",
    "SQRT(X)", "ABS(Y)", "INT(Y)",
    // The power rules.
    "X^2", "X^3", "X^7", "X^0", "X^0.5", "X^(-1)", "X^(-2)", "X^(1/3)", "X^(2/3)", "2^X", "(-2)^X", "X^Y", "0^X",
    "X^X", "(X^2)^2", "X^32766", "X^32767",
    // Faults that a later operation would hide.
    "1/X", "ATG(1/X)", "ACTG(1/X)", "1/(1/X)", "EXP(-EXP(X))", "0*X^2", "0*X^1", "X^(1E+4932)", "X^2-X^2",
    "X*X*X*X*X*X*X*X", "0*(1/X)", "(1/X)^0", "INT(1/X)", "ABS(LN(X))", "1/EXP(X)", "X*10^99", "1E+99*X",
    "0.5^EXP(X)", "X/(1/0)", "X+1/0", "X-X", "X/X",
    // Deep nesting: more values on the stack than the evaluator's first
    // eleven, and shapes inside shapes.
    "X*X+(X*X+(X*X+(X*X+(X*X+(X*X+(X*X+(X*X+(X*X+(X*X+(X*X+(X*X+X*X)))))))))))",
    "((X+1)*(X+2)*(X+3))^2", "X+(X+(X+(X+(X+1))))", "(X*X+Y*Y-1)*(X*X+Y*Y-4)",
    "((((X+1)*(X+2))*((X+3)*(X+4)))*(((X+5)*(X+6))*((X+7)*(X+8))))",
};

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

// X, then |v| - X again and again (or the same with Y): two operations for
// every three elements, more than a program holds.
std::vector<std::uint8_t> LongChainCode(std::uint8_t argument = OpArgX) {
  std::vector<std::uint8_t> code{argument};
  while (code.size() + 3 <= 255) code.insert(code.end(), {OpAbs, argument, OpSub});
  return code;
}

// A stored formula is whatever its file holds: codes the translator never
// makes, entry 0 that is not 0, constants that are NaN, infinite, -0 or in
// encodings that arithmetic never produces.
TEST(EvaluateFormulaBatch, AgreesOnStoredFormulasOfAnyContent) {
  const std::vector<std::vector<std::uint8_t>> codes = {
      {},
      {OpAdd},
      {OpArgX, OpMul},
      {OpSwap},
      {OpSin},
      {OpArgX, OpArgX},
      {OpArgX},
      {OpArgY},
      {1},
      {OpArgX, OpAbs},
      {OpArgX, OpInt},
      {OpArgX, 31, 39, 69, 79, 80, 200},
      {OpArgY, OpArgX, OpSwap, OpSub},
      {0, OpArgX, OpAdd},
      {OpArgX, 1, OpAdd},
      {OpArgX, 1, OpSub},
      {OpArgX, 2, OpDiv},
      {2, OpArgX, OpSwap, OpDiv},
      {OpArgX, 3, OpMul, 0, OpSwap, OpAdd},
      {OpArgX, OpArgX, OpMul, 0, OpSwap, OpAdd, 4, OpAdd},
      {OpArgX, OpAbs, 0, OpSwap, OpAdd},
      {OpArgX, 1, OpPow},
      std::vector<std::uint8_t>(255, OpArgX),
      LongChainCode(),
      LongChainCode(OpArgY),
  };
  const Real constantSets[][5] = {
      {0, 1, 2, 3, 4},
      {5, -0.0L, Limits::quiet_NaN(), Limits::infinity(), 1e100L},
      {-0.0L, kUnnormal, kPseudoDenormal, kPseudoInfinity, -Limits::infinity()},
  };
  for (const auto& constants : constantSets) {
    for (const auto& code : codes) {
      Formula f;
      for (std::uint8_t b : code) f.Code.Push(b);
      for (std::size_t i = 0; i < 5; ++i) f.Constants[i] = constants[i];
      ExpectAgreement(f, "a stored code of " + std::to_string(code.size()) + " elements");
    }
  }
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
