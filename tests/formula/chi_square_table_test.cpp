// The significance levels and the critical values the Pearson test looks
// up.

#include "formula/chi_square_table.h"

#include <gtest/gtest.h>

#include <array>

namespace velk {
namespace {

// Levels are numbered from 1 to 14, and SignificanceLevels is indexed by that same number. A level
// between two entries takes the higher one: 0.04 gives 3, the number of 0.05.
TEST(SignificanceIndexFor, TakesTheNextTabulatedLevelUp) {
  EXPECT_EQ(SignificanceIndexFor(0.01L), 1);
  EXPECT_EQ(SignificanceIndexFor(0.04L), 3);
  EXPECT_EQ(SignificanceLevels[3], 0.05L);
  // A level equal to an entry keeps that entry's number and does not move on to the next.
  EXPECT_EQ(SignificanceIndexFor(0.05L), 3);
  EXPECT_EQ(SignificanceIndexFor(0.1L), 4);
  EXPECT_EQ(SignificanceIndexFor(0.95L), 11);
  EXPECT_EQ(SignificanceIndexFor(0.9985L), 14);
  EXPECT_EQ(SignificanceIndexFor(0.999L), 14);
}

TEST(ChiSquareQuantile, ReadsTheRowOfTheDegreesOfFreedom) {
  // Both arguments count from 1 while the table's indices count from 0: degree 1 and level 11 read
  // kChiSquareQuantiles[0][10], which is 3.84.
  EXPECT_EQ(ChiSquareQuantile(1, 11), 3.84L);
  EXPECT_EQ(ChiSquareQuantile(10, 14), 29.6L);
  // More than 30 degrees of freedom read the last row.
  EXPECT_EQ(ChiSquareQuantile(34, 3), ChiSquareQuantile(30, 3));
  // Pins the value itself, since the comparison above would also hold if both calls read the same
  // wrong row.
  EXPECT_EQ(ChiSquareQuantile(34, 3), 18.49L);
  // A test with a single class has no degree of freedom: the first row.
  EXPECT_EQ(ChiSquareQuantile(0, 11), 3.84L);
}

TEST(ChiSquareTable, HoldsThePrintedRows) {
  using Row = std::array<Real, kSignificanceLevelCount>;
  EXPECT_EQ(kChiSquareQuantiles[0], (Row{0, 0.001L, 0.004L, 0.016L, 0.064L, 0.148L, 0.455L, 1.074L, 1.642L, 2.71L,
                                         3.84L, 5.41L, 6.64L, 10.83L}));
  EXPECT_EQ(kChiSquareQuantiles[1], (Row{0.02L, 0.04L, 0.103L, 0.211L, 0.446L, 0.713L, 1.386L, 2.41L, 3.22L, 4.6L,
                                         5.99L, 7.82L, 9.21L, 13.82L}));
  EXPECT_EQ(kChiSquareQuantiles[9], (Row{2.56L, 3.06L, 3.94L, 4.86L, 6.18L, 7.27L, 9.34L, 11.78L, 13.44L, 15.99L,
                                         18.31L, 21.2L, 23.2L, 29.6L}));
  EXPECT_EQ(kChiSquareQuantiles[29], (Row{14.95L, 16.31L, 18.49L, 20.6L, 23.4L, 25.5L, 29.3L, 33.5L, 36.2L, 40.3L,
                                          43.8L, 48, 50.9L, 59.7L}));
}

// Checks the order in the rows that are not compared in full, where a mistyped digit could
// otherwise pass. Neighbours in a row may be equal, but each column must rise strictly, as from
// 3.84 to 5.99 at level 11.
TEST(ChiSquareTable, GrowsAlongEveryRowAndColumn) {
  for (int f = 0; f < kChiSquareMaxDegrees; ++f) {
    for (int j = 0; j < kSignificanceLevelCount; ++j) {
      if (j > 0) {
        EXPECT_GE(kChiSquareQuantiles[f][j], kChiSquareQuantiles[f][j - 1]) << f + 1 << " " << j + 1;
      }
      if (f > 0) {
        EXPECT_GT(kChiSquareQuantiles[f][j], kChiSquareQuantiles[f - 1][j]) << f + 1 << " " << j + 1;
      }
    }
  }
}

}  // namespace
}  // namespace velk
