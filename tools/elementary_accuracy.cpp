// Counts how far the evaluator's elementary functions are from the
// correctly rounded 80-bit values, computed from 113-bit references, over
// millions of random arguments a function, and checks that the block form
// gives the single call's bits.
//
//   elementary_accuracy [ARGUMENTS_PER_FUNCTION]   (default 2000000)
//
// For each function it prints how many results are the correctly rounded
// value, how many one ulp from it, how many further, and the largest
// distance; it fails when any result is more than one ulp off or the block
// differs from the single call.

#include <quadmath.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "formula/elementary.h"

namespace {

using velk::Real;
using Quad = __float128;

__int128 Ordinal(Real v) {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  std::memcpy(&significand, &v, 8);
  std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
  const int exponent = signAndExponent & 0x7fff;
  const __int128 magnitude = exponent == 0 ? static_cast<__int128>(significand)
                                           : (static_cast<__int128>(exponent) << 63) + (significand & ~(1ULL << 63));
  return (signAndExponent & 0x8000) != 0 ? -magnitude : magnitude;
}

std::int64_t UlpsApart(Real a, Real b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
  if (std::isinf(a) || std::isinf(b)) return a == b ? 0 : INT64_MAX;
  __int128 d = Ordinal(a) - Ordinal(b);
  if (d < 0) d = -d;
  return d > INT64_MAX ? INT64_MAX : static_cast<std::int64_t>(d);
}

// A random long double with a random 64-bit significand and |x| in
// [2^lowExponent, 2^highExponent), of either sign when signed.
Real RandomLogUniform(std::mt19937_64& random, int lowExponent, int highExponent, bool isSigned) {
  const std::uint64_t significand = random() | (1ULL << 63);
  const int exponent =
      lowExponent + static_cast<int>(random() % static_cast<std::uint64_t>(highExponent - lowExponent));
  Real x = std::ldexp(static_cast<Real>(significand), exponent - 63);
  if (isSigned && (random() & 1) != 0) x = -x;
  return x;
}

Real RandomUniform(std::mt19937_64& random, Real low, Real high) {
  const Real unit = std::ldexp(static_cast<Real>(random()), -64);
  return low + (high - low) * unit;
}

struct Sweep {
  const char* Name;
  velk::ElementaryFunction Function;
  Real (*Ours)(Real);
  Quad (*Reference)(Quad);
  std::function<Real(std::mt19937_64&)> Argument;
};

Quad ReferenceAcot(Quad x) {
  return x > 1 ? atanq(1 / x) : x < -1 ? 2 * atanq(1) * 2 + atanq(1 / x) : 2 * atanq(1) - atanq(x);
}
Quad ReferenceCot(Quad x) { return cosq(x) / sinq(x); }

int Run(std::size_t count) {
  const std::vector<Sweep> sweeps = {
      {"sin [-10,10]", velk::ElementaryFunction::Sin, velk::RealSin, sinq,
       [](std::mt19937_64& r) { return RandomUniform(r, -10, 10); }},
      {"sin 2^-40..2^30", velk::ElementaryFunction::Sin, velk::RealSin, sinq,
       [](std::mt19937_64& r) { return RandomLogUniform(r, -40, 30, true); }},
      {"cos [-10,10]", velk::ElementaryFunction::Cos, velk::RealCos, cosq,
       [](std::mt19937_64& r) { return RandomUniform(r, -10, 10); }},
      {"cos 2^-40..2^30", velk::ElementaryFunction::Cos, velk::RealCos, cosq,
       [](std::mt19937_64& r) { return RandomLogUniform(r, -40, 30, true); }},
      {"tg [-10,10]", velk::ElementaryFunction::Tan, velk::RealTan, tanq,
       [](std::mt19937_64& r) { return RandomUniform(r, -10, 10); }},
      {"ctg [-10,10]", velk::ElementaryFunction::Cot, velk::RealCot, ReferenceCot,
       [](std::mt19937_64& r) { return RandomUniform(r, -10, 10); }},
      {"atg 2^-40..2^100", velk::ElementaryFunction::Atan, velk::RealAtan, atanq,
       [](std::mt19937_64& r) { return RandomLogUniform(r, -40, 100, true); }},
      {"actg 2^-40..2^100", velk::ElementaryFunction::Acot, velk::RealAcot, ReferenceAcot,
       [](std::mt19937_64& r) { return RandomLogUniform(r, -40, 100, true); }},
      {"asin (-1,1)", velk::ElementaryFunction::Asin, velk::RealAsin, asinq,
       [](std::mt19937_64& r) { return RandomUniform(r, -1, 1); }},
      {"asin 2^-40..1", velk::ElementaryFunction::Asin, velk::RealAsin, asinq,
       [](std::mt19937_64& r) { return RandomLogUniform(r, -40, 0, true); }},
      {"acos (-1,1)", velk::ElementaryFunction::Acos, velk::RealAcos, acosq,
       [](std::mt19937_64& r) { return RandomUniform(r, -1, 1); }},
      {"acos near +-1", velk::ElementaryFunction::Acos, velk::RealAcos, acosq,
       [](std::mt19937_64& r) {
         const Real d = RandomLogUniform(r, -64, -1, false);
         return (r() & 1) != 0 ? 1 - d : d - 1;
       }},
      {"exp [-50,50]", velk::ElementaryFunction::Exp, velk::RealExp, expq,
       [](std::mt19937_64& r) { return RandomUniform(r, -50, 50); }},
      {"exp [-11400,11350]", velk::ElementaryFunction::Exp, velk::RealExp, expq,
       [](std::mt19937_64& r) { return RandomUniform(r, -11400, 11350); }},
      {"exp 2^-70..2^-1", velk::ElementaryFunction::Exp, velk::RealExp, expq,
       [](std::mt19937_64& r) { return RandomLogUniform(r, -70, -1, true); }},
      {"ln whole range", velk::ElementaryFunction::Ln, velk::RealLn, logq,
       [](std::mt19937_64& r) { return RandomLogUniform(r, -16440, 16380, false); }},
      {"ln [0.5,2]", velk::ElementaryFunction::Ln, velk::RealLn, logq,
       [](std::mt19937_64& r) { return RandomUniform(r, 0.5L, 2); }},
      {"ln 1+-2^-60..2^-3", velk::ElementaryFunction::Ln, velk::RealLn, logq,
       [](std::mt19937_64& r) { return 1 + RandomLogUniform(r, -60, -3, true); }},
      {"lg whole range", velk::ElementaryFunction::Lg, velk::RealLg, log10q,
       [](std::mt19937_64& r) { return RandomLogUniform(r, -16440, 16380, false); }},
      {"lg [0.5,20]", velk::ElementaryFunction::Lg, velk::RealLg, log10q,
       [](std::mt19937_64& r) { return RandomUniform(r, 0.5L, 20); }},
  };
  bool failed = false;
  std::mt19937_64 random(20270102);
  std::vector<Real> arguments(count);
  std::vector<Real> block(count);
  for (const Sweep& s : sweeps) {
    for (Real& x : arguments) x = s.Argument(random);
    velk::EvaluateElementary(s.Function, arguments.data(), block.data(), count);
    std::size_t exact = 0;
    std::size_t oneUlp = 0;
    std::size_t further = 0;
    std::size_t blockDiffers = 0;
    std::int64_t worst = 0;
    Real worstArgument = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const Real ours = s.Ours(arguments[i]);
      const Real reference = static_cast<Real>(s.Reference(static_cast<Quad>(arguments[i])));
      const std::int64_t d = UlpsApart(ours, reference);
      if (d == 0)
        ++exact;
      else if (d == 1)
        ++oneUlp;
      else
        ++further;
      if (d > worst) {
        worst = d;
        worstArgument = arguments[i];
      }
      if (std::memcmp(&ours, &block[i], 10) != 0) ++blockDiffers;
    }
    std::printf("%-20s %zu arguments: correctly rounded %.4f%%, 1 ulp %zu, more %zu, worst %" PRId64
                " ulp (at %.20Lg), block differs %zu\n",
                s.Name, count, 100.0 * static_cast<double>(exact) / static_cast<double>(count), oneUlp, further, worst,
                worstArgument, blockDiffers);
    if (further != 0 || blockDiffers != 0) failed = true;
  }
  // Powers a^b = e^(b ln a) against powq.
  std::size_t exact = 0;
  std::size_t oneUlp = 0;
  std::size_t further = 0;
  std::int64_t worst = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Real a = RandomLogUniform(random, -200, 200, false);
    const Real b = RandomUniform(random, -40, 40);
    const Quad q = powq(static_cast<Quad>(a), static_cast<Quad>(b));
    if (!(fabsq(q) < static_cast<Quad>(1e4000L)) || !(fabsq(q) > static_cast<Quad>(1e-4000L))) continue;
    const std::int64_t d = UlpsApart(velk::RealPowerByLogarithm(a, b), static_cast<Real>(q));
    if (d == 0)
      ++exact;
    else if (d == 1)
      ++oneUlp;
    else
      ++further;
    if (d > worst) worst = d;
  }
  std::printf("%-20s %zu arguments: correctly rounded %.4f%%, 1 ulp %zu, more %zu, worst %" PRId64 " ulp\n",
              "power a^b", exact + oneUlp + further,
              100.0 * static_cast<double>(exact) / static_cast<double>(exact + oneUlp + further), oneUlp, further,
              worst);
  if (further != 0) failed = true;
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2000000;
  return Run(count);
}
