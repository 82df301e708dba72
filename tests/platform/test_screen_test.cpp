// Draws a screen with every kind of thing the kernel draws and saves it as
// a PNG in the build directory (graphics_test_screen_<mode>.png), to be
// looked at by a person after changes to the fonts or the primitives.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/cp852.h"
#include "platform/graphics.h"
#include "platform/snapshot.h"

namespace velk {
namespace {

void DrawTestScreen(Graphics& g) {
  const int maxX = g.MaxX(), maxY = g.MaxY();
  // Line height by the number of rows: 480 rows (maxY 479) give 14, 350 rows give 12, and up to
  // 202 rows give 9.
  const int lh = maxY > 351 ? 14 : maxY > 201 ? 12 : 9;
  if (g.MaxColour() > 1) {
    for (auto [entry, code] : {std::pair{12, 7}, {4, 100}, {13, 55}, {9, 72}, {6, 127}, {14, 127}, {1, 0}}) {
      g.SetPalette(entry, static_cast<std::uint8_t>(code));
    }
  }
  g.SetFillStyle(FillStyle::Solid, 7);
  g.Bar(0, 0, maxX, maxY);

  // A framed panel with a checkered title bar.
  g.SetFillStyle(FillStyle::Solid, 3);
  // The bottom follows the text, five lines of lh and one of double size. With lh = 14 it is 28 +
  // 70 + 16 = 114, and y0 below is 120, so a gap stays between the panels.
  g.Bar(8, 8, 420, 28 + 5 * lh + 16);
  g.SetFillPattern({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, 15);
  g.Bar(12, 12, 416, 20);
  g.SetColour(0);
  g.Rectangle(12, 11, 416, 21);
  g.SetFillStyle(FillStyle::Solid, 15);
  // Converted before it is measured: CP852 has one byte per character, so size() counts character
  // cells. 14 characters make 14 * 8 + 16 = 128 pixels, 8 of them free on either side of the text.
  const std::string title = ToCp852("Wykres - próba");
  g.Bar(150, 12, 150 + 8 * static_cast<int>(title.size()) + 16, 20);
  g.Rectangle(150, 11, 150 + 8 * static_cast<int>(title.size()) + 16, 21);
  g.DrawText(158, 13, title);

  g.SetColour(0);
  g.DrawText(16, 26, ToCp852("Zażółć gęślą jaźń  ZAŻÓŁĆ GĘŚLĄ JAŹŃ"));
  g.DrawText(16, 26 + lh, ToCp852("↑↓→← ► ◄ ⌂ ░▒▓█ ◄◄MinX=-5  ↑MaxY=5 ►►"));
  g.DrawText(16, 26 + 2 * lh, ToCp852("┌──┬──┐ ╔══╦══╗ ░░░X= ΔX=0.1"));
  g.DrawText(16, 26 + 3 * lh, ToCp852("│  │  │ ║  ║  ║ Naciśnij Enter lub Esc"));
  g.DrawText(16, 26 + 4 * lh, ToCp852("└──┴──┘ ╚══╩══╝ Niedopuszczalna wartość!"));
  g.SetTextStyle(TextFont::Bitmap, 2);
  g.SetColour(1);
  g.DrawText(16, 26 + 5 * lh, ToCp852("VelkI żółć ►⌂"));
  g.SetTextStyle(TextFont::Bitmap, 1);

  // The small stroked font at sizes 4 and 5.
  const int y0 = 34 + 5 * lh + 16;
  g.SetFillStyle(FillStyle::Solid, 3);
  g.Bar(8, y0, 420, y0 + 60);
  g.SetColour(0);
  g.SetTextStyle(TextFont::Stroked, 4);
  const char* tags[] = {"y(X)", "r(F)", "y(T)", "Stat", "Poly", "Gxy", "Brok"};
  for (int i = 0; i < 7; ++i) g.DrawText(12 + 28 * i, y0 + 2, tags[i]);
  g.SetColour(15);
  g.SetFillStyle(FillStyle::Solid, 0);
  // The bar covers the tag drawn by the loop (the fourth, from x = 96), so Stat is drawn once more
  // on top in colour 15.
  g.Bar(12 + 28 * 3, y0 + 5, 12 + 28 * 4, y0 + 14);  // the chosen kind, inverted
  g.SetColour(15);
  g.DrawText(12 + 28 * 3, y0 + 2, "Stat");
  g.SetColour(0);
  g.DrawText(220, y0 + 2, ToCp852("Zażółć gęślą jaźń 0.25"));
  g.SetTextStyle(TextFont::Stroked, 5);
  g.DrawText(12, y0 + 22, ToCp852("Zażółć gęślą jaźń X+ΔX Y+ΔY ←→"));
  g.DrawText(12, y0 + 40, ToCp852("ZAŻÓŁĆ GĘŚLĄ JAŹŃ 1234567890 -5"));
  g.SetTextStyle(TextFont::Bitmap, 1);

  // Graph-like area: dark background, axes, a dotted grid, solids of
  // revolution, circles, hatching in Xor and a flood-filled region.
  const int gx1 = 8, gy1 = y0 + 70, gx2 = 420, gy2 = maxY - 8;
  g.SetFillStyle(FillStyle::Solid, 1);
  g.Bar(gx1, gy1, gx2, gy2);
  // From here on coordinates count from the area's upper left corner, hence w and h, until the
  // whole screen is set again.
  g.SetViewport({gx1, gy1, gx2, gy2});
  const int w = gx2 - gx1, h = gy2 - gy1;
  g.SetColour(8);
  g.Line(0, h / 2 + 1, w, h / 2 + 1);
  g.SetColour(14);
  g.Line(0, h / 2, w, h / 2);
  g.Line(40, 0, 40, h);
  g.SetColour(8);
  g.SetLineStyle(LineStyle::User);
  for (int x = 60; x < w; x += 40) g.Line(x, 0, x, h);
  g.SetLineStyle(LineStyle::Solid);
  for (int x = 80; x < 200; x += 8) {
    // r grows from 6 at x = 80 to 44 at x = 192. The two arcs, 300 to 110 and 110 to 300 degrees,
    // close one narrow ellipse in two colours.
    const int r = (x - 60) / 3;
    g.SetColour(7);
    g.EllipticArc(x, h / 2, 300, 110, r / 4, r);
    g.SetColour(14);
    g.EllipticArc(x, h / 2, 110, 300, r / 4, r);
  }
  g.SetColour(15);
  g.SetWriteMode(WriteMode::Xor);
  for (int x = 220; x < 320; x += 4) g.Line(x, h / 2, x, h / 2 - (x - 200) / 3);
  // Xor has to end here, or the circles and lines that follow would mix with what lies under them.
  g.SetWriteMode(WriteMode::Copy);
  g.SetColour(4);
  for (int x = 220; x < 320; x += 12) g.Circle(x, h / 2 + 10, 2);
  g.SetColour(15);
  g.Circle(370, h / 4, 25);
  g.SetColour(8);
  g.Rectangle(340, h / 2 + 15, 400, h - 10);
  g.Line(340, h / 2 + 15, 400, h - 10);
  g.SetFillStyle(FillStyle::Solid, 14);
  // Colour 8 bounds the fill; the rectangle and its diagonal are both drawn in it. At 480 rows h
  // is 281 and the point (345, 266) lies below the diagonal, so the lower left triangle is filled.
  g.FloodFill(345, h - 15, 8);
  g.SetViewport({0, 0, maxX, maxY});

  // Fill patterns and the pattern alignment between neighbouring bars.
  g.SetFillPattern({0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, 4);
  g.Bar(440, 8, maxX - 8, 60);
  g.SetFillPattern({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, 15);
  // The bars meet at x = 530 and 531. The first is 91 pixels wide, an odd number, so a pattern
  // started afresh at each bar's left edge would break the checkering at the seam.
  g.Bar(440, 66, 530, 90);
  g.Bar(531, 66, maxX - 8, 90);
  g.SetColour(0);
  g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Centre);
  g.DrawText((440 + maxX - 8) / 2, 34, ToCp852("środek"));
  g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
}

TEST(TestScreenTest, DrawsAndSavesEveryMode) {
  const std::pair<GraphicsMode, const char*> modes[] = {
      {GraphicsMode::Vga, "vga"}, {GraphicsMode::Ega, "ega"}, {GraphicsMode::Cga, "cga"}};
  for (auto [mode, name] : modes) {
    Framebuffer fb(mode);
    Graphics g(fb);
    DrawTestScreen(g);
    // (9, 9) lies in the panel above its title bar, so it still has fill colour 3; PixelValueOf
    // gives the value that stands for it in this mode.
    EXPECT_EQ(g.GetPixel(9, 9), g.PixelValueOf(3)) << name;
    const std::string path = std::string(VELK_BINARY_DIR) + "/graphics_test_screen_" + name + ".png";
    SaveSnapshotPng(fb, path);
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << name;
  }
}

}  // namespace
}  // namespace velk
