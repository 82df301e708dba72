/*
 * Runs PlotCurve against a surface that stores segments instead of drawing them, so that end
 * points and counts can be checked exactly. Function turns text into a y(x) object, Plot passes it
 * through PlotCurve with a fresh RecordingSurface, demands completion and hands back the segments.
 * The abort test calls PlotCurve itself, since it needs the other outcome and the poll count.
 */
#include "model/curve_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/yx_function.h"
#include "model/model_fixtures.h"

namespace velk {
namespace {

using testing::MakeFormula;

struct Seg {
  Real X1, Y1, X2, Y2;
};

class RecordingSurface : public CurveSurface {
 public:
  void Segment(Real x1, Real y1, Real x2, Real y2) override { Segments.push_back({x1, y1, x2, y2}); }
  // Polls is raised before the comparison, so AbortAtPoll counts from 1; the default -1 is never
  // met by a count that climbs from 0.
  bool AbortRequested() override { return ++Polls == AbortAtPoll; }

  std::vector<Seg> Segments;
  int Polls = 0;
  int AbortAtPoll = -1;
};

// EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
std::vector<Seg> Plot(const GraphObject& object, const WorldRect& window, int n = 100) {
  RecordingSurface surface;
  EXPECT_EQ(PlotCurve(object, window, n, surface), PlotOutcome::Completed);
  return surface.Segments;
}

YxFunction Function(const char* text, const char* a = "-5", const char* b = "5") {
  return YxFunction(MakeFormula(text), MakeFormula(a), MakeFormula(b), 11);
}

TEST(CurvePlot, APoleLeavesTwoBranchesAndNoSegmentAcrossIt) {
  const std::vector<Seg> segments = Plot(Function("1/X"), WorldRect{});
  int left = 0, right = 0;
  for (const Seg& s : segments) {
    // Fails when exactly one end is negative; an end at 0 counts as the right branch.
    EXPECT_FALSE((s.X1 < 0) != (s.X2 < 0)) << s.X1 << " -> " << s.X2;
    (s.X1 < 0 ? left : right)++;
  }
  // Steps of 0.1 over -5..5 alone give about 50 segments a branch.
  EXPECT_GT(left, 40);
  EXPECT_GT(right, 40);
}

TEST(CurvePlot, TheCurveReachesTheEdgeOfItsDomainAndNothingBeyond) {
  const std::vector<Seg> segments = Plot(Function("SQRT(X)"), WorldRect{});
  ASSERT_FALSE(segments.empty());
  Real first = 10;
  for (const Seg& s : segments) {
    EXPECT_GE(s.X1, 0);
    EXPECT_GE(s.X2, 0);
    first = std::fmin(first, std::fmin(s.X1, s.X2));
  }
  const Real step = 10.0L / 100;
  // The first point must lie within about 0.0001 of 0, where plain steps of 0.1 could miss the
  // edge by far more; the 1 % is slack for rounding.
  EXPECT_LE(first, step / 1000 * 1.01L);
  // The closing segment ends at B.
  EXPECT_EQ(segments.back().X2, 5.0L);
}

TEST(CurvePlot, JumpsAreDrawnOnlyWithinNineTenthsOfTheWindowHeight) {
  auto jumps = [](const WorldRect& window) {
    int count = 0;
    for (const Seg& s : Plot(Function("INT(X)"), window)) {
      // INT changes by 0 or by 1 within a step, so 0.5 separates flat parts from jumps.
      if (std::fabs(s.Y2 - s.Y1) > 0.5L) ++count;
    }
    return count;
  };
  EXPECT_EQ(jumps(WorldRect{-5, 5, -5, 5}), 10);  // at -4, -3, ..., 5
  // Most of these jumps lie outside y = 0..1.12 and still count: the height sets the limit, here
  // 1.008, but does not clip segments.
  EXPECT_EQ(jumps(WorldRect{-5, 5, 0, 1.12L}), 10);   // 1 <= 0.9 * 1.12
  EXPECT_EQ(jumps(WorldRect{-5, 5, 0, 1.11L}), 0);    // 1 > 0.9 * 1.11
}

TEST(CurvePlot, SteepPartsAreSampledTenTimesFiner) {
  // 0.5 * X on 0..1 changes by 0.005 a step of 0.01: coarse; 20 * X by 0.2,
  // more than 10 * 0.01: after the first step every step is a tenth.
  const WorldRect window{0, 1, -20, 20};
  // 100 coarse steps and the closing segment.
  EXPECT_EQ(Plot(Function("0.5*X", "0", "1"), window).size(), 101u);
  EXPECT_GT(Plot(Function("20*X", "0", "1"), window).size(), 900u);
}

TEST(CurvePlot, OnlyTheVisiblePartIsSampledWithTheWindowWidthStep) {
  // Interval 100 wide, window 2 wide: step = 2 / 100, from -1 to 1.
  const std::vector<Seg> segments = Plot(Function("X/1000", "-50", "50"), WorldRect{-1, 1, -1, 1});
  ASSERT_GE(segments.size(), 2u);
  EXPECT_EQ(segments.front().X1, -1.0L);
  EXPECT_NEAR(static_cast<double>(segments.front().X2 - segments.front().X1), 0.02, 1e-15);
  // The closing segment goes to B itself; the viewport clips it.
  EXPECT_EQ(segments.back().X2, 50.0L);
  // 2 / 0.02 = 100 steps and the closing segment, with a little room for rounding.
  EXPECT_LT(segments.size(), 103u);
}

TEST(CurvePlot, AnIntervalOutsideTheWindowDrawsNothing) {
  EXPECT_TRUE(Plot(Function("X", "-5", "-3"), WorldRect{0, 10, -5, 5}).empty());
  EXPECT_TRUE(Plot(Function("X", "3", "5"), WorldRect{-2, 2, -5, 5}).empty());
}

TEST(CurvePlot, AFormulaUndefinedEverywhereDrawsNothingButCompletes) {
  EXPECT_TRUE(Plot(Function("SQRT(X)", "-5", "-1"), WorldRect{}).empty());
}

TEST(CurvePlot, TheAbortKeyStopsAfterTheMainStepThatPolledIt) {
  RecordingSurface surface;
  surface.AbortAtPoll = 3;
  EXPECT_EQ(PlotCurve(Function("X"), WorldRect{}, 100, surface), PlotOutcome::Aborted);
  EXPECT_EQ(surface.Polls, 3);
  // One poll a main step, made after its segment is out: the line Y = X stays coarse, so three
  // polls leave three segments.
  EXPECT_EQ(surface.Segments.size(), 3u);
}

// A kind other than y(x) and the sample: its whole interval is sampled.
class UnclippedCurve : public GraphObject {
 public:
  UnclippedCurve(const Formula& f, const Formula& a, const Formula& b) : GraphObject(0, f, a, b, 5) {}
  ObjectKind KindCode() const override { return ObjectKind::ParamFunction; }
};

TEST(CurvePlot, OtherKindsSampleTheirWholeInterval) {
  const UnclippedCurve curve(MakeFormula("X"), MakeFormula("-50"), MakeFormula("50"));
  const std::vector<Seg> segments = Plot(curve, WorldRect{-1, 1, -100, 100});
  ASSERT_FALSE(segments.empty());
  EXPECT_EQ(segments.front().X1, -50.0L);
  // The step still comes from the window, 2 / 100 = 0.02, although the interval is 100 wide.
  EXPECT_NEAR(static_cast<double>(segments.front().X2), -49.98, 1e-12);
}

}  // namespace
}  // namespace velk
