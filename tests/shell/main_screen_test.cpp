/*
 * Checks the main screen's drawing and its pointer lookup by painting into a headless screen and
 * counting pixels of given colours in computed rectangles. Each drawing test builds its own App,
 * calls a single draw function and then reads app.Screen against app.Layout and app.Colours, so
 * nothing carries over from one test to the next. The column lookup is a plain function and needs
 * no App.
 */
#include "shell/main_screen.h"

#include <gtest/gtest.h>

#include "app/app.h"
#include "model/object_slots.h"
#include "ui/headless_app.h"

namespace velk {
namespace {

TEST(KindStrip, ClicksNameTheKindUnderThePointer) {
  // Cells are 28 columns wide from 431, both ends included: 431 to 458 is kind 0 and 459 starts
  // kind 1. The seventh cell ends at 626, so 627, like 430, gives -1.
  const struct {
    int x;
    int kind;
  } cases[] = {{430, -1}, {431, 0}, {458, 0}, {459, 1}, {431 + 28 * 6, 6}, {431 + 28 * 7, -1}};
  for (const auto& c : cases) EXPECT_EQ(KindAtColumn(c.x), c.kind) << c.x;
}

TEST(KindStrip, TheKindForNewObjectsIsShownInverted) {
  App app = testing::MakeHeadlessApp(GraphicsMode::Vga);
  app.Slots.NewObjectKind = ObjectKind::Sample;
  DrawKindStrip(app);
  const IntRect strip = app.Layout.KindStripRect;
  for (int kind = 0; kind < kObjectKindCount; ++kind) {
    const IntRect cell{kKindStripLeft + 28 * kind, strip.Y1, kKindStripLeft + 28 * kind + 27, strip.Y2};
    // Position 3 in the strip belongs to ObjectKind::Sample; there ink and background change
    // places.
    const int back = kind == 3 ? app.Colours.BarInk : app.Colours.BarBack;
    const int ink = kind == 3 ? app.Colours.BarBack : app.Colours.BarInk;
    const int area = (cell.X2 - cell.X1 + 1) * (cell.Y2 - cell.Y1 + 1);
    const int backPixels = testing::CountColourIn(app.Screen, cell, back);
    EXPECT_GT(backPixels, area / 2) << "kind " << kind;
    EXPECT_GT(testing::CountColourIn(app.Screen, cell, ink), 5) << "kind " << kind << " has its tag";
    // The two counts must fill the cell exactly, so a pixel of a third colour fails here.
    EXPECT_EQ(testing::CountColourIn(app.Screen, cell, back) + testing::CountColourIn(app.Screen, cell, ink), area);
  }
}

TEST(MainScreen, LogoLettersInTheSlotColoursOverTheirShadows) {
  App app = testing::MakeHeadlessApp(GraphicsMode::Vga);
  DrawLogo(app);
  // The division is in integers: a line height of 14 gives 3, one of 20 gives 5.
  const int y = (app.Layout.LineHeight / 10) * 2 + 1;
  for (int i = 1; i <= 4; ++i) {  // the fifth letter runs off the screen's edge
    const int x = app.Layout.MaxX - 62 + 10 * i;
    const IntRect cell{x, y, x + 8, y + 8};
    EXPECT_GT(testing::CountColourIn(app.Screen, cell, ObjectSlots::SlotColour[i - 1]), 5) << i;
    EXPECT_GT(testing::CountColourIn(app.Screen, cell, app.Colours.ScreenBack), 0) << i;
  }
}

TEST(MainScreen, PanelsAreDrawnAndCgaHasNoStatusPanel) {
  for (GraphicsMode mode : {GraphicsMode::Vga, GraphicsMode::Cga}) {
    App app = testing::MakeHeadlessApp(mode);
    DrawMainScreen(app);
    const ScreenLayout& l = app.Layout;
    const IntRect& g = l.GraphView;
    EXPECT_GT(testing::CountColourIn(app.Screen, g, app.Colours.GraphBack),
              (g.X2 - g.X1 + 1) * (g.Y2 - g.Y1 + 1) * 8 / 10)
        << "the empty graph, with its axes";
    EXPECT_EQ(app.Screen.At(l.ObjectWindow.X1 + 1, l.ObjectWindow.Y2 - 1), app.Colours.PanelBack);
    // The menu titles are saved for the highlight, none highlighted.
    EXPECT_FALSE(app.MenuTitles.Images[0].Pixels.empty());
    EXPECT_EQ(app.MenuTitles.Highlighted, -1);
    if (mode == GraphicsMode::Vga) {
      // ASSERT leaves the test here, so StatusWindow is read only when there is a status panel.
      ASSERT_TRUE(l.HasStatusPanel);
      EXPECT_EQ(app.Screen.At(l.StatusWindow.X1 + 1, l.StatusWindow.Y2 - 1), app.Colours.BarBack);
    } else {
      EXPECT_FALSE(l.HasStatusPanel);
    }
  }
}

}  // namespace
}  // namespace velk
