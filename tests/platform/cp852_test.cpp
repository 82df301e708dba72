/*
 * Converts UTF-8 text to single CP852 bytes and back, comparing with fixed codes. Screen symbols
 * such as arrows map to codes below 32, and what has no code becomes a question mark.
 */
#include "platform/cp852.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(Cp852Test, PolishLetters) {
  EXPECT_EQ(ToCp852("ąćęłńóśźż"), "\xA5\x86\xA9\x88\xE4\xA2\x98\xAB\xBE");
  EXPECT_EQ(ToCp852("ĄĆĘŁŃÓŚŹŻ"), "\xA4\x8F\xA8\x9D\xE3\xE0\x97\x8D\xBD");
  EXPECT_EQ(ToCp852("Zażółć gęślą jaźń"), "Za\xBE\xA2\x88\x86 g\xA9\x98l\xA5 ja\xAB\xE4");
}

TEST(Cp852Test, ScreenFontGlyphCharacters) {
  // Two characters, ⌂ and Δ, share code 127, so that conversion cannot be undone. The euro sign
  // has no code and gives '?'.
  const std::pair<const char*, int> cases[] = {
      {"►", 16}, {"◄", 17}, {"↑", 24}, {"↓", 25}, {"→", 26}, {"←", 27}, {"⌂", 127}, {"Δ", 127},
      {"░", 176}, {"▒", 177}, {"▓", 178}, {"█", 219}, {"│", 179}, {"─", 196}, {"┌", 218},
      {"╔", 201}, {"§", 245}, {"\r", 13}, {"A", 65}, {"€", '?'}};
  for (auto [utf8, code] : cases) {
    EXPECT_EQ(ToCp852(utf8), std::string(1, static_cast<char>(code))) << utf8;
  }
  EXPECT_EQ(ToCp852("◄◄MinX=1  ↑MaxY=2"), "\x11\x11MinX=1  \x18MaxY=2");
}

TEST(Cp852Test, MalformedUtf8BecomesQuestionMarks) {
  EXPECT_EQ(ToCp852("a\xC5"), "a?");
  EXPECT_EQ(ToCp852("\xC0\xAF"), "??");   // an overlong "/"
  // Each byte of the cut sequence gives its own mark, and the x after it is kept.
  EXPECT_EQ(ToCp852("\xE2\x96x"), "??x");  // a cut sequence
}

TEST(Cp852Test, EveryUpperCodeRoundTrips) {
  for (int code = 128; code < 256; ++code) {
    const std::string byte(1, static_cast<char>(code));
    EXPECT_EQ(ToCp852(FromCp852(byte)), byte) << code;
  }
  EXPECT_EQ(FromCp852("\xBE\xA2\x88w"), "żółw");
}

}  // namespace
}  // namespace velk
