// The integer reading of an 80-bit argument that the elementary functions
// start from: it must give exactly the doubles of the x87 conversions, the
// same ranges as the comparisons it replaces, and no value for encodings
// the x87 unit refuses.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "formula/elementary.h"
#include "formula/elementary_dispatch.h"
#include "formula/elementary_lanes.h"
#include "formula/elementary_scalar_lane.h"

namespace velk {
namespace {

using elementary::EncodingOf;
using elementary::MagnitudeIn;
using elementary::RangeOf;
using elementary::ScalarLane;
using elementary::SplitEncoding;

std::uint64_t BitsOf(double d) {
  std::uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

Real Encoded(std::uint64_t significand, std::uint16_t signExponent) {
  Real x = 0;
  std::memcpy(&x, &significand, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &signExponent, 2);
  return x;
}

// 1.5 * 2^e with the 11 bits below a double's last place set to `rest`.
Real WithRest(int e, std::uint64_t top, std::uint64_t rest) {
  return Encoded((std::uint64_t{1} << 63) | (top << 11) | rest, static_cast<std::uint16_t>(16383 + e));
}

TEST(ElementarySplit, GivesTheDoublesOfTheX87Conversions) {
  std::vector<Real> points = {1, -1, 0.5L, 3.25L, 1e-30L, 0x1p-959L, -0x1p-959L, 0x1p1022L, 0x1.fffffffffffffffep1022L};
  // Halfway cases round to even, on both sides; all ones carries into the
  // exponent.
  for (std::uint64_t top :
       {std::uint64_t{0x4000000000000}, std::uint64_t{0x4000000000001}, (std::uint64_t{1} << 52) - 1}) {
    for (std::uint64_t rest : {0x000, 0x001, 0x3ff, 0x400, 0x401, 0x7ff}) {
      for (int e : {-900, -33, 0, 29, 900}) {
        points.push_back(WithRest(e, top, rest));
        points.push_back(-WithRest(e, top, rest));
      }
    }
  }
  std::mt19937_64 random(31);
  for (int i = 0; i < 3000; ++i)
    points.push_back(
        std::ldexp(static_cast<Real>(random() | (std::uint64_t{1} << 63)), static_cast<int>(random() % 1800) - 963) *
        ((random() & 1) != 0 ? -1 : 1));
  int differing = 0;
  for (const Real x : points) {
    double hi;
    double lo;
    SplitEncoding<ScalarLane>(EncodingOf<ScalarLane>(x), hi, lo);
    const auto expectedHi = static_cast<double>(x);
    const auto expectedLo = static_cast<double>(x - static_cast<Real>(expectedHi));
    const bool same = BitsOf(hi) == BitsOf(expectedHi) && BitsOf(lo) == BitsOf(expectedLo);
    if (!same && ++differing <= 5) ADD_FAILURE() << std::hexfloat << x << ": " << hi << " + " << lo;
  }
  EXPECT_EQ(differing, 0);
}

TEST(ElementarySplit, RangesAreThoseOfTheComparisons) {
  constexpr Real kInf = std::numeric_limits<Real>::infinity();
  const auto range = RangeOf(0x1p-33L, 690);
  const struct {
    Real X;
    bool Inside;
  } cases[] = {
      {0x1p-33L, true},
      {std::nextafter(0x1p-33L, 0.0L), false},
      {std::nextafter(690.0L, 0.0L), true},
      {690, false},
      {-689.5L, true},
      {0, false},
      {LDBL_TRUE_MIN, false},
      {kInf, false},
      {-kInf, false},
      {std::numeric_limits<Real>::quiet_NaN(), false},
      // An unnormal (no integer bit) of magnitude 1, and a pseudo-denormal.
      {Encoded(std::uint64_t{1} << 62, 16383), false},
      {Encoded(std::uint64_t{1} << 63, 0), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MagnitudeIn(EncodingOf<ScalarLane>(c.X), range), c.Inside) << std::hexfloat << c.X;
}

bool SameBits(Real a, Real b) { return std::memcmp(&a, &b, 10) == 0; }

// An encoding the x87 unit refuses (an unnormal) gives NaN, the same on
// every call, from every function; before, the power read a logarithm of
// nothing.
TEST(ElementarySplit, RefusedEncodingsGiveNaN) {
  const Real unnormal = Encoded(std::uint64_t{3} << 61, 16384);
  Real (*const functions[])(Real) = {RealSin,  RealCos,  RealTan, RealCot, RealAtan, RealAcot,
                                     RealAsin, RealAcos, RealExp, RealLn,  RealLg};
  for (auto f : functions) EXPECT_TRUE(std::isnan(f(unnormal)));
  for (Real b : {0.5L, -3.0L, 10.0L}) {
    const Real p = RealPowerByLogarithm(unnormal, b);
    EXPECT_TRUE(std::isnan(p)) << b;
    EXPECT_TRUE(SameBits(p, RealPowerByLogarithm(unnormal, b))) << b;
  }
  EXPECT_TRUE(std::isnan(RealPowerByLogarithm(std::numeric_limits<Real>::quiet_NaN(), 2.5L)));
}

}  // namespace
}  // namespace velk
