// ns per EvaluateFormula call, and per PointEvaluator::Evaluate call (the
// single call of a formula compiled once, as muparser's Eval is after its
// SetExpr), against muparser (double) and native long double code, over the
// same points, and ns per point of EvaluateFormulaBatch
// over all of them at once (compiling the formula included in every call;
// the prepared rows keep one BatchEvaluator), and the hand-written code
// inlined into a loop over the points. The last lines printed are the
// geometric means: the single call over muparser and over native code, the
// prepared single call over muparser, the
// batch over muparser, over muparser for the formulas without functions and
// for those with functions, and the batch over the inlined loop.

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "formula/formula.h"
#include "formula/point_evaluator.h"

namespace {

using velk::Real;

constexpr std::size_t kPoints = 1024;  // a power of two, indexed by a mask

// The formulas as hand-written long double code, with the C library's
// functions.
template <std::size_t Which>
[[gnu::always_inline]] inline Real NativeFormula(Real x, Real y) {
  if constexpr (Which == 0) return x;
  if constexpr (Which == 1) return std::sin(x) * x * x + 1;
  if constexpr (Which == 2) return std::sqrt(std::fabs(x)) / (1 + std::exp(-x));
  if constexpr (Which == 3) return std::log2(x) + std::log(x);
  if constexpr (Which == 4) return (x + 1) * (x + 2) * (x + 3);
  if constexpr (Which == 5) return x * x + y * y - 1;
}

struct BenchFormula {
  const char* ours;
  const char* muparser;
  Real (*native)(Real, Real);
  bool arithmetic;  // no functions
};

const BenchFormula kFormulas[] = {
    {"X", "x", NativeFormula<0>, true},
    {"SIN(X)*X^2+1", "sin(x)*x^2+1", NativeFormula<1>, false},
    {"SQRT(ABS(X))/(1+EXP(-X))", "sqrt(abs(x))/(1+exp(-x))", NativeFormula<2>, false},
    {"LOG2(X)+LN(X)", "log2(x)+ln(x)", NativeFormula<3>, false},
    {"(X+1)*(X+2)*(X+3)", "(x+1)*(x+2)*(x+3)", NativeFormula<4>, true},
    {"X*X+Y*Y-1", "x*x+y*y-1", NativeFormula<5>, true},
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

void Point(benchmark::State& state, std::size_t which) {
  velk::Formula f;
  if (!velk::TranslateText(kFormulas[which].ours, f)) {
    state.SkipWithError("does not translate");
    return;
  }
  const velk::PointEvaluator evaluator(f);
  std::size_t i = 0;
  for (auto _ : state) {
    Real v = evaluator.Evaluate(kPointSet.X[i], kPointSet.Y[i]);
    benchmark::DoNotOptimize(v);
    i = (i + 1) & (kPoints - 1);
  }
}

// One call over all the points; the summary divides by their number.
void Batch(benchmark::State& state, std::size_t which) {
  velk::Formula f;
  if (!velk::TranslateText(kFormulas[which].ours, f)) {
    state.SkipWithError("does not translate");
    return;
  }
  std::array<Real, kPoints> out{};
  for (auto _ : state) {
    velk::EvaluateFormulaBatch(f, kPointSet.X, kPointSet.Y, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

void BatchPrepared(benchmark::State& state, std::size_t which) {
  velk::Formula f;
  if (!velk::TranslateText(kFormulas[which].ours, f)) {
    state.SkipWithError("does not translate");
    return;
  }
  const velk::BatchEvaluator evaluator(f);
  std::array<Real, kPoints> out{};
  for (auto _ : state) {
    evaluator.Evaluate(kPointSet.X, kPointSet.Y, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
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

// The hand-written code inlined into a loop over all the points, the floor
// that a batch evaluation compares with; the summary divides by their number.
template <std::size_t Which>
void NativeInlined(benchmark::State& state) {
  std::array<Real, kPoints> out{};
  for (auto _ : state) {
    for (std::size_t i = 0; i < kPoints; ++i) out[i] = NativeFormula<Which>(kPointSet.X[i], kPointSet.Y[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

template <std::size_t... Which>
constexpr std::array<void (*)(benchmark::State&), sizeof...(Which)> NativeInlinedTable(
    std::index_sequence<Which...>) {
  return {&NativeInlined<Which>...};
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
  // "native" calls the hand-written code through a pointer, as a floor for
  // one call; "native-inlined" runs it inlined over all the points, as a
  // floor for the batch.
  constexpr auto kInlined = NativeInlinedTable(std::make_index_sequence<kFormulaCount>());
  for (std::size_t i = 0; i < kFormulaCount; ++i) {
    const std::string name = kFormulas[i].ours;
    benchmark::RegisterBenchmark(("ours/" + name).c_str(), Ours, i)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark(("point/" + name).c_str(), Point, i)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark(("batch/" + name).c_str(), Batch, i)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark(("batch-prepared/" + name).c_str(), BatchPrepared, i)
        ->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark(("muparser/" + name).c_str(), Muparser, i)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark(("native/" + name).c_str(), Native, i)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark(("native-inlined/" + name).c_str(), kInlined[i])->Unit(benchmark::kNanosecond);
  }
  benchmark::Initialize(&argc, argv);
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  double logMuparser = 0;
  double logPoint = 0;
  double logNative = 0;
  double logBatch = 0;
  double logBatchArithmetic = 0;
  double logBatchFunctions = 0;
  double logBatchInlined = 0;
  std::size_t counted = 0;
  std::size_t countedArithmetic = 0;
  for (std::size_t i = 0; i < kFormulaCount; ++i) {
    const std::string name = kFormulas[i].ours;
    const auto ours = reporter.NsPerCall.find("ours/" + name);
    const auto point = reporter.NsPerCall.find("point/" + name);
    const auto mu = reporter.NsPerCall.find("muparser/" + name);
    const auto native = reporter.NsPerCall.find("native/" + name);
    const auto batch = reporter.NsPerCall.find("batch/" + name);
    const auto prepared = reporter.NsPerCall.find("batch-prepared/" + name);
    const auto inlined = reporter.NsPerCall.find("native-inlined/" + name);
    const auto end = reporter.NsPerCall.end();
    if (ours == end || point == end || mu == end || native == end || batch == end || prepared == end || inlined == end) continue;
    const double batchPerPoint = batch->second / kPoints;
    const double preparedPerPoint = prepared->second / kPoints;
    const double inlinedPerPoint = inlined->second / kPoints;
    std::printf("%-26s ours %7.2f ns  point %7.2f ns  muparser %7.2f ns  native %7.2f ns  inlined %7.2f"
                " ns/point  batch %7.2f ns/point (prepared %7.2f)  ours/muparser %.2f  point/muparser %.2f"
                "  ours/native %.2f  batch/muparser %.2f  batch/inlined %.2f\n",
                name.c_str(), ours->second, point->second, mu->second, native->second, inlinedPerPoint,
                batchPerPoint, preparedPerPoint, ours->second / mu->second, point->second / mu->second,
                ours->second / native->second, batchPerPoint / mu->second, batchPerPoint / inlinedPerPoint);
    logBatchInlined += std::log(batchPerPoint / inlinedPerPoint);
    logMuparser += std::log(ours->second / mu->second);
    logPoint += std::log(point->second / mu->second);
    logNative += std::log(ours->second / native->second);
    logBatch += std::log(batchPerPoint / mu->second);
    if (kFormulas[i].arithmetic) {
      logBatchArithmetic += std::log(batchPerPoint / mu->second);
      ++countedArithmetic;
    } else {
      logBatchFunctions += std::log(batchPerPoint / mu->second);
    }
    ++counted;
  }
  if (counted == 0 || countedArithmetic == 0 || countedArithmetic == counted) return 1;
  const auto mean = [](double logSum, std::size_t n) { return std::exp(logSum / static_cast<double>(n)); };
  std::printf("evaluator/muparser ratio: %.3f\n", mean(logMuparser, counted));
  std::printf("evaluator/native ratio: %.3f\n", mean(logNative, counted));
  std::printf("point/muparser ratio: %.3f\n", mean(logPoint, counted));
  std::printf("batch/muparser ratio: %.3f\n", mean(logBatch, counted));
  std::printf("batch/muparser arithmetic ratio: %.3f\n", mean(logBatchArithmetic, countedArithmetic));
  std::printf("batch/muparser functions ratio: %.3f\n", mean(logBatchFunctions, counted - countedArithmetic));
  std::printf("batch/native-inlined ratio: %.3f\n", mean(logBatchInlined, counted));
  return 0;
}
