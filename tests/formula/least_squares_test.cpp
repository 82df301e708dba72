#include "formula/least_squares.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "formula/formula.h"

namespace velk {
namespace {

using Coefficients = std::array<Real, 11>;

TEST(FitLeastSquares, TwoPointsOfDegreeOneGiveTheLineThroughThem) {
  const std::vector<TablePoint> points{{-1.5L, 4}, {2.5L, -2}};
  Coefficients a{};
  ASSERT_TRUE(FitLeastSquares(points, 1, a));
  for (const TablePoint& p : points) EXPECT_NEAR(static_cast<double>(EvaluatePolynomial(a, 1, p.X)), static_cast<double>(p.Y), 1e-15);
}

TEST(FitLeastSquares, DegreeZeroIsTheMeanOfTheValues) {
  const std::vector<TablePoint> points{{0, 1}, {1, 3}, {2, 5}, {7, -1}};
  Coefficients a{};
  ASSERT_TRUE(FitLeastSquares(points, 0, a));
  EXPECT_EQ(a[0], 2);
}

TEST(FitLeastSquares, RecoversAPolynomialItsPointsLieOn) {
  // y = 3x^2 - 2x + 1 sampled at five points, fitted with degree 2 and 4:
  // the higher terms come out (close to) zero.
  std::vector<TablePoint> points;
  for (Real x : {-2.0L, -0.5L, 0.0L, 1.0L, 3.0L}) points.push_back({x, 3 * x * x - 2 * x + 1});
  Coefficients a{};
  ASSERT_TRUE(FitLeastSquares(points, 2, a));
  EXPECT_NEAR(static_cast<double>(a[0]), 1, 1e-15);
  EXPECT_NEAR(static_cast<double>(a[1]), -2, 1e-15);
  EXPECT_NEAR(static_cast<double>(a[2]), 3, 1e-15);
  ASSERT_TRUE(FitLeastSquares(points, 4, a));
  EXPECT_NEAR(static_cast<double>(a[2]), 3, 1e-12);
  EXPECT_NEAR(static_cast<double>(a[3]), 0, 1e-12);
  EXPECT_NEAR(static_cast<double>(a[4]), 0, 1e-12);
}

TEST(FitLeastSquares, LeastSquaresLineOfScatteredPoints) {
  // The line of (0,1), (1,3), (2,2), (3,5): slope 5.5 / 5 through the
  // means (1.5, 2.75), so y = 1.1 + 1.1 x.
  const std::vector<TablePoint> points{{0, 1}, {1, 3}, {2, 2}, {3, 5}};
  Coefficients a{};
  ASSERT_TRUE(FitLeastSquares(points, 1, a));
  EXPECT_NEAR(static_cast<double>(a[0]), 1.1, 1e-15);
  EXPECT_NEAR(static_cast<double>(a[1]), 1.1, 1e-15);
}

TEST(FitLeastSquares, IllConditionedFitsGiveFiniteCoefficientsOrNone) {
  // Eleven points 1e-6 apart around 1000: degree 10 is far beyond what the
  // normal equations can hold in extended precision.
  std::vector<TablePoint> points;
  for (int i = 0; i <= 10; ++i) points.push_back({1000 + i * 1e-6L, static_cast<Real>(i % 3)});
  for (int degree : {3, 7, 10}) {
    Coefficients a{};
    a.fill(42);
    if (FitLeastSquares(points, degree, a)) {
      for (int j = 0; j <= degree; ++j) EXPECT_TRUE(std::isfinite(a[j])) << "degree " << degree;
    } else {
      // A refusal leaves the coefficients alone.
      for (Real c : a) EXPECT_EQ(c, 42);
    }
  }
  // X 1e-12 apart around 1: rounding leaves a line that fits worse than
  // the mean, which is refused.
  const std::vector<TablePoint> close{{1, 0}, {1 + 1e-12L, 1}, {1 + 2e-12L, 3}};
  Coefficients b{};
  EXPECT_FALSE(FitLeastSquares(close, 1, b));
  EXPECT_TRUE(FitLeastSquares(close, 0, b));
  // Powers of large X overflow the sums: no coefficients at all.
  const std::vector<TablePoint> huge{{1e1300L, 1}, {2e1300L, 2}, {3e1300L, 3}};
  Coefficients a{};
  EXPECT_FALSE(FitLeastSquares(huge, 2, a));
}

TEST(SolveLinearSystem, ExchangesRowsForAZeroLeadingPivot) {
  // 0 a0 + 1 a1 = 2, 1 a0 + 0 a1 = 3: without pivoting the first division
  // is by zero.
  AugmentedMatrix m{{0, 1, 2}, {1, 0, 3}};
  std::array<Real, 2> a{};
  ASSERT_TRUE(SolveLinearSystem(m, a, 1));
  EXPECT_EQ(a[0], 3);
  EXPECT_EQ(a[1], 2);
}

TEST(SolveLinearSystem, PivotsOnTheLargestEntry) {
  // With 1e-30 as the pivot the elimination would lose a0 entirely.
  AugmentedMatrix m{{1e-30L, 1, 1}, {1, 1, 2}};
  std::array<Real, 2> a{};
  ASSERT_TRUE(SolveLinearSystem(m, a, 1));
  EXPECT_NEAR(static_cast<double>(a[0]), 1, 1e-15);
  EXPECT_NEAR(static_cast<double>(a[1]), 1, 1e-15);
}

TEST(SolveLinearSystem, RefusesASingularSystem) {
  AugmentedMatrix m{{1, 2, 3}, {2, 4, 6}};
  std::array<Real, 2> a{};
  EXPECT_FALSE(SolveLinearSystem(m, a, 1));
}

TEST(EvaluatePolynomial, HornerAndTheUndefinedLimit) {
  const std::array<Real, 3> a{1, -2, 3};
  EXPECT_EQ(EvaluatePolynomial(a, 2, 2), 9);
  EXPECT_EQ(EvaluatePolynomial(a, 2, -1), 6);
  EXPECT_EQ(EvaluatePolynomial(a, 0, 1e200L), 1);  // degree 0 is a[0]
  const std::array<Real, 2> steep{0, 1e60L};
  EXPECT_EQ(EvaluatePolynomial(steep, 1, 1e39L), 1e99L);
  EXPECT_EQ(EvaluatePolynomial(steep, 1, 1e40L), UndefinedValue);
  // A partial value beyond the limit is undefined at once, even though the
  // next step would bring it back down.
  const std::array<Real, 3> back{0, -1e100L, 1e-50L};
  EXPECT_EQ(EvaluatePolynomial(back, 2, 1e50L), UndefinedValue);
}

TEST(PolynomialText, WritesTheTermsAsTheTableShowsThem) {
  const struct {
    std::array<Real, 8> a;
    int degree;
    const char* text;
  } cases[] = {
      {{1, -2, 3}, 2, "3x^2-2x+1"},
      {{0, 1}, 1, "x"},
      {{-1, 0, 0}, 2, "-1"},
      {{2, 0, 1}, 2, "x^2+2"},
      {{1, 2, 0}, 2, "+2x+1"},
      {{0, -1}, 1, "-x"},
      {{0.5L, 0, 0, 0, 0, 0, 0, -2.5L}, 7, "-2.5x^7+0.5"},
      {{-1, 1, -1, 1}, 3, "x^3-x^2+x-1"},
      {{0}, 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PolynomialText(c.a, c.degree, -3, 3), c.text);
}

TEST(PolynomialText, LeavesOutWhatTheFitLeftAsRoundingNoise) {
  // The terms are weighed over the table's X range: a term below 1e-12 of
  // the largest one there is left out, and a magnitude written "1" is not
  // written before x.
  const struct {
    std::array<Real, 8> a;
    int degree;
    Real from, to;
    const char* text;
  } cases[] = {
      {{5.1L, -4.4L, 0.9999999999999999994L}, 2, 0, 5, "x^2-4.4x+5.1"},
      {{5.1L, -4.4L, 0.9999999999999999994L, 3.0518283373E-18L}, 3, 0, 5, "x^2-4.4x+5.1"},
      {{5.1L, -4.4L, -1.0000000000000000004L, -3.05E-18L}, 3, 0, 5, "-x^2-4.4x+5.1"},
      // Weighed at the range's ends: 1e-9 x^3 is 1e-6 at x = 100, far from
      // negligible beside 1, but 1e-13 x on [0, 1] is.
      {{1, 0, 0, 1e-9L}, 3, 0, 100, "1.00E-0009x^3+1"},
      {{1, 1e-13L}, 1, 0, 1, "1"},
      {{1, 1e-13L}, 1, -20, 1, "1.00E-0013x+1"},
  };
  for (const auto& c : cases) EXPECT_EQ(PolynomialText(c.a, c.degree, c.from, c.to), c.text) << c.text;
}

}  // namespace
}  // namespace velk
