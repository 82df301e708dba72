#include "analysis/integration_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "analysis/kernel_fixtures.h"

namespace velk {
namespace {

using testing::CountingFunction;
using testing::MakeFunction;
using testing::UnitCircle;

constexpr Real kPi = std::numbers::pi_v<Real>;

enum class Kernel { Integral, Length, Surface };

std::optional<Real> RunKernel(Kernel kernel, Real a, Real b, IntegralMode mode, const GraphObject& object,
                              AbortPoll& abort) {
  switch (kernel) {
    case Kernel::Integral: return SimpsonIntegral(a, b, mode, object, abort);
    case Kernel::Length: return ArcLength(a, b, object, abort);
    case Kernel::Surface: return RevolutionSurface(a, b, mode, object, abort);
  }
  return 0;
}

struct KernelCase {
  const char* Name;
  const char* Formula;
  const char* Start;  // the object's interval
  const char* End;
  Real A;  // the limits
  Real B;
  Kernel Which;
  IntegralMode Mode;
  Real Expected;
  Real Tolerance;
  int Evaluations;  // of y; -1 when it does not matter
};

constexpr auto kY = IntegralMode::Integral;
constexpr auto kOx = IntegralMode::RevolveOx;
constexpr auto kOy = IntegralMode::RevolveOy;
// Evaluations when two passes agree (21 + 41 points), and when all five run.
constexpr int kTwoPasses = 62;
constexpr int kFivePasses = 21 + 41 + 81 + 161 + 321;

TEST(IntegrationKernels, ResultsOfTheTable) {
  const KernelCase cases[] = {
      {"x over [0, 1], done after the second pass", "X", "-1", "1", 0, 1, Kernel::Integral, kY, 0.5L, 1e-15L,
       kTwoPasses},
      {"limits beyond the interval give 0 without a pass", "X", "-1", "1", 2, 3, Kernel::Integral, kY, 0, 0, 0},
      {"limits below the interval", "X", "-1", "1", -9, -2, Kernel::Length, kY, 0, 0, 0},
      {"only the overlap with the interval counts", "X", "-1", "1", -5, 0, Kernel::Integral, kY, -0.5L, 1e-15L,
       kTwoPasses},
      {"undefined samples of SQRT(X) add nothing", "SQRT(X)", "-1", "1", -1, 1, Kernel::Integral, kY, 2.0L / 3,
       1e-3L, kFivePasses},
      {"a running sum past 1e100", "10^99", "0", "1", 0, 1, Kernel::Integral, kY, ResultLimit, 0, 21},
      {"SIN(X) over a whole period", "SIN(X)", "0", "7", 0, 2 * kPi, Kernel::Integral, kY, 0, 1e-12L, kTwoPasses},
      {"y = 1 about Ox: the integral of y·y", "1", "0", "2", 0, 2, Kernel::Integral, kOx, 2, 1e-15L, kTwoPasses},
      {"y = 1 about Ox: the surface 4π", "1", "0", "2", 0, 2, Kernel::Surface, kOx, 4 * kPi, 1e-14L, kTwoPasses},
      {"y = 1 about Oy: the integral of x·y", "1", "0", "2", 0, 2, Kernel::Integral, kOy, 2, 1e-15L, kTwoPasses},
      // The chords' end points give pass n the sum 2(n + 1)/n, so no two
      // passes agree and the last one's is the result.
      {"y = 1 about Oy: the surface of the pass with 320 chords", "1", "0", "2", 0, 2, Kernel::Surface, kOy,
       2 * kPi * 2.00625L, 1e-14L, kFivePasses},
      {"a curve below the Ox axis has a negative surface", "-1", "0", "2", 0, 2, Kernel::Surface, kOx, -4 * kPi,
       1e-14L, kTwoPasses},
      {"a surface sum past 1e100 is not multiplied by 2π", "9*10^99", "0", "2", 0, 2, Kernel::Surface, kOx,
       ResultLimit, 0, 21},
      {"a surface of no overlap is 0", "1", "0", "2", 3, 4, Kernel::Surface, kOx, 0, 0, 0},
      {"arc length of y = x over [0, 1]", "X", "-1", "1", 0, 1, Kernel::Length, kY, std::sqrt(2.0L), 1e-15L,
       kTwoPasses},
  };
  for (const KernelCase& c : cases) {
    SCOPED_TRACE(c.Name);
    CountingFunction object(c.Formula, c.Start, c.End);
    NeverAbort never;
    const Real result = RunKernel(c.Which, c.A, c.B, c.Mode, object, never).value();
    if (c.Tolerance == 0) {
      EXPECT_EQ(result, c.Expected);
    } else {
      EXPECT_NEAR(static_cast<double>(result), static_cast<double>(c.Expected), static_cast<double>(c.Tolerance));
    }
    if (c.Evaluations >= 0) {
      EXPECT_EQ(object.Calls, c.Evaluations);
    }
  }
}

TEST(IntegrationKernels, ArcLengthOfAParametricCircleIsItsInscribedPolygon) {
  // The unit circle over [0, 2π]: the passes never agree to within 1e-5, so
  // the length is that of the 320-gon, slightly below 2π.
  UnitCircle circle("0", "2*PI");
  NeverAbort never;
  const Real length = ArcLength(0, 2 * kPi, circle, never).value();
  EXPECT_NEAR(static_cast<double>(length), static_cast<double>(640 * std::sin(kPi / 320)), 1e-12);
  EXPECT_NEAR(static_cast<double>(length), 6.2830843, 1e-7);
}

TEST(IntegrationKernels, TheAreaBetweenTwoCurvesComesFromTheirIntegrals) {
  NeverAbort never;
  auto square = MakeFunction("X^2", "0", "1");
  auto line = MakeFunction("X", "0", "1");
  const Real area =
      std::fabs(SimpsonIntegral(0, 1, kY, *square, never).value() - SimpsonIntegral(0, 1, kY, *line, never).value());
  EXPECT_NEAR(static_cast<double>(area), 1.0 / 6, 1e-15);
  // SIN(X) and 0 over [0, 2π]: the signed integrals cancel.
  auto sine = MakeFunction("SIN(X)", "0", "7");
  auto zero = MakeFunction("0", "0", "7");
  EXPECT_NEAR(static_cast<double>(SimpsonIntegral(0, 2 * kPi, kY, *sine, never).value() -
                                  SimpsonIntegral(0, 2 * kPi, kY, *zero, never).value()),
              0.0, 1e-12);
}

TEST(IntegrationKernels, AFunctionsFormulaCompiledOnceGivesWhatItsOwnOperationsGive) {
  // A plain y(x) function is sampled through its formula compiled once for
  // the kernel; an object of the same formula that answers point by point
  // must come to the same results, bit for bit.
  NeverAbort never;
  for (const char* text : {"SIN(X)*X^2+1", "SQRT(X)", "1/X", "X^X", "10^99"}) {
    SCOPED_TRACE(text);
    auto function = MakeFunction(text, "-1", "2");
    const CountingFunction pointByPoint(text, "-1", "2");
    for (Kernel kernel : {Kernel::Integral, Kernel::Length, Kernel::Surface}) {
      for (IntegralMode mode : {kY, kOx, kOy}) {
        EXPECT_EQ(RunKernel(kernel, -1, 2, mode, *function, never), RunKernel(kernel, -1, 2, mode, pointByPoint, never));
      }
    }
    EXPECT_GT(pointByPoint.Calls, 0);
  }
}

TEST(IntegrationKernels, PassesSampleTheirPointsAsTheRulesSay) {
  NeverAbort never;
  auto line = MakeFunction("X", "0", "2");
  auto one = MakeFunction("1", "0", "2");
  const CurveSampler linePoints(*line);
  const CurveSampler onePoints(*one);
  const IntegrationTask onLine{0, 2, kY, linePoints, never};
  const IntegrationTask onOne{0, 2, kOy, onePoints, never};
  // Simpson is exact for a line at any n; the chord sums follow the count.
  for (int n : {20, 40, 320}) {
    SCOPED_TRACE(n);
    EXPECT_NEAR(static_cast<double>(SimpsonPass(onLine, n).Value), 2.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(PolygonLengthPass(onLine, n).Value), static_cast<double>(2 * std::sqrt(2.0L)),
                1e-15);
    EXPECT_NEAR(static_cast<double>(SurfacePass(onOne, n).Value), 2.0 * (n + 1) / n, 1e-15);
  }
  // A count no pass can hold gives nothing rather than overrunning.
  EXPECT_EQ(SimpsonPass(onLine, 640).Value, 0);
  EXPECT_EQ(PolygonLengthPass(onLine, 0).Value, 0);
}

TEST(IntegrationKernels, AnUndefinedPointLeavesOutBothChordsThatTouchIt) {
  // A step of -1 left of x = 1 and +1 right of it, undefined (0/0) at 1.
  // Sixteen chords over [0, 2] land on x = 1 exactly; the two that touch it
  // are left out and the fourteen flat ones of length 1/8 remain.
  NeverAbort never;
  auto step = MakeFunction("ABS(X-1)/(X-1)", "0", "2");
  const CurveSampler points(*step);
  const IntegrationTask task{0, 2, kY, points, never};
  EXPECT_EQ(PolygonLengthPass(task, 16).Value, 14.0L / 8);
}

// y = 0 on [0, 20] but for one value at x = 10, which the pass with 20
// subintervals (h = 1) samples exactly.
class Spike final : public GraphObject {
 public:
  explicit Spike(Real value)
      : GraphObject(YxFunction::kKindTag, testing::MakeFormula("0"), testing::MakeFormula("0"),
                    testing::MakeFormula("20"), 11),
        Value(value) {}
  Real YAt(Real t) const override { return t == 10 ? Value : 0; }
  Real Value;
};

TEST(IntegrationKernels, SamplesOfMagnitude1e100AndMoreAreSkipped) {
  // Counted, the spike alone takes the running sum past 1e100; skipped, the
  // pass adds nothing.
  NeverAbort never;
  const Real below = std::nextafter(ResultLimit, Real{0});
  const struct {
    Real Value;
    Real Expected;
  } cases[] = {
      {ResultLimit, 0},
      {-ResultLimit, 0},
      {UndefinedValue, 0},
      {std::numeric_limits<Real>::infinity(), 0},
      {std::numeric_limits<Real>::quiet_NaN(), 0},
      {below, ResultLimit},
      {-below, ResultLimit},
      {1, Real{2} / 3},  // weight 2 at the tenth point, times h/3
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.Value));
    const Spike spike(c.Value);
    const CurveSampler points(spike);
    const IntegrationTask task{0, 20, kY, points, never};
    EXPECT_EQ(SimpsonPass(task, 20).Value, c.Expected);
  }
}

// Stops at the poll with the given number (1-based); polls after that one
// report nothing, so a driver that went on would run to its end.
class AbortAtPoll final : public AbortPoll {
 public:
  explicit AbortAtPoll(int at) : At(at) {}
  bool Requested() override { return ++Polls == At; }
  int Polls = 0;

 private:
  int At;
};

// The polls a kernel makes up to the k-th poll of the pass with n
// subintervals: one after every sample point of a pass (n - 1 for Simpson,
// n for the chord passes) and one after every pass but the first.
int PollNumber(Kernel kernel, int n, int k) {
  int polls = 0;
  for (int m = kFirstPassIntervals; m < n; m *= 2) {
    polls += (kernel == Kernel::Integral ? m - 1 : m) + (m > kFirstPassIntervals ? 1 : 0);
  }
  return polls + k;
}
int PollsOfPass(Kernel kernel, int n) { return kernel == Kernel::Integral ? n - 1 : n; }

Real PassValue(Kernel kernel, const IntegrationTask& task, int n) {
  switch (kernel) {
    case Kernel::Integral: return SimpsonPass(task, n).Value;
    case Kernel::Length: return PolygonLengthPass(task, n).Value;
    case Kernel::Surface: return SurfacePass(task, n).Value;
  }
  return 0;
}

TEST(IntegrationKernels, OneAbortEndsTheWholeComputationWithTheLastFullPass) {
  // SQRT(X) on [0, 1]: its passes never agree to within 1e-5, so every
  // pass runs unless stopped.
  auto root = MakeFunction("SQRT(X)", "0", "1");
  NeverAbort never;
  for (Kernel kernel : {Kernel::Integral, Kernel::Length, Kernel::Surface}) {
    const IntegralMode mode = kernel == Kernel::Surface ? kOx : kY;
    const CurveSampler rootPoints(*root);
    const IntegrationTask full{0, 1, mode, rootPoints, never};
    const Real factor = kernel == Kernel::Surface ? 2 * kPi : 1;
    struct AbortCase {
      const char* Name;
      int Poll;
      int ExpectedPass;  // the pass whose value is the result
    };
    const int n320 = kLastPassIntervals;
    const AbortCase cases[] = {
        {"in the last pass", PollNumber(kernel, n320, 5), 160},
        {"at the last point of the last pass", PollNumber(kernel, n320, PollsOfPass(kernel, n320)), 160},
        {"in the second pass", PollNumber(kernel, 40, 3), 20},
        {"at the driver's poll after the second pass", PollNumber(kernel, 40, PollsOfPass(kernel, 40)) + 1, 20},
        {"at the driver's poll after the fourth pass", PollNumber(kernel, 160, PollsOfPass(kernel, 160)) + 1, 80},
    };
    for (const AbortCase& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + ", kernel " + std::to_string(static_cast<int>(kernel)));
      AbortAtPoll abort(c.Poll);
      const std::optional<Real> result = RunKernel(kernel, 0, 1, mode, *root, abort);
      EXPECT_EQ(result, factor * PassValue(kernel, full, c.ExpectedPass));
      EXPECT_EQ(abort.Polls, c.Poll);  // nothing ran after the abort
    }
    // Never stopped, the result is the last pass's.
    AbortAtPoll none(-1);
    EXPECT_EQ(RunKernel(kernel, 0, 1, mode, *root, none), factor * PassValue(kernel, full, 320));
  }
}

TEST(IntegrationKernels, AnAbortInTheFirstPassGivesNoResult) {
  // y = X over [0, 1]: stopped anywhere in the first pass, from its first
  // sample point to its last, a kernel has no whole pass to give.
  auto line = MakeFunction("X", "0", "1");
  for (Kernel kernel : {Kernel::Integral, Kernel::Length, Kernel::Surface}) {
    const IntegralMode mode = kernel == Kernel::Surface ? kOx : kY;
    for (const int poll : {1, 2, PollsOfPass(kernel, kFirstPassIntervals)}) {
      SCOPED_TRACE(::testing::Message() << "kernel " << static_cast<int>(kernel) << ", poll " << poll);
      AbortAtPoll abort(poll);
      EXPECT_EQ(RunKernel(kernel, 0, 1, mode, *line, abort), std::nullopt);
      EXPECT_EQ(abort.Polls, poll);  // nothing ran after the abort
    }
    // Stopped at the first poll of the second pass, the first pass is the
    // result.
    AbortAtPoll second(PollNumber(kernel, 2 * kFirstPassIntervals, 1));
    EXPECT_TRUE(RunKernel(kernel, 0, 1, mode, *line, second).has_value());
  }
}

}  // namespace
}  // namespace velk
