/*
 * Drives ReadNumberExpression, which takes one numeric expression per call from a stream, and
 * CheckFormulaEntry, which judges a typed formula and fills its Code. The reader tests call
 * repeatedly on one stream, because each call starts where the last one stopped. They tell
 * NoNumber, for a run that does not translate or for the end of input, from UndefinedValue, for
 * one whose arithmetic fails. The entry tests vary the text and the flag that has its value
 * checked too, and require the text to come back unchanged.
 */
#include "formula/entry_checks.h"

#include <gtest/gtest.h>

#include "case_names.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace velk {
namespace {

// NoNumber is stored before the loop stops, so three numbers give four values. The limit ends the
// loop if NoNumber never comes.
std::vector<Real> ReadAll(const std::string& content, std::size_t limit = 10) {
  std::istringstream file(content);
  std::vector<Real> values;
  for (std::size_t i = 0; i < limit; ++i) {
    Real v = 0;
    // Running out of input is not an error: the status stays 0 and only v shows it.
    EXPECT_EQ(ReadNumberExpression(file, v), 0);
    values.push_back(v);
    if (v == NoNumber) break;
  }
  return values;
}

TEST(ReadNumberExpression, ReadsSeparatedNumbersThenNoNumber) {
  const std::vector<Real> values = ReadAll("12; 1e-3, 1/4");
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[0], 12);
  EXPECT_NEAR(values[1], 0.001L, 1e-18L);
  EXPECT_EQ(values[2], 0.25L);
  EXPECT_EQ(values[3], NoNumber);
}

struct SingleNumberCase {
  const char* Content;
  Real Expected;
};

class ReadNumberExpressionFirst : public ::testing::TestWithParam<SingleNumberCase> {};

TEST_P(ReadNumberExpressionFirst, GivesTheValueOfTheFirstRun) {
  std::istringstream file(GetParam().Content);
  Real v = 0;
  EXPECT_EQ(ReadNumberExpression(file, v), 0);
  EXPECT_NEAR(v, GetParam().Expected, std::fabs(GetParam().Expected) * 1e-15L) << GetParam().Content;
}

// Text ahead of the first run is skipped, so "x=2E+5 " gives 200000. An exponent needs its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadNumberExpressionFirst,
    ::testing::Values(SingleNumberCase{"1.5", 1.5L}, SingleNumberCase{"  -3\n", -3},
                      SingleNumberCase{"x=2E+5 ", 200000}, SingleNumberCase{"2*5", 10},
                      SingleNumberCase{"abc 1/3", 1.0L / 3}, SingleNumberCase{"7", 7},
                      // "E" alone reads as EXP, which needs its parenthesis.
                      SingleNumberCase{"2E5", NoNumber}, SingleNumberCase{"", NoNumber},
                      SingleNumberCase{"no digits here", NoNumber}, SingleNumberCase{"1.2.3", NoNumber},
                      SingleNumberCase{"1/0", UndefinedValue}, SingleNumberCase{"(1/0)", UndefinedValue}),
    [](const auto& info) { return testing::CaseName(info.index, info.param.Content); });

TEST(ReadNumberExpression, TheEndingCharacterIsConsumed) {
  // The first call takes the ';' along with the 3, which leaves '4' next. The last number has no
  // ending character, so reading it reaches end of file.
  std::istringstream file("3;4\n5");
  Real v = 0;
  ReadNumberExpression(file, v);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(file.peek(), '4');
  ReadNumberExpression(file, v);
  EXPECT_EQ(v, 4);
  ReadNumberExpression(file, v);
  EXPECT_EQ(v, 5);
  EXPECT_TRUE(file.eof());
}

TEST(ReadNumberExpression, ARunLongerThanAFormulaIsNoNumber) {
  // The overlong run must be consumed whole; otherwise the second call would read leftover 1s
  // instead of 2.
  std::istringstream file(std::string(300, '1') + " 2");
  Real v = 0;
  ReadNumberExpression(file, v);
  EXPECT_EQ(v, NoNumber);
  ReadNumberExpression(file, v);
  EXPECT_EQ(v, 2);
}

// A source whose every read fails, as a vanished file does.
class FailingBuffer : public std::streambuf {
 protected:
  // An istream input function catches this and sets badbit, since stream exceptions are off by
  // default.
  int_type underflow() override { throw std::runtime_error("read failed"); }
};

TEST(ReadNumberExpression, AFailedReadIsReportedAndGivesNoNumber) {
  FailingBuffer buffer;
  std::istream file(&buffer);
  Real v = 0;
  EXPECT_EQ(ReadNumberExpression(file, v), kFileReadError);
  EXPECT_EQ(v, NoNumber);
}

struct EntryCase {
  const char* Text;
  // With the flag off, "1/x" passes; with it on, the same text is BadValue. Text that does not
  // translate is FormulaError either way.
  bool CheckValue;
  EntryVerdict Expected;
};

class CheckFormulaEntryCases : public ::testing::TestWithParam<EntryCase> {};

TEST_P(CheckFormulaEntryCases, GivesItsVerdict) {
  Formula formula;
  formula.Text.Assign(GetParam().Text);
  EXPECT_EQ(CheckFormulaEntry(formula, GetParam().CheckValue), GetParam().Expected) << GetParam().Text;
  EXPECT_EQ(formula.Text.Str(), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckFormulaEntryCases,
    ::testing::Values(EntryCase{"sin(x)", false, EntryVerdict::Accepted},
                      EntryCase{"PI/2", true, EntryVerdict::Accepted},
                      EntryCase{"X+1", true, EntryVerdict::Accepted},
                      EntryCase{"1/0", true, EntryVerdict::BadValue},
                      EntryCase{"1/x", true, EntryVerdict::BadValue},
                      EntryCase{"1/x", false, EntryVerdict::Accepted},
                      EntryCase{"2^400", true, EntryVerdict::BadValue},
                      EntryCase{"", true, EntryVerdict::FormulaError},
                      EntryCase{"", false, EntryVerdict::FormulaError},
                      EntryCase{"(1+2", true, EntryVerdict::FormulaError},
                      EntryCase{"1+2)", false, EntryVerdict::FormulaError},
                      EntryCase{"sinx", false, EntryVerdict::FormulaError}),
    [](const auto& info) { return testing::CaseName(info.index, info.param.Text); });

// The translator skips lower-case letters, so without a change of case "sin(x)*2" would reach it
// as "()*2" and be refused.
TEST(CheckFormulaEntry, LowerCaseTextTranslatesAsUpperCase) {
  Formula typed;
  typed.Text.Assign("sin(x)*2");
  ASSERT_EQ(CheckFormulaEntry(typed, false), EntryVerdict::Accepted);
  Formula reference;
  ASSERT_TRUE(TranslateText("SIN(X)*2", reference));
  EXPECT_EQ(typed.Code, reference.Code);
  EXPECT_EQ(typed.Text.Str(), "sin(x)*2");
  EXPECT_NEAR(EvaluateFormula(1, 0, typed), 2 * std::sin(1.0L), 1e-15L);
}

TEST(CheckFormulaEntry, AFullLengthTextIsJudgedLikeAnyOther) {
  // 255 characters: a sum of sines padded with blanks translates; the same
  // length of numbers needs more constants than a formula holds.
  std::string variables = "SIN(X)";
  while (variables.size() + 7 <= 255) variables += "+SIN(X)";
  // The loop stops at 36 sines, 251 characters, so four blanks are added.
  variables.resize(255, ' ');
  // Ends at 1 + 127 * 2 = 255 characters, which is 128 numbers; the translator takes 27.
  std::string numbers = "1";
  while (numbers.size() + 2 <= 255) numbers += "+1";
  Formula a, b;
  a.Text.Assign(variables);
  b.Text.Assign(numbers);
  ASSERT_EQ(a.Text.size(), 255u);
  EXPECT_EQ(CheckFormulaEntry(a, false), EntryVerdict::Accepted);
  EXPECT_EQ(CheckFormulaEntry(b, true), EntryVerdict::FormulaError);
}

}  // namespace
}  // namespace velk
