/*
 * Runs the formula and number entry fields from key scripts and checks what comes back: the result
 * flag, the value or formula, and the warnings shown on the way. RunEditNumber and RunInRange each
 * build a context, attach a warning log, run one entry and return the outcome as a struct. The log
 * has to be attached before the entry starts, since it records boxes while the program waits for
 * input. In the scripts, the Enter that follows a refused input closes the warning box, and the
 * keys after it go to the field again.
 */
#include "ui/formula_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formula/entry_checks.h"
#include "platform/cp852.h"
#include "ui/headless_context.h"
#include "ui/windows.h"

namespace velk {
namespace {

using testing::ObservedContext;
using testing::WarningBoxLog;

enum class Shown { FormulaError, BadValue };

// Which of the two messages each warning box the program waited in showed.
std::vector<Shown> ShownIn(const WarningBoxLog& log) {
  // The log holds only the length of a box's first line, so the messages are told apart by that:
  // 23 characters for the formula error, 24 for the bad value. The texts are converted first
  // because in UTF-8 the Polish letters take two bytes each and the lengths would be 25 and 26.
  // Any other length is passed over. A box is logged once for each wait, so one that waited twice
  // would appear twice.
  std::vector<Shown> seen;
  for (const int length : log.Lengths) {
    if (length == static_cast<int>(ToCp852("    Błąd we wzorze!    ").size())) seen.push_back(Shown::FormulaError);
    if (length == static_cast<int>(ToCp852("Niedopuszczalna wartość!").size())) seen.push_back(Shown::BadValue);
  }
  return seen;
}

struct NumberOutcome {
  bool Ok;
  Real Value;
  std::vector<Shown> Warnings;
};

NumberOutcome RunEditNumber(std::string_view script, Real start) {
  ObservedContext test(script);
  WarningBoxLog log(test.OnWait, test.TheUi);
  Real value = start;
  bool ok = false;
  {
    // The inner block ends the life of the window before the check below that no window is left
    // open.
    auto window = OpenExpressionWindow(test.TheUi, ' ', ToCp852("Liczba"));
    ok = EditNumber(window, ToCp852("  x="), value);
  }
  EXPECT_TRUE(test.TheUi.Windows.Empty());
  return {ok, value, ShownIn(log)};
}

TEST(EditNumber, TakesAConstantExpression) {
  // The quotes inside the raw string belong to the key script and mark typed text. Typing replaces
  // the shown 0, as "0PI/2" would not give this value.
  const NumberOutcome result = RunEditNumber(R"("PI/2" Enter)", 0);
  EXPECT_TRUE(result.Ok);
  EXPECT_NEAR(result.Value, 1.5707963267948966L, 1e-15L);
  EXPECT_TRUE(result.Warnings.empty());
}

TEST(EditNumber, AVariableReadsAsZero) {
  // With X read as 0 the result is 1; had the start value 5 stood in for X, it would be 6.
  const NumberOutcome result = RunEditNumber(R"("X+1" Enter)", 5);
  EXPECT_TRUE(result.Ok);
  EXPECT_EQ(result.Value, 1);
}

TEST(EditNumber, EnterAtOnceKeepsTheShownValue) {
  // 2.5 is exact in binary and short in decimal, so it can pass through the field's text and still
  // compare equal.
  const NumberOutcome result = RunEditNumber("Enter", 2.5L);
  EXPECT_TRUE(result.Ok);
  EXPECT_EQ(result.Value, 2.5L);
}

TEST(EditNumber, EscLeavesTheValueAlone) {
  const NumberOutcome result = RunEditNumber(R"("3" Esc)", 2.5L);
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Value, 2.5L);
}

TEST(EditNumber, AnUndefinedValueShowsAnEmptyField) {
  // The empty field does not translate; the message comes, and the user
  // types again.
  const NumberOutcome result = RunEditNumber(R"(Enter Enter "4" Enter)", NoNumber);
  EXPECT_TRUE(result.Ok);
  EXPECT_EQ(result.Value, 4);
  EXPECT_EQ(result.Warnings, std::vector<Shown>{Shown::FormulaError});
}

// Repeats the piece past the wanted length and cuts the excess, so the last piece may be partial.
// An empty piece would loop forever unless the length is 0.
std::string Repeated(std::string_view piece, std::size_t length) {
  std::string text;
  while (text.size() < length) text += piece;
  text.resize(length);
  return text;
}

struct BadInputCase {
  const char* Name;
  std::string Typed;  // key script steps that leave the bad text and press Enter
  Shown Expected;
};

class BadNumberInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadNumberInput, GivesTheMessageAndLetsTheUserEditAgain) {
  const BadInputCase& c = GetParam();
  // The first added Enter closes the warning box; "7" then replaces the bad text. Exactly one
  // warning is expected, so the second attempt must pass without a message.
  const NumberOutcome edited = RunEditNumber(c.Typed + R"( Enter "7" Enter)", 1);
  EXPECT_TRUE(edited.Ok);
  EXPECT_EQ(edited.Value, 7);
  EXPECT_EQ(edited.Warnings, std::vector<Shown>{c.Expected});

  // Same bad input, but the user gives up after closing the box, and the start value 1 must
  // survive.
  const NumberOutcome left = RunEditNumber(c.Typed + " Enter Esc", 1);
  EXPECT_FALSE(left.Ok);
  EXPECT_EQ(left.Value, 1);
  EXPECT_EQ(left.Warnings, std::vector<Shown>{c.Expected});
}

// Text that does not translate gives the formula error; text that translates but has no usable
// value, such as 1/0, gives the other message. The full-length case is a complete sum of 128 ones,
// 255 characters long, and is still expected to be refused as a formula. The names become parts of
// test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadNumberInput,
    ::testing::Values(BadInputCase{"Empty", "Del Enter", Shown::FormulaError},
                      BadInputCase{"Unbalanced", R"("(1+2" Enter)", Shown::FormulaError},
                      BadInputCase{"UnknownName", R"("2*Q" Enter)", Shown::FormulaError},
                      BadInputCase{"Undefined", R"("1/0" Enter)", Shown::BadValue},
                      BadInputCase{"TooLarge", R"("10^100" Enter)", Shown::BadValue},
                      BadInputCase{"FullLength", std::string(1, '"').append(Repeated("1+", 255)).append("\" Enter"), Shown::FormulaError}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(EditFormula, KeepsTheTypedSpellingAndTranslatesTheUpperCase) {
  // The raw string needs the delimiter k because the script itself contains a closing bracket
  // followed by a quote, which would end a plain one.
  ObservedContext test(R"k("sin(x)" Enter)k");
  auto window = OpenExpressionWindow(test.TheUi, 'X', "");
  Formula formula;
  const FormulaEditResult result = EditFormula(window, ToCp852("   y="), formula, false);
  // 13 is the carriage return code, the key that ended the entry.
  EXPECT_EQ(result.Key, 13);
  EXPECT_TRUE(result.Ok);
  EXPECT_EQ(FormulaText(formula).Str(), "sin(x)");
  Formula reference;
  ASSERT_TRUE(TranslateText("SIN(X)", reference));
  EXPECT_EQ(formula.Code, reference.Code);
}

TEST(EditFormula, WithoutTheValueCheckAFormulaInXIsAccepted) {
  // 1/x has no value at x = 0, which is what a variable counts as in EditNumber, so a check of
  // that kind would refuse it.
  ObservedContext test(R"("1/x" Enter)");
  WarningBoxLog log(test.OnWait, test.TheUi);
  auto window = OpenExpressionWindow(test.TheUi, 'X', "");
  Formula formula;
  EXPECT_TRUE(EditFormula(window, "", formula, false).Ok);
  EXPECT_TRUE(ShownIn(log).empty());
}

TEST(EditFormulaCopy, ARejectedAttemptLeftWithEscChangesNothing) {
  ObservedContext test(R"("x+" Enter Enter Esc)");
  WarningBoxLog log(test.OnWait, test.TheUi);
  auto window = OpenExpressionWindow(test.TheUi, 'X', "");
  Formula formula;
  ASSERT_TRUE(TranslateText("X^2", formula));
  // Text and code are compared separately below, so that a refused attempt that had changed just
  // one of them would show.
  const Formula before = formula;
  EXPECT_FALSE(EditFormulaCopy(window, "", false, formula));
  EXPECT_EQ(formula.Text, before.Text);
  EXPECT_EQ(formula.Code, before.Code);
  EXPECT_EQ(ShownIn(log), std::vector<Shown>{Shown::FormulaError});
}

TEST(EditFormulaCopy, AnAcceptedEditIsWrittenBack) {
  ObservedContext test(R"("2*x" Enter)");
  auto window = OpenExpressionWindow(test.TheUi, 'X', "");
  Formula formula;
  ASSERT_TRUE(TranslateText("X^2", formula));
  EXPECT_TRUE(EditFormulaCopy(window, "", false, formula));
  EXPECT_EQ(formula.Text.Str(), "2*x");
  // The old formula X^2 would give 9 here, so 6 shows that the code was replaced along with the
  // text.
  EXPECT_EQ(EvaluateFormula(3, 0, formula), 6);
}

struct RangeOutcome {
  bool Ok;
  Real Value;
  std::vector<Shown> Warnings;
  std::size_t WindowsLeft;
};

// Runs EnterNumberInRange the way a command does: with one window of the
// caller's open below another that the entry closes first.
RangeOutcome RunInRange(std::string_view script, Real start, Real lo, Real hi) {
  ObservedContext test(script);
  WarningBoxLog log(test.OnWait, test.TheUi);
  UiContext& app = test.TheUi;
  OpenWindow(app, {20, 20, 100, 100}, app.Colours.DialogBack, "");
  OpenWindow(app, {30, 30, 90, 90}, app.Colours.DialogBack, "");
  Real value = start;
  const bool ok = EnterNumberInRange(app, ToCp852("   n="), ToCp852("Zakres"), value, lo, hi);
  // Two windows were opened above; a count of 1 means that the entry closed the upper one and also
  // every window of its own.
  return {ok, value, ShownIn(log), app.Windows.Count()};
}

TEST(EnterNumberInRange, AcceptsBothBounds) {
  for (const char* typed : {"1", "10"}) {
    // The start value 5 differs from both bounds, so a result left unchanged would fail.
    const RangeOutcome result = RunInRange(std::string("\"") + typed + "\" Enter", 5, 1, 10);
    EXPECT_TRUE(result.Ok) << typed;
    EXPECT_EQ(result.Value, std::stold(typed));
    EXPECT_TRUE(result.Warnings.empty());
    EXPECT_EQ(result.WindowsLeft, 1u);
  }
}

TEST(EnterNumberInRange, RefusesAValueOutsideAndAsksAgain) {
  const RangeOutcome result = RunInRange(R"("10.5" Enter Enter "3" Enter)", 5, 1, 10);
  EXPECT_TRUE(result.Ok);
  EXPECT_EQ(result.Value, 3);
  EXPECT_EQ(result.Warnings, std::vector<Shown>{Shown::BadValue});
  // Only the caller's top window was closed, however often the entry asked.
  EXPECT_EQ(result.WindowsLeft, 1u);
}

// 0 lies below the lower bound, the side that the 10.5 of the other tests does not reach.
TEST(EnterNumberInRange, AsksAgainWithThePreviousValue) {
  // Enter at once on the second round keeps the shown value, the original 5.
  const RangeOutcome result = RunInRange(R"("0" Enter Enter Enter)", 5, 1, 10);
  EXPECT_TRUE(result.Ok);
  EXPECT_EQ(result.Value, 5);
}

TEST(EnterNumberInRange, EscGivesUpWithTheValueUnchanged) {
  const RangeOutcome result = RunInRange(R"("10.5" Enter Enter Esc)", 5, 1, 10);
  EXPECT_FALSE(result.Ok);
  // The refused 10.5 must not leak into the caller's value, even though it was entered before Esc.
  EXPECT_EQ(result.Value, 5);
  EXPECT_EQ(result.WindowsLeft, 1u);
}

}  // namespace
}  // namespace velk
