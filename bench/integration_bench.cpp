// The three integration kernels on "SIN(X)*X^2+1" over [-5, 5], each run
// to its end as the commands run it, against the same evaluations of the
// formula made one call each at the same points. A kernel is a loop around
// the evaluator (which gets each pass's points in one batch), so the ratio
// of the two says what the loop costs beyond its evaluations, or saves by
// batching them. The last line is "kernels/evaluations ratio: R", the
// largest of the three.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "analysis/integration_kernels.h"
#include "model/yx_function.h"

namespace velk {
namespace {

constexpr const char* kFormulaText = "SIN(X)*X^2+1";
constexpr Real kA = -5;
constexpr Real kB = 5;

Formula Make(const char* text) {
  Formula formula;
  TranslateText(text, formula);
  return formula;
}

// The function, keeping the parameters the kernels ask it for.
class RecordingFunction final : public YxFunction {
 public:
  RecordingFunction() : YxFunction(Make(kFormulaText), Make("-5"), Make("5"), 11) {}
  Real YAt(Real t) const override {
    Points.push_back(t);
    return YxFunction::YAt(t);
  }
  void YAtPoints(std::span<const Real> t, std::span<Real> y) const override {
    Points.insert(Points.end(), t.begin(), t.end());
    YxFunction::YAtPoints(t, y);
  }
  mutable std::vector<Real> Points;
};

enum class Kernel { Integral, Length, Surface };

Real RunKernel(Kernel kernel, const GraphObject& object) {
  NeverAbort never;
  switch (kernel) {
    case Kernel::Integral: return SimpsonIntegral(kA, kB, IntegralMode::ModeIntegral, object, never);
    case Kernel::Length: return ArcLength(kA, kB, object, never);
    case Kernel::Surface: return RevolutionSurface(kA, kB, IntegralMode::ModeRevolveOx, object, never);
  }
  return 0;
}

const char* NameOf(Kernel kernel) {
  switch (kernel) {
    case Kernel::Integral: return "SimpsonIntegral";
    case Kernel::Length: return "ArcLength";
    case Kernel::Surface: return "RevolutionSurface";
  }
  return "";
}

std::vector<Real> PointsOf(Kernel kernel) {
  RecordingFunction recorder;
  RunKernel(kernel, recorder);
  return recorder.Points;
}

void KernelCall(benchmark::State& state, Kernel kernel) {
  const YxFunction function(Make(kFormulaText), Make("-5"), Make("5"), 11);
  const auto evaluations = static_cast<double>(PointsOf(kernel).size());
  for (auto _ : state) {
    Real result = RunKernel(kernel, function);
    benchmark::DoNotOptimize(result);
  }
  state.counters["evaluations"] = evaluations;
}

void Evaluations(benchmark::State& state, Kernel kernel) {
  const Formula formula = Make(kFormulaText);
  const std::vector<Real> points = PointsOf(kernel);
  for (auto _ : state) {
    for (Real t : points) {
      Real y = EvaluateFormula(t, 0, formula);
      benchmark::DoNotOptimize(y);
    }
  }
  state.counters["evaluations"] = static_cast<double>(points.size());
}

// Keeps the time per call of every run, by name, for the summary.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!run.error_occurred) TimePerCall[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> TimePerCall;
};

constexpr Kernel kKernels[] = {Kernel::Integral, Kernel::Length, Kernel::Surface};

}  // namespace
}  // namespace velk

int main(int argc, char** argv) {
  using namespace velk;
  for (Kernel kernel : kKernels) {
    const std::string name = NameOf(kernel);
    benchmark::RegisterBenchmark(("kernel/" + name).c_str(), KernelCall, kernel)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("evaluations/" + name).c_str(), Evaluations, kernel)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  double worst = 0;
  for (Kernel kernel : kKernels) {
    const std::string name = NameOf(kernel);
    const auto call = reporter.TimePerCall.find("kernel/" + name);
    const auto floor = reporter.TimePerCall.find("evaluations/" + name);
    if (call == reporter.TimePerCall.end() || floor == reporter.TimePerCall.end()) continue;
    const double ratio = call->second / floor->second;
    std::printf("%-18s %4zu evaluations  kernel %8.2f us  evaluations %8.2f us  ratio %.3f\n", name.c_str(),
                PointsOf(kernel).size(), call->second, floor->second, ratio);
    worst = std::max(worst, ratio);
  }
  if (worst == 0) return 1;
  std::printf("kernels/evaluations ratio: %.3f\n", worst);
  return 0;
}
