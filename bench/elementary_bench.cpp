// ns per single call of each elementary function against the C library's
// double function of the same name, in one run: "ours/NAME" calls the
// chosen function through the table of elementary_dispatch.h, "public/NAME"
// through RealSin and the others, as the evaluators do,
// "libm/NAME" the double function, "libm-long/NAME" the C library's long
// double one. Each runs two ways over the same 1024 arguments: "throughput"
// calls on independent arguments, "latency" makes every argument wait for
// the previous result, as a formula's next element does. The summary gives
// ours/libm for each function and the geometric mean of both ways.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "formula/elementary.h"
#include "formula/elementary_dispatch.h"

namespace {

using velk::Real;
namespace elementary = velk::elementary;

constexpr std::size_t kArguments = 1024;  // a power of two, indexed by a mask

struct BenchFunction {
  const char* Name;
  Real (*elementary::Dispatch::*Ours)(Real);
  Real (*Public)(Real);
  double (*Libm)(double);
  Real (*LibmLong)(Real);
  Real Low;  // the arguments are spread evenly over [Low, High]
  Real High;
};

// The domains of the formulas that teachers draw: a few periods of the
// trigonometric functions, values that the plot window shows.
const BenchFunction kFunctions[] = {
    {"sin", &elementary::Dispatch::Sin, velk::RealSin, ::sin, ::sinl, -10, 10},
    {"cos", &elementary::Dispatch::Cos, velk::RealCos, ::cos, ::cosl, -10, 10},
    {"tan", &elementary::Dispatch::Tan, velk::RealTan, ::tan, ::tanl, -10, 10},
    {"atan", &elementary::Dispatch::Atan, velk::RealAtan, ::atan, ::atanl, -20, 20},
    {"asin", &elementary::Dispatch::Asin, velk::RealAsin, ::asin, ::asinl, -0.99L, 0.99L},
    {"acos", &elementary::Dispatch::Acos, velk::RealAcos, ::acos, ::acosl, -0.99L, 0.99L},
    {"exp", &elementary::Dispatch::Exp, velk::RealExp, ::exp, ::expl, -20, 20},
    {"log", &elementary::Dispatch::Ln, velk::RealLn, ::log, ::logl, 0.01L, 100},
    {"log10", &elementary::Dispatch::Lg, velk::RealLg, ::log10, ::log10l, 0.01L, 100},
};

// The arguments in a scrambled order, so that no branch predictor learns a
// pattern the evaluator would not see.
std::array<Real, kArguments> Arguments(const BenchFunction& f) {
  std::array<Real, kArguments> a{};
  for (std::size_t i = 0; i < kArguments; ++i)
    a[i] = f.Low + (f.High - f.Low) * static_cast<Real>((i * 389) % kArguments) / (kArguments - 1);
  return a;
}

// Every argument is the result of an addition, as in a formula, so that it
// reaches the function from a register (for long double, from an 80-bit
// store), not copied from memory. For the latency the previous result joins
// it as (r - r), which is 0 for every finite r and cannot be folded away.
template <class T, class Call>
void Run(benchmark::State& state, const BenchFunction& f, bool latency, Call call) {
  const std::array<Real, kArguments> realArguments = Arguments(f);
  std::array<T, kArguments> arguments{};
  for (std::size_t i = 0; i < kArguments; ++i) arguments[i] = static_cast<T>(realArguments[i]);
  volatile T zeroSource = 0;
  const T zero = zeroSource;
  std::size_t i = 0;
  T previous = 0;
  for (auto _ : state) {
    T x = arguments[i] + zero;
    if (latency) x += previous - previous;
    previous = call(x);
    benchmark::DoNotOptimize(previous);
    i = (i + 1) & (kArguments - 1);
  }
}

void Ours(benchmark::State& state, const BenchFunction* f, bool latency) {
  Real (*const call)(Real) = elementary::ChosenFunctions().*(f->Ours);
  Run<Real>(state, *f, latency, call);
}

void Public(benchmark::State& state, const BenchFunction* f, bool latency) { Run<Real>(state, *f, latency, f->Public); }

void Libm(benchmark::State& state, const BenchFunction* f, bool latency) {
  double (*const call)(double) = f->Libm;
  benchmark::DoNotOptimize(call);
  Run<double>(state, *f, latency, call);
}

void LibmLong(benchmark::State& state, const BenchFunction* f, bool latency) {
  Real (*const call)(Real) = f->LibmLong;
  benchmark::DoNotOptimize(call);
  Run<Real>(state, *f, latency, call);
}

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (!run.error_occurred) NsPerCall[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> NsPerCall;
};

const char* const kWays[] = {"throughput", "latency"};

}  // namespace

int main(int argc, char** argv) {
  for (const BenchFunction& f : kFunctions) {
    for (int way = 0; way < 2; ++way) {
      const std::string suffix = std::string(f.Name) + "/" + kWays[way];
      const bool latency = way == 1;
      benchmark::RegisterBenchmark(("ours/" + suffix).c_str(), Ours, &f, latency)->Unit(benchmark::kNanosecond);
      benchmark::RegisterBenchmark(("public/" + suffix).c_str(), Public, &f, latency)->Unit(benchmark::kNanosecond);
      benchmark::RegisterBenchmark(("libm/" + suffix).c_str(), Libm, &f, latency)->Unit(benchmark::kNanosecond);
      benchmark::RegisterBenchmark(("libm-long/" + suffix).c_str(), LibmLong, &f, latency)
          ->Unit(benchmark::kNanosecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  for (int way = 0; way < 2; ++way) {
    double logSum = 0;
    int counted = 0;
    for (const BenchFunction& f : kFunctions) {
      const std::string suffix = std::string(f.Name) + "/" + kWays[way];
      const auto ours = reporter.NsPerCall.find("ours/" + suffix);
      const auto libm = reporter.NsPerCall.find("libm/" + suffix);
      const auto libmLong = reporter.NsPerCall.find("libm-long/" + suffix);
      const auto end = reporter.NsPerCall.end();
      if (ours == end || libm == end) continue;
      std::printf("%-18s ours %6.2f ns  libm %6.2f ns  ours/libm %.2f", suffix.c_str(), ours->second, libm->second,
                  ours->second / libm->second);
      if (libmLong != end) std::printf("  libm-long %6.2f ns", libmLong->second);
      std::printf("\n");
      logSum += std::log(ours->second / libm->second);
      ++counted;
    }
    if (counted > 0) std::printf("ours/libm %s ratio: %.3f\n", kWays[way], std::exp(logSum / counted));
  }
  return 0;
}
