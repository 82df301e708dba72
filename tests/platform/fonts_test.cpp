/*
 * Checks the glyphs of two fonts indexed by CP852 code: a bitmap font with rows of eight pixels
 * and a stroke font made of points within a cell. Bitmap shapes are judged by their count of set
 * pixels or by single rows. Polish letters are converted with ToCp852 to find their code, then
 * compared with the plain letter.
 */
#include <gtest/gtest.h>

#include <bit>
#include <algorithm>

#include "platform/bitmap_font.h"
#include "platform/cp852.h"
#include "platform/stroke_font.h"

namespace velk {
namespace {

// Adds up the set bits of all rows; a full 8 by 8 glyph gives 64.
int InkOf(std::uint8_t code) {
  int n = 0;
  for (std::uint8_t row : BitmapGlyph(code)) n += std::popcount(row);
  return n;
}

TEST(BitmapFontTest, BlocksAndShades) {
  EXPECT_EQ(InkOf(219), 64);  // █
  EXPECT_EQ(InkOf(176), 16);  // ░ a quarter
  EXPECT_EQ(InkOf(177), 32);  // ▒ a half
  EXPECT_EQ(InkOf(178), 48);  // ▓ three quarters
  EXPECT_EQ(InkOf(32), 0);
  EXPECT_EQ(InkOf(0), 0);
  const auto lower = BitmapGlyph(220);  // ▄
  // Row 0 is the top, so the lower half block is empty there and full in row 7.
  EXPECT_EQ(lower[0], 0x00);
  EXPECT_EQ(lower[7], 0xFF);
}

TEST(BitmapFontTest, OurOwnTrianglesAndTheDoubleLines) {
  const auto right = BitmapGlyph(16);
  const auto left = BitmapGlyph(17);
  EXPECT_EQ(right[3], 0xFE);
  // The high bit is the leftmost pixel. Both triangles are seven pixels wide in row 3; in row 0
  // the right one has only its leftmost column, 0x80, and the left one only the seventh, 0x02.
  EXPECT_EQ(right[0], 0x80);
  EXPECT_EQ(left[3], 0xFE);
  EXPECT_EQ(left[0], 0x02);
  const auto single = BitmapGlyph(179), twin = BitmapGlyph(186);  // │ and ║
  EXPECT_FALSE(std::equal(single.begin(), single.end(), twin.begin()));
}

TEST(BitmapFontTest, EveryVisibleCharacterHasInk) {
  // The counter is an int because an eight-bit one would wrap to 0 before reaching 256.
  for (int code = 1; code < 256; ++code) {
    if (code == 32 || code == 255) continue;  // space and the no-break space
    EXPECT_GT(InkOf(static_cast<std::uint8_t>(code)), 0) << code;
  }
}

TEST(BitmapFontTest, PolishLettersDifferFromTheirBases) {
  const std::pair<const char*, char> cases[] = {{"ą", 'a'}, {"ć", 'c'}, {"ę", 'e'}, {"ł", 'l'}, {"ń", 'n'},
                                                {"ó", 'o'}, {"ś", 's'}, {"ź", 'z'}, {"ż", 'z'}, {"Ł", 'L'},
                                                {"Ż", 'Z'}, {"Ś", 'S'}, {"Ń", 'N'}};
  for (auto [letter, base] : cases) {
    const auto code = static_cast<std::uint8_t>(ToCp852(letter)[0]);
    const auto a = BitmapGlyph(code), b = BitmapGlyph(static_cast<std::uint8_t>(base));
    EXPECT_FALSE(std::equal(a.begin(), a.end(), b.begin())) << letter;
  }
  // Compares addresses, not contents: the upper table must be the same storage that BitmapGlyph
  // returns from code 128 on.
  EXPECT_EQ(UpperGlyphTable().data(), BitmapGlyph(128).data());
  // The console font draws Ń as Ļ; ours has the acute over an N.
  const auto nAcute = BitmapGlyph(0xE3);
  EXPECT_EQ(nAcute[0], 0x0C);
  EXPECT_EQ(nAcute[4], 0xDE);
}

TEST(StrokeFontTest, EveryCodeHasACell) {
  for (int code = 0; code < 256; ++code) {
    const StrokeGlyph& glyph = StrokeGlyphOf(static_cast<std::uint8_t>(code));
    // Even a glyph without points, such as the space, needs a cell of positive width.
    EXPECT_GT(glyph.Right, glyph.Left) << code;
  }
  EXPECT_TRUE(StrokePointsOf(StrokeGlyphOf(' ')).empty());
  EXPECT_FALSE(StrokePointsOf(StrokeGlyphOf(127)).empty());
}

TEST(StrokeFontTest, PolishLettersAreTheirBaseWithAMark) {
  const std::pair<const char*, char> cases[] = {{"ą", 'a'}, {"ż", 'z'}, {"Ł", 'L'}, {"Ó", 'O'}, {"ś", 's'}};
  for (auto [letter, base] : cases) {
    const StrokeGlyph& marked = StrokeGlyphOf(static_cast<std::uint8_t>(ToCp852(letter)[0]));
    const StrokeGlyph& plain = StrokeGlyphOf(static_cast<std::uint8_t>(base));
    // The mark adds points but must not widen the cell, so an accented letter takes the same room
    // as its base.
    EXPECT_EQ(marked.Right - marked.Left, plain.Right - plain.Left) << letter;
    EXPECT_GT(marked.Count, plain.Count) << letter;
  }
}

}  // namespace
}  // namespace velk
