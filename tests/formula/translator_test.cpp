#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "formula/formula.h"

namespace velk {
namespace {

constexpr std::uint8_t kError = 254;  // marks an expected error in the table below

struct CodeCase {
  const char* text;
  std::vector<std::uint8_t> code;  // {kError} when the text must not translate
};

std::vector<std::uint8_t> CodeOf(const Formula& f) {
  return {f.Code.Chars.begin(), f.Code.Chars.begin() + f.Code.Length};
}

const CodeCase kCodeCases[] = {
    // The worked examples.
    {"2*SIN(X)", {OpArgX, OpSin, 1, OpSwap, OpMul, 0, OpSwap, OpAdd}},
    {"-X^2", {0, 0, OpAdd, OpArgX, 1, OpPow, OpSub}},
    {"(X+1)*(X+2)", {OpArgX, 1, OpAdd, OpArgX, 2, OpAdd, OpMul, 0, OpSwap, OpAdd}},
    {"X", {0, OpArgX, OpAdd}},
    {"-X", {0, 0, OpAdd, OpArgX, OpSub}},
    // Variables: T and F are X.
    {"T", {0, OpArgX, OpAdd}},
    {"F", {0, OpArgX, OpAdd}},
    {"Y", {0, OpArgY, OpAdd}},
    {"((X))", {0, OpArgX, OpAdd}},
    {"X-Y-1", {0, OpArgX, OpAdd, OpArgY, OpSub, 1, OpSub}},
    // LOG with a base: (1/LN(2))*LN(X), the 1 in the entry after the base.
    {"LOG2(X)", {1, OpLn, 2, OpSwap, OpDiv, OpArgX, OpLn, OpMul, 0, OpSwap, OpAdd}},
    {"X^(-1)", {0, 1, OpSub, OpArgX, OpSwap, OpPow, 0, OpSwap, OpAdd}},
    // Abbreviated and run-on identifiers mean the slot they start.
    {"S(X)", {OpArgX, OpSin, 0, OpSwap, OpAdd}},
    {"SIN (X)", {OpArgX, OpSin, 0, OpSwap, OpAdd}},
    {"C(X)", {OpArgX, OpCos, 0, OpSwap, OpAdd}},
    {"A(X)", {OpArgX, OpAsin, 0, OpSwap, OpAdd}},
    {"AC(X)", {OpArgX, OpAcos, 0, OpSwap, OpAdd}},
    {"AT(X)", {OpArgX, OpAtg, 0, OpSwap, OpAdd}},
    {"ACT(X)", {OpArgX, OpActg, 0, OpSwap, OpAdd}},
    {"E(X)", {OpArgX, OpExp, 0, OpSwap, OpAdd}},
    {"L(X)", {OpArgX, OpLg, 0, OpSwap, OpAdd}},
    {"SQ(X)", {OpArgX, OpSqrt, 0, OpSwap, OpAdd}},
    {"ASINACOS(X)", {OpArgX, OpAsin, 0, OpSwap, OpAdd}},
    {"SQRTLOG(X)", {OpArgX, OpSqrt, 0, OpSwap, OpAdd}},
    {"INT(X)", {OpArgX, OpInt, 0, OpSwap, OpAdd}},
    // Lower-case letters and other characters are skipped.
    {"sin(X)", {0, OpArgX, OpAdd}},
    {"X, ", {0, OpArgX, OpAdd}},
    {"1.5E-3*X", {1, OpArgX, OpMul, 0, OpSwap, OpAdd}},
    {"PI", {0, 1, OpAdd}},
    // Errors.
    {"", {kError}},
    {"   ", {kError}},
    {"+X", {kError}},
    {"LOG(X)", {kError}},
    {"LOG X", {kError}},
    {"LOG2", {kError}},
    {"P", {kError}},
    {"I", {kError}},
    {"IN(X)", {kError}},
    {"G", {kError}},
    {"N", {kError}},
    {"SINX", {kError}},
    {"S I N(X)", {kError}},
    {"2E5", {kError}},
    {"1.2.3", {kError}},
    {"2X", {kError}},
    {"2(X)", {kError}},
    {"X(2)", {kError}},
    {"SIN X", {kError}},
    {"SIN(X)X", {kError}},
    {"(X)(X)", {kError}},
    {"(X)2", {kError}},
    {"()", {kError}},
    {"(*X)", {kError}},
    {"(X*)", {kError}},
    {"X**2", {kError}},
    {"X+", {kError}},
    {"SIN", {kError}},
    {"2*-X", {kError}},
    {"X^-1", {kError}},
    {"(X", {kError}},
    {"X)", {kError}},
    {")X(", {kError}},
    {"2E+", {kError}},
    {"2E+.5", {kError}},
    {"1E+5000", {kError}},
};

TEST(TranslateFormula, ProducesTheExpectedCode) {
  for (const auto& c : kCodeCases) {
    Formula f;
    const bool ok = TranslateText(c.text, f);
    if (c.code == std::vector<std::uint8_t>{kError}) {
      EXPECT_FALSE(ok) << c.text;
      EXPECT_EQ(f.Code.Length, 0) << c.text;
    } else {
      EXPECT_TRUE(ok) << c.text;
      EXPECT_EQ(CodeOf(f), c.code) << c.text;
    }
  }
}

TEST(TranslateFormula, ThreeArgumentFormSetsTheFlagAndKeepsTheText) {
  Formula f;
  f.Text.Assign("typed");
  f.Code.Assign("X+1");
  bool error = true;
  EXPECT_TRUE(TranslateFormula(f.Code, f.Constants, error));
  EXPECT_FALSE(error);
  EXPECT_EQ(f.Text.View(), "typed");
  f.Code.Assign("X+");
  EXPECT_FALSE(TranslateFormula(f.Code, f.Constants, error));
  EXPECT_TRUE(error);
  EXPECT_TRUE(f.Code.empty());
}

TEST(TranslateFormula, FillsTheConstantTableInOrder) {
  Formula f;
  f.Constants.fill(7);
  ASSERT_TRUE(TranslateText("2E+5+PI+.+3+3", f));
  EXPECT_EQ(f.Constants[0], 0);
  EXPECT_EQ(f.Constants[1], 200000);
  EXPECT_EQ(f.Constants[2], std::numbers::pi_v<Real>);
  EXPECT_EQ(f.Constants[3], 0);  // a lone point
  EXPECT_EQ(f.Constants[4], 3);  // equal values are not shared
  EXPECT_EQ(f.Constants[5], 3);
  ASSERT_TRUE(TranslateText("5.+.5+1E-5000+1.E+2", f));
  EXPECT_EQ(f.Constants[1], 5);
  EXPECT_EQ(f.Constants[2], 0.5L);
  EXPECT_EQ(f.Constants[3], 0);  // too small for the type reads as zero
  EXPECT_EQ(f.Constants[4], 100);
}

TEST(TranslateFormula, CutsNumbersToTwentyCharacters) {
  Formula f;
  ASSERT_TRUE(TranslateText("123456789012345678901234+X", f));
  EXPECT_EQ(f.Constants[1], 12345678901234567890.0L);
  // The cut can leave an exponent without digits, which does not convert.
  EXPECT_FALSE(TranslateText("1234567890123456789E+5", f));
  ASSERT_TRUE(TranslateText("0.000000000000000012E-5", f));
  EXPECT_EQ(f.Constants[1], 0.000000000000000012L);  // "E-5" was dropped
}

std::string Repeated(const std::string& first, const std::string& rest, int count) {
  std::string text = first;
  for (int i = 1; i < count; ++i) text += rest;
  return text;
}

TEST(TranslateFormula, TakesTwentySevenNumbersButNotTwentyEight) {
  Formula f;
  EXPECT_TRUE(TranslateText(Repeated("1", "+1", 27), f));
  EXPECT_FALSE(TranslateText(Repeated("1", "+1", 28), f));
  EXPECT_FALSE(TranslateText(Repeated("1", "+1", 27) + "+PI", f));
}

TEST(TranslateFormula, RejectsALogRewriteBeyondTheLastEntry) {
  Formula f;
  // 26 numbers and a base leave entry 28 for the rewrite's 1.
  EXPECT_TRUE(TranslateText(Repeated("1", "+1", 26) + "+LOG2(X)", f));
  EXPECT_EQ(f.Constants[28], 1);
  // Two bases after 25 numbers need entries 28 and 29.
  EXPECT_FALSE(TranslateText(Repeated("1", "+1", 25) + "+LOG2(X)+LOG3(X)", f));
}

TEST(TranslateFormula, RejectsWhatWouldNotFitTheWorkingString) {
  Formula f;
  // 253 characters scan to 255 elements, 255 characters to 257.
  EXPECT_TRUE(TranslateText(Repeated("X", "+X", 127), f));
  EXPECT_EQ(f.Code.Length, 255);
  EXPECT_EQ(EvaluateFormula(1, 0, f), 127);
  EXPECT_FALSE(TranslateText(Repeated("X", "+X", 128), f));
}

TEST(TranslateFormula, RejectsCodeLongerThanItsString) {
  // Each further term adds 6 elements to the text and 7 to the code.
  Formula f;
  EXPECT_TRUE(TranslateText(Repeated("X*X^X", "+X*X^X", 30), f));
  EXPECT_EQ(f.Code.Length, 9 + 29 * 7);
  EXPECT_EQ(EvaluateFormula(2, 0, f), 30 * 8);
  EXPECT_FALSE(TranslateText(Repeated("X*X^X", "+X*X^X", 42), f));
}

}  // namespace
}  // namespace velk
