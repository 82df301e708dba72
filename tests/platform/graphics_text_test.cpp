#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "platform/bitmap_font.h"
#include "platform/graphics.h"

namespace velk {
namespace {

// The smallest rectangle holding every pixel that is not `background`.
IntRect InkBox(const Framebuffer& fb, int background) {
  // Starts inside out, so the first ink pixel sets all four edges. On a screen without ink it
  // comes back like this, as an empty rectangle.
  IntRect box{fb.Width, fb.Height, -1, -1};
  for (int y = 0; y < fb.Height; ++y) {
    for (int x = 0; x < fb.Width; ++x) {
      if (fb.At(x, y) == background) continue;
      box = {std::min(box.X1, x), std::min(box.Y1, y), std::max(box.X2, x), std::max(box.Y2, y)};
    }
  }
  return box;
}

TEST(GraphicsTextTest, TextDrawsOnlyItsInk) {
  for (int size : {1, 2}) {
    Framebuffer fb(GraphicsMode::Vga);
    Graphics g(fb);
    // A background other than 0 shows up any pixel the text might paint between its strokes.
    fb.Pixels.assign(fb.Pixels.size(), 3);
    g.SetColour(15);
    g.SetTextStyle(TextFont::Bitmap, size);
    g.DrawText(20, 20, "A\xBE");  // Aż
    int ink = 0, other = 0;
    for (std::uint8_t p : fb.Pixels) {
      ink += p == 15;
      other += p != 15 && p != 3;
    }
    int expected = 0;
    for (std::uint8_t code : {std::uint8_t{'A'}, std::uint8_t{0xBE}}) {
      // A glyph row is a byte with a bit per pixel, so the set bits add up to the ink at size 1.
      for (std::uint8_t row : BitmapGlyph(code)) expected += std::popcount(row);
    }
    // At size 2 a font pixel becomes a 2 x 2 square, hence the square of the size.
    EXPECT_EQ(ink, expected * size * size) << size;
    EXPECT_EQ(other, 0);
  }
}

// A text of full blocks inks its whole box, so the box shows where the
// justification put it.
TEST(GraphicsTextTest, JustificationPlacesTheTextBox) {
  struct Case {
    HorizontalJustify H;
    VerticalJustify V;
    IntRect Box;
  };
  // "███" at size 1 is 24 x 8, drawn at (100, 50).
  const Case cases[] = {
      {HorizontalJustify::Left, VerticalJustify::Top, {100, 50, 123, 57}},
      {HorizontalJustify::Centre, VerticalJustify::Top, {88, 50, 111, 57}},
      {HorizontalJustify::Right, VerticalJustify::Top, {76, 50, 99, 57}},
      {HorizontalJustify::Left, VerticalJustify::Centre, {100, 46, 123, 53}},
      {HorizontalJustify::Centre, VerticalJustify::Centre, {88, 46, 111, 53}},
      {HorizontalJustify::Right, VerticalJustify::Bottom, {76, 42, 99, 49}},
  };
  // The box runs away from the anchor: centred text starts at 100 - 24 / 2 = 88, while
  // right-justified text covers 76..99 and bottom-justified text rows 42..49, leaving the anchor
  // itself free.
  for (const Case& c : cases) {
    Framebuffer fb(GraphicsMode::Vga);
    Graphics g(fb);
    g.SetViewport({0, 0, 300, 200});
    g.SetTextJustify(c.H, c.V);
    EXPECT_EQ(g.GetTextSettings().Horizontal, c.H);
    EXPECT_EQ(g.GetTextSettings().Vertical, c.V);
    g.DrawText(100, 50, "\xDB\xDB\xDB");
    EXPECT_EQ(InkBox(fb, 0), c.Box) << static_cast<int>(c.H) << "," << static_cast<int>(c.V);
    EXPECT_EQ(g.TextWidth("\xDB\xDB\xDB"), 24);
    EXPECT_EQ(g.TextHeight("\xDB"), 8);
  }
}

TEST(GraphicsTextTest, TextIsRelativeToTheViewportAndClipped) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  g.SetViewport({200, 100, 211, 107});
  g.DrawText(0, 0, "\xDB\xDB\xDB");
  // The viewport is 12 pixels wide and the text 24, so one and a half blocks remain.
  EXPECT_EQ(InkBox(fb, 0), (IntRect{200, 100, 211, 107}));
}

// Stroked text under a clip is the unclipped text cut to the clip, each
// pixel once: in Xor mode over a busy screen a second drawing leaves the
// screen as it was.
TEST(GraphicsTextTest, StrokedTextIsCutByTheClipAndXorsEachPixelOnce) {
  const IntRect view{200, 100, 300, 160};
  for (const IntPoint place : {IntPoint{10, 10}, IntPoint{-12, 40}, IntPoint{70, 50}, IntPoint{30, -8}}) {
    SCOPED_TRACE(testing::Message() << place.X << "," << place.Y);
    Framebuffer whole(GraphicsMode::Vga), cut(GraphicsMode::Vga);
    Graphics all(whole), clipped(cut);
    for (Graphics* g : {&all, &clipped}) {
      g->SetTextStyle(TextFont::Stroked, 5);
      g->SetColour(6);
    }
    all.SetViewport(view, Clipping::Off);
    clipped.SetViewport(view, Clipping::On);
    all.DrawText(place.X, place.Y, "Wyk xy");
    clipped.DrawText(place.X, place.Y, "Wyk xy");
    int inside = 0;
    for (int y = 0; y < whole.Height; ++y) {
      for (int x = 0; x < whole.Width; ++x) {
        const bool kept = view.Contains(x, y);
        inside += kept && whole.At(x, y) != 0;
        ASSERT_EQ(cut.At(x, y), kept ? whole.At(x, y) : 0) << x << "," << y;
      }
    }
    EXPECT_GT(inside, 0);
    // Over black, Xor ink is the copied ink only if no pixel is drawn twice.
    Framebuffer xored(GraphicsMode::Vga);
    Graphics once(xored);
    once.SetTextStyle(TextFont::Stroked, 5);
    once.SetColour(6);
    once.SetViewport(view, Clipping::Off);
    once.SetWriteMode(WriteMode::Xor);
    once.DrawText(place.X, place.Y, "Wyk xy");
    EXPECT_EQ(xored.Pixels, whole.Pixels);

    for (int y = 0; y < cut.Height; ++y) {
      for (int x = 0; x < cut.Width; ++x) cut.At(x, y) = static_cast<std::uint8_t>((x * 3 + y * 5) & 15);
    }
    const std::vector<std::uint8_t> before = cut.Pixels;
    clipped.SetWriteMode(WriteMode::Xor);
    clipped.DrawText(place.X, place.Y, "Wyk xy");
    EXPECT_NE(cut.Pixels, before);
    clipped.DrawText(place.X, place.Y, "Wyk xy");
    EXPECT_EQ(cut.Pixels, before);
  }
}

TEST(GraphicsTextTest, StrokedFontSizes) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  g.SetTextStyle(TextFont::Stroked, 4);
  EXPECT_EQ(g.GetTextSettings(), (TextSettings{TextFont::Stroked, 4, HorizontalJustify::Left, VerticalJustify::Top}));
  const int w4 = g.TextWidth("Stat"), h4 = g.TextHeight("Stat");
  // Four tags of the kind strip fit its 28-pixel cells.
  EXPECT_LE(w4, 27);
  EXPECT_GE(w4, 16);
  // The height is three pixels per size step here: 12 at size 4 and 15 at size 5.
  EXPECT_EQ(h4, 12);
  g.SetTextStyle(TextFont::Stroked, 5);
  EXPECT_GT(g.TextWidth("Stat"), w4);
  EXPECT_EQ(g.TextHeight("Stat"), 15);

  // Capitals at size 4 start 3 pixels below the top of the text and are 7
  // pixels high: "H" at y puts ink on rows y+3 .. y+10.
  g.SetTextStyle(TextFont::Stroked, 4);
  g.DrawText(10, 20, "H");
  const IntRect box = InkBox(fb, 0);
  EXPECT_EQ(box.Y1, 23);
  EXPECT_EQ(box.Y2, 30);
  EXPECT_GE(box.X1, 10);
  EXPECT_LE(box.X2, 10 + g.TextWidth("H"));
}

TEST(GraphicsTextTest, StrokedTextIsJustifiedByItsBox) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  g.SetTextStyle(TextFont::Stroked, 5);
  g.SetTextJustify(HorizontalJustify::Right, VerticalJustify::Bottom);
  g.DrawText(300, 200, "0.25");
  const IntRect box = InkBox(fb, 0);
  // The anchor is just outside the box: with a height of 15 the ink may use rows 185..199 and must
  // stay left of column 300.
  EXPECT_LT(box.X2, 300);
  EXPECT_GE(box.X1, 300 - g.TextWidth("0.25"));
  EXPECT_LT(box.Y2, 200);
  EXPECT_GE(box.Y1, 200 - g.TextHeight("0.25"));
}

TEST(GraphicsTextTest, SizesAreKeptInRange) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  g.SetTextStyle(TextFont::Bitmap, 0);
  // Sizes outside 1..10 are moved to the nearer end and not refused, through either setter.
  EXPECT_EQ(g.GetTextSettings().Size, 1);
  g.SetTextSettings({TextFont::Bitmap, 40, HorizontalJustify::Left, VerticalJustify::Top});
  EXPECT_EQ(g.GetTextSettings().Size, 10);
}

}  // namespace
}  // namespace velk
