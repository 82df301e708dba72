// Extrema and intersections against exact answers, within the width of the
// bisection, and the functions that give none.

#include "analysis/extrema_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/kernel_fixtures.h"

namespace velk {
namespace {

using testing::CountingFunction;
using testing::MakeFunction;

const auto kNeverAbort = [] { return false; };

TEST(Extrema, TheCubicHasItsMaximumAtMinusOneAndItsMinimumAtOne) {
  // Over [-5, 5] in 100 steps, and over an interval whose samples fall
  // exactly on the extrema.
  for (const char* end : {"5", "3"}) {
    const auto cubic = MakeFunction("X^3-3*X", "-3", end);
    const Extrema found = FindExtrema(*cubic, 100, kNeverAbort);
    ASSERT_EQ(found.Maxima().size(), 1u) << end;
    ASSERT_EQ(found.Minima().size(), 1u) << end;
    EXPECT_NEAR(static_cast<double>(found.Maxima()[0].X), -1, 0.002) << end;
    EXPECT_NEAR(static_cast<double>(found.Maxima()[0].Y), 2, 1e-5) << end;
    EXPECT_NEAR(static_cast<double>(found.Minima()[0].X), 1, 0.002) << end;
    EXPECT_NEAR(static_cast<double>(found.Minima()[0].Y), -2, 1e-5) << end;
    // Shown in the order they lie along x.
    ASSERT_EQ(found.InOrder.size(), 2u);
    EXPECT_FALSE(found.InOrder[0].first);
    EXPECT_TRUE(found.InOrder[1].first);
  }
}

TEST(Extrema, FunctionsWithoutTurningPointsGiveNone) {
  struct Case {
    const char* Text;
    const char* A;
    const char* B;
    bool AnyDefined;
  };
  const Case cases[] = {
      {"X^3", "-5", "5", true},       // the derivative touches 0 without changing sign
      {"1/X", "-5", "5", true},       // the derivative's pole at 0 is no extremum
      {"TG(X)", "-5", "5", true},     // nor are the tangent's poles
      {"7", "-5", "5", true},         // constant: the derivative is 0 everywhere
      {"SQRT(X)", "-5", "-1", false}, // undefined on the whole interval
  };
  for (const Case& c : cases) {
    CountingFunction function(c.Text, c.A, c.B);
    const Extrema found = FindExtrema(function, 100, kNeverAbort);
    EXPECT_TRUE(found.InOrder.empty()) << c.Text << " " << found.InOrder.size();
    EXPECT_EQ(found.AnyDefined, c.AnyDefined) << c.Text;
  }
}

TEST(Intersections, SineAndCosineMeetAtAQuarterPiPlusWholePis) {
  const auto sine = MakeFunction("SIN(X)", "-5", "5");
  const auto cosine = MakeFunction("COS(X)", "-5", "5");
  const Intersections found = FindIntersections(*sine, *cosine, 100, kNeverAbort);
  const double expected[] = {std::numbers::pi / 4 - std::numbers::pi, std::numbers::pi / 4,
                             std::numbers::pi / 4 + std::numbers::pi};
  ASSERT_EQ(found.Points.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_NEAR(static_cast<double>(found.Points[i].X), expected[i], 0.002) << i;
    EXPECT_NEAR(static_cast<double>(found.Points[i].Y), std::sin(expected[i]), 0.002) << i;
  }
}

TEST(Intersections, OnlyTheCommonPartOfTheIntervalsCounts) {
  // y = x and y = 2 - x meet at 1; with the second on [2, 5] they share
  // [2, 3], where they do not meet.
  const auto line = MakeFunction("X", "-5", "3");
  const auto falling = MakeFunction("2-X", "-5", "5");
  const auto late = MakeFunction("2-X", "2", "5");
  const Intersections met = FindIntersections(*line, *falling, 100, kNeverAbort);
  ASSERT_EQ(met.Points.size(), 1u);
  EXPECT_NEAR(static_cast<double>(met.Points[0].X), 1, 0.002);
  EXPECT_TRUE(FindIntersections(*line, *late, 100, kNeverAbort).Points.empty());
  // A pole of the difference (1/x against 0) is not a meeting point.
  const auto hyperbola = MakeFunction("1/X", "-5", "5");
  const auto zero = MakeFunction("0", "-5", "5");
  EXPECT_TRUE(FindIntersections(*hyperbola, *zero, 100, kNeverAbort).Points.empty());
}

TEST(SignChanges, AnAbortStopsTheScanAndAnUndefinedIntervalEndsAtOnce) {
  int polls = 0;
  const SignChangeScan aborted = FindSignChanges([](Real x) { return x; }, -5, 5, 100, [&polls] {
    return ++polls == 3;
  });
  EXPECT_TRUE(aborted.Aborted);
  EXPECT_EQ(polls, 3);
  // Undefined everywhere: one evaluation a sample, no bisection, no change.
  int evaluations = 0;
  const SignChangeScan undefined = FindSignChanges(
      [&evaluations](Real) {
        ++evaluations;
        return UndefinedValue;
      },
      -5, 5, 100, kNeverAbort);
  EXPECT_FALSE(undefined.AnyDefined);
  EXPECT_TRUE(undefined.Changes.empty());
  EXPECT_LE(evaluations, 101);
}

}  // namespace
}  // namespace velk
