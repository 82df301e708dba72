/*
 * Pins the byte layout in which a Formula is stored and shows that nothing is lost on the way
 * through it. Text, code and constants are written by ToImage and read by FromImage at fixed
 * offsets.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "formula/formula.h"

namespace velk {
namespace {

TEST(FormulaImage, HasTheStoredSizeAndOffsets) {
  EXPECT_EQ(Formula::kImageSize, 802u);
  EXPECT_EQ(Formula::kTextOffset, 0u);
  EXPECT_EQ(Formula::kCodeOffset, 256u);
  EXPECT_EQ(Formula::kConstantsOffset, 512u);
  // 802 - 512 = 290 bytes leave room for 29 constants of 10 bytes, entries 0 to 28.
  EXPECT_EQ(Formula::kConstantsOffset + 10 * kConstantCount, Formula::kImageSize);
}

TEST(FormulaImage, PlacesEveryFieldAtItsOffset) {
  Formula f;
  ASSERT_TRUE(TranslateText("2*SIN(X)", f));
  const Formula::Image image = f.ToImage();
  EXPECT_EQ(image[0], 8);
  EXPECT_EQ(std::memcmp(&image[1], "2*SIN(X)", 8), 0);
  // The first 8 is the length byte; the eight codes follow it.
  const std::uint8_t code[] = {8, 30, 65, 1, 255, 36, 0, 255, 34};
  EXPECT_EQ(std::memcmp(&image[256], code, sizeof code), 0);
  // Entry 1 holds 2: significand 0x80.., exponent 0x4000.
  const std::uint8_t two[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x40};
  EXPECT_EQ(std::memcmp(&image[512 + 10], two, 10), 0);
  const std::uint8_t zero[10] = {};
  EXPECT_EQ(std::memcmp(&image[512], zero, 10), 0);
}

// Random bytes also land behind the text's and code's lengths and form odd constants, and these
// must come back unchanged too. The fixed seed makes a failing trial repeatable.
TEST(FormulaImage, RoundTripOfAnyImageIsByteExact) {
  std::mt19937 random(12345);
  for (int trial = 0; trial < 200; ++trial) {
    Formula::Image image;
    for (auto& b : image) b = static_cast<std::uint8_t>(random());
    const Formula f = Formula::FromImage(image);
    const Formula copy = f;  // copies are whole and independent
    EXPECT_EQ(copy.ToImage(), image) << "trial " << trial;
  }
}

TEST(FormulaImage, CopiesAreIndependent) {
  Formula a;
  ASSERT_TRUE(TranslateText("X+1", a));
  Formula b = a;
  b.Constants[1] = 5;
  b.Code.At(1) = OpArgY;
  EXPECT_EQ(a.Constants[1], 1);
  EXPECT_EQ(a.Code.At(1), 0);
  EXPECT_EQ(EvaluateFormula(2, 0, a), 3);
}

}  // namespace
}  // namespace velk
