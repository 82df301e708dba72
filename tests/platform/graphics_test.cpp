/*
 * Draws with `Graphics` into an in-memory `Framebuffer` and checks the pixel values left in it,
 * along with the settings the drawing calls read and change. Each test builds its own screen, and
 * constructing `Graphics` clears that screen and sets the default state, so any backdrop has to be
 * painted afterwards. `PaintNoise` supplies the backdrop and `CountPixels` the totals, while
 * single pixels are read straight from the buffer in screen coordinates, whatever the viewport.
 * The last two tests draw lines and text a second time from a plain per-pixel definition and
 * require both screens to be equal.
 */
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/bitmap_font.h"

namespace velk {
namespace {

// Counts the pixels of the whole screen that hold `value`.
int CountPixels(const Framebuffer& fb, int value) {
  int n = 0;
  for (std::uint8_t p : fb.Pixels) n += p == value;
  return n;
}

// A screen with something on it, so that Xor and restores are tested
// against more than plain black.
void PaintNoise(Framebuffer& fb) {
  // The values depend on x and y alone, so two screens painted by this function start out equal,
  // which the reference comparisons rely on. Masking with 15 keeps them in the 16-colour range:
  // (3, 2) gives 21 + 26 + 1 = 48, and 48 & 15 = 0.
  for (int y = 0; y < fb.Height; ++y) {
    for (int x = 0; x < fb.Width; ++x) fb.At(x, y) = static_cast<std::uint8_t>((x * 7 + y * 13 + (x * y) % 5) & 15);
  }
}

TEST(IntRectTest, CornersAreInclusive) {
  const IntRect r{0, 0, 9, 4};
  EXPECT_EQ(r.Width(), 10);
  EXPECT_EQ(r.Height(), 5);
  EXPECT_TRUE(r.Contains(9, 4));
  EXPECT_FALSE(r.Contains(10, 4));
  EXPECT_FALSE(r.Contains(9, 5));
  // X2 = 2 lies left of X1 = 3, so the rectangle is empty although its rows 3 to 5 are in order.
  EXPECT_TRUE((IntRect{3, 3, 2, 5}.IsEmpty()));

  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  g.SetFillStyle(FillStyle::Solid, 4);
  g.Bar(r.X1, r.Y1, r.X2, r.Y2);
  EXPECT_EQ(CountPixels(fb, 4), r.Width() * r.Height());
  EXPECT_EQ(fb.At(9, 4), 4);
  EXPECT_EQ(fb.At(10, 4), 0);
}

TEST(GraphicsTest, OpensWithTheDefaultState) {
  Framebuffer fb(GraphicsMode::Ega);
  // The buffer is filled before `Graphics` exists, so the count of zeros below shows that the
  // constructor clears the screen.
  fb.Pixels.assign(fb.Pixels.size(), 7);
  Graphics g(fb);
  EXPECT_EQ(CountPixels(fb, 0), fb.Width * fb.Height);
  EXPECT_EQ(g.MaxX(), 639);
  EXPECT_EQ(g.MaxY(), 349);
  EXPECT_EQ(g.MaxColour(), 15);
  EXPECT_EQ(g.GetViewport(), (Viewport{{0, 0, 639, 349}, Clipping::On}));
  EXPECT_EQ(g.Colour(), 15);
  EXPECT_EQ(g.GetWriteMode(), WriteMode::Copy);
  EXPECT_EQ(fb.Palette[7], RgbOfEgaCode(7));
}

// Every primitive that honours Xor, drawn twice, gives back the screen.
TEST(GraphicsTest, XorDrawnTwiceLeavesNothing) {
  const std::vector<std::pair<const char*, std::function<void(Graphics&)>>> cases = {
      {"line", [](Graphics& g) { g.Line(3, 5, 200, 97); }},
      {"steep line", [](Graphics& g) { g.Line(50, 300, 47, 2); }},
      {"dotted line", [](Graphics& g) { g.SetLineStyle(LineStyle::User); g.Line(0, 10, 100, 40); }},
      {"line-to chain", [](Graphics& g) { g.MoveTo(10, 10); g.LineTo(50, 10); g.LineTo(50, 60); g.LineRel(-40, 0); }},
      {"rectangle", [](Graphics& g) { g.Rectangle(20, 30, 60, 70); }},
      {"cursor glyph", [](Graphics& g) { g.Line(100, 100, 100, 104); g.Line(100, 100, 103, 103); g.Line(102, 104, 104, 107); }},
      {"bitmap text", [](Graphics& g) { g.DrawText(30, 200, "Xor _"); }},
      {"stroked text", [](Graphics& g) { g.SetTextStyle(TextFont::Stroked, 5); g.DrawText(30, 250, "X+\x7FX 0.25"); }},
  };
  for (const auto& [name, draw] : cases) {
    Framebuffer fb(GraphicsMode::Vga);
    Graphics g(fb);
    // Noise has to come after the constructor, which would wipe it.
    PaintNoise(fb);
    const auto before = fb.Pixels;
    // Colour 15 flips all four bits of a 16-colour pixel, so no touched pixel can keep its value
    // by chance.
    g.SetColour(15);
    g.SetWriteMode(WriteMode::Xor);
    draw(g);
    // A case that drew nothing would pass the restore check below, so the first pass must leave a
    // mark.
    EXPECT_NE(fb.Pixels, before) << name << " drew nothing";
    // Some cases set a line or text style themselves. Both styles go back to their defaults so
    // that the second pass starts from the same settings as the first and touches the same pixels.
    g.SetLineStyle(LineStyle::Solid);
    g.SetTextStyle(TextFont::Bitmap, 1);
    draw(g);
    EXPECT_EQ(fb.Pixels, before) << name;
  }
}

// Drawing twice restores the screen even if one pass hits a corner two times, so the corners need
// a single pass over black. There 0 ^ 12 leaves 12, while a corner hit twice would return to 0.
// The outline of a 7 x 7 square has 4 * 7 - 4 = 24 pixels.
TEST(GraphicsTest, XorRectangleKeepsItsCorners) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  g.SetColour(12);
  g.SetWriteMode(WriteMode::Xor);
  g.Rectangle(10, 10, 16, 16);  // the 7 x 7 mark of a picked point
  EXPECT_EQ(fb.At(10, 10), 12);
  EXPECT_EQ(fb.At(16, 16), 12);
  EXPECT_EQ(CountPixels(fb, 12), 24);
}

// Bars, pixels, arcs and flood fills write plain colours whatever the
// write mode, so the cross-sections of solids stay in their colours.
TEST(GraphicsTest, FillsAndArcsIgnoreXor) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  g.SetWriteMode(WriteMode::Xor);
  g.SetColour(14);
  g.SetFillStyle(FillStyle::Solid, 3);
  // Two passes are needed: if any of these calls obeyed Xor, the second would cancel the first and
  // leave 0.
  for (int i = 0; i < 2; ++i) {
    g.Bar(0, 0, 9, 9);
    g.Circle(50, 50, 10);
    g.EllipticArc(100, 50, 110, 300, 3, 12);
    g.PutPixel(200, 200, 5);
  }
  EXPECT_EQ(fb.At(5, 5), 3);
  EXPECT_EQ(fb.At(60, 50), 14);
  EXPECT_EQ(fb.At(100, 62), 14);
  EXPECT_EQ(fb.At(200, 200), 5);
}

TEST(GraphicsTest, ViewportOffsetsAndClips) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  g.SetViewport({100, 50, 109, 59});
  g.SetColour(9);
  // The viewport's corner is the origin, so this line spans screen columns 80 to 140 on row 55, of
  // which the clip keeps 100 to 109.
  g.Line(-20, 5, 40, 5);
  g.PutPixel(0, 0, 2);
  g.PutPixel(10, 0, 2);
  g.SetFillStyle(FillStyle::Solid, 6);
  g.Bar(8, -5, 30, 1);
  for (int x = 0; x < fb.Width; ++x) EXPECT_EQ(fb.At(x, 55), x >= 100 && x <= 109 ? 9 : 0) << x;
  EXPECT_EQ(fb.At(100, 50), 2);
  EXPECT_EQ(fb.At(110, 50), 0);
  EXPECT_EQ(CountPixels(fb, 6), 2 * 2);  // columns 108-109, rows 50-51
  // `GetPixel` takes viewport coordinates as the drawing calls do: (0, 5) is screen pixel (100,
  // 55).
  EXPECT_EQ(g.GetPixel(0, 5), 9);

  // Turning clipping off keeps the origin at (100, 50), so the next line reaches screen columns
  // 110 to 120, outside the viewport.
  g.SetViewport({100, 50, 109, 59}, Clipping::Off);
  g.Line(10, 0, 20, 0);
  EXPECT_EQ(fb.At(120, 50), 9);
  g.Line(-200, -100, -150, -100);  // off the screen: nothing, and no fault
}

// Beside the clip area on one axis only, the intersection still has rows but
// no columns: nothing may be written, least of all a negative-length run.
TEST(GraphicsTest, FillsBesideTheClipAreaDrawNothing) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  g.SetViewport({100, 50, 109, 59});
  g.SetFillStyle(FillStyle::Solid, 6);
  // On the screen this bar covers columns 90 to 95. Cut to the viewport it would run from 100 to
  // 95, a length of -4, while rows 50 to 55 all remain.
  g.Bar(-10, 0, -5, 5);
  g.Bar(20, 0, 30, 5);
  g.SetFillPattern({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, 6);
  g.Bar(-10, 0, -5, 5);
  EXPECT_EQ(CountPixels(fb, 6), 0);

  // On a black screen a stray clear to 0 would go unseen, so the screen gets noise first.
  PaintNoise(fb);
  const auto before = fb.Pixels;
  g.SetViewport({700, 10, 800, 20});  // right of the 640-pixel screen
  g.ClearViewport();
  EXPECT_EQ(fb.Pixels, before);
  EXPECT_EQ(g.Position(), (IntPoint{0, 0}));
}

TEST(GraphicsTest, DottedLineAndRectangle) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  g.SetColour(8);
  g.SetLineStyle(LineStyle::User, kDottedLinePattern);
  EXPECT_EQ(g.GetLineSettings(), (LineSettings{LineStyle::User, 0xAAAA}));
  g.Line(5, 0, 20, 0);
  // Bit 15 of 0xAAAA belongs to the first pixel and is set, so even offsets from the line's start
  // are drawn and odd ones are left alone.
  for (int x = 5; x <= 20; ++x) EXPECT_EQ(fb.At(x, 0), (x - 5) % 2 == 0 ? 8 : 0) << x;
  g.Line(30, 10, 30, 1);  // the pattern starts at the line's first end
  EXPECT_EQ(fb.At(30, 10), 8);
  EXPECT_EQ(fb.At(30, 9), 0);

  g.Rectangle(40, 20, 78, 34);  // a slot cell, 39 x 15 pixels
  // Both sides have odd lengths, so their ends lie at even offsets (0 and 38, 0 and 14). The
  // expected dots are therefore the same from whichever end a side is drawn.
  for (int x = 40; x <= 78; ++x) EXPECT_EQ(fb.At(x, 20), (x - 40) % 2 == 0 ? 8 : 0) << x;
  for (int y = 20; y <= 34; ++y) EXPECT_EQ(fb.At(40, y), (y - 20) % 2 == 0 ? 8 : 0) << y;

  g.SetLineStyle(LineStyle::Solid);
  g.Line(0, 100, 15, 100);
  for (int x = 0; x <= 15; ++x) EXPECT_EQ(fb.At(x, 100), 8);
}

TEST(GraphicsTest, ArcFromThreeHundredToOneHundredTenPassesThroughZero) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  g.SetColour(14);
  // The start angle is larger than the end, so the arc runs from 300 up through 360 to 110, a
  // sweep of 170 degrees. Angles grow anticlockwise while y grows downwards, which puts 90 degrees
  // at the top.
  g.EllipticArc(100, 100, 300, 110, 20, 20);
  EXPECT_EQ(fb.At(120, 100), 14);  // 0 degrees
  EXPECT_EQ(fb.At(100, 80), 14);   // 90
  EXPECT_EQ(fb.At(80, 100), 0);    // 180
  EXPECT_EQ(fb.At(100, 120), 0);   // 270
  EXPECT_EQ(fb.At(110, 117), 14);  // 300: x = r cos 300, y = -r sin 300

  g.SetColour(7);
  g.EllipticArc(300, 100, 110, 300, 20, 20);
  EXPECT_EQ(fb.At(320, 100), 0);
  EXPECT_EQ(fb.At(280, 100), 7);
  EXPECT_EQ(fb.At(300, 120), 7);
  EXPECT_EQ(fb.At(300, 80), 0);

  // The two halves of an Oy cross-section, 0 -> 120 and 120 -> 360, meet.
  g.SetColour(2);
  // Both arcs hold (530, 100), because 360 and 0 degrees are the same direction. The arc drawn
  // later owns that pixel, so swapping the two calls would leave 2 there instead of 3.
  g.EllipticArc(500, 100, 120, 360, 30, 5);
  g.SetColour(3);
  g.EllipticArc(500, 100, 0, 120, 30, 5);
  EXPECT_EQ(fb.At(530, 100), 3);
  EXPECT_EQ(fb.At(500, 95), 3);
  EXPECT_EQ(fb.At(470, 100), 2);
  EXPECT_EQ(fb.At(500, 105), 2);
}

TEST(GraphicsTest, ArcWithZeroRadiusIsALine) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  g.SetColour(14);
  g.EllipticArc(50, 50, 110, 300, 0, 10);  // an Ox cross-section with R div 4 = 0
  EXPECT_EQ(fb.At(50, 60), 14);  // 270 degrees
  EXPECT_EQ(fb.At(50, 41), 14);  // sin 110 = 0.94
  EXPECT_EQ(fb.At(50, 40), 0);   // 90 degrees is not on the arc
  // With no width, each angle t falls on row 50 - 10 sin t. From 110 to 300 degrees that runs from
  // row 41 down to row 60, which is 20 pixels, each counted once however many angles share it.
  EXPECT_EQ(CountPixels(fb, 14), 20);
}

TEST(GraphicsTest, CircleLooksRoundOnEveryScreen) {
  const std::pair<GraphicsMode, int> cases[] = {
      {GraphicsMode::Vga, 12}, {GraphicsMode::Ega, 9}, {GraphicsMode::Cga, 5}, {GraphicsMode::Herc, 8}};
  for (auto [mode, yRadius] : cases) {
    Framebuffer fb(mode);
    Graphics g(fb);
    EXPECT_EQ(g.CircleYRadius(12), yRadius);
    g.Circle(100, 100, 12);
    // No colour is set here, so the circle has the default 15, which `PixelValueOf` turns into the
    // value this mode stores.
    EXPECT_EQ(fb.At(112, 100), 1 * g.PixelValueOf(15));
    EXPECT_EQ(fb.At(100, 100 - yRadius), g.PixelValueOf(15));
    EXPECT_EQ(fb.At(100, 100 - yRadius - 1), 0);
  }
}

TEST(GraphicsTest, FloodFillStopsAtItsBorder) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  g.SetColour(8);
  g.Rectangle(10, 10, 50, 40);
  // Neighbouring pixels of this line can touch at their corners only, so a fill that stepped
  // diagonally would leak through to (45, 15).
  g.Line(10, 10, 50, 40);  // a diagonal splits it into two triangles
  g.SetColour(3);
  g.Line(20, 30, 25, 35);  // a line of another colour is no border
  g.SetFillStyle(FillStyle::Solid, 14);
  g.FloodFill(15, 35, 8);
  EXPECT_EQ(fb.At(15, 35), 14);
  EXPECT_EQ(fb.At(22, 32), 14);  // the other-coloured line is filled over
  EXPECT_EQ(fb.At(11, 39), 14);
  EXPECT_EQ(fb.At(45, 15), 0);  // the triangle on the other side of the diagonal
  EXPECT_EQ(fb.At(5, 5), 0);
  EXPECT_EQ(fb.At(10, 20), 8);
  const int filled = CountPixels(fb, 14);
  g.FloodFill(10, 20, 8);  // seed on the border: nothing
  g.FloodFill(15, 35, 8);  // the area already holds the fill colour: no change
  EXPECT_EQ(CountPixels(fb, 14), filled);
}

TEST(GraphicsTest, FloodFillStaysInTheViewport) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  g.SetViewport({100, 100, 119, 109});
  g.SetFillPattern({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, 15);
  // No pixel has the border colour 8, so only the viewport stops the fill. Half of its 20 x 10
  // pixels get 0 from the pattern and look the same as unvisited ones, so colour alone cannot tell
  // the fill where it has been.
  g.FloodFill(5, 5, 8);
  EXPECT_EQ(CountPixels(fb, 15), 100);
  EXPECT_EQ(CountPixels(fb, 0), fb.Width * fb.Height - 100);
}

TEST(GraphicsTest, FillStylesAndReadingThemBack) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  const FillPattern checker{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  g.SetFillPattern(checker, 15);
  EXPECT_EQ(g.GetFillSettings(), (FillSettings{FillStyle::User, 15, checker}));
  // A backdrop of 4 tells a pattern bit that writes 0 from a pixel the bar never touched.
  fb.Pixels.assign(fb.Pixels.size(), 4);
  g.Bar(3, 1, 10, 2);
  // The pattern is laid over the screen from its corner: bit 7 of row 0 is (0, 0).
  EXPECT_EQ(fb.At(3, 1), 15);
  // Column 4 of row 1 takes bit 3 of 0x55, which is clear, so the bar writes 0 there. Column 3
  // takes bit 4, which is set.
  EXPECT_EQ(fb.At(4, 1), 0);
  EXPECT_EQ(fb.At(3, 2), 0);
  EXPECT_EQ(fb.At(8, 1), 0);
  EXPECT_EQ(fb.At(2, 1), 4);
  g.SetFillStyle(FillStyle::Empty, 15);
  g.Bar(0, 5, 3, 5);
  EXPECT_EQ(fb.At(0, 5), 0);
  g.SetFillStyle(FillStyle::Solid, 9);
  EXPECT_EQ(g.GetFillSettings().Style, FillStyle::Solid);
  EXPECT_EQ(g.GetFillSettings().Colour, 9);
}

TEST(GraphicsTest, PutImageInCopyModeRestoresExactly) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  PaintNoise(fb);
  const auto before = fb.Pixels;
  g.SetViewport({30, 20, 300, 200});
  EXPECT_EQ(g.ImageSize(0, 0, 99, 49), 4u + 100 * 50);
  // The viewport starts at (30, 20), so these corners are screen pixels (40, 30) and (139, 79).
  const ScreenImage saved = g.GetImage(10, 10, 109, 59);
  EXPECT_EQ(saved.Width, 100);
  EXPECT_EQ(saved.Height, 50);
  {
    // The guard brings back the outer viewport at the end of the block. Without it, `PutImage(10,
    // 10)` would count from (40, 30) and put the saved area in the wrong place.
    GraphicsStateGuard guard(g);
    g.SetViewport({40, 30, 139, 79});  // the saved area on the screen
    g.SetFillStyle(FillStyle::Solid, 1);
    g.Bar(0, 0, 200, 100);
    g.SetColour(15);
    g.DrawText(2, 2, "Okno");
  }
  EXPECT_NE(fb.Pixels, before);
  g.PutImage(10, 10, saved, PutMode::Copy);
  EXPECT_EQ(fb.Pixels, before);
}

TEST(GraphicsTest, GetAndPutImageRoundTripAFullWindowArea) {
  Framebuffer fb(GraphicsMode::Ega);
  Graphics g(fb);
  PaintNoise(fb);
  const auto before = fb.Pixels;
  const ScreenImage saved = g.GetImage(158, 166, 407, 235);
  g.SetFillStyle(FillStyle::Solid, 4);
  g.Bar(158, 166, 407, 235);
  g.PutImage(158, 166, saved, PutMode::Copy);
  EXPECT_EQ(fb.Pixels, before);
}

// An area that runs off the screen keeps the pixels on it, row by row in
// their places, and 0 for the rest.
TEST(GraphicsTest, GetImageOfAnAreaPastTheEdgesIsZeroBeyondThem) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  PaintNoise(fb);
  const ScreenImage image = g.GetImage(636, -2, 643, 1);  // 8 x 4, 4 x 2 of it on the screen
  ASSERT_EQ(image.Width, 8);
  ASSERT_EQ(image.Height, 4);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 8; ++column) {
      const int x = 636 + column, y = -2 + row;
      const std::uint8_t expected = (x < 640 && y >= 0) ? fb.At(x, y) : 0;
      // Row 2, column 3 is screen pixel (639, 0) at index 19. Index 20 is column 640, already off
      // the screen, and must be 0 instead of the start of the next row.
      EXPECT_EQ(image.Pixels[static_cast<std::size_t>(row) * 8 + column], expected) << x << "," << y;
    }
  }
  EXPECT_EQ(g.GetImage(700, 10, 710, 20).Pixels, std::vector<std::uint8_t>(11 * 11, 0));
}

TEST(GraphicsTest, PutImageInvertedAndClipped) {
  for (GraphicsMode mode : {GraphicsMode::Vga, GraphicsMode::Cga}) {
    Framebuffer fb(mode);
    Graphics g(fb);
    g.PutPixel(1, 0, 15);
    const ScreenImage cell = g.GetImage(0, 0, 3, 1);
    // Inverting stays within the mode's colours: 0 becomes 15 on Vga but 1 on Cga, and the largest
    // value becomes 0.
    g.PutImage(0, 0, cell, PutMode::Inverted);
    EXPECT_EQ(fb.At(0, 0), g.MaxColour());
    EXPECT_EQ(fb.At(1, 0), 0);
    EXPECT_EQ(fb.At(3, 1), g.MaxColour());
    EXPECT_EQ(fb.At(4, 0), 0);
    g.PutImage(0, 0, cell, PutMode::Copy);
    EXPECT_EQ(fb.At(0, 0), 0);
    EXPECT_EQ(fb.At(1, 0), g.MaxColour());
  }
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  const ScreenImage block{4, 4, std::vector<std::uint8_t>(16, 5)};
  g.SetViewport({10, 10, 11, 11});
  // The block covers screen pixels 9 to 12 both ways and the viewport keeps 10 and 11, so 4 pixels
  // remain. The later copy at the screen's corner adds 4 more.
  g.PutImage(-1, -1, block, PutMode::Copy);
  EXPECT_EQ(CountPixels(fb, 5), 4);
  g.SetViewport({0, 0, g.MaxX(), g.MaxY()});
  g.PutImage(g.MaxX() - 1, g.MaxY() - 1, block, PutMode::Copy);  // partly off the screen
  EXPECT_EQ(CountPixels(fb, 5), 8);
}

TEST(GraphicsTest, TwoColourModesDrawEveryColourButZeroAsOne) {
  Framebuffer fb(GraphicsMode::Cga);
  Graphics g(fb);
  EXPECT_EQ(g.MaxColour(), 1);
  EXPECT_EQ(g.PixelValueOf(14), 1);
  EXPECT_EQ(g.PixelValueOf(0), 0);
  g.SetColour(14);
  g.Line(0, 0, 9, 0);
  EXPECT_EQ(fb.At(9, 0), 1);
  // Xor has to use the stored value 1, not 15: 1 ^ 1 clears columns 0 to 4, whereas 1 ^ 15 would
  // leave 14.
  g.SetWriteMode(WriteMode::Xor);
  g.SetColour(15);
  g.Line(0, 0, 4, 0);
  EXPECT_EQ(fb.At(4, 0), 0);
  EXPECT_EQ(fb.At(5, 0), 1);
  EXPECT_EQ(fb.Palette[1], (Rgb{255, 255, 255}));
}

TEST(GraphicsTest, StateGuardPutsEverythingBack) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  g.SetViewport({10, 10, 200, 100});
  g.MoveTo(3, 4);
  g.SetColour(5);
  const GraphicsState before = g.State();
  {
    GraphicsStateGuard guard(g);
    g.SetViewport({0, 0, 50, 50}, Clipping::Off);
    g.SetColour(1);
    g.SetLineStyle(LineStyle::User);
    g.SetWriteMode(WriteMode::Xor);
    g.SetFillPattern({1, 2, 3, 4, 5, 6, 7, 8}, 2);
    g.SetTextStyle(TextFont::Stroked, 5);
    g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Bottom);
    g.MoveTo(40, 40);
    // If the block changed nothing, the comparison after it would prove nothing.
    EXPECT_NE(g.State(), before);
  }
  EXPECT_EQ(g.State(), before);
}

TEST(GraphicsTest, BackgroundColourSetsPaletteEntryZero) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  // Only the palette entry changes. Pixels keep the value 0, so colours 0 and 1 now look alike but
  // still differ in the buffer.
  g.SetBackgroundColour(1);
  EXPECT_EQ(g.BackgroundColour(), 1);
  EXPECT_EQ(fb.Palette[0], RgbOfEgaCode(1));
  EXPECT_EQ(fb.Palette[1], RgbOfEgaCode(1));
  EXPECT_EQ(fb.At(0, 0), 0);
}

TEST(GraphicsTest, InvalidViewportIsIgnored) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  g.SetViewport({10, 10, 20, 20});
  // X2 is less than X1, so the whole call is dropped and the earlier viewport stays.
  g.SetViewport({30, 30, 20, 40});
  EXPECT_EQ(g.GetViewport().Rect, (IntRect{10, 10, 20, 20}));
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// Lines and bitmap text against the plain definition of what they draw:
// every pixel of the Bresenham walk (or of the glyph's ink) that the
// pattern sets and the clip rectangle holds, written or Xor-ed once. The
// cases cross the clip edges, run both ways, and cover the rows, columns
// and glyphs the kernel draws by whole spans.
struct Stroke {
  // The order of the ends matters, because the pattern is counted from (X1, Y1).
  int X1, Y1, X2, Y2;
};

// Walks from the first end to the second one pixel at a time, taking screen coordinates. `dx` is
// kept positive and `dy` negative, so one error term serves all directions.
void ReferenceLine(Framebuffer& fb, const IntRect& clip, Stroke s, std::uint16_t pattern, std::uint8_t value,
                   WriteMode mode) {
  const int dx = std::abs(s.X2 - s.X1), dy = -std::abs(s.Y2 - s.Y1);
  const int stepX = s.X1 < s.X2 ? 1 : -1, stepY = s.Y1 < s.Y2 ? 1 : -1;
  int error = dx + dy, x = s.X1, y = s.Y1;
  for (unsigned index = 0;; ++index) {
    // The index also advances over clipped pixels, so clipping never shifts the dots. A line that
    // starts 50 pixels left of the clip enters it at index 50, and 50 & 15 = 2 picks bit 13.
    if (((pattern >> (15 - (index & 15))) & 1) && clip.Contains(x, y)) {
      fb.At(x, y) = mode == WriteMode::Xor ? static_cast<std::uint8_t>(fb.At(x, y) ^ value) : value;
    }
    // Testing after the pixel is drawn includes both ends and lets a stroke of one point draw
    // once.
    if (x == s.X2 && y == s.Y2) break;
    // Both tests use the error from before the step, so one step can move x and y together. From
    // (0, 0) to (3, 1) the walk is (0, 0), (1, 0), (2, 1), (3, 1).
    const int twice = 2 * error;
    if (twice >= dy) error += dy, x += stepX;
    if (twice <= dx) error += dx, y += stepY;
  }
}

TEST(GraphicsTest, LinesDrawTheirWalkInsideTheClip) {
  const IntRect view{100, 50, 400, 300};
  // In viewport coordinates. The last stroke covers screen columns 399 to 405, of which the edge
  // at 400 leaves two.
  const Stroke strokes[] = {
      {10, 20, 250, 20},   {250, 20, 10, 20},   {-50, 0, 400, 0},   {0, -30, 0, 300},  {300, 250, 300, -10},
      {5, 5, 5, 5},        {-5, 100, -1, 100},  {0, 0, 290, 240},   {290, 10, -20, 200}, {150, 300, 151, -40},
      {-100, -100, 500, 400}, {20, 249, 20, 251}, {299, 120, 305, 120},
  };
  for (const WriteMode mode : {WriteMode::Copy, WriteMode::Xor}) {
    for (const LineStyle style : {LineStyle::Solid, LineStyle::User}) {
      for (const Clipping clipping : {Clipping::On, Clipping::Off}) {
        for (const Stroke& s : strokes) {
          SCOPED_TRACE(testing::Message() << s.X1 << "," << s.Y1 << " " << s.X2 << "," << s.Y2 << " xor "
                                          << (mode == WriteMode::Xor) << " dotted " << (style == LineStyle::User)
                                          << " clipped " << (clipping == Clipping::On));
          Framebuffer drawn(GraphicsMode::Vga), expected(GraphicsMode::Vga);
          Graphics g(drawn);
          PaintNoise(drawn);
          PaintNoise(expected);
          g.SetViewport(view, clipping);
          g.SetColour(13);
          g.SetWriteMode(mode);
          g.SetLineStyle(style);
          g.Line(s.X1, s.Y1, s.X2, s.Y2);
          // With clipping off, the screen itself is still the limit.
          const IntRect clip = clipping == Clipping::On ? view : IntRect{0, 0, 639, 479};
          ReferenceLine(expected, clip, {s.X1 + view.X1, s.Y1 + view.Y1, s.X2 + view.X1, s.Y2 + view.Y1},
                        style == LineStyle::Solid ? 0xFFFF : kDottedLinePattern, 13, mode);
          ASSERT_EQ(drawn.Pixels, expected.Pixels);
        }
      }
    }
  }
}

TEST(GraphicsTest, BitmapTextDrawsItsInkInsideTheClip) {
  const IntRect view{100, 50, 300, 200};
  // The full block (219) inks the last row and column of its cell, which
  // the places next to the right and bottom edges put one pixel outside.
  const std::string text = "\xDBWykres \x87\xA5 y=sin(x)";
  // At (194, 60) in size 1 the block covers screen columns 294 to 301, and the edge at 300 cuts
  // off its last one.
  const IntPoint places[] = {{10, 10}, {-4, 20}, {150, 30}, {40, -3},  {40, 146},
                             {40, 144}, {-60, 60}, {196, 100}, {194, 60}, {-1, 70}};
  for (const WriteMode mode : {WriteMode::Copy, WriteMode::Xor}) {
    for (const int size : {1, 2}) {
      for (const IntPoint place : places) {
        SCOPED_TRACE(testing::Message() << place.X << "," << place.Y << " size " << size << " xor "
                                        << (mode == WriteMode::Xor));
        Framebuffer drawn(GraphicsMode::Vga), expected(GraphicsMode::Vga);
        Graphics g(drawn);
        PaintNoise(drawn);
        PaintNoise(expected);
        g.SetViewport(view);
        g.SetColour(11);
        g.SetWriteMode(mode);
        g.SetTextSettings({TextFont::Bitmap, size});
        g.DrawText(place.X, place.Y, text);
        int left = view.X1 + place.X;
        for (const char c : text) {
          // The cast matters where char is signed: \xDB would otherwise be negative instead of
          // 219.
          const auto rows = BitmapGlyph(static_cast<std::uint8_t>(c));
          for (int row = 0; row < 8 * size; ++row) {
            for (int column = 0; column < 8 * size; ++column) {
              const int x = left + column, y = view.Y1 + place.Y + row;
              // Dividing by the size turns each font bit into a square of pixels, with bit 7
              // leftmost. In size 2, columns 4 and 5 both read bit 5. Clear bits write nothing, so
              // the noise shows through between the strokes.
              if (((rows[row / size] >> (7 - column / size)) & 1) && view.Contains(x, y)) {
                expected.At(x, y) = mode == WriteMode::Xor ? static_cast<std::uint8_t>(expected.At(x, y) ^ 11) : 11;
              }
            }
          }
          left += 8 * size;
        }
        ASSERT_EQ(drawn.Pixels, expected.Pixels);
      }
    }
  }
}

}  // namespace
}  // namespace velk
