#include "formula/elementary.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "formula/ulp_distance.h"

namespace velk {
namespace {

using testing::AddNeighbours;
using testing::UlpsApart;

// The bound met on every sweep below, in ulps of glibc's result. glibc's own
// functions are within about half an ulp of the exact values, except expl,
// which is sometimes more than an ulp off.
constexpr std::int64_t kMaxUlps = 2;

constexpr Real kInf = std::numeric_limits<Real>::infinity();
constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
constexpr Real kDenormMin = std::numeric_limits<Real>::denorm_min();
constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

using Function = std::function<Real(Real)>;

struct Checked {
  const char* name;
  Function ours;
  Function glibc;
};

const Checked kSin{"sin", [](Real x) { return RealSin(x); }, [](Real x) { return std::sin(x); }};
const Checked kCos{"cos", [](Real x) { return RealCos(x); }, [](Real x) { return std::cos(x); }};
const Checked kExp{"exp", [](Real x) { return RealExp(x); }, [](Real x) { return std::exp(x); }};
const Checked kLn{"ln", [](Real x) { return RealLn(x); }, [](Real x) { return std::log(x); }};
const Checked kAtan{"atan", [](Real x) { return RealAtan(x); }, [](Real x) { return std::atan(x); }};

// The fault flags that evaluating f at x raises.
int FaultsOf(const Function& f, Real x) {
  volatile Real in = x;
  std::feclearexcept(FE_ALL_EXCEPT);
  volatile Real out = f(in);
  (void)out;
  return std::fetestexcept(kFaults);
}

// Checks every point against glibc: at most kMaxUlps apart, and the same
// fault flags (the evaluator's trap counts on a fault exactly where glibc's
// function would raise one).
void ExpectClose(const Checked& f, const std::vector<Real>& points, const std::string& sweep) {
  std::int64_t worst = 0;
  Real worstAt = 0;
  int flagMismatches = 0;
  Real flagMismatchAt = 0;
  for (Real x : points) {
    const std::int64_t ulps = UlpsApart(f.ours(x), f.glibc(x));
    if (ulps > worst) {
      worst = ulps;
      worstAt = x;
    }
    if (FaultsOf(f.ours, x) != FaultsOf(f.glibc, x)) {
      if (flagMismatches++ == 0) flagMismatchAt = x;
    }
  }
  EXPECT_LE(worst, kMaxUlps) << f.name << " on " << sweep << ", worst at " << std::hexfloat
                             << worstAt << ": " << f.ours(worstAt) << " vs " << f.glibc(worstAt);
  EXPECT_EQ(flagMismatches, 0) << f.name << " on " << sweep << ", first at " << std::hexfloat
                               << flagMismatchAt;
}

// count points evenly distributed at random over [from, to), with random low
// bits below the double precision the distribution draws at.
std::vector<Real> Uniform(Real from, Real to, int count, unsigned seed) {
  std::mt19937_64 generator(seed);
  std::vector<Real> points;
  for (int i = 0; i < count; ++i) {
    const Real high = static_cast<Real>(generator() >> 11) * 0x1p-53L;
    const Real low = static_cast<Real>(generator() >> 11) * 0x1p-106L;
    points.push_back(from + (to - from) * (high + low));
  }
  return points;
}

// +-2^e (with a few significands) for every exponent from `from` to `to`,
// denormals included when from < -16382.
std::vector<Real> PowersOfTwo(int from, int to) {
  std::vector<Real> points;
  for (int e = from; e <= to; ++e)
    for (Real m : {1.0L, 1.25L, 1.7320508075688772935L})
      for (Real sign : {1.0L, -1.0L}) points.push_back(sign * std::ldexp(m, e));
  return points;
}

TEST(RealSinCos, StaysCloseToGlibcOnOrdinaryArguments) {
  const std::vector<Real> table = {0.5L, 1, 2, 3, 0.785398163397448309616L, 10, 100, 1e5L,
                                   1e9L, -1e9L, std::ldexp(1.0L, 30) * (1 - 0x1p-64L)};
  const std::vector<Real> dense = Uniform(-20, 20, 200000, 1);
  const std::vector<Real> wide = Uniform(-1e8L, 1e8L, 20000, 2);
  for (const Checked* f : {&kSin, &kCos}) {
    ExpectClose(*f, table, "the table");
    ExpectClose(*f, dense, "[-20, 20]");
    ExpectClose(*f, wide, "[-1e8, 1e8]");
  }
}

TEST(RealSinCos, StaysCloseToGlibcNearZeroAndDenormals) {
  const std::vector<Real> points = PowersOfTwo(-16445, 0);
  for (const Checked* f : {&kSin, &kCos}) ExpectClose(*f, points, "powers of two up to 1");
}

// The long doubles nearest to k pi/2 and their neighbours, where the reduced
// argument is almost all cancellation.
TEST(RealSinCos, StaysCloseToGlibcNearMultiplesOfHalfPi) {
  std::vector<Real> points;
  auto addMultiple = [&points](Real k) {
    // pi/2 in two parts, the first of 32 bits: k times it is exact.
    constexpr Real kHalfPiHigh = 0x1.921fb54400000000p0L;
    constexpr Real kHalfPiLow = 0x1.0b4611a600000000p-34L;
    const Real nearest = k * kHalfPiHigh + k * kHalfPiLow;
    AddNeighbours(points, nearest, 3);
    AddNeighbours(points, -nearest, 1);
  };
  for (int k = 1; k <= 4000; ++k) addMultiple(k);
  for (Real k = 4001; k < 0x1p29L; k = std::floor(k * 1.01L) + 1) addMultiple(k);
  for (const Checked* f : {&kSin, &kCos}) ExpectClose(*f, points, "multiples of pi/2");
}

TEST(RealSinCos, HugeArgumentsGiveGlibcsValues) {
  for (Real x : {std::ldexp(1.0L, 30), 1e10L, std::ldexp(1.0L, 62), 1e300L, 1e4000L,
                 LDBL_MAX, -1e4000L, -LDBL_MAX}) {
    EXPECT_EQ(RealSin(x), std::sin(x)) << static_cast<double>(x);
    EXPECT_EQ(RealCos(x), std::cos(x)) << static_cast<double>(x);
  }
}

TEST(RealExp, StaysCloseToGlibc) {
  ExpectClose(kExp, Uniform(-1, 1, 100000, 3), "[-1, 1]");
  ExpectClose(kExp, Uniform(-11400, 11357, 200000, 4), "the whole range");
  ExpectClose(kExp, PowersOfTwo(-16445, -1), "tiny arguments");
  // Denormal results and the way down to 0.
  ExpectClose(kExp, Uniform(-11400, -11354, 20000, 5), "denormal results");
  // Around the last finite value, and past it into the overflows.
  std::vector<Real> edges;
  AddNeighbours(edges, std::log(LDBL_MAX), 2000);
  AddNeighbours(edges, std::log(LDBL_MIN), 100);
  AddNeighbours(edges, std::log(kDenormMin), 100);
  for (Real x : {11400.0L, 11500.0L, 12000.0L, 1e6L, 1e4000L, LDBL_MAX, -11500.0L, -1e6L,
                 -LDBL_MAX})
    edges.push_back(x);
  ExpectClose(kExp, edges, "overflow and underflow");
}

TEST(RealLn, StaysCloseToGlibc) {
  // Random significands over every binade, denormals included.
  std::vector<Real> binades;
  std::mt19937_64 generator(6);
  for (int e = -16445; e <= 16383; e += 3) {
    const Real m = 1 + static_cast<Real>(generator() >> 1) * 0x1p-63L;
    binades.push_back(std::ldexp(m, e));
  }
  ExpectClose(kLn, binades, "every binade");
  ExpectClose(kLn, Uniform(0, 8, 200000, 7), "(0, 8)");
  // Near 1, where ln x has digits below those of x, and around 0.71 and
  // 1.29.
  std::vector<Real> nearOne;
  AddNeighbours(nearOne, 1, 3000);
  for (int e = -64; e <= -1; ++e)
    for (Real sign : {1.0L, -1.0L}) AddNeighbours(nearOne, 1 + sign * std::ldexp(1.0L, e), 5);
  AddNeighbours(nearOne, 0.71L, 1000);
  AddNeighbours(nearOne, 1.29L, 1000);
  ExpectClose(kLn, nearOne, "near 1");
  ExpectClose(kLn, {LDBL_MAX, LDBL_MIN, kDenormMin, std::ldexp(1.0L, -16400)}, "the extremes");
}

TEST(RealAtan, StaysCloseToGlibc) {
  ExpectClose(kAtan, Uniform(-4, 4, 200000, 8), "[-4, 4]");
  ExpectClose(kAtan, PowersOfTwo(-16445, 16383), "powers of two");
  std::vector<Real> aroundOne;
  AddNeighbours(aroundOne, 1, 1000);
  AddNeighbours(aroundOne, -1, 1000);
  ExpectClose(kAtan, aroundOne, "around 1");
}

// The classification, sign and exception flags of the special values, which
// the evaluator's fault trap relies on.
TEST(ElementaryFunctions, GiveGlibcsSpecialValuesAndFlags) {
  const struct {
    const Checked* f;
    std::vector<Real> inputs;
  } cases[] = {
      {&kSin, {0.0L, -0.0L, kInf, -kInf, kNaN, -kNaN}},
      {&kCos, {0.0L, -0.0L, kInf, -kInf, kNaN, -kNaN}},
      {&kExp, {0.0L, -0.0L, kInf, -kInf, kNaN, 20000, -20000, LDBL_MAX, -LDBL_MAX}},
      {&kLn, {0.0L, -0.0L, kInf, -kInf, kNaN, -1, -kDenormMin, 1, kDenormMin}},
      {&kAtan, {0.0L, -0.0L, kInf, -kInf, kNaN}},
  };
  for (const auto& c : cases) {
    for (Real x : c.inputs) {
      const Real ours = c.f->ours(x);
      const Real glibc = c.f->glibc(x);
      EXPECT_EQ(std::fpclassify(ours), std::fpclassify(glibc)) << c.f->name << "(" << x << ")";
      if (!std::isnan(glibc)) {
        EXPECT_EQ(ours, glibc) << c.f->name << "(" << x << ")";
        EXPECT_EQ(std::signbit(ours), std::signbit(glibc)) << c.f->name << "(" << x << ")";
      }
      EXPECT_EQ(FaultsOf(c.f->ours, x), FaultsOf(c.f->glibc, x)) << c.f->name << "(" << x << ")";
    }
  }
  // The flags have to be there at all for the comparison above to mean
  // anything.
  EXPECT_EQ(FaultsOf(kLn.ours, 0), FE_DIVBYZERO);
  EXPECT_EQ(FaultsOf(kExp.ours, 20000), FE_OVERFLOW);
  EXPECT_EQ(FaultsOf(kSin.ours, kInf), FE_INVALID);
}

}  // namespace
}  // namespace velk
