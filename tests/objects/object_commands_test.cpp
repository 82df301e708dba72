/*
 * Drives the commands that create, delete and redefine graph objects on a headless App, then
 * checks the slots, the current slot and the marked set. The key script is read in order through
 * the dialogs a command opens: the definition first, then the two ends of the interval. A command
 * that waits after the last key throws QuitRequested, so an App without a script also shows that a
 * command asks nothing. PutFunction fills slots beforehand, and CurrentSlot decides which slot a
 * command works on.
 */
#include "objects/object_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app.h"
#include "model/yx_function.h"
#include "objects/object_fixtures.h"
#include "objects/object_panel.h"
#include "platform/cp852.h"
#include "platform/input.h"
#include "ui/headless_app.h"

namespace velk {
namespace {

using testing::MakeHeadlessApp;
using testing::PutFunction;

std::string TextOf(const GraphObject& object) { return object.Definition.Text.Str(); }

// Slots 1 and 2 are taken and slot 1 is current, so the search ends at slot 3. The first Enter
// accepts the formula, the other two accept the default bounds -5 and 5 as they stand.
TEST(NewObject, GoesToTheFirstEmptySlotWithDefaultIntervalColourAndMark) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s("sin(x)" Enter Enter Enter)s");
  PutFunction(app, 1, "X");
  PutFunction(app, 2, "X*X");
  app.Slots.CurrentSlot = 1;
  NewObject(app);
  ASSERT_TRUE(app.Slots.IsOccupied(3));
  EXPECT_EQ(app.Slots.CurrentSlot, 3);
  const GraphObject& object = *app.Slots.Object(3);
  EXPECT_EQ(object.KindCode(), ObjectKind::YxFunction);
  EXPECT_EQ(TextOf(object), "sin(x)");
  EXPECT_EQ(object.IntervalStart.Value, -5);
  EXPECT_EQ(object.IntervalEnd.Value, 5);
  // SlotColour counts from 0 and slots from 1, so slot 3 takes entry 2.
  EXPECT_EQ(object.Colour, ObjectSlots::SlotColour[2]);
  EXPECT_TRUE(object.Marked);
  EXPECT_FALSE(object.Plotted);
  // The extent was sampled over the interval.
  EXPECT_NEAR(static_cast<double>(object.MaxY), 1.0, 1e-3);
  EXPECT_NEAR(static_cast<double>(object.MinX), -5.0, 1e-9);
  // The marked set follows.
  EXPECT_EQ(app.Slots.Marked.MarkedCount, 1);
  // The functions put in slots 1 and 2 are unmarked, so the new object is alone in the list.
  EXPECT_EQ(app.Slots.Marked.MarkedList[0], 3);
  EXPECT_EQ(app.Slots.Marked.EmptySlots, 2);
  EXPECT_EQ(app.HelpContext, 1);
}

// Slot 2 is also empty and has a lower number, so this tells "the current slot if empty" from "the
// first empty slot".
TEST(NewObject, UsesTheCurrentSlotWhenItIsEmpty) {
  App app = MakeHeadlessApp(GraphicsMode::Ega, R"s("x+1" Enter Enter Enter)s");
  PutFunction(app, 1, "X");
  app.Slots.CurrentSlot = 4;
  NewObject(app);
  EXPECT_TRUE(app.Slots.IsOccupied(4));
  EXPECT_FALSE(app.Slots.IsOccupied(2));
  EXPECT_EQ(app.Slots.CurrentSlot, 4);
}

TEST(NewObject, CancelDiscardsTheObjectAndRestoresTheSlot) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, "Esc");
  PutFunction(app, 1, "X");
  NewObject(app);
  EXPECT_FALSE(app.Slots.IsOccupied(2));
  EXPECT_EQ(app.Slots.CurrentSlot, 1);
  EXPECT_EQ(app.Slots.Marked.EmptySlots, 4);
}

// Enter has already accepted the formula, so Esc gives up just the interval: the object stays,
// marked, with -5 to 5.
TEST(NewObject, CancelledIntervalKeepsTheDefault) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s("x" Enter Esc)s");
  NewObject(app);
  ASSERT_TRUE(app.Slots.IsOccupied(1));
  EXPECT_EQ(app.Slots.Object(1)->IntervalStart.Value, -5);
  EXPECT_EQ(app.Slots.Object(1)->IntervalEnd.Value, 5);
  EXPECT_TRUE(app.Slots.Object(1)->Marked);
}

TEST(NewObject, AllSlotsTakenDoesNothing) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  for (int slot = 1; slot <= kSlotCount; ++slot) PutFunction(app, slot, "X");
  app.Slots.CurrentSlot = 3;
  NewObject(app);  // would throw QuitRequested if it waited for input
  EXPECT_EQ(app.Slots.CurrentSlot, 3);
  EXPECT_EQ(TextOf(*app.Slots.Object(3)), "X");
  // The menu bar's "Status" panel says why.
  EXPECT_EQ(app.PendingHint, ToCp852("Brak wolnego miejsca:\rF8 usuwa bieżący obiekt"));
}

// The program asked to end in the middle of the definition: the object the
// user never accepted does not stay (it would be stored in the workspace).
TEST(NewObject, EndingInTheMiddleOfTheDefinitionLeavesNoObject) {
  // The script ends without Enter, so the exception leaves NewObject while the formula is still
  // being edited.
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s("cos(x)")s");
  PutFunction(app, 1, "X");
  EXPECT_THROW(NewObject(app), QuitRequested);
  EXPECT_FALSE(app.Slots.IsOccupied(2));
  EXPECT_EQ(app.Slots.CurrentSlot, 1);
  EXPECT_EQ(app.HelpContext, 1);
}

TEST(DeleteObject, EmptiesTheCurrentSlotOnly) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  PutFunction(app, 1, "X", true);
  PutFunction(app, 2, "X*X", true);
  app.Slots.CurrentSlot = 2;
  DeleteObject(app);
  EXPECT_FALSE(app.Slots.IsOccupied(2));
  EXPECT_TRUE(app.Slots.IsOccupied(1));
  EXPECT_EQ(app.Slots.Marked.MarkedCount, 1);
  EXPECT_EQ(app.Slots.Marked.EmptySlots, 4);
  DeleteObject(app);  // an empty slot: nothing happens
  EXPECT_TRUE(app.Slots.IsOccupied(1));
}

TEST(ChangeObject, AcceptedDefinitionRecomputesTheExtent) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s(Ctrl-Y "x*x+3" Enter)s");
  PutFunction(app, 1, "X");
  // The reference is read again after the command, which therefore has to edit the object in place
  // and not put a new one in its slot.
  GraphObject& object = *app.Slots.Object(1);
  ChangeObject(app);
  EXPECT_EQ(TextOf(object), "x*x+3");
  // The samples need not hit x = 0 exactly, hence the wider tolerance for the minimum than for the
  // maximum, which lies at the ends.
  EXPECT_NEAR(static_cast<double>(object.MinY), 3.0, 1e-3);
  EXPECT_NEAR(static_cast<double>(object.MaxY), 4.0, 1e-9);
}

TEST(ChangeObject, CancelChangesNothingAndEmptySlotIsIgnored) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s("+1" Esc)s");
  PutFunction(app, 1, "X");
  // Comparing the whole block also catches a change to a field that the test does not name, such
  // as the extent or the colour.
  const GraphObject::BlockImage before = app.Slots.Object(1)->ToBlock();
  ChangeObject(app);
  EXPECT_EQ(app.Slots.Object(1)->ToBlock(), before);
  app.Slots.CurrentSlot = 2;
  ChangeObject(app);    // nothing to change, no dialog
  ChangeInterval(app);  // likewise
  EXPECT_FALSE(app.Slots.IsOccupied(2));
}

TEST(ChangeInterval, NewBoundsAreStoredAndSampled) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s(Ctrl-Y "0" Enter Ctrl-Y "pi/2" Enter)s");
  PutFunction(app, 1, "SIN(X)");
  GraphObject& object = *app.Slots.Object(1);
  ChangeInterval(app);
  EXPECT_EQ(object.IntervalStart.Value, 0);
  EXPECT_NEAR(static_cast<double>(object.IntervalEnd.Value), 1.5707963267948966, 1e-15);
  EXPECT_NEAR(static_cast<double>(object.MinY), 0.0, 1e-12);
  // Sampled by repeated addition of the step, the last point may fall just
  // short of B.
  EXPECT_NEAR(static_cast<double>(object.MaxY), 1.0, 1e-3);
}

}  // namespace
}  // namespace velk
