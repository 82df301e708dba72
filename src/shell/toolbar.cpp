/*
 * Packs pictures written as text into one-bit icons at compile time, draws them as a column of
 * framed cells and turns a click's height back into an icon number. CellRect gives the geometry
 * for drawing, flashing and counting the cells that fit, while ToolbarIconAt works out the same
 * column start by itself, so a change to CellTop has to be made there too. The icon number is also
 * the index into kToolbarCommands, which the main loop uses after a click, so the pictures and the
 * commands must stay in the same order.
 */
#include "shell/toolbar.h"

#include <string_view>

#include "app/app.h"

namespace velk {

namespace {

// The pictures, one string of 24 characters a row; '#' is ink.
constexpr std::array<std::array<std::string_view, kToolbarIconHeight>, kToolbarIconCount> kArt{{
    {{// a letter f in a dotted frame
      "# # # # # # # # # # # # ", "                       #", "#           ###         ",
      "           #   #       #", "#          #            ", "           #           #",
      "#       #######         ", "           #           #", "#          #            ",
      "           #           #", "#          #            ", "           #           #",
      "#        ###           ", "                       #", "#                       ",
      " # # # # # # # # # # # #"}},
    {{// a dotted box with a cross
      "# # # # # # # # # # # # ", "                       #", "#  ##             ##    ",
      "    ##           ##    #", "#    ##         ##      ", "       ##     ##       #",
      "#       ##   ##         ", "          ###          #", "#         ###           ",
      "       ##     ##       #", "#     ##       ##       ", "    ##           ##    #",
      "#  ##             ##    ", "                       #", "#                       ",
      " # # # # # # # # # # # #"}},
    {{// arrows out to the four sides: the scale
      "           ##           ", "          ####          ", "         ######         ",
      "           ##           ", "    #      ##      #    ", "   ##      ##      ##   ",
      "  ####################  ", " ###################### ", "  ####################  ",
      "   ##      ##      ##   ", "    #      ##      #    ", "           ##           ",
      "         ######         ", "          ####          ", "           ##           ",
      "                        "}},
    {{// axes with a curve
      "    #                   ", "   ###              ##  ", "    #              #    ",
      "    #             #     ", "    #            #      ", "    #    ###    #       ",
      "    #   #   #  #        ", "    #  #     ##         ", "    # #                 ",
      "    ##                  ", "  ####################  ", "    #                 # ",
      "    #                #  ", "    #                   ", "    #                   ",
      "                        "}},
    {{// a magnifier
      "      #####             ", "    ##     ##           ", "   #         #          ",
      "  #    ##     #         ", "  #   #       #         ", " #   #         #        ",
      " #             #        ", " #             #        ", "  #           #         ",
      "  #           #         ", "   #         ###        ", "    ##     #######      ",
      "      #####    #####    ", "                 #####  ", "                   #### ",
      "                     ## "}},
    {{// a broom
      "                    ##  ", "                   ##   ", "                  ##    ",
      "                 ##     ", "                ##      ", "               ##       ",
      "              ##        ", "         #######        ", "        #########       ",
      "       ## # # # ##      ", "      ## # # # # #      ", "     ## # # # # #       ",
      "    ## # # # # #        ", "   ## # # # # #         ", "  ## # # # # #          ",
      " ###########            "}},
    {{// a shaded region under a curve
      "                        ", "  #                     ", "  #         ####        ",
      "  #       ##    ##      ", "  #      #  # #   #     ", "  #     # # # # # #     ",
      "  #    # # # # # # #    ", "  #   ## # # # # # ##   ", "  #  # # # # # # # # #  ",
      "  # # # # # # # # # # # ", "  ## # # # # # # # # ## ", "  ##################### ",
      "  #                     ", "  #                     ", "                        ",
      "                        "}},
    {{// the sum 2+2
      "                        ", "  ####           ####   ", " #    #         #    #  ",
      "      #    ##         # ", "      #    ##         # ", "     #     ##        #  ",
      "    #   ########    #   ", "   #    ########   #    ", "  #        ##     #     ",
      " #         ##    #      ", " #         ##    #      ", " ######          ###### ",
      "                        ", "  ##################### ", "                        ",
      "                        "}},
    {{// a question mark
      "        ######          ", "      ##########        ", "     ###      ###       ",
      "     ##        ##       ", "               ##       ", "              ###       ",
      "            ####        ", "          ####          ", "         ###            ",
      "         ##             ", "         ##             ", "                        ",
      "         ##             ", "        ####            ", "         ##             ",
      "                        "}},
    {{// an envelope
      "                        ", "######################  ", "##                  ##  ",
      "# #                # #  ", "#  #              #  #  ", "#   #            #   #  ",
      "#    ##        ##    #  ", "#      ##    ##      #  ", "#     #  ####  #     #  ",
      "#    #          #    #  ", "#   #            #   #  ", "#  #              #  #  ",
      "# #                # #  ", "##                  ##  ", "######################  ",
      "                        "}},
}};

// Starts from an all-zero icon and sets a bit for each '#', so any other character leaves
// background.
constexpr ToolbarIcon IconFromArt(const std::array<std::string_view, kToolbarIconHeight>& art) {
  ToolbarIcon icon{};
  for (int row = 0; row < kToolbarIconHeight; ++row) {
    // The second test stops at the end of a row string shorter than 24 characters; the rest of
    // that row stays blank.
    for (int column = 0; column < kToolbarIconWidth && column < static_cast<int>(art[row].size());
         ++column) {
      if (art[row][column] == '#') {
        // Each row takes three bytes, with the leftmost pixel in the top bit. For row 2, column
        // 10, the byte is 2 * 3 + 10 / 8 = 7 and the bit is 0x80 >> 2 = 0x20. DrawCell reads the
        // bits with the same formula, so the two must change together.
        icon[row * 3 + column / 8] |= static_cast<std::uint8_t>(0x80 >> (column % 8));
      }
    }
  }
  return icon;
}

constexpr std::array<ToolbarIcon, kToolbarIconCount> MakeIcons() {
  std::array<ToolbarIcon, kToolbarIconCount> icons{};
  for (int i = 0; i < kToolbarIconCount; ++i) icons[i] = IconFromArt(kArt[i]);
  return icons;
}

// Being constexpr, the table is built by the compiler, and nothing has to be set up before the
// first drawing.
constexpr std::array<ToolbarIcon, kToolbarIconCount> kIcons = MakeIcons();

// Cells follow each other without a gap. With a line height of 14, icon 0 starts at 28 and icon 2
// at 14 + 14 + 18 * 2 = 64.
int CellTop(const App& app, int icon) {
  return app.Layout.LineHeight + 14 + kToolbarCellHeight * icon;
}

// Both corners belong to the cell, hence the - 1: a cell with its top at 28 ends at 45, and the
// next starts at 46. The coordinates are those of the whole screen, so callers set a full-screen
// viewport before drawing.
IntRect CellRect(const App& app, int icon) {
  const int top = CellTop(app, icon);
  return {app.Layout.ToolbarWindow.X1, top, app.Layout.ToolbarWindow.X2, top + kToolbarCellHeight - 1};
}

// Paints background, frame and icon, so it can restore a cell whatever was drawn over it. It
// changes the fill style, colour and line style without a guard of its own; both callers hold a
// GraphicsStateGuard around it.
void DrawCell(App& app, int icon) {
  const IntRect cell = CellRect(app, icon);
  Graphics& g = app.Graphics;
  g.SetFillStyle(FillStyle::Solid, app.Colours.BarBack);
  g.Bar(cell.X1, cell.Y1, cell.X2, cell.Y2);
  g.SetColour(app.Colours.BarInk);
  g.SetLineStyle(LineStyle::Solid);
  g.Rectangle(cell.X1, cell.Y1, cell.X2, cell.Y2);
  const ToolbarIcon& image = kIcons[icon];
  // Centres the icon's 24 columns and moves them one pixel right. A cell from x 0 to 29 gives (30
  // - 24) / 2 + 1 = 4, so the icon covers 4 to 27.
  const int left = cell.X1 + (cell.X2 - cell.X1 + 1 - kToolbarIconWidth) / 2 + 1;
  for (int row = 0; row < kToolbarIconHeight; ++row) {
    for (int column = 0; column < kToolbarIconWidth; ++column) {
      if (image[row * 3 + column / 8] & (0x80 >> (column % 8))) {
        // The 16 icon rows fill Y1 + 1 to Y1 + 16, exactly between the frame lines at Y1 and Y1 +
        // 17 of an 18-pixel cell. A taller icon needs a larger kToolbarCellHeight.
        g.PutPixel(left + column, cell.Y1 + 1 + row, app.Colours.BarInk);
      }
    }
  }
}

// On the low screens the toolbar window ends before the tenth cell; only the
// cells that fit inside it are drawn and can be clicked.
int VisibleIconCount(const App& app) {
  // Cell bottoms only grow with the index, so the first cell that does not fit ends the count, and
  // the result is also the index of the first hidden cell. With a line height of 8 and a window
  // ending at 190, cell 8 ends at 183 and cell 9 at 201, which gives 9.
  int count = 0;
  while (count < kToolbarIconCount && CellRect(app, count).Y2 <= app.Layout.ToolbarWindow.Y2) ++count;
  return count;
}

}  // namespace

// The index must lie between 0 and kToolbarIconCount - 1. The reference points into the static
// table and stays valid for the whole run.
const ToolbarIcon& ToolbarIconImage(int icon) { return kIcons[icon]; }

int ToolbarIconAt(const App& app, int y) {
  const int offset = y - (app.Layout.LineHeight + 14);
  // This has to come before the division, which rounds toward zero: an offset of -5 would
  // otherwise give icon 0.
  if (offset < 0) return -1;
  const int icon = offset / kToolbarCellHeight;
  // Drops clicks below the last visible cell, so a hidden icon can't run its command.
  return icon < VisibleIconCount(app) ? icon : -1;
}

void DrawToolbar(App& app) {
  const GraphicsStateGuard guard(app.Graphics);
  // CellRect works in screen coordinates, so the viewport must start at the screen's corner.
  app.Graphics.SetViewport({0, 0, app.Layout.MaxX, app.Layout.MaxY});
  for (int icon = 0; icon < VisibleIconCount(app); ++icon) DrawCell(app, icon);
}

void FlashToolbarIcon(App& app, int icon) {
  // The range checked is that of the whole table, not of the visible cells; the main loop passes a
  // number that ToolbarIconAt has already limited to those.
  if (icon < 0 || icon >= kToolbarIconCount) return;
  {
    // This guard ends with the inner block, before the delay, so the fill style and viewport set
    // here are not held while the program waits.
    const GraphicsStateGuard guard(app.Graphics);
    app.Graphics.SetViewport({0, 0, app.Layout.MaxX, app.Layout.MaxY});
    const IntRect cell = CellRect(app, icon);
    app.Graphics.SetFillStyle(FillStyle::Solid, 0);
    app.Graphics.Bar(cell.X1, cell.Y1, cell.X2, cell.Y2);
  }
  app.Input.Delay(kToolbarFlashMs);
  const GraphicsStateGuard guard(app.Graphics);
  app.Graphics.SetViewport({0, 0, app.Layout.MaxX, app.Layout.MaxY});
  // The black bar covered the frame as well, so the whole cell is drawn anew.
  DrawCell(app, icon);
}

}  // namespace velk
