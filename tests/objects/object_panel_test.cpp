// The slot row, the "Funkcja" panel and the command "Wybór" on a headless
// App.

#include "objects/object_panel.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/app.h"
#include "model/yx_function.h"
#include "ui/headless_app.h"

namespace velk {
namespace {

using testing::CountColourIn;
using testing::MakeHeadlessApp;

class Panels : public ::testing::Test {
 protected:
  GraphObject& Add(int slot, const char* text, bool marked) {
    App.Slots.CurrentSlot = slot;
    std::unique_ptr<GraphObject> object = App.Slots.CreateObject(ObjectKind::YxFunction);
    Formula f;
    EXPECT_TRUE(TranslateText(text, f));
    object->Definition = f;
    object->Marked = marked;
    GraphObject& result = *object;
    App.Slots.Put(slot, std::move(object));
    return result;
  }

  // Pixels of a colour in a rectangle given relative to a viewport.
  int Count(const IntRect& view, int x1, int y1, int x2, int y2, int colour) const {
    return CountColourIn(App.Screen, {view.X1 + x1, view.Y1 + y1, view.X1 + x2, view.Y1 + y2}, colour);
  }

  int Lh() const { return App.Layout.LineHeight; }

  velk::App App = MakeHeadlessApp(GraphicsMode::Vga);
};

TEST_F(Panels, TheSlotRowShowsLettersMarksAndTheCurrentFrame) {
  Add(3, "X", true);
  Add(4, "X", false);
  App.Slots.CurrentSlot = 4;
  DrawSlotRow(App, true);
  const IntRect& row = App.Layout.SlotRowView;
  const int lh = Lh();
  // "X3" in slot 3's colour (10) inside its cell; "X4" in 4's colour.
  EXPECT_GT(Count(row, 2 * 39 + 1, 1, 3 * 39 - 1, lh - 1, 10), 10);
  EXPECT_GT(Count(row, 3 * 39 + 1, 1, 4 * 39 - 1, lh - 1, 4), 10);
  // The marked object's double line under its cell, the unmarked one's
  // dotted line only.
  EXPECT_EQ(Count(row, 2 * 39, lh + 2, 3 * 39, lh + 3, 10), 2 * 40);
  EXPECT_EQ(Count(row, 3 * 39, lh + 2, 4 * 39, lh + 3, 4), 0);
  EXPECT_GT(Count(row, 3 * 39 + 1, lh + 3, 4 * 39 - 1, lh + 3, App.Colours.GridInk), 10);
  // The frame of the current cell: its top edge in SlotFrame.
  EXPECT_EQ(Count(row, 3 * 39, 0, 4 * 39, 0, App.Colours.SlotFrame), 40);
  EXPECT_EQ(Count(row, 0, 0, 39, 0, App.Colours.SlotFrame), 0);
}

TEST_F(Panels, TwoMarkedObjectsShowTwoShortCaptionsEach) {
  Add(1, "SIN(X)+COS(X)+SIN(2*X)+COS(2*X)+SIN(3*X)+COS(3*X)", true);  // colour 11
  Add(2, "X", true);                                                  // colour 5
  ShowObjectPanel(App);
  const IntRect& panel = App.Layout.ObjectView;
  const int w = panel.X2 - panel.X1;
  const int lh = Lh();
  EXPECT_GT(Count(panel, 0, 0, w, lh - 1, 11), 20);          // line 0
  EXPECT_GT(Count(panel, 0, lh, w, 2 * lh - 1, 11), 20);     // line 1, the cut caption goes on
  EXPECT_GT(Count(panel, 0, 2 * lh, w, 3 * lh - 1, 5), 20);  // line 2: "Y(x)=X"
  EXPECT_EQ(Count(panel, 0, 0, w, 2 * lh - 1, 5), 0);
  EXPECT_EQ(Count(panel, 0, 3 * lh, w, panel.Y2 - panel.Y1, 5), 0);
}

TEST_F(Panels, OneMarkedObjectShowsItsInfo) {
  GraphObject& object = Add(2, "X", false);
  object.SampleExtent(100);
  App.Slots.CurrentSlot = 2;
  ShowObjectPanel(App);  // no mark: the current object alone
  const IntRect& panel = App.Layout.ObjectView;
  const int w = panel.X2 - panel.X1;
  const int lh = Lh();
  for (int line : {0, 6, 7, 9, 10}) EXPECT_GT(Count(panel, 0, lh * line, w, lh * line + lh - 1, 5), 10) << line;
  for (int line : {1, 2, 3, 4, 5, 8, 11}) EXPECT_EQ(Count(panel, 0, lh * line, w, lh * line + lh - 1, 5), 0) << line;
}

TEST_F(Panels, UndefinedExtentsAreLeftOutOfTheInfo) {
  GraphObject& object = Add(2, "SQRT(X)", true);
  object.IntervalEnd.Value = -1;
  object.SampleExtent(100);
  ShowObjectPanel(App);
  const IntRect& panel = App.Layout.ObjectView;
  const int w = panel.X2 - panel.X1;
  const int lh = Lh();
  EXPECT_GT(Count(panel, 0, 7 * lh, w, 8 * lh - 1, 5), 10);
  EXPECT_EQ(Count(panel, 0, 9 * lh, w, 11 * lh - 1, 5), 0);
}

TEST_F(Panels, ToggleMarkOnAnEmptySlotChangesNothing) {
  Add(1, "X", true);
  UpdateMarkedSet(App.Slots);
  const MarkedSet before = App.Slots.Marked;
  ToggleMark(App, 3, true);
  EXPECT_EQ(App.Slots.Marked, before);
  ToggleMark(App, 1, true);
  EXPECT_FALSE(App.Slots.Object(1)->Marked);
}

TEST_F(Panels, ASlotRowClickNamesTheCellUnderThePointer) {
  const int left = App.Layout.SlotRowRect.X1;
  EXPECT_EQ(SlotAtColumn(App, left), 1);
  EXPECT_EQ(SlotAtColumn(App, left + 38), 1);
  EXPECT_EQ(SlotAtColumn(App, left + 39), 2);
  EXPECT_EQ(SlotAtColumn(App, left + 4 * 39 + 38), 5);
  EXPECT_EQ(SlotAtColumn(App, left + 5 * 39), 1);  // the row's last pixel column
}

TEST(ChooseSlots, ArrowsWrapAndSpaceMarksUntilEnter) {
  velk::App app = MakeHeadlessApp(GraphicsMode::Vga, "Left Space Right Right Space Enter");
  for (int slot : {2, 5}) {
    app.Slots.CurrentSlot = slot;
    app.Slots.Put(slot, app.Slots.CreateObject(ObjectKind::YxFunction));
  }
  app.Slots.CurrentSlot = 1;
  ChooseSlots(app);
  // ← from slot 1 wraps to 5 and marks it; → twice wraps through 1 to 2.
  EXPECT_EQ(app.Slots.CurrentSlot, 2);
  EXPECT_TRUE(app.Slots.Object(5)->Marked);
  EXPECT_TRUE(app.Slots.Object(2)->Marked);
  EXPECT_EQ(app.Slots.Marked.MarkedCount, 2);
  EXPECT_EQ(app.HelpContext, 1);
}

TEST(ChooseSlots, RightFromTheLastSlotWrapsToTheFirst) {
  velk::App app = MakeHeadlessApp(GraphicsMode::Vga, "Right Esc");
  app.Slots.CurrentSlot = 5;
  ChooseSlots(app);
  EXPECT_EQ(app.Slots.CurrentSlot, 1);
}

}  // namespace
}  // namespace velk
