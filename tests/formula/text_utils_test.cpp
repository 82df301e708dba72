#include "formula/text_utils.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace velk {
namespace {

TEST(TextUtils, CaseChangesTouchTheAsciiLettersOnly) {
  // 0xA5 and 0x88 are "ą" and "ł" in code page 852; they keep their bytes.
  const std::string mixed = "sin(X)+\xA5\x88 e-3 [z]";
  EXPECT_EQ(UpperCase(mixed), "SIN(X)+\xA5\x88 E-3 [Z]");
  EXPECT_EQ(LowerCase(mixed), "sin(x)+\xA5\x88 e-3 [z]");
  const PString<255> text("Abc@`{");
  EXPECT_EQ(UpperCase(text).Str(), "ABC@`{");
  EXPECT_EQ(LowerCase(text).Str(), "abc@`{");
}

TEST(TextUtils, SmallerAndLargerOfTwoReals) {
  EXPECT_EQ(MinReal(2, -3), -3);
  EXPECT_EQ(MaxReal(2, -3), 2);
  EXPECT_EQ(MinReal(-0.0L, 1e-4000L), -0.0L);
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  EXPECT_EQ(MinReal(1, nan), 1);
  EXPECT_EQ(MaxReal(1, nan), 1);
}

}  // namespace
}  // namespace velk
