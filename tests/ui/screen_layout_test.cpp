/*
 * Pins down the screen geometry and colours the rest of the interface draws with. Part of the
 * checks build a headless context for a graphics mode and read the layout, colour roles and
 * palette it was given. The others construct a ScreenLayout straight from the largest x and y, so
 * exact rectangles can be compared without a screen. Rectangles are written X1, Y1, X2, Y2 in
 * screen pixels, and a deliberate change to the layout means working these numbers out again.
 */
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

#include "mode_names.h"

#include "ui/headless_context.h"

namespace velk {
namespace {

using testing::MakeHeadlessContext;

// The status panel and the two-colour roles need separate flags: Cga and Herc both use the
// two-colour set, but only Cga has no panel.
struct ModeCase {
  GraphicsMode Mode;
  int LineHeight;
  bool HasStatusPanel;
  bool TwoColour;
};

class ScreenLayoutByMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ScreenLayoutByMode, LineHeightStatusPanelAndColourRoles) {
  const ModeCase c = GetParam();
  UiContext app = MakeHeadlessContext(c.Mode);
  EXPECT_EQ(app.Layout.LineHeight, c.LineHeight);
  EXPECT_EQ(app.Layout.HasStatusPanel, c.HasStatusPanel);
  // A mode without the panel must leave its rectangle empty, so the flag and the rectangle cannot
  // disagree.
  EXPECT_EQ(app.Layout.StatusWindow.IsEmpty(), !c.HasStatusPanel);
  EXPECT_EQ(app.Colours, c.TwoColour ? ColourRoles::TwoColour() : ColourRoles::Initial());
  // Edge colours come from the initial DarkEdge on every display.
  EXPECT_EQ(app.EdgeColours[7], (EdgePair{15, 9}));
}

// The heights follow from each mode's largest y: 199 gives 9, 349 gives 12 and 479 gives 14. The
// last argument builds the test names, which GoogleTest requires to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(AllModes, ScreenLayoutByMode,
                         ::testing::Values(ModeCase{GraphicsMode::Cga, 9, false, true},
                                           ModeCase{GraphicsMode::Ega, 12, true, false},
                                           ModeCase{GraphicsMode::Vga, 14, true, false},
                                           ModeCase{GraphicsMode::Herc, 12, true, true}),
                         [](const auto& info) { return testing::ModeName(info.param.Mode); });

// Both sides of each step are checked: 202 is the first value to give 12, and 352 the first to
// give 14.
TEST(LineHeight, ThresholdsOfTheMaximumY) {
  EXPECT_EQ(LineHeightFor(199), 9);
  EXPECT_EQ(LineHeightFor(201), 9);
  EXPECT_EQ(LineHeightFor(202), 12);
  EXPECT_EQ(LineHeightFor(351), 12);
  EXPECT_EQ(LineHeightFor(352), 14);
}

TEST(ColourRoles, InitialAndTwoColourValuesOfSomeRoles) {
  // Being constexpr, this also stops the build if Initial() can no longer be evaluated at compile
  // time.
  constexpr ColourRoles initial = ColourRoles::Initial();
  EXPECT_EQ(initial.GraphBack, 1);
  EXPECT_EQ(initial.WarningBack, 4);
  EXPECT_EQ(initial.DisabledInk, 12);
  EXPECT_EQ(initial.EditSelBack, 2);
  EXPECT_EQ(initial.GridInk, 8);
  constexpr ColourRoles two = ColourRoles::TwoColour();
  EXPECT_EQ(two.ScreenBack, 15);
  EXPECT_EQ(two.SlotFrame, 1);
  EXPECT_EQ(two.BarBack, 0);
  EXPECT_EQ(two.BarInk, 15);
  EXPECT_EQ(two.SolidInk, 14);
  EXPECT_EQ(two.SolidInk2, 7);
  EXPECT_EQ(two.TitlePattern, 1);
  EXPECT_EQ(two.GridInk, 0);
}

// Role values are palette indices, not fixed colours: GraphBack is 1, yet entry 1 must show black.
TEST(Palette, GraphBackShowsBlackAndDisabledInkLightGrey) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga);
  const auto& palette = app.Screen.Palette;
  EXPECT_EQ(palette[1], (Rgb{0, 0, 0}));
  EXPECT_EQ(palette[12], (Rgb{0xAA, 0xAA, 0xAA}));
  // Only six bits of 100 reach the hardware: bright red.
  EXPECT_EQ(palette[4], (Rgb{0xFF, 0, 0}));
  // Entry 9 is the dark edge paired with background 7.
  EXPECT_EQ(palette[9], (Rgb{0, 0, 0x55}));
  EXPECT_EQ(palette[14], (Rgb{0xFF, 0xFF, 0xFF}));
  // An entry the layout leaves alone keeps the mode's colour.
  EXPECT_EQ(palette[2], RgbOfEgaCode(2));
}

TEST(ScreenLayout, FunctionPanelOnVgaSpansRows98To287) {
  const ScreenLayout layout(639, 479);
  EXPECT_EQ(layout.ObjectWindow, (IntRect{429, 98, 628, 287}));
}

TEST(ScreenLayout, RectanglesFollowTheLineHeightAndTheScreenSize) {
  const ScreenLayout ega(639, 349);  // lh 12
  EXPECT_EQ(ega.MenuBarWindow, (IntRect{6, 4, 628, 16}));
  EXPECT_EQ(ega.GraphWindow, (IntRect{46, 26, 413, 337}));
  EXPECT_EQ(ega.GraphRect, (IntRect{49, 49, 410, 324}));
  EXPECT_EQ(ega.ToolbarRect, (IntRect{6, 26, 32, 206}));
  EXPECT_EQ(ega.StatusWindow, (IntRect{429, 259, 628, 337}));
  EXPECT_EQ(ega.ChoiceWindow, (IntRect{429, 26, 628, 66}));
  EXPECT_EQ(ega.SlotRowRect, (IntRect{431, 38, 626, 50}));
  EXPECT_EQ(ega.MarkRowRect, (IntRect{431, 51, 626, 54}));
  EXPECT_EQ(ega.KindStripRect, (IntRect{431, 56, 627, 65}));
  EXPECT_EQ(ega.ObjectTextRect, (IntRect{432, 96, 624, 144}));
  EXPECT_EQ(ega.IntervalRect, (IntRect{432, 168, 624, 192}));
  EXPECT_EQ(ega.EditLineRect, (IntRect{169, 81, 417, 89}));
  EXPECT_EQ(ega.KeypadRect, (IntRect{129, 111, 417, 171}));
  EXPECT_EQ(ega.MenuBarView, (IntRect{7, 4, 599, 16}));
  // One row shorter than GraphRect at top and bottom, 50 to 323 against 49 to 324, with the same
  // columns.
  EXPECT_EQ(ega.GraphView, (IntRect{49, 50, 410, 323}));
  // Rows 273 to 336 hold five lines of 12 and the top four pixel rows of a sixth.
  EXPECT_EQ(ega.StatusView, (IntRect{432, 273, 624, 336}));
  // Covers the slot row and the mark row together, 38 to 50 and 51 to 54.
  EXPECT_EQ(ega.SlotRowView, (IntRect{431, 38, 626, 55}));
}

TEST(ScreenLayout, HelpWindowButtonsSitOnItsBottomStrip) {
  const ScreenLayout vga(639, 479);  // lh 14: window (66, 169)-(418, 365)
  const HelpWindowLayout& help = vga.HelpWindow;
  EXPECT_EQ(help.Window, (IntRect{66, 169, 418, 365}));
  EXPECT_EQ(help.Inside, (IntRect{66, 182, 418, 365}));
  // Inside width 352, height 183: the strip is rows 168..182 of the inside.
  EXPECT_EQ(help.CloseButton, (IntRect{67, 350, 85, 364}));
  // The next-page button lies left of the previous-page one, with its right edge at 397 and the
  // other's left edge at 399.
  EXPECT_EQ(help.NextPageButton, (IntRect{379, 350, 397, 364}));
  EXPECT_EQ(help.PreviousPageButton, (IntRect{399, 350, 417, 364}));
  // Its shadow, 7 pixels right of it, ends left of the "Status" window's
  // frame, 2 pixels left of that window.
  EXPECT_LT(help.Window.X2 + 7, vga.StatusWindow.X1 - 2);
}

// The buttons form two rows, y 157 to 166 and 168 to 177, both above the text at 180 and so
// outside Inside.
TEST(ScreenLayout, EditorButtonsAreInTheTallTitleBar) {
  const ScreenLayout vga(639, 479);  // editor window (100, 154)-(350, 322), text from y 180
  const EditorButtonsLayout& editor = vga.EditorWindow;
  EXPECT_EQ(editor.Inside, (IntRect{100, 180, 350, 322}));
  EXPECT_EQ(editor.Save, (IntRect{168, 168, 194, 177}));
  EXPECT_EQ(editor.Up, (IntRect{248, 157, 266, 166}));
  EXPECT_EQ(editor.End, (IntRect{308, 168, 342, 177}));
}

}  // namespace
}  // namespace velk
