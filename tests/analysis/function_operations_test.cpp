/*
 * Checks that combining two marked functions builds the right formula text, interval, mark and
 * colour in the current slot, and that refusals leave the slots as they were. Each test runs an
 * app on a scripted list of keys, fills slots through Put and then calls either CombineFunctions
 * with an operator or the menu command that asks for one. Results are read back from the slots,
 * mostly as text, since the text shows which operand each part came from.
 */
#include "analysis/function_operations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/app.h"
#include "model/yx_function.h"
#include "objects/object_fixtures.h"
#include "platform/cp852.h"
#include "ui/headless_app.h"
#include "ui/windows.h"

namespace velk {
namespace {

using testing::MakeFormula;
using testing::ObservedApp;
using testing::WarningLog;

// Counts characters rather than UTF-8 bytes, as CP852 has one byte per character: "Błąd" is 6
// bytes in UTF-8 but 4 here.
int LengthOf(const char* utf8) { return static_cast<int>(ToCp852(utf8).size()); }

// Slots count from 1 and the colour table from 0, hence slot - 1. The marked set is refreshed
// last, once the object with its mark is in its slot.
void Put(App& app, int slot, const char* text, const char* start, const char* end, bool marked = true) {
  auto object = std::make_unique<YxFunction>(MakeFormula(text), MakeFormula(start), MakeFormula(end),
                                             ObjectSlots::SlotColour[slot - 1]);
  object->Marked = marked;
  app.Slots.Put(slot, std::move(object));
  UpdateMarkedSet(app.Slots);
}

std::string TextOf(const BoundFormula& bound) { return std::string(bound.Definition.Text.View()); }

// A function's text and interval ends.
struct Operand {
  const char* Text;
  const char* Start;
  const char* End;
};

// Puts the two functions, marked, in slots 1 and 2, makes `slot` current
// and combines them there; the object the slot then holds.
const GraphObject* Combined(App& app, const Operand& first, const Operand& second, int slot, char operation) {
  SetPanelViewport(app, app.Layout.GraphView);
  Put(app, 1, first.Text, first.Start, first.End);
  Put(app, 2, second.Text, second.Start, second.End);
  app.Slots.CurrentSlot = slot;
  CombineFunctions(app, operation);
  // The slots keep ownership, so the pointer is good only while the app lives and the slot is not
  // refilled. It is null when the slot is empty.
  return app.Slots.Object(slot);
}

// The intervals [-5, 5] and [0, 10] give [-5, 10], wider than either operand's own. Both operands
// are bracketed in the text so that the operator applies to them whole.
TEST(CombineFunctions, BuildsTheTextAndTheSmallestIntervalHoldingBoth) {
  ObservedApp test("");
  App& app = test.TheApp;
  const GraphObject* result = Combined(app, {"SIN(X)", "-5", "5"}, {"X", "0", "10"}, 3, '*');
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->KindCode(), ObjectKind::YxFunction);
  EXPECT_EQ(std::string(result->Definition.Text.View()), "(SIN(X))*(X)");
  EXPECT_EQ(TextOf(result->IntervalStart), "-5");
  EXPECT_EQ(TextOf(result->IntervalEnd), "10");
  EXPECT_TRUE(result->Marked);
  EXPECT_EQ(result->Colour, ObjectSlots::SlotColour[2]);
  EXPECT_NEAR(EvaluateFormula(2, 0, result->Definition), 2 * std::sin(2.0L), 1e-15L);
  // The operands stay as they were.
  EXPECT_EQ(std::string(app.Slots.Object(1)->Definition.Text.View()), "SIN(X)");
  EXPECT_EQ(std::string(app.Slots.Object(2)->Definition.Text.View()), "X");
}

// The ends are equal in value but written differently, -1 against 0-1 and 2 against 1+1, so the
// surviving text reveals which operand supplied each end.
TEST(CombineFunctions, EqualEndsTakeTheFirstStartAndTheSecondEnd) {
  ObservedApp test("");
  App& app = test.TheApp;
  const GraphObject* result = Combined(app, {"X", "-1", "2"}, {"X*X", "0-1", "1+1"}, 4, '+');
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(TextOf(result->IntervalStart), "-1");
  EXPECT_EQ(TextOf(result->IntervalEnd), "1+1");
}

// At 0 the quotient 1/X must yield UndefinedValue, while at 0.5 it is an ordinary 2.
TEST(CombineFunctions, DivisionIsUndefinedWhereTheDivisorVanishes) {
  ObservedApp test("");
  App& app = test.TheApp;
  const GraphObject* result = Combined(app, {"1", "-1", "1"}, {"X", "-1", "1"}, 3, '/');
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(EvaluateFormula(0, 0, result->Definition), UndefinedValue);
  EXPECT_EQ(EvaluateFormula(0.5L, 0, result->Definition), 2);
}

// Slot 1 is both first operand and target, so its text has to be used before the slot is
// overwritten. The second operand in slot 2 must survive.
TEST(CombineFunctions, TheResultReplacesTheCurrentSlotEvenWhenItIsAnOperand) {
  ObservedApp test("");
  App& app = test.TheApp;
  const GraphObject* result = Combined(app, {"SIN(X)", "-5", "5"}, {"X", "0", "10"}, 1, '-');
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(std::string(result->Definition.Text.View()), "(SIN(X))-(X)");
  EXPECT_TRUE(result->Marked);
  EXPECT_EQ(std::string(app.Slots.Object(2)->Definition.Text.View()), "X");
}

struct Refusal {
  const char* Name;
  int Marked;             // how many of the three functions are marked
  const char* FirstText;  // the first function's text
  const char* ExpectedLine;
};

// The long text has 2 + 128 = 130 characters. Two of them with four brackets and the operator make
// 2 * 130 + 5 = 265, past the limit of 255, although each fits alone.
TEST(CombineFunctions, RefusalsWarnAndChangeNothing) {
  const std::string longText = "X+" + std::string(128, '1');
  const Refusal cases[] = {
      {"one marked", 1, "X", "      Zaznacz 2 funkcje         "},
      {"three marked", 3, "X", "      Zaznacz 2 funkcje         "},
      {"text past 255 characters", 2, longText.c_str(), "    Błąd we wzorze!    "},
  };
  for (const Refusal& c : cases) {
    // The single Enter closes the warning.
    ObservedApp test("Enter");
    WarningLog log(test);
    App& app = test.TheApp;
    SetPanelViewport(app, app.Layout.GraphView);
    // Only the case with two marked functions gets a long second text; the others must fail on the
    // number marked alone.
    const std::string second = c.Marked == 2 ? longText : "X*X";
    Put(app, 1, c.FirstText, "-1", "1", c.Marked >= 1);
    Put(app, 2, second.c_str(), "-1", "1", c.Marked >= 2);
    Put(app, 3, "X+1", "-1", "1", c.Marked >= 3);
    app.Slots.CurrentSlot = 3;
    CombineFunctions(app, '+');
    // Compares the length of the warning line, not its wording, and also requires that exactly one
    // was logged.
    EXPECT_EQ(log.Lengths, std::vector<int>{LengthOf(c.ExpectedLine)}) << c.Name;
    EXPECT_EQ(std::string(app.Slots.Object(3)->Definition.Text.View()), "X+1") << c.Name;
    EXPECT_TRUE(app.Windows.Empty()) << c.Name;
  }
}

// Two Downs and Enter choose entry 2, the product; the last Enter serves the second call. The
// first result arrives marked, so it is unmarked in between, or three functions would be marked
// instead of two.
TEST(FunctionOperationsCommand, RemembersTheLastOperatorForTheNextUse) {
  ObservedApp test("Down Down Enter Enter");
  App& app = test.TheApp;
  SetPanelViewport(app, app.Layout.GraphView);
  Put(app, 1, "X", "-1", "1");
  Put(app, 2, "X+1", "-1", "1");
  app.Slots.CurrentSlot = 3;
  FunctionOperationsCommand(app);
  EXPECT_EQ(app.LastFunctionOperation, 2);
  EXPECT_EQ(std::string(app.Slots.Object(3)->Definition.Text.View()), "(X)*(X+1)");
  // The list opens on "*" again: Enter alone chooses it.
  app.Slots.Object(3)->Marked = false;
  app.Slots.CurrentSlot = 4;
  FunctionOperationsCommand(app);
  ASSERT_NE(app.Slots.Object(4), nullptr);
  EXPECT_EQ(std::string(app.Slots.Object(4)->Definition.Text.View()), "(X)*(X+1)");
}

// Slot 3 starts empty and must stay null, and the remembered operator must keep its initial 0.
TEST(FunctionOperationsCommand, EscChangesNothing) {
  ObservedApp test("Esc");
  App& app = test.TheApp;
  Put(app, 1, "X", "-1", "1");
  Put(app, 2, "X+1", "-1", "1");
  app.Slots.CurrentSlot = 3;
  FunctionOperationsCommand(app);
  EXPECT_EQ(app.Slots.Object(3), nullptr);
  EXPECT_EQ(app.LastFunctionOperation, 0);
  EXPECT_TRUE(app.Windows.Empty());
}

}  // namespace
}  // namespace velk
