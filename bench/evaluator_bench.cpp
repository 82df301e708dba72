// ns per EvaluateFormula call against muparser (double) and native long
// double code, over the same points. The last line printed is the geometric
// mean of our time over muparser's.

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "formula/formula.h"

namespace {

using velk::Real;

constexpr std::size_t kPoints = 1024;  // a power of two, indexed by a mask

struct BenchFormula {
  const char* ours;
  const char* muparser;
  Real (*native)(Real, Real);
};

const BenchFormula kFormulas[] = {
    {"X", "x", [](Real x, Real) { return x; }},
    {"SIN(X)*X^2+1", "sin(x)*x^2+1", [](Real x, Real) { return std::sin(x) * x * x + 1; }},
    {"SQRT(ABS(X))/(1+EXP(-X))", "sqrt(abs(x))/(1+exp(-x))",
     [](Real x, Real) { return std::sqrt(std::fabs(x)) / (1 + std::exp(-x)); }},
    {"LOG2(X)+LN(X)", "log2(x)+ln(x)", [](Real x, Real) { return std::log2(x) + std::log(x); }},
    {"(X+1)*(X+2)*(X+3)", "(x+1)*(x+2)*(x+3)", [](Real x, Real) { return (x + 1) * (x + 2) * (x + 3); }},
    {"X*X+Y*Y-1", "x*x+y*y-1", [](Real x, Real y) { return x * x + y * y - 1; }},
};
constexpr std::size_t kFormulaCount = std::size(kFormulas);

// Positive points, so that every formula is defined at all of them.
struct Points {
  std::array<Real, kPoints> X{};
  std::array<Real, kPoints> Y{};
  Points() {
    for (std::size_t i = 0; i < kPoints; ++i) {
      X[i] = 0.05L + 4.0L * static_cast<Real>((i * 389) % kPoints) / kPoints;
      Y[i] = 0.1L + 2.0L * static_cast<Real>((i * 611) % kPoints) / kPoints;
    }
  }
};
const Points kPointSet;

void Ours(benchmark::State& state, std::size_t which) {
  velk::Formula f;
  if (!velk::TranslateText(kFormulas[which].ours, f)) {
    state.SkipWithError("does not translate");
    return;
  }
  std::size_t i = 0;
  for (auto _ : state) {
    Real v = velk::EvaluateFormula(kPointSet.X[i], kPointSet.Y[i], f);
    benchmark::DoNotOptimize(v);
    i = (i + 1) & (kPoints - 1);
  }
}

void Muparser(benchmark::State& state, std::size_t which) {
  double x = 0;
  double y = 0;
  mu::Parser parser;
  parser.DefineVar("x", &x);
  parser.DefineVar("y", &y);
  parser.SetExpr(kFormulas[which].muparser);
  std::size_t i = 0;
  for (auto _ : state) {
    x = static_cast<double>(kPointSet.X[i]);
    y = static_cast<double>(kPointSet.Y[i]);
    double v = parser.Eval();
    benchmark::DoNotOptimize(v);
    i = (i + 1) & (kPoints - 1);
  }
}

void Native(benchmark::State& state, std::size_t which) {
  Real (*const function)(Real, Real) = kFormulas[which].native;
  std::size_t i = 0;
  for (auto _ : state) {
    Real x = kPointSet.X[i];
    Real y = kPointSet.Y[i];
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    Real v = function(x, y);
    benchmark::DoNotOptimize(v);
    i = (i + 1) & (kPoints - 1);
  }
}

// Keeps the ns per call of every run, by name, for the summary.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (!run.error_occurred) NsPerCall[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> NsPerCall;
};

}  // namespace

int main(int argc, char** argv) {
  // Only the inlined native lambdas would be hurt by calls through a pointer;
  // they are called through one anyway, as an honest floor for a call.
  for (std::size_t i = 0; i < kFormulaCount; ++i) {
    const std::string name = kFormulas[i].ours;
    benchmark::RegisterBenchmark(("ours/" + name).c_str(), Ours, i)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark(("muparser/" + name).c_str(), Muparser, i)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark(("native/" + name).c_str(), Native, i)->Unit(benchmark::kNanosecond);
  }
  benchmark::Initialize(&argc, argv);
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  double logMuparser = 0;
  double logNative = 0;
  std::size_t counted = 0;
  for (std::size_t i = 0; i < kFormulaCount; ++i) {
    const std::string name = kFormulas[i].ours;
    const auto ours = reporter.NsPerCall.find("ours/" + name);
    const auto mu = reporter.NsPerCall.find("muparser/" + name);
    const auto native = reporter.NsPerCall.find("native/" + name);
    if (ours == reporter.NsPerCall.end() || mu == reporter.NsPerCall.end() ||
        native == reporter.NsPerCall.end())
      continue;
    std::printf("%-26s ours %7.2f ns  muparser %7.2f ns  native %7.2f ns  ours/muparser %.2f  ours/native %.2f\n",
                name.c_str(), ours->second, mu->second, native->second, ours->second / mu->second,
                ours->second / native->second);
    logMuparser += std::log(ours->second / mu->second);
    logNative += std::log(ours->second / native->second);
    ++counted;
  }
  if (counted == 0) return 1;
  std::printf("evaluator/native ratio: %.3f\n", std::exp(logNative / static_cast<double>(counted)));
  std::printf("evaluator/muparser ratio: %.3f\n", std::exp(logMuparser / static_cast<double>(counted)));
  return 0;
}
