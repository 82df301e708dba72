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
#include "formula/quad_reference.h"
#include "formula/ulp_distance.h"

namespace {

using velk::Real;
using velk::testing::LogUniform;
using velk::testing::Quad;
using velk::testing::ReferenceAcot;
using velk::testing::ReferenceCot;
using velk::testing::UlpsApart;
using velk::testing::Uniform;

// The arguments of a sweep, drawn one by one.
using Generator = std::function<Real(std::mt19937_64&)>;

struct Sweep {
  const char* Name;
  velk::ElementaryFunction Function;
  Real (*Ours)(Real);
  Quad (*Reference)(Quad);
  Generator Argument;
};

Generator UniformOn(Real low, Real high) {
  return [low, high](std::mt19937_64& r) { return Uniform(r, low, high); };
}
Generator LogUniformOn(int low, int high, bool isSigned) {
  return [low, high, isSigned](std::mt19937_64& r) { return LogUniform(r, low, high, isSigned); };
}

// The distances of a sweep's results from the correctly rounded values.
struct Tally {
  std::size_t Exact = 0;
  std::size_t OneUlp = 0;
  std::size_t Further = 0;
  std::int64_t Worst = 0;

  // Counts one distance; true when it is the largest so far.
  bool Add(std::int64_t d) {
    ++(d == 0 ? Exact : d == 1 ? OneUlp : Further);
    if (d <= Worst) return false;
    Worst = d;
    return true;
  }
  std::size_t Count() const { return Exact + OneUlp + Further; }
  double ExactPercent() const { return 100.0 * static_cast<double>(Exact) / static_cast<double>(Count()); }
};

int Run(std::size_t count) {
  const std::vector<Sweep> sweeps = {
      {"sin [-10,10]", velk::ElementaryFunction::Sin, velk::RealSin, sinq, UniformOn(-10, 10)},
      {"sin 2^-40..2^30", velk::ElementaryFunction::Sin, velk::RealSin, sinq, LogUniformOn(-40, 30, true)},
      {"cos [-10,10]", velk::ElementaryFunction::Cos, velk::RealCos, cosq, UniformOn(-10, 10)},
      {"cos 2^-40..2^30", velk::ElementaryFunction::Cos, velk::RealCos, cosq, LogUniformOn(-40, 30, true)},
      {"tg [-10,10]", velk::ElementaryFunction::Tan, velk::RealTan, tanq, UniformOn(-10, 10)},
      {"ctg [-10,10]", velk::ElementaryFunction::Cot, velk::RealCot, ReferenceCot, UniformOn(-10, 10)},
      {"atg 2^-40..2^100", velk::ElementaryFunction::Atan, velk::RealAtan, atanq, LogUniformOn(-40, 100, true)},
      {"actg 2^-40..2^100", velk::ElementaryFunction::Acot, velk::RealAcot, ReferenceAcot,
       LogUniformOn(-40, 100, true)},
      {"asin (-1,1)", velk::ElementaryFunction::Asin, velk::RealAsin, asinq, UniformOn(-1, 1)},
      {"asin 2^-40..1", velk::ElementaryFunction::Asin, velk::RealAsin, asinq, LogUniformOn(-40, 0, true)},
      {"acos (-1,1)", velk::ElementaryFunction::Acos, velk::RealAcos, acosq, UniformOn(-1, 1)},
      {"acos near +-1", velk::ElementaryFunction::Acos, velk::RealAcos, acosq,
       [](std::mt19937_64& r) {
         const Real d = LogUniform(r, -64, -1, false);
         return (r() & 1) != 0 ? 1 - d : d - 1;
       }},
      {"exp [-50,50]", velk::ElementaryFunction::Exp, velk::RealExp, expq, UniformOn(-50, 50)},
      {"exp [-11400,11350]", velk::ElementaryFunction::Exp, velk::RealExp, expq, UniformOn(-11400, 11350)},
      {"exp 2^-70..2^-1", velk::ElementaryFunction::Exp, velk::RealExp, expq, LogUniformOn(-70, -1, true)},
      {"ln whole range", velk::ElementaryFunction::Ln, velk::RealLn, logq, LogUniformOn(-16440, 16380, false)},
      {"ln [0.5,2]", velk::ElementaryFunction::Ln, velk::RealLn, logq, UniformOn(0.5L, 2)},
      {"ln 1+-2^-60..2^-3", velk::ElementaryFunction::Ln, velk::RealLn, logq,
       [](std::mt19937_64& r) { return 1 + LogUniform(r, -60, -3, true); }},
      {"lg whole range", velk::ElementaryFunction::Lg, velk::RealLg, log10q, LogUniformOn(-16440, 16380, false)},
      {"lg [0.5,20]", velk::ElementaryFunction::Lg, velk::RealLg, log10q, UniformOn(0.5L, 20)},
  };
  bool failed = false;
  std::mt19937_64 random(20270102);
  std::vector<Real> arguments(count);
  std::vector<Real> block(count);
  for (const Sweep& s : sweeps) {
    for (Real& x : arguments) x = s.Argument(random);
    velk::EvaluateElementary(s.Function, arguments.data(), block.data(), count);
    Tally tally;
    std::size_t blockDiffers = 0;
    Real worstArgument = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const Real ours = s.Ours(arguments[i]);
      const Real reference = static_cast<Real>(s.Reference(static_cast<Quad>(arguments[i])));
      if (tally.Add(UlpsApart(ours, reference))) worstArgument = arguments[i];
      if (std::memcmp(&ours, &block[i], 10) != 0) ++blockDiffers;
    }
    std::printf("%-20s %zu arguments: correctly rounded %.4f%%, 1 ulp %zu, more %zu, worst %" PRId64
                " ulp (at %.20Lg), block differs %zu\n",
                s.Name, tally.Count(), tally.ExactPercent(), tally.OneUlp, tally.Further, tally.Worst, worstArgument,
                blockDiffers);
    if (tally.Further != 0 || blockDiffers != 0) failed = true;
  }
  // Powers a^b = e^(b ln a) against powq.
  Tally tally;
  for (std::size_t i = 0; i < count; ++i) {
    const Real a = LogUniform(random, -200, 200, false);
    const Real b = Uniform(random, -40, 40);
    const Quad q = powq(static_cast<Quad>(a), static_cast<Quad>(b));
    if (!(fabsq(q) < static_cast<Quad>(1e4000L)) || !(fabsq(q) > static_cast<Quad>(1e-4000L))) continue;
    tally.Add(UlpsApart(velk::RealPowerByLogarithm(a, b), static_cast<Real>(q)));
  }
  std::printf("%-20s %zu arguments: correctly rounded %.4f%%, 1 ulp %zu, more %zu, worst %" PRId64 " ulp\n",
              "power a^b", tally.Count(), tally.ExactPercent(), tally.OneUlp, tally.Further, tally.Worst);
  if (tally.Further != 0) failed = true;
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2000000;
  return Run(count);
}
