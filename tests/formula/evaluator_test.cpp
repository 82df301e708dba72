/*
 * Checks the evaluator from formula text to value. One table of texts, arguments and expected
 * results serves two tests: the first compares EvaluateFormula with the expected value, the second
 * with TrappedEvaluate on the same translated code. Further tests nest parentheses to load the
 * value stack, and push raw codes into Formula::Code without the translator, because the evaluator
 * must give a defined result for those too. An undefined result is the ordinary value
 * UndefinedValue, which compares with ==, and not a NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "formula/formula.h"
#include "formula/trapped_reference.h"

namespace velk {
namespace {

constexpr Real kPi = std::numbers::pi_v<Real>;
constexpr Real kUndefined = UndefinedValue;

struct ValueCase {
  const char* text;
  Real x;
  Real y;
  Real expected;  // kUndefined when the result must be undefined
  Real tolerance = 0;  // relative; 0 asks for the exact value
};

// Powers group from the left, so 2^3^2 is 8^2 = 64 and not 2^9 = 512, and a leading minus applies
// after the power: -X^2 at 3 is -9. Zero to any listed power is 0, even 0^0, unless the exponent
// itself is faulty. The result limit is 1e100 and already excludes that value: 2^300, about 2e90,
// passes, while 2^400, about 2.6e120, is undefined. A fault inside a formula must survive to the
// end, so 0*(1/0) is undefined and not 0.
const ValueCase kValueCases[] = {
    {"X", 2, 0, 2},
    {"-X^2", 3, 0, -9},
    {"(-1)+(-1)+(-1)", 0, 0, -3},
    {"2^3^2", 0, 0, 64},
    {"X-Y-1", 5, 2, 2},
    {"X*Y", 2, 3, 6},
    {"Y", 1, 0, 0},
    {"2*SIN(X)", 0.5L, 0, 2 * std::sin(0.5L)},
    {"SIN(X)^2", 0.5L, 0, std::sin(0.5L) * std::sin(0.5L)},
    {"COS(X)", 1, 0, std::cos(1.0L)},
    {"TG(X)", 1, 0, std::sin(1.0L) / std::cos(1.0L)},
    {"CTG(X)", 1, 0, std::cos(1.0L) / std::sin(1.0L)},
    {"TG(X)", 0, 0, 0},
    {"CTG(X)", 0, 0, kUndefined},
    {"ATG(X)", 1, 0, kPi / 4, 1e-18L},
    {"ACTG(X)", 1, 0, kPi / 4, 1e-18L},
    {"ACTG(X)", -1, 0, 3 * kPi / 4, 1e-18L},
    {"EXP(X)", 1, 0, std::numbers::e_v<Real>, 1e-18L},
    {"LN(X)", std::numbers::e_v<Real>, 0, 1, 1e-18L},
    {"LG(X)", 1000, 0, 3, 1e-18L},
    {"LOG2(X)", 8, 0, 3, 1e-18L},
    {"LOG2(X)^2", 8, 0, 3 * std::log(8.0L), 1e-18L},  // (1/ln 2)*(ln x)^2
    {"LOG PI (X)", kPi, 0, 1, 1e-18L},
    {"ABS(X)", -2.5L, 0, 2.5L},
    {"SQRT(X)", 2, 0, std::sqrt(2.0L)},
    {"PI", 0, 0, kPi},
    // Power rules.
    {"0^0", 0, 0, 0},
    {"0^(-1)", 0, 0, 0},
    {"X^0", 0, 0, 0},
    {"X^0", 5, 0, 1},
    {"(-2)^3", 0, 0, -8},
    {"(-8)^(1/3)", 0, 0, -2, 1e-18L},
    {"(-8)^(2/3)", 0, 0, kUndefined},
    {"(-2)^(-1)", 0, 0, -0.5L, 1e-18L},
    {"(-2)^(-2)", 0, 0, kUndefined},
    {"(-4)^(1/2)", 0, 0, kUndefined},
    {"(-2)^0.4", 0, 0, kUndefined},
    {"(-2)^0.0005", 0, 0, kUndefined},
    {"2^0.5", 0, 0, std::sqrt(2.0L), 1e-18L},
    {"2^(-1)", 0, 0, 0.5L, 1e-18L},
    {"2^400", 0, 0, kUndefined},
    {"2^300", 0, 0, std::ldexp(1.0L, 300)},
    {"(-3)^5", 0, 0, -243},
    // Faults.
    {"1/X", 0, 0, kUndefined},
    {"SQRT(X)", -1, 0, kUndefined},
    {"LN(X)", 0, 0, kUndefined},
    {"LN(X)", -1, 0, kUndefined},
    {"LG(X)", 0, 0, kUndefined},
    {"EXP(X)", 20000, 0, kUndefined},
    {"ASIN(X)", 1, 0, kUndefined},
    {"ASIN(X)", -1, 0, kUndefined},
    {"ASIN(X)", 2, 0, kUndefined},
    {"ASIN(X)", 0.5L, 0, kPi / 6, 1e-18L},
    {"ACOS(X)", 1, 0, kUndefined},
    {"ACOS(X)", -1, 0, kUndefined},
    {"ACOS(X)", 0.5L, 0, kPi / 3, 1e-18L},
    {"INT(X)", -2.5L, 0, -2},
    {"INT(X)", 2.9L, 0, 2},
    // The result limit.
    {"X", 1e100L, 0, kUndefined},
    {"X", -1e100L, 0, kUndefined},
    {"X", 9.9e99L, 0, 9.9e99L},
    {"X*10", 1e99L, 0, kUndefined},
    // Faults whose infinities or NaNs a later operation would hide.
    {"ATG(1/0)", 0, 0, kUndefined},
    {"ACTG(1/0)", 0, 0, kUndefined},
    {"1/(1/0)", 0, 0, kUndefined},
    {"1/EXP(X)", 20000, 0, kUndefined},
    {"EXP(-EXP(12000))", 0, 0, kUndefined},
    {"EXP(LN(X))", 0, 0, kUndefined},
    {"0*(1/0)", 0, 0, kUndefined},
    {"0^(1/0)", 0, 0, kUndefined},
    {"(1/0)^0", 0, 0, kUndefined},
    {"(SQRT(X))^0", -1, 0, kUndefined},
    {"0^SQRT(X)", -1, 0, kUndefined},
    {"(1/0)^(-0.5)", 0, 0, kUndefined},
    {"0.5^EXP(12000)", 0, 0, kUndefined},
    {"X^(-2.5)", 0, 0, 0},
    {"0*X^1", 1e3000L, 0, kUndefined},  // the unused last squaring overflows
    {"0*X^2", 1e2000L, 0, kUndefined},
    {"X^(1E+4932)", 0.1L, 0, kUndefined},  // b ln|a| overflows
    {"INT(1/0)", 0, 0, kUndefined},
    {"ABS(LN(X))", 0, 0, kUndefined},
    {"ATG(X^X)", 1e10L, 0, kUndefined},
    {"ASIN(X)", 1e3000L, 0, kUndefined},
    // Underflow is not a fault.
    {"EXP(-EXP(1000))", 0, 0, 0},
    {"EXP(X)^2", -10000, 0, 0},
    {"1/EXP(X)^2", 10000, 0, kUndefined},
};

// Undefined results are compared exactly, whatever the tolerance. Otherwise the tolerance scales
// with the expected value: 1e-18 around 3 allows 3e-18. A NaN fails in both branches, since every
// comparison with it is false.
bool Matches(Real value, const ValueCase& c) {
  if (c.expected == kUndefined || c.tolerance == 0) return value == c.expected;
  return std::fabs(value - c.expected) <= c.tolerance * std::fabs(c.expected);
}

TEST(EvaluateFormula, GivesTheExpectedValues) {
  for (const auto& c : kValueCases) {
    Formula f;
    ASSERT_TRUE(TranslateText(c.text, f)) << c.text;
    const Real value = EvaluateFormula(c.x, c.y, f);
    EXPECT_TRUE(Matches(value, c)) << c.text << " at x=" << static_cast<double>(c.x) << " gives "
                                   << static_cast<double>(value);
  }
}

// Compares without any tolerance, so rows that allow a small error above must still give the same
// value in both evaluators. The expected column plays no part here.
TEST(EvaluateFormula, AgreesWithTheTrappedEvaluatorOnTheTable) {
  for (const auto& c : kValueCases) {
    Formula f;
    ASSERT_TRUE(TranslateText(c.text, f)) << c.text;
    const Real value = EvaluateFormula(c.x, c.y, f);
    const Real reference = testing::TrappedEvaluate(c.x, c.y, f);
    EXPECT_TRUE(value == reference) << c.text << ": " << static_cast<double>(value) << " vs "
                                    << static_cast<double>(reference);
  }
}

// "X*X+(X*X+(...))" with k levels needs k + 1 values on the stack.
std::string NestedSum(int levels) {
  std::string text = "X*X";
  for (int i = 0; i < levels; ++i) text = "X*X+(" + text + ")";
  return text;
}

TEST(EvaluateFormula, DeepNestingStaysInsideTheStack) {
  for (int levels : {10, 11, 12, 20, 30}) {
    Formula f;
    ASSERT_TRUE(TranslateText(NestedSum(levels), f)) << levels;
    // At x = 2 each X*X adds 4, and there are levels + 1 of them: 10 levels give 44.
    EXPECT_EQ(EvaluateFormula(2, 0, f), 4 * (levels + 1)) << levels;
  }
  // The deepest stack a code can need: every element but the last operators
  // pushes. Opening parentheses first keeps every value on the stack.
  std::string text;
  // The text takes 60 * 3 + 1 + 60 = 241 characters, which still fits a formula. No addition can
  // run before the innermost parenthesis closes, so all 61 values of X wait on the stack at once.
  for (int i = 0; i < 60; ++i) text += "X+(";
  text += "X";
  text += std::string(60, ')');
  Formula f;
  ASSERT_TRUE(TranslateText(text, f));
  EXPECT_EQ(EvaluateFormula(1, 0, f), 61);
}

TEST(EvaluateFormula, StoredCodesOfAnyShapeStayDefined) {
  struct CodeCase {
    std::vector<std::uint8_t> code;
    Real expected;
  };
  // Evaluated with x = 2 and y = 3. A code is valid only if exactly one value remains: too few
  // operands or a second value left over makes the result undefined. The exchange case pushes 3,
  // then 2, swaps them and subtracts the upper value from the lower, giving 2 - 3 = -1.
  const CodeCase cases[] = {
      {{}, kUndefined},                  // an empty code
      {{OpAdd}, kUndefined},             // operands missing
      {{OpArgX, OpMul}, kUndefined},
      {{OpSwap}, kUndefined},
      {{OpSin}, kUndefined},
      {{OpArgX, OpArgX}, kUndefined},    // two values left
      {{OpArgX, 31, 39, 69, 79, 80, 200}, 2},  // codes without effect
      {{OpArgY, OpArgX, OpSwap, OpSub}, -1},  // 2 - 3 after the exchange
      {std::vector<std::uint8_t>(255, OpArgX), kUndefined},
  };
  for (const auto& c : cases) {
    Formula f;
    for (std::uint8_t b : c.code) f.Code.Push(b);
    EXPECT_EQ(EvaluateFormula(2, 3, f), c.expected) << c.code.size() << " elements";
  }
}

// The limit counts on the positive side only: 1e100 and above give class 2, while negative values
// give -1 however large they are. Both zeros give 0.
TEST(SignClass, ClassesValuesAgainstTheLimit) {
  const struct {
    Real v;
    int expected;
  } cases[] = {{0, 0},  {-0.0L, 0}, {5, 1},  {-5, -1},   {9.9e99L, 1},
               {1e100L, 2}, {UndefinedValue, 2}, {-1e100L, -1}, {-UndefinedValue, -1}};
  for (const auto& c : cases) EXPECT_EQ(SignClass(c.v), c.expected) << static_cast<double>(c.v);
}

}  // namespace
}  // namespace velk
