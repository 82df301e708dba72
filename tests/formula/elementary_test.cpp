/*
 * Measures the elementary functions against libquadmath's 113-bit results and allows one ulp of
 * difference from the quad value rounded to long double. A table entry ties each single-argument
 * function to its block code and its reference, and the accuracy tests feed random and hand-picked
 * points through one shared check. The block tests need no reference: they compare bits between
 * single calls, blocks and the two compilations. The fault tests read the floating-point exception
 * flags, which are state of the thread, so they are cleared right before each measured call.
 */
#include "formula/elementary.h"

#include <gtest/gtest.h>
#include <quadmath.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "formula/elementary_dispatch.h"
#include "formula/quad_reference.h"
#include "formula/ulp_distance.h"

namespace velk {
namespace {

using testing::kQuadPi;
using testing::LogUniform;
using testing::Quad;
using testing::ReferenceAcot;
using testing::ReferenceCot;
using testing::AddNeighbours;
using testing::UlpsApart;
using testing::Uniform;

constexpr Real kInf = std::numeric_limits<Real>::infinity();
constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
constexpr Real kDenormMin = std::numeric_limits<Real>::denorm_min();

// Compares the 10 bytes that hold an 80-bit value, since the padding after them in a Real is
// undefined. Unlike ==, this tells -0 from 0 and lets a NaN match a NaN with the same bits.
bool SameBits(Real a, Real b) { return std::memcmp(&a, &b, 10) == 0; }

// Code and Ours of one entry must mean the same function, because the block test compares
// EvaluateElementary(Code) with Ours bit by bit. Name appears in failure messages.
struct Function {
  const char* Name;
  ElementaryFunction Code;
  Real (*Ours)(Real);
  Quad (*Reference)(Quad);
};

const Function kSin{"SIN", ElementaryFunction::Sin, RealSin, sinq};
const Function kCos{"COS", ElementaryFunction::Cos, RealCos, cosq};
const Function kTan{"TG", ElementaryFunction::Tan, RealTan, tanq};
// libquadmath has no cotangent or arc cotangent, so these two entries take their references from
// the test helpers.
const Function kCot{"CTG", ElementaryFunction::Cot, RealCot, ReferenceCot};
const Function kAtan{"ATG", ElementaryFunction::Atan, RealAtan, atanq};
const Function kAcot{"ACTG", ElementaryFunction::Acot, RealAcot, ReferenceAcot};
const Function kAsin{"ASIN", ElementaryFunction::Asin, RealAsin, asinq};
const Function kAcos{"ACOS", ElementaryFunction::Acos, RealAcos, acosq};
const Function kExp{"EXP", ElementaryFunction::Exp, RealExp, expq};
const Function kLn{"LN", ElementaryFunction::Ln, RealLn, logq};
const Function kLg{"LG", ElementaryFunction::Lg, RealLg, log10q};

// Widening a long double to Quad is exact, so the reference sees the very argument that Ours gets.
// The result is then rounded to 64 significant bits in the final cast.
Real Correct(const Function& f, Real x) { return static_cast<Real>(f.Reference(static_cast<Quad>(x))); }

// Every point within one ulp of the correctly rounded value.
void ExpectWithinOneUlp(const Function& f, const std::vector<Real>& points, const std::string& what) {
  std::int64_t worst = 0;
  Real worstAt = 0;
  // Keeps the first point with the largest distance, so a bad sweep gives one failure instead of
  // thousands. The hexadecimal output shows the argument exactly and can be pasted back as a
  // literal.
  for (Real x : points) {
    const std::int64_t d = UlpsApart(f.Ours(x), Correct(f, x));
    if (d > worst) {
      worst = d;
      worstAt = x;
    }
  }
  EXPECT_LE(worst, 1) << f.Name << " on " << what << ", worst at " << std::hexfloat << worstAt << ": "
                      << f.Ours(worstAt) << " vs " << Correct(f, worstAt);
}

constexpr int kRandomPoints = 3000;

// Draw is a plain function pointer, so its lambda cannot capture anything; the bounds have to be
// written inside it, and What must be kept in step by hand.
struct Sweep {
  const Function* F;
  const char* What;
  Real (*Draw)(std::mt19937_64&);
};

const Sweep kSweeps[] = {
    {&kSin, "[-10, 10]", [](std::mt19937_64& r) { return Uniform(r, -10, 10); }},
    {&kSin, "2^-40 .. 2^30", [](std::mt19937_64& r) { return LogUniform(r, -40, 30, true); }},
    {&kCos, "[-10, 10]", [](std::mt19937_64& r) { return Uniform(r, -10, 10); }},
    {&kCos, "2^-40 .. 2^30", [](std::mt19937_64& r) { return LogUniform(r, -40, 30, true); }},
    {&kTan, "[-10, 10]", [](std::mt19937_64& r) { return Uniform(r, -10, 10); }},
    {&kTan, "2^-40 .. 2^30", [](std::mt19937_64& r) { return LogUniform(r, -40, 30, true); }},
    {&kCot, "[-10, 10]", [](std::mt19937_64& r) { return Uniform(r, -10, 10); }},
    {&kAtan, "2^-40 .. 2^100", [](std::mt19937_64& r) { return LogUniform(r, -40, 100, true); }},
    {&kAcot, "2^-40 .. 2^100", [](std::mt19937_64& r) { return LogUniform(r, -40, 100, true); }},
    {&kAsin, "(-1, 1)", [](std::mt19937_64& r) { return Uniform(r, -1, 1); }},
    {&kAsin, "2^-40 .. 1", [](std::mt19937_64& r) { return LogUniform(r, -40, 0, true); }},
    {&kAcos, "(-1, 1)", [](std::mt19937_64& r) { return Uniform(r, -1, 1); }},
    {&kAcos, "1 - 2^-64 .. 1 - 2^-2",
     [](std::mt19937_64& r) {
       // Draws the distance from the end on a logarithmic scale, because uniform draws from (-1,
       // 1) would hardly come near 1. Long doubles just below 1 are 2^-64 apart, so a distance of
       // at least 2^-64 keeps 1 - d below 1, where ACOS has no finite value.
       const Real d = LogUniform(r, -64, -1, false);
       // A bit from a fresh draw picks the end: 1 - d near 1, or its exact negative near -1.
       return (r() & 1) != 0 ? 1 - d : d - 1;
     }},
    {&kExp, "[-50, 50]", [](std::mt19937_64& r) { return Uniform(r, -50, 50); }},
    {&kExp, "[-11400, 11350]", [](std::mt19937_64& r) { return Uniform(r, -11400, 11350); }},
    {&kExp, "2^-70 .. 2^-1", [](std::mt19937_64& r) { return LogUniform(r, -70, -1, true); }},
    {&kLn, "every binade", [](std::mt19937_64& r) { return LogUniform(r, -16445, 16384, false); }},
    {&kLn, "[0.5, 2]", [](std::mt19937_64& r) { return Uniform(r, 0.5L, 2); }},
    {&kLn, "1 +- 2^-64 .. 2^-3", [](std::mt19937_64& r) { return 1 + LogUniform(r, -64, -3, true); }},
    {&kLg, "every binade", [](std::mt19937_64& r) { return LogUniform(r, -16445, 16384, false); }},
    {&kLg, "[0.5, 20]", [](std::mt19937_64& r) { return Uniform(r, 0.5L, 20); }},
};

TEST(ElementaryAccuracy, RandomArgumentsAreWithinOneUlpOfTheCorrectlyRoundedValue) {
  // One generator with a fixed seed runs through all sweeps in turn. Runs are repeatable, but
  // inserting or reordering a sweep changes the points of those after it.
  std::mt19937_64 random(25);
  for (const Sweep& s : kSweeps) {
    std::vector<Real> points(kRandomPoints);
    for (Real& x : points) x = s.Draw(random);
    ExpectWithinOneUlp(*s.F, points, s.What);
  }
}

// The nearest long double to q.
Real Nearest(Quad q) { return static_cast<Real>(q); }

TEST(ElementaryAccuracy, EdgeArgumentsAreWithinOneUlp) {
  // Near the zeros of the sine and the cosine and the poles of the tangent
  // the reduced argument is nearly all cancellation.
  std::vector<Real> nearMultiples;
  for (int k = 1; k <= 300; ++k) {
    // The product is formed in quad precision and rounded once, which gives the long double
    // closest to the multiple. Even k lie at zeros of the sine, odd k at zeros of the cosine.
    AddNeighbours(nearMultiples, Nearest(k * kQuadPi / 2), 2);
    AddNeighbours(nearMultiples, -Nearest(k * kQuadPi / 2), 1);
  }
  // Steps grow by about 37 percent: 301, 413, 566 and so on. With k below 2^29 the points stay
  // below 2^30, since 2^29 * pi/2 is about 8.4e8.
  for (Quad k = 301; k < 0x1p29; k = floorq(k * static_cast<Quad>(1.37)) + 1)
    AddNeighbours(nearMultiples, Nearest(k * kQuadPi / 2), 1);
  for (const Function* f : {&kSin, &kCos, &kTan, &kCot}) ExpectWithinOneUlp(*f, nearMultiples, "multiples of pi/2");

  // Small and huge arguments of the sine, on both sides of the switches.
  std::vector<Real> sineEdges;
  for (Real x : {0x1p-33L, 0x1p30L}) AddNeighbours(sineEdges, x, 3);
  // 2^-16445 is the smallest denormal and 2^-16382 the smallest normal number.
  for (Real x : {0x1p-16445L, 0x1p-16382L, 0x1p-100L, 1e9L, 1e15L, 1e300L, 1e4000L, LDBL_MAX}) {
    sineEdges.push_back(x);
    sineEdges.push_back(-x);
  }
  // The cotangent cannot join this list, because at 2^-16445 it overflows, as the fault table
  // below expects.
  for (const Function* f : {&kSin, &kCos, &kTan}) ExpectWithinOneUlp(*f, sineEdges, "small and huge arguments");

  // e^x: denormal and tiny arguments, the switch to 80-bit scaling, near the
  // overflow and into the denormal results.
  std::vector<Real> expEdges = {kDenormMin, -kDenormMin, 0x1p-16382L, 0x1p-64L, -0x1p-65L, 1, -1};
  // ln(LDBL_MAX) is about 11356.52 and ln(LDBL_MIN) about -11355.14, so -11355 still gives a
  // normal result while -11390 gives a denormal one.
  for (Real x : {690.0L, -690.0L, logl(LDBL_MAX), logl(LDBL_MIN), -11355.0L, -11390.0L}) AddNeighbours(expEdges, x, 5);
  ExpectWithinOneUlp(kExp, expEdges, "edges of e^x");

  // Logarithms: denormals, the extremes, around 1 and the table's switch at 1.5.
  std::vector<Real> logEdges = {kDenormMin, 0x1p-16400L, LDBL_MIN, LDBL_MAX, 10, 100, 1e100L};
  // Near 1 the logarithm itself goes to 0, and an ulp shrinks with the result: ln(1 + 2^-63) is
  // about 2^-63 and must still be right to its last place.
  for (Real x : {1.0L, 1.5L, 0.75L, 2.0L}) AddNeighbours(logEdges, x, 20);
  for (const Function* f : {&kLn, &kLg}) ExpectWithinOneUlp(*f, logEdges, "edges of the logarithms");

  // Arc functions around 1, near the ends of ASIN and ACOS, tiny and huge.
  std::vector<Real> arcEdges = {0x1p-40L, -0x1p-40L, 0x1p-33L, 0x1p-901L, 0x1p-16445L};
  for (Real x : {1.0L, -1.0L}) AddNeighbours(arcEdges, x, 10);
  for (const Function* f : {&kAtan, &kAcot}) {
    // A copy per function, so the huge arguments are not appended to the shared list twice.
    std::vector<Real> points = arcEdges;
    for (Real x : {0x1p80L, 0x1p899L, 0x1p901L, 1e4000L, LDBL_MAX}) {
      points.push_back(x);
      points.push_back(-x);
    }
    ExpectWithinOneUlp(*f, points, "edges of the arc tangents");
  }
  std::vector<Real> sineEnds = {0x1p-40L, -0x1p-40L, 0x1p-33L, 0x1p-901L, 0.5L, -0.5L};
  // Starts from the last values inside (-1, 1). The ends must stay out: ASIN faults at 1 and -1,
  // whereas asinq gives a finite pi/2 there.
  for (Real x : {std::nextafter(1.0L, 0.0L), std::nextafter(-1.0L, 0.0L)}) AddNeighbours(sineEnds, x, 0);
  // Goes from 0.75 to 1 - 2^-64, the last long double below 1. All these differences are exact; a
  // larger e would round to 1 itself.
  for (int e = 2; e <= 64; e += 2) {
    sineEnds.push_back(1 - std::ldexp(1.0L, -e));
    sineEnds.push_back(std::ldexp(1.0L, -e) - 1);
  }
  for (const Function* f : {&kAsin, &kAcos}) ExpectWithinOneUlp(*f, sineEnds, "near the ends");
}

TEST(ElementaryAccuracy, ExactCasesAreExact) {
  const struct {
    const Function* F;
    Real X;
    Real Expected;
  } cases[] = {
      {&kSin, 0.0L, 0.0L},  {&kSin, -0.0L, -0.0L}, {&kCos, 0.0L, 1.0L},    {&kTan, -0.0L, -0.0L}, {&kExp, 0.0L, 1.0L},
      {&kExp, -0.0L, 1.0L}, {&kLn, 1.0L, 0.0L},    {&kLg, 1.0L, 0.0L},     {&kLg, 10.0L, 1.0L},   {&kLg, 100.0L, 2.0L},
      {&kLg, 1e-3L, -3.0L}, {&kAtan, 0.0L, 0.0L},  {&kAtan, -0.0L, -0.0L}, {&kAsin, 0.0L, 0.0L},
  };
  for (const auto& c : cases) {
    const Real got = c.F->Ours(c.X);
    // Bits are compared because EXPECT_EQ would accept 0 where -0 is expected.
    EXPECT_TRUE(SameBits(got, c.Expected)) << c.F->Name << "(" << c.X << ") = " << got;
  }
}

TEST(ElementaryAccuracy, PowersByTheLogarithmAreWithinOneUlp) {
  std::mt19937_64 random(26);
  std::int64_t worst = 0;
  for (int i = 0; i < kRandomPoints; ++i) {
    const Real a = LogUniform(random, -200, 200, false);
    const Real b = Uniform(random, -40, 40);
    const Quad q = powq(static_cast<Quad>(a), static_cast<Quad>(b));
    // Skips results outside the normal range, where an ulp is no longer a fixed relative size. The
    // negated comparisons also skip a NaN. At the widest, the drawn exponents reach 200 * 40 =
    // 8000, inside the limit of 16382.
    if (!(fabsq(q) < static_cast<Quad>(LDBL_MAX)) || !(fabsq(q) > static_cast<Quad>(LDBL_MIN))) continue;
    worst = std::max(worst, UlpsApart(RealPowerByLogarithm(a, b), static_cast<Real>(q)));
  }
  EXPECT_LE(worst, 1);
  // ln 1 has to come out as exactly 0, since the slightest residue times 1e4000 would ruin the
  // result.
  EXPECT_EQ(RealPowerByLogarithm(1, 1e4000L), 1);
  // The exponent is 1/3 rounded to a long double, so the reference takes that same rounded value
  // instead of assuming a cube root of exactly 2.
  EXPECT_LE(UlpsApart(RealPowerByLogarithm(8, 1.0L / 3), static_cast<Real>(powq(8, static_cast<Quad>(1.0L / 3)))), 1);
  // 2^20000 lies above the largest long double, just under 2^16384, and 2^-20000 lies far below
  // the smallest, 2^-16445.
  EXPECT_TRUE(std::isinf(RealPowerByLogarithm(2, 20000)));
  EXPECT_EQ(RealPowerByLogarithm(2, -20000), 0);
}

// Arguments of every kind, special values included, for the bit-for-bit
// comparisons.
std::vector<Real> MixedArguments() {
  // The seed is fixed, so every call returns the same 2018 points.
  std::mt19937_64 random(27);
  std::vector<Real> points = {0.0L,      -0.0L, kInf, -kInf, kNaN,  1,         -1,         kDenormMin, LDBL_MAX,
                              -LDBL_MAX, 1e9L,  700,  -700,  20000, 0.999999L, -0.999999L, 2,          0x1p-40L};
  for (int i = 0; i < 1000; ++i) points.push_back(Uniform(random, -12, 12));
  for (int i = 0; i < 1000; ++i) points.push_back(LogUniform(random, -80, 80, true));
  return points;
}

TEST(ElementaryBlocks, BlockAndSingleCallGiveTheSameBits) {
  const std::vector<Real> points = MixedArguments();
  for (const Function* f : {&kSin, &kCos, &kTan, &kCot, &kAtan, &kAcot, &kAsin, &kAcos, &kExp, &kLn, &kLg}) {
    // An odd count, so that the last lanes of the block are partly empty.
    std::vector<Real> block(points.size() - 1);
    EvaluateElementary(f->Code, points.data(), block.data(), block.size());
    int differing = 0;
    // A NaN result has to match in its bits too, so a block may not produce a different NaN than
    // the single call.
    for (std::size_t i = 0; i < block.size(); ++i) differing += SameBits(block[i], f->Ours(points[i])) ? 0 : 1;
    EXPECT_EQ(differing, 0) << f->Name;
    // In place.
    std::vector<Real> inPlace(points.begin(), points.end() - 1);
    // Input and output are the same array here, so a lane written before its argument is read
    // would show up as a difference from the separate output.
    EvaluateElementary(f->Code, inPlace.data(), inPlace.data(), inPlace.size());
    differing = 0;
    for (std::size_t i = 0; i < block.size(); ++i) differing += SameBits(block[i], inPlace[i]) ? 0 : 1;
    EXPECT_EQ(differing, 0) << f->Name << " in place";
  }
}

// The portable compilation (glibc's fused multiply-add, one lane) and the
// AVX2 one give the same bits, so results do not depend on the processor.
TEST(ElementaryBlocks, PortableAndAvx2CompilationsAgree) {
  // Has to come before any call through the AVX2 table, as its instructions would stop the test on
  // a processor without them.
  if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma")) GTEST_SKIP() << "no AVX2 here";
  const elementary::Dispatch& portable = elementary::PortableFunctions();
  const elementary::Dispatch& fast = elementary::Avx2Functions();
  const std::vector<Real> points = MixedArguments();
  const struct {
    // A pointer to a data member that is itself a function pointer. The call below therefore needs
    // the parentheses in (portable.*f.Single)(x).
    Real (*elementary::Dispatch::*Single)(Real);
    ElementaryFunction Code;
  } functions[] = {
      {&elementary::Dispatch::Sin, ElementaryFunction::Sin},   {&elementary::Dispatch::Cos, ElementaryFunction::Cos},
      {&elementary::Dispatch::Tan, ElementaryFunction::Tan},   {&elementary::Dispatch::Cot, ElementaryFunction::Cot},
      {&elementary::Dispatch::Atan, ElementaryFunction::Atan}, {&elementary::Dispatch::Acot, ElementaryFunction::Acot},
      {&elementary::Dispatch::Asin, ElementaryFunction::Asin}, {&elementary::Dispatch::Acos, ElementaryFunction::Acos},
      {&elementary::Dispatch::Exp, ElementaryFunction::Exp},   {&elementary::Dispatch::Ln, ElementaryFunction::Ln},
      {&elementary::Dispatch::Lg, ElementaryFunction::Lg},
  };
  for (const auto& f : functions) {
    std::vector<Real> a(points.size());
    std::vector<Real> b(points.size());
    portable.Block(f.Code, points.data(), a.data(), points.size());
    fast.Block(f.Code, points.data(), b.data(), points.size());
    int differing = 0;
    // Each point can count twice, once for the block and once for the single call.
    for (std::size_t i = 0; i < points.size(); ++i) {
      differing += SameBits(a[i], b[i]) ? 0 : 1;
      differing += SameBits((portable.*f.Single)(points[i]), (fast.*f.Single)(points[i])) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0) << static_cast<int>(f.Code);
  }
  // The power takes two arguments and does not fit the table above. The exponent 1e5 drives the
  // results past both ends of the range, so overflow and underflow are compared as well.
  for (Real a : {0.5L, 2.0L, 10.0L, 1e-300L}) {
    for (Real b : {0.3L, -7.25L, 1e5L}) {
      EXPECT_TRUE(SameBits(portable.PowerByLogarithm(a, b), fast.PowerByLogarithm(a, b))) << a << "^" << b;
    }
  }
}

// The flags that the evaluator's trap sees: those of the definitions.
int FaultsOf(Real (*f)(Real), Real x) {
  // The volatile copies keep the compiler from computing f ahead of time or dropping the call as
  // unused, either of which would lose the flags.
  volatile Real in = x;
  std::feclearexcept(FE_ALL_EXCEPT);
  volatile Real out = f(in);
  (void)out;
  // Underflow and inexact are masked out. So e^-11400, which is too small even for a denormal,
  // counts as free of faults.
  return std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

TEST(ElementaryFaults, UndefinedArgumentsRaiseTheDefinitionsFlags) {
  // Flags and Finite are separate expectations. COT at the smallest denormal overflows without
  // dividing by zero, as 1/2^-16445 exceeds the range; ASIN at 1 expects a division fault, unlike
  // the library's asin. The entries with no flags sit close to such points: 1.5707963 is about
  // 2.7e-8 short of pi/2, so its tangent is large, near 3.7e7, but finite.
  const struct {
    const Function* F;
    Real X;
    int Flags;
    bool Finite;
  } cases[] = {
      {&kCot, 0.0L, FE_DIVBYZERO, false}, {&kCot, -0.0L, FE_DIVBYZERO, false}, {&kCot, kDenormMin, FE_OVERFLOW, false},
      {&kTan, kInf, FE_INVALID, false},   {&kAsin, 1.0L, FE_DIVBYZERO, false}, {&kAsin, -1.0L, FE_DIVBYZERO, false},
      {&kAsin, 1.5L, FE_INVALID, false},  {&kAcos, 1.0L, FE_DIVBYZERO, false}, {&kAcos, -2.0L, FE_INVALID, false},
      {&kLg, 0.0L, FE_DIVBYZERO, false},  {&kLg, -1.0L, FE_INVALID, false},    {&kExp, 11357.0L, FE_OVERFLOW, false},
      {&kTan, 1.5707963L, 0, true},       {&kCot, 3.14159L, 0, true},          {&kAsin, 0.999999L, 0, true},
      {&kAcot, 1e4000L, 0, true},         {&kAtan, -1e4000L, 0, true},         {&kExp, -11400.0L, 0, true},
      {&kLn, kDenormMin, 0, true},        {&kLg, LDBL_MAX, 0, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FaultsOf(c.F->Ours, c.X), c.Flags) << c.F->Name << "(" << c.X << ")";
    EXPECT_EQ(std::isfinite(c.F->Ours(c.X)), c.Finite) << c.F->Name << "(" << c.X << ")";
  }
}

}  // namespace
}  // namespace velk
