// The scan of y1(x) >= 0, y2(x) >= 0, ...: which samples satisfy the
// system, where the boundaries are found, where "Asymptota" is raised, and
// that every scan ends.

#include "analysis/inequality_roots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "analysis/roots_samples.h"
#include "formula/formula.h"
#include "model/yx_function.h"
#include "objects/object_fixtures.h"

namespace velk {
namespace {

using testing::MakeFormula;

enum class Found { Satisfied, Asymptote, Root };

struct Finding {
  Found Kind;
  Real X = 0;
};

// Keeps what the scan reports; asks to abort at the poll numbered AbortAt
// (counted from 1), never when it is 0.
class Recorder final : public RootsScanSink {
 public:
  void Satisfied(Real x) override { Findings.push_back({Found::Satisfied, x}); }
  void Asymptote() override { Findings.push_back({Found::Asymptote}); }
  void Root(Real x) override { Findings.push_back({Found::Root, x}); }
  bool AbortRequested() override { return ++Polls == AbortAt; }

  std::vector<Real> Of(Found kind) const {
    std::vector<Real> xs;
    for (const Finding& f : Findings) {
      if (f.Kind == kind) xs.push_back(f.X);
    }
    return xs;
  }

  std::vector<Finding> Findings;
  int Polls = 0;
  int AbortAt = 0;
};

// y(x) functions over their intervals, and the list the scan takes.
class System {
 public:
  System& Add(const char* formula, const char* a = "-5", const char* b = "5") {
    Owned.push_back(std::make_unique<YxFunction>(MakeFormula(formula), MakeFormula(a), MakeFormula(b), 11));
    List.push_back(Owned.back().get());
    return *this;
  }
  FunctionList Functions() const { return List; }
  const GraphObject& operator[](std::size_t i) const { return *Owned[i]; }

 private:
  std::vector<std::unique_ptr<YxFunction>> Owned;
  std::vector<const GraphObject*> List;
};

TEST(InequalityRoots, TheParabolaHoldsOutsideItsRootsFoundWithinTheBisectionWidth) {
  System system;
  system.Add("X*X-1");
  Recorder sink;
  ASSERT_EQ(ScanInequalityRoots(system.Functions(), -5, 5, 100, sink), ScanOutcome::Completed);

  // Every sample but the last is looked at; those with x² >= 1 get their
  // circle.
  const std::vector<Real> samples = ScanSamples(-5, 5, 0.1L);
  ASSERT_EQ(samples.size(), 101u);
  std::vector<Real> expected;
  for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
    if (samples[i] * samples[i] - 1 >= 0) expected.push_back(samples[i]);
  }
  EXPECT_EQ(sink.Of(Found::Satisfied), expected);
  for (Real x : expected) EXPECT_GE(std::fabs(x), 1 - 1e-12L);

  const std::vector<Real> roots = sink.Of(Found::Root);
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_NEAR(static_cast<double>(roots[0]), -1.0, 0.002);  // where it stops holding
  EXPECT_NEAR(static_cast<double>(roots[1]), 1.0, 0.002);   // where it starts again
  EXPECT_TRUE(sink.Of(Found::Asymptote).empty());
  EXPECT_GT(sink.Polls, 100) << "a poll after every step and every midpoint";
}

TEST(InequalityRoots, TwoLinesHoldBetweenZeroAndTwoEachBoundaryFromItsFunction) {
  System system;
  system.Add("X").Add("2-X");
  Recorder sink;
  ScanInequalityRoots(system.Functions(), -5, 5, 100, sink);
  for (Real x : sink.Of(Found::Satisfied)) {
    EXPECT_GE(x, -1e-12L);
    EXPECT_LE(x, 2 + 1e-12L);
  }
  EXPECT_GE(sink.Of(Found::Satisfied).size(), 19u);
  const std::vector<Real> roots = sink.Of(Found::Root);
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_NEAR(static_cast<double>(roots[0]), 0.0, 0.002);
  EXPECT_NEAR(static_cast<double>(roots[1]), 2.0, 0.002);
}

TEST(InequalityRoots, TheZeroFunctionHoldsEverywhereAndVanishesAtEverySample) {
  System system;
  system.Add("0");
  Recorder sink;
  ScanInequalityRoots(system.Functions(), -1, 1, 10, sink);
  // Per step: its circle, then the exact-zero root at the same x.
  ASSERT_EQ(sink.Findings.size(), 20u);
  for (std::size_t i = 0; i < sink.Findings.size(); i += 2) {
    EXPECT_EQ(sink.Findings[i].Kind, Found::Satisfied);
    EXPECT_EQ(sink.Findings[i + 1].Kind, Found::Root);
    EXPECT_EQ(sink.Findings[i + 1].X, sink.Findings[i].X);
  }
}

TEST(InequalityRoots, IntervalsThatDoNotOverlapGiveAnEmptyRangeAndNothingDrawn) {
  System system;
  system.Add("X", "-5", "-1").Add("X", "1", "5");
  const ScanRange range = CoveredRange(system.Functions(), -6, 6);
  EXPECT_EQ(range.Left, 1);
  EXPECT_EQ(range.Right, -1);
  Recorder sink;
  EXPECT_EQ(ScanInequalityRoots(system.Functions(), range.Left, range.Right, 100, sink), ScanOutcome::Completed);
  EXPECT_TRUE(sink.Findings.empty());
}

TEST(InequalityRoots, AZeroWidthRangeEndsAtOnceWithoutWaitingForAnAbort) {
  System system;
  system.Add("X", "-1", "0").Add("X", "0", "1");
  const ScanRange range = CoveredRange(system.Functions(), -5, 5);
  ASSERT_EQ(range.Left, range.Right);
  Recorder sink;
  EXPECT_EQ(ScanInequalityRoots(system.Functions(), range.Left, range.Right, 100, sink), ScanOutcome::Completed);
  EXPECT_TRUE(sink.Findings.empty());
  EXPECT_EQ(sink.Polls, 0);
}

TEST(InequalityRoots, AnUndefinedSampleRaisesAsymptotaAtBothItsStepsAndCountsAsHolding) {
  // Samples -1, -0.5, 0, 0.5, 1: 1/X is undefined at 0.
  System system;
  system.Add("1/X");
  Recorder sink;
  ScanInequalityRoots(system.Functions(), -1, 1, 4, sink);
  const std::vector<Found> kinds = [&] {
    std::vector<Found> k;
    for (const Finding& f : sink.Findings) k.push_back(f.Kind);
    return k;
  }();
  // Step -0.5 -> 0: Asymptota, then the bisection on the defined side
  // converges to the pole; step 0 -> 0.5: the circle at 0, Asymptota;
  // step 0.5 -> 1: the circle at 0.5.
  EXPECT_EQ(kinds, (std::vector<Found>{Found::Asymptote, Found::Root, Found::Satisfied, Found::Asymptote,
                                        Found::Satisfied}));
  EXPECT_NEAR(static_cast<double>(sink.Findings[1].X), 0.0, 0.002);
  EXPECT_EQ(sink.Findings[2].X, 0);
}

TEST(InequalityRoots, ThePoleOfOneOverXBetweenSamplesIsReportedAsARoot) {
  System system;
  system.Add("1/X");
  Recorder sink;
  ScanInequalityRoots(system.Functions(), -5, 5, 100, sink);
  const std::vector<Real> roots = sink.Of(Found::Root);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_NEAR(static_cast<double>(roots[0]), 0.0, 0.002);
  EXPECT_TRUE(sink.Of(Found::Asymptote).empty()) << "no sample lands on 0";
}

TEST(InequalityRoots, ASampleOnTheRootOfOneFunctionSkipsThatBoundary) {
  // Samples -1, -0.5, 0, 0.5, 1 on y = X and y = X + 10: the system starts
  // holding at 0, where the first function's class is 0, so that step's
  // boundary is not reported; the second function does not vanish there.
  System system;
  system.Add("X").Add("X+10");
  Recorder sink;
  ScanInequalityRoots(system.Functions(), -1, 1, 4, sink);
  EXPECT_TRUE(sink.Of(Found::Root).empty());
  EXPECT_EQ(sink.Of(Found::Satisfied), (std::vector<Real>{0, 0.5L}));
}

TEST(InequalityRoots, AnAbortAtAPollEndsTheScanKeepingWhatWasReported) {
  System system;
  system.Add("X*X-1");
  Recorder sink;
  sink.AbortAt = 3;
  EXPECT_EQ(ScanInequalityRoots(system.Functions(), -5, 5, 100, sink), ScanOutcome::Aborted);
  EXPECT_EQ(sink.Of(Found::Satisfied).size(), 3u);
  EXPECT_EQ(sink.Polls, 3);
}

TEST(InequalityRoots, AnAbortDuringTheBisectionEndsTheWholeScan) {
  System system;
  system.Add("X*X-1");
  // The step across -1 is step j; the polls of steps 0 to j-1 come first,
  // then the first midpoint of its bisection.
  const std::vector<Real> samples = ScanSamples(-5, 5, 0.1L);
  std::size_t j = 0;
  while (samples[j + 1] * samples[j + 1] - 1 >= 0) ++j;
  Recorder sink;
  sink.AbortAt = static_cast<int>(j) + 1;
  EXPECT_EQ(ScanInequalityRoots(system.Functions(), -5, 5, 100, sink), ScanOutcome::Aborted);
  EXPECT_TRUE(sink.Of(Found::Root).empty());
  EXPECT_EQ(sink.Of(Found::Satisfied).size(), j + 1);
}

TEST(BisectBoundary, EveryUndefinedMidpointRaisesAsymptota) {
  // -SQRT(-X) on [-0.3, 0.7]: negative left of 0, undefined right of it.
  // The midpoints 0.2, -0.05, 0.075, 0.0125, -0.01875, -0.003125,
  // 0.0046875, 0.00078125 and -0.001171875, where the bracket is 0.00195
  // wide; five of them are undefined.
  System system;
  system.Add("-SQRT(-X)");
  Recorder sink;
  const std::optional<Real> root = BisectBoundary(system[0], -0.3L, 0.7L, system[0].YAt(-0.3L), sink);
  ASSERT_TRUE(root.has_value());
  EXPECT_NEAR(static_cast<double>(*root), -0.001171875, 1e-12);
  EXPECT_EQ(sink.Of(Found::Asymptote).size(), 5u);
  EXPECT_EQ(sink.Findings.size(), 5u);
  EXPECT_EQ(sink.Polls, 9);
}

TEST(BisectBoundary, AnExactZeroAtAMidpointIsTheRoot) {
  System system;
  system.Add("X-0.25");
  Recorder sink;
  const std::optional<Real> root = BisectBoundary(system[0], -0.5L, 1, system[0].YAt(-0.5L), sink);
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ(*root, 0.25L);
  EXPECT_EQ(sink.Polls, 1);
}

TEST(BisectBoundary, EndsWhereTheNumbersAreWiderApartThanTheWidth) {
  // Near 1e20 neighbouring extended values are 8 apart: the bracket can
  // never become narrower than 0.002, and the sign changes between two
  // neighbours, so no midpoint gives exactly 0 either.
  System system;
  system.Add("X-10^20-0.5", "0", "10^21");
  Recorder sink;
  const Real lo = 1e20L - 65536, hi = 1e20L + 65536;
  const std::optional<Real> root = BisectBoundary(system[0], lo, hi, system[0].YAt(lo), sink);
  ASSERT_TRUE(root.has_value());
  EXPECT_LE(std::fabs(*root - 1e20L), 64);
  EXPECT_LT(sink.Polls, 100);
}

TEST(MinOfSystem, TakesTheSmallestDefinedValueAndIsUndefinedOnlyWhereAllAre) {
  System system;
  system.Add("X-1").Add("1/X").Add("SQRT(X)");
  const FunctionList f = system.Functions();
  EXPECT_EQ(MinOfSystem(f, 4), 0.25L);  // 3, 0.25, 2
  EXPECT_EQ(MinOfSystem(f, -1), -2);    // -2, -1, undefined
  EXPECT_EQ(MinOfSystem(f, 0), -1);     // -1, undefined, 0
  System undefined;
  undefined.Add("1/X").Add("LN(X)");
  EXPECT_EQ(MinOfSystem(undefined.Functions(), 0), UndefinedValue);
}

TEST(AllVanishAt, OnlyWhereEveryValueIsExactlyZero) {
  System system;
  system.Add("X*X-X").Add("X-1");
  EXPECT_TRUE(AllVanishAt(system.Functions(), 1));
  EXPECT_FALSE(AllVanishAt(system.Functions(), 0));  // X-1 is -1 there
  EXPECT_FALSE(AllVanishAt(system.Functions(), 1.0000001L));
  EXPECT_TRUE(AllZero(std::vector<Real>{0, -0.0L}));
  EXPECT_FALSE(AllZero(std::vector<Real>{0, 1e-300L}));
}

TEST(ScanSamples, RepeatedAdditionUpToTheRightEndAndAlwaysFinite) {
  EXPECT_EQ(ScanSamples(0, 1, 0.25L), (std::vector<Real>{0, 0.25L, 0.5L, 0.75L, 1}));
  EXPECT_EQ(ScanSamples(2, 2, 0), (std::vector<Real>{2}));
  EXPECT_EQ(ScanSamples(1, -1, -0.2L), (std::vector<Real>{1}));
  EXPECT_EQ(ScanSamples(0, 1, std::nanl("")), (std::vector<Real>{0}));
  // A step below half the spacing of the numbers there does not advance.
  EXPECT_EQ(ScanSamples(1e20L, 1e20L + 1000, 1), (std::vector<Real>{1e20L}));
}

TEST(EvaluateYAtBatch, GivesExactlyTheValuesOfYAt) {
  System system;
  system.Add("SIN(X)*X^2+1/(X-1)");
  const std::vector<Real> t{-3, -0.5L, 0, 1, 1.0000001L, 2.5L, 1e30L};
  std::vector<Real> out(t.size());
  EvaluateYAtBatch(system[0], t, out);
  for (std::size_t i = 0; i < t.size(); ++i) {
    const Real expected = system[0].YAt(t[i]);
    EXPECT_EQ(std::memcmp(&out[i], &expected, 10), 0) << i;
  }
}

}  // namespace
}  // namespace velk
