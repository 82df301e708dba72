/*
 * Checks the toolbar from its data to the screen: the icon bitmaps, the command table in the same
 * order, the mapping of a pointer's y to an icon index, and the drawn pixels. The index ties these
 * together, with -1 standing for no icon. Cells are stacked from LineHeight + 14 downwards, and
 * each test works out that top edge again from the layout.
 */
#include "shell/toolbar.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "app/app.h"
#include "ui/headless_app.h"

namespace velk {
namespace {

// Counts the set bits of each bitmap, so a blank or nearly blank icon fails; a duplicate would
// leave the set smaller than the icon count.
TEST(Toolbar, TenDistinctIconsEachWithInk) {
  std::set<ToolbarIcon> seen;
  for (int i = 0; i < kToolbarIconCount; ++i) {
    const ToolbarIcon& icon = ToolbarIconImage(i);
    int ink = 0;
    for (std::uint8_t byte : icon) ink += __builtin_popcount(byte);
    EXPECT_GT(ink, 20) << "icon " << i;
    seen.insert(icon);
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kToolbarIconCount));
}

TEST(Toolbar, EachIconGivesTheCodeOfItsCommand) {
  // New object F4, delete F8, user scale Alt-U, draw F5, zoom F6, clear F7,
  // region area, calculator, help contents, about box.
  const std::array<CommandCode, kToolbarIconCount> expected{62, 66, 22, 63, 64, 65, 186, 211, 210, 213};
  EXPECT_EQ(kToolbarCommands, expected);
}

// Both edges of a cell are tried: with cells 18 pixels high, top + 17 still belongs to icon 0 and
// top + 18 to icon 1. The last icon ends at top + 179, so top + 180 gives -1.
TEST(Toolbar, ClicksNameTheCellUnderThePointer) {
  App vga = testing::MakeHeadlessApp(GraphicsMode::Vga);
  const int top = vga.Layout.LineHeight + 14;
  const struct {
    int y;
    int icon;
  } cases[] = {{top - 1, -1}, {top, 0}, {top + 17, 0}, {top + 18, 1}, {top + 18 * 9 + 17, 9},
               {top + 18 * 10, -1}};
  for (const auto& c : cases) EXPECT_EQ(ToolbarIconAt(vga, c.y), c.icon) << c.y;
}

TEST(Toolbar, OnTheLowScreenOnlyTheCellsThatFitAreShownAndClickable) {
  App cga = testing::MakeHeadlessApp(GraphicsMode::Cga);
  DrawToolbar(cga);
  const int top = cga.Layout.LineHeight + 14;
  const int bottom = cga.Layout.ToolbarWindow.Y2;
  // Y2 is inclusive, hence the + 1; the division drops a cell that would fit only in part.
  const int fitting = (bottom - top + 1) / kToolbarCellHeight;
  ASSERT_LT(fitting, kToolbarIconCount);
  EXPECT_EQ(ToolbarIconAt(cga, top + kToolbarCellHeight * (fitting - 1)), fitting - 1);
  EXPECT_EQ(ToolbarIconAt(cga, top + kToolbarCellHeight * fitting), -1);
  for (int y = bottom + 1; y <= cga.Layout.MaxY; ++y)
    for (int x = cga.Layout.ToolbarWindow.X1; x <= cga.Layout.ToolbarWindow.X2; ++x)
      ASSERT_EQ(cga.Screen.At(x, y), 0) << "nothing drawn below the toolbar window at " << x << "," << y;
}

TEST(Toolbar, IconsAreDrawnFromTheirBitmapsAndAFlashRestoresTheCell) {
  App app = testing::MakeHeadlessApp(GraphicsMode::Vga);
  DrawToolbar(app);
  const int top = app.Layout.LineHeight + 14;
  // The cell's frame, then the bitmap one pixel inside, centred.
  const IntRect cell{app.Layout.ToolbarWindow.X1, top + 18 * 3, app.Layout.ToolbarWindow.X2, top + 18 * 3 + 17};
  EXPECT_EQ(app.Screen.At(cell.X1, cell.Y1), app.Colours.BarInk);
  EXPECT_EQ(app.Screen.At(cell.X2, cell.Y2), app.Colours.BarInk);
  // X1 and X2 are both inclusive, so the cell's width needs + 1 before the icon is centred in it.
  const int left = cell.X1 + (cell.X2 - cell.X1 + 1 - kToolbarIconWidth) / 2 + 1;
  const ToolbarIcon& icon = ToolbarIconImage(3);
  for (int row = 0; row < kToolbarIconHeight; ++row) {
    for (int column = 0; column < kToolbarIconWidth; ++column) {
      // Three bytes a row, leftmost pixel in the high bit: column 10 is in the row's second byte
      // under mask 0x20.
      const bool ink = icon[row * 3 + column / 8] & (0x80 >> (column % 8));
      if (left + column >= cell.X2) continue;  // the frame's column
      EXPECT_EQ(app.Screen.At(left + column, cell.Y1 + 1 + row) == app.Colours.BarInk, ink)
          << column << "," << row;
    }
  }
  // The whole screen is compared, so a flash that left a trace outside its cell would fail too.
  const std::vector<std::uint8_t> before = app.Screen.Pixels;
  FlashToolbarIcon(app, 3);
  EXPECT_EQ(app.Screen.Pixels, before);
}

}  // namespace
}  // namespace velk
