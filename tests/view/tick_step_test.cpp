#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "view/axes.h"

namespace velk {
namespace {

struct TickCase {
  Real Range;
  Real Step;
};

TEST(TickStepTest, GivesBetweenFourAndFortyStepsARange) {
  const std::array<TickCase, 11> cases{{
      // Each is below four of the next larger power of ten.
      {300, 10},
      {30, 1},
      {3.5L, 0.1L},
      {10, 1},
      {10.16L, 1},  // the -5..5 window after its margins
      {39.9L, 1},
      {40, 10},
      {0.003L, 1e-4L},
      {999, 100},
      {2e100L, 1e99L},
      {1e-100L, 1e-101L},
  }};
  for (const TickCase& c : cases) {
    const Real step = TickStep(c.Range);
    EXPECT_NEAR(static_cast<double>(step / c.Step), 1.0, 1e-15) << "range " << c.Range;
    const Real steps = c.Range / step;
    EXPECT_GE(steps, 4) << "range " << c.Range;
    EXPECT_LT(steps, 40) << "range " << c.Range;
  }
}

TEST(TickStepTest, WholeAndDecimalStepsAreTheNumbersTheyName) {
  // Grid dots on window bounds such as -5 and 5 depend on the step being
  // exactly 1, and labels on it being the literal 0.1.
  EXPECT_EQ(TickStep(10), 1);
  EXPECT_EQ(TickStep(300), 10);
  EXPECT_EQ(TickStep(3.5L), 0.1L);
  EXPECT_EQ(TickStep(0.003L), 1e-4L);
}

TEST(TickStepTest, TinyAndEmptyRangesEndAtTheSearchStart) {
  EXPECT_NEAR(static_cast<double>(TickStep(0) / 1e-102L), 1.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(TickStep(1e-200L) / 1e-102L), 1.0, 1e-15);
  EXPECT_TRUE(std::isfinite(TickStep(1e4000L)));
}

TEST(SnapToStepTest, TruncatesTowardZero) {
  struct Case {
    Real Value;
    Real Step;
    Real Expected;
  };
  const std::array<Case, 6> cases{{
      {3.7L, 1, 3},
      {-3.7L, 1, -3},
      {-5, 1, -5},
      {0.25L, 0.1L, 0.2L},
      {-0.00135L, 1e-4L, -0.0013L},
      {-5.079L, 1, -5},
  }};
  for (const Case& c : cases) {
    EXPECT_NEAR(static_cast<double>(SnapToStep(c.Value, c.Step)), static_cast<double>(c.Expected),
                1e-15)
        << c.Value << " by " << c.Step;
  }
}

}  // namespace
}  // namespace velk
