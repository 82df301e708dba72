/*
 * Checks the way from a command code to its effect, whether the code comes from a menu item, a
 * hotkey or a click. FindCommand gives the table row for a code, and the row's Close value says
 * what happens to an open pull-down before the command runs. The menu items' enable tests read the
 * slots at the moment they are asked, so the tests change the slots and ask again. Effects are
 * read back from the slots, the window list and the pixels of a headless App, which each Dispatch
 * test builds afresh.
 */
#include "shell/dispatch.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/app.h"
#include "app/menu_titles.h"
#include "model/yx_function.h"
#include "objects/object_fixtures.h"
#include "objects/object_panel.h"
#include "objects/table_fixtures.h"
#include "platform/cp852.h"
#include "ui/headless_app.h"
#include "ui/windows.h"

namespace velk {
namespace {

using testing::CountColourIn;
using testing::MakeHeadlessApp;
using testing::PutFunction;

// Outer index is the menu, inner index the item, so a new, removed or moved menu item needs the
// same change in this list.
TEST(DispatchTable, EveryMenuItemHasItsRowAndCloseColumn) {
  using C = CloseBox;
  // Row by row of the seven menus.
  const std::vector<std::vector<C>> closes{
      {C::Yes, C::Yes, C::Yes, C::Yes, C::No, C::No, C::Yes, C::Yes, C::Yes},
      {C::Yes, C::Yes, C::Yes, C::Yes},
      {C::No, C::Yes, C::Yes, C::Yes, C::Yes, C::Yes, C::No},
      {C::No, C::No, C::No, C::Yes, C::No, C::No, C::Yes, C::Yes, C::No, C::No},
      {C::No, C::No, C::Yes, C::No},
      {C::No, C::Yes, C::Yes, C::Yes},
      {C::Yes, C::Yes, C::No},
  };
  for (int m = 0; m < 7; ++m) {
    for (int r = 0; r < static_cast<int>(closes[m].size()); ++r) {
      // Menu codes go in tens from 150: item r of menu m is 150 + 10*m + r. Menu 2 has seven
      // items, 170 to 176, which makes 177 the first code without a row.
      const CommandRow* row = FindCommand(MenuCommand(m, r));
      ASSERT_NE(row, nullptr) << m << "," << r;
      EXPECT_EQ(row->Code, MenuCommand(m, r));
      EXPECT_EQ(row->Close, closes[m][r]) << m << "," << r;
    }
  }
  // The codes after the last items of menus 0, 1, 2, 4 and 5 are no
  // commands (menu 3 fills its ten rows, and 213 follows menu 6).
  for (int code : {159, 164, 177, 194, 204}) EXPECT_EQ(FindCommand(static_cast<CommandCode>(code)), nullptr) << code;
  ASSERT_NE(FindCommand(kCommandAbout), nullptr);
  EXPECT_EQ(FindCommand(kCommandAbout)->Close, C::No);
}

// The pointers are compared, not the contents: a key must lead to the very row of its menu item,
// so both share one Close value. Code 62, for example, finds the row of 150.
TEST(DispatchTable, KeysAndClicksShareTheRowsOfTheirItems) {
  const std::pair<CommandCode, CommandCode> aliases[] = {
      {62, 150}, {26, 151}, {24, 152}, {61, 153}, {60, 154}, {66, 156}, {63, 160},
      {64, 161}, {65, 162}, {67, 163}, {68, 180}, {46, 211},
  };
  for (auto [key, item] : aliases) EXPECT_EQ(FindCommand(key), FindCommand(item)) << int(key);
  // The codes of their own, and their Close column.
  for (int code : {45, 33, 20, 31, 25, 34, 48, 120, 121, 122, 123, 124, 104, 105, 106, 107, 108}) {
    ASSERT_NE(FindCommand(static_cast<CommandCode>(code)), nullptr) << code;
    EXPECT_EQ(FindCommand(static_cast<CommandCode>(code))->Close, CloseBox::Box) << code;
  }
  for (int code : {29, 22, 30, 19, 18, 17}) {
    ASSERT_NE(FindCommand(static_cast<CommandCode>(code)), nullptr) << code;
    EXPECT_EQ(FindCommand(static_cast<CommandCode>(code))->Close, CloseBox::No) << code;
  }
  // Several of these lie right beside valid runs: 59 and 69 around 60 to 68, 109 after 104 to 108,
  // 125 after 120 to 124. They catch a range that is one too wide.
  for (int code : {0, 1, 13, 27, 59, 69, 109, 125, 159, 164, 214, 255}) {
    EXPECT_EQ(FindCommand(static_cast<CommandCode>(code)), nullptr) << code;
  }
}

TEST(Dispatch, CodesThatAreNoCommandDoNothing) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  // An occupied slot gives a stray code something to change; both the slot and the whole screen
  // must come through untouched.
  PutFunction(app, 1);
  const Framebuffer before = app.Screen;
  for (int code : {0, 1, 159, 214, 255}) DispatchCommand(app, static_cast<CommandCode>(code), 0, 0);
  EXPECT_TRUE(app.Screen.Pixels == before.Pixels);
  EXPECT_TRUE(app.Slots.IsOccupied(1));
}

TEST(Dispatch, MenuItemsCarryTheirEnableTests) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  const auto& object = app.Menus.Menus[0].Items;
  EXPECT_TRUE(object[0].IsEnabled(app));   // "Nowy obiekt"
  EXPECT_FALSE(object[1].IsEnabled(app));  // "Zmień obiekt", slot empty
  EXPECT_TRUE(object[2].IsEnabled(app));   // "Zmień..."
  EXPECT_FALSE(object[6].IsEnabled(app));  // "Usuń"
  EXPECT_FALSE(app.Menus.Menus[1].Items[0].IsEnabled(app));  // "Utwórz", nothing marked
  PutFunction(app, 1);
  EXPECT_TRUE(object[1].IsEnabled(app));
  EXPECT_TRUE(object[6].IsEnabled(app));
  EXPECT_TRUE(app.Menus.Menus[1].Items[0].IsEnabled(app));  // the current slot stands in
  EXPECT_TRUE(app.Menus.Menus[2].Items[1].IsEnabled(app));  // "Styczna" on a y(x)
  EXPECT_FALSE(app.Menus.Menus[3].Items[0].IsEnabled(app)); // "Całka": nothing really marked
  EXPECT_TRUE(IsCommandEnabled(app, 62));
  EXPECT_FALSE(IsCommandEnabled(app, 0));
  // With slot 1 already filled, this occupies all five slots. Items that need a free slot go off,
  // while the integral, which the current slot alone could not open, comes on.
  for (int slot = 2; slot <= 5; ++slot) PutFunction(app, slot, "X", true);
  EXPECT_FALSE(object[0].IsEnabled(app));
  EXPECT_FALSE(object[8].IsEnabled(app));  // "Okrąg" needs an empty slot
  EXPECT_TRUE(app.Menus.Menus[3].Items[0].IsEnabled(app));
  // Items that are always open, like "Otwórz", have no test at all.
  EXPECT_EQ(object[3].Test, nullptr);
}

TEST(Dispatch, PolylineItemsFollowTheCurrentPolylineAndItsClosure) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  const auto& integrals = app.Menus.Menus[3].Items;
  const auto& operations = app.Menus.Menus[2].Items;
  // A function as the current object comes first, to show that the polyline items look at the kind
  // of the object and not just at whether the slot is filled.
  PutFunction(app, 2);
  app.Slots.CurrentSlot = 2;
  EXPECT_FALSE(integrals[3].IsEnabled(app));  // "Długość łamanej"
  EXPECT_FALSE(operations[6].IsEnabled(app)); // "Przekształcenie łamanej"
  app.Slots.Put(1, testing::MakePolyline(app, {{0, 0}, {4, 0}, {4, 3}}, false));
  app.Slots.CurrentSlot = 1;
  // The polyline was put into its slot directly and not by a command, so the marked set is brought
  // up to date here before the menus are asked.
  UpdateMarkedSet(app.Slots);
  EXPECT_TRUE(integrals[3].IsEnabled(app));
  EXPECT_FALSE(integrals[7].IsEnabled(app));  // "Pole pow. wielokąta": open
  EXPECT_TRUE(integrals[8].IsEnabled(app));
  EXPECT_TRUE(integrals[9].IsEnabled(app));
  EXPECT_TRUE(operations[6].IsEnabled(app));
  EXPECT_FALSE(app.Menus.Menus[0].Items[2].IsEnabled(app));  // "Zmień..." has nothing for a polyline
  // Closing the polyline in place is enough to open the area item; no second UpdateMarkedSet is
  // needed, since the closure is looked up when the item is asked.
  static_cast<PolylineObject&>(*app.Slots.Object(1)).SetClosure(PolylineObject::kClosed);
  EXPECT_TRUE(integrals[7].IsEnabled(app));
  // Slots 1 and 2 are in use already, so filling 3 to 5 leaves no room for a transformed copy. The
  // polyline is then made current again, so that the full slots are what turns the item off.
  for (int slot = 3; slot <= 5; ++slot) PutFunction(app, slot);
  app.Slots.CurrentSlot = 1;
  EXPECT_FALSE(operations[6].IsEnabled(app));  // no slot for the result
}

// The Alt-F codes follow one another by slot: kScanAltF1 + 2 means slot 3.
TEST(Dispatch, AltF1TogglesTheMarkWithTheDoubleLine) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  PutFunction(app, 1);
  const IntRect row = app.Layout.SlotRowView;
  const int lh = app.Layout.LineHeight;
  DispatchCommand(app, kScanAltF1, 0, 0);
  EXPECT_TRUE(app.Slots.Object(1)->Marked);
  // The mark is drawn as lines in colour 11, two and three pixels below the first text line of the
  // slot row; the sample is taken 20 pixels in, within slot 1.
  for (int dy : {lh + 2, lh + 3}) EXPECT_EQ(app.Screen.At(row.X1 + 20, row.Y1 + dy), 11) << dy;
  DispatchCommand(app, kScanAltF1, 0, 0);
  EXPECT_FALSE(app.Slots.Object(1)->Marked);
  EXPECT_NE(app.Screen.At(row.X1 + 20, row.Y1 + lh + 2), 11);
  // Alt-F3 on an empty slot changes nothing.
  DispatchCommand(app, kScanAltF1 + 2, 0, 0);
  EXPECT_FALSE(app.Slots.IsOccupied(3));
}

TEST(Dispatch, SlotHotkeysClicksAndDelete) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  PutFunction(app, 1);
  PutFunction(app, 2);
  // Codes count from slot 1, so adding 1 selects slot 2. F8 then deletes whatever slot is current,
  // which is why the selection has to come first.
  DispatchCommand(app, kScanAlt1 + 1, 0, 0);  // Alt-2
  EXPECT_EQ(app.Slots.CurrentSlot, 2);
  DispatchCommand(app, hotkey::F8, 0, 0);
  EXPECT_FALSE(app.Slots.IsOccupied(2));
  EXPECT_TRUE(app.Slots.IsOccupied(1));
  const IntRect slots = app.Layout.SlotRowRect;
  // Slot cells are 39 pixels apart: 39 * 4 + 3 = 159 pixels from the left edge falls in the fifth
  // cell. An empty slot can be made current too.
  DispatchCommand(app, kClickSlotRow, slots.X1 + 39 * 4 + 3, slots.Y1 + 2);
  EXPECT_EQ(app.Slots.CurrentSlot, 5);
  DispatchCommand(app, kClickMarkRow, slots.X1 + 5, app.Layout.MarkRowRect.Y1);
  EXPECT_TRUE(app.Slots.Object(1)->Marked);
}

TEST(Dispatch, DeletingAPlottedObjectRedrawsTheGraphWithoutIt) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  PutFunction(app, 1, "X", true);
  PutFunction(app, 2, "X", true);
  DispatchCommand(app, hotkey::F5, 0, 0);
  const IntRect graph = app.Layout.GraphView;
  // SlotColour is indexed from 0 while slots count from 1, so SlotColour[1] is the colour of slot
  // 2.
  EXPECT_GT(CountColourIn(app.Screen, graph, ObjectSlots::SlotColour[1]), 50);
  DispatchCommand(app, kScanAlt1 + 1, 0, 0);
  DispatchCommand(app, hotkey::F8, 0, 0);
  EXPECT_EQ(CountColourIn(app.Screen, graph, ObjectSlots::SlotColour[1]), 0);
  // Both slots hold the same formula, so one curve can cover the other. Finding the colour of slot
  // 1 here shows that the graph was drawn again and not merely wiped where the deleted curve had
  // been.
  EXPECT_GT(CountColourIn(app.Screen, graph, ObjectSlots::SlotColour[0]), 50);
  EXPECT_TRUE(app.Slots.Object(1)->Plotted);
  // F7 leaves the empty window.
  DispatchCommand(app, hotkey::F7, 0, 0);
  EXPECT_EQ(CountColourIn(app.Screen, graph, ObjectSlots::SlotColour[0]), 0);
  EXPECT_FALSE(app.PlotWindow.GraphShown);
}

TEST(Dispatch, KindHotkeysAndTheKindStrip) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  const std::pair<CommandCode, ObjectKind> keys[] = {
      {hotkey::AltG, ObjectKind::ImplicitCurve}, {hotkey::AltB, ObjectKind::Polyline},
      {hotkey::AltT, ObjectKind::ParamFunction}, {hotkey::AltX, ObjectKind::YxFunction}};
  for (auto [code, kind] : keys) {
    DispatchCommand(app, code, 0, 0);
    EXPECT_EQ(app.Slots.NewObjectKind, kind) << int(code);
  }
  const int strip = app.Layout.KindStripRect.X1;
  // Kind cells are 28 pixels wide: 28 * 3 + 2 = 86 pixels in is the fourth cell, the one for
  // Sample.
  DispatchCommand(app, kClickKindStrip, strip + 28 * 3 + 2, app.Layout.KindStripRect.Y1);
  EXPECT_EQ(app.Slots.NewObjectKind, ObjectKind::Sample);
  // The menu text follows the kind.
  EXPECT_EQ(app.Menus.Menus[0].Items[0].Text.View(), ToCp852("Nowa próba       F4"));
  // The strip's last pixel column names no kind.
  DispatchCommand(app, kClickKindStrip, app.Layout.KindStripRect.X2, app.Layout.KindStripRect.Y1);
  EXPECT_EQ(app.Slots.NewObjectKind, ObjectKind::Sample);
}

TEST(Dispatch, ExitSetsTheFlag) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  DispatchCommand(app, kCommandExit, 0, 0);
  // The command just raises the flag and returns; ending the program is left to whoever reads it.
  EXPECT_TRUE(app.ExitRequested);
}

// From an open pull-down, Yes closes the box and the title highlight before
// the command runs, Box only the box, No neither.
TEST(Dispatch, CloseColumnFromAnOpenBox) {
  // BoxOpen and TitleHighlighted are the states expected after the command has run, not the
  // starting ones, which are the same for all cases.
  struct Case {
    CommandCode Code;
    bool BoxOpen;
    bool TitleHighlighted;
  };
  // One code stands for each Close value: F8 for Yes, Alt-2 for Box and the exit command for No.
  for (const Case& c : {Case{hotkey::F8, false, false}, Case{kScanAlt1 + 1, false, true},
                        Case{kCommandExit, true, true}}) {
    App app = MakeHeadlessApp(GraphicsMode::Vga);
    PutFunction(app, 1);
    PutFunction(app, 2);
    SaveTitleImages(app);
    app.MenuTitles.Highlighted = 0;
    // An open menu is imitated by hand: title images saved, title 0 highlighted, a box on screen.
    // The box's id goes to DispatchCommand as its last argument, which tells it which window the
    // Close value applies to; the other tests leave it out.
    const WindowId box = OpenWindow(app, {12, 20, 150, 100}, app.Colours.BarBack, {});
    DispatchCommand(app, c.Code, 0, 0, box);
    EXPECT_EQ(app.Windows.Contains(box), c.BoxOpen) << int(c.Code);
    EXPECT_EQ(app.MenuTitles.Highlighted == 0, c.TitleHighlighted) << int(c.Code);
  }
}

}  // namespace
}  // namespace velk
