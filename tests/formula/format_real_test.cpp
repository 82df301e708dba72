/*
 * Pins the exact text FormatReal gives for plain and exponent forms, rounding and signs included.
 */
#include "formula/format_real.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(FormatReal, WritesTheDocumentedForms) {
  const struct {
    Real value;
    const char* text;
  } cases[] = {
      {2, "2"},
      {0.5L, "0.5"},
      {123456, "1.23456E+05"},
      {100000, "1.00E+05"},
      {-100000, "-1.0E+05"},
      {0.0000012L, "1.20E-0006"},
      {10000, "10000"},
      {-10000, "-10000"},
      {0, "0"},
      {-0.0L, "0"},
      {0.00001L, "0.00001"},
      {-0.25L, "-0.25"},
      {12.5L, "12.5"},
      {2.0L / 3, "0.666666667"},
      {10000.5L, "1.00005E+04"},
      {-1234567.891L, "-1.234567891E+06"},  // the minus takes one of the 12
      {1.2345678901234L, "1.23456789"},
      {-0.0000012L, "-1.2E-0006"},
      {1.5e-120L, "1.50E-0120"},
      // From 10^100 on only the last two exponent digits are shown.
      {9.9e99L, "9.90E+99"},
      {1.5e123L, "1.50E+23"},
      {-3e303L, "-3.0E+03"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatReal(c.value), c.text) << static_cast<double>(c.value);
}

}  // namespace
}  // namespace velk
