// The three integration kernels on "SIN(X)*X^2+1" over [-5, 5] and on
// "SIN(10*X)*X^2+1" over [0, 5] (all five passes), each run to its end as
// the commands run it, against the same evaluations of the formula made one
// call each at the same points. A kernel is a loop around
// the evaluator (which gets each pass's points in one batch), so the ratio
// of the two says what the loop costs beyond its evaluations, or saves by
// batching them. The last line is "kernels/evaluations ratio: R", the
// largest of the six.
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

// The first case is symmetric about 0 with an odd part, so that the
// adaptive driver stops after two passes and the case mostly measures the
// fixed cost of a kernel call; the second needs all five passes.
struct Case {
  const char* Label;
  const char* Formula;
  const char* Start;
  const char* End;
  Real A;
  Real B;
};
constexpr Case kCases[] = {
    {"", "SIN(X)*X^2+1", "-5", "5", -5, 5},
    {"five passes ", "SIN(10*X)*X^2+1", "0", "5", 0, 5},
};

Formula Make(const char* text) {
  Formula formula;
  TranslateText(text, formula);
  return formula;
}

// The function, keeping the parameters the kernels ask it for.
class RecordingFunction final : public YxFunction {
 public:
  explicit RecordingFunction(const Case& c) : YxFunction(Make(c.Formula), Make(c.Start), Make(c.End), 11) {}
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

Real RunKernel(Kernel kernel, const Case& c, const GraphObject& object) {
  NeverAbort never;
  switch (kernel) {
    case Kernel::Integral: return SimpsonIntegral(c.A, c.B, IntegralMode::Integral, object, never).value();
    case Kernel::Length: return ArcLength(c.A, c.B, object, never).value();
    case Kernel::Surface: return RevolutionSurface(c.A, c.B, IntegralMode::RevolveOx, object, never).value();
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

std::vector<Real> PointsOf(Kernel kernel, const Case& c) {
  RecordingFunction recorder(c);
  RunKernel(kernel, c, recorder);
  return recorder.Points;
}

void KernelCall(benchmark::State& state, Kernel kernel, const Case& c) {
  const YxFunction function(Make(c.Formula), Make(c.Start), Make(c.End), 11);
  const auto evaluations = static_cast<double>(PointsOf(kernel, c).size());
  for (auto _ : state) {
    Real result = RunKernel(kernel, c, function);
    benchmark::DoNotOptimize(result);
  }
  state.counters["evaluations"] = evaluations;
}

void Evaluations(benchmark::State& state, Kernel kernel, const Case& c) {
  const Formula formula = Make(c.Formula);
  const std::vector<Real> points = PointsOf(kernel, c);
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
  for (const Case& c : kCases) {
    for (Kernel kernel : kKernels) {
      const std::string name = std::string(c.Label) + NameOf(kernel);
      benchmark::RegisterBenchmark(("kernel/" + name).c_str(), KernelCall, kernel, c)
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(("evaluations/" + name).c_str(), Evaluations, kernel, c)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  double worst = 0;
  for (const Case& c : kCases) {
    for (Kernel kernel : kKernels) {
      const std::string name = std::string(c.Label) + NameOf(kernel);
      const auto call = reporter.TimePerCall.find("kernel/" + name);
      const auto floor = reporter.TimePerCall.find("evaluations/" + name);
      if (call == reporter.TimePerCall.end() || floor == reporter.TimePerCall.end()) continue;
      const double ratio = call->second / floor->second;
      std::printf("%-30s %-16s %4zu evaluations  kernel %8.2f us  evaluations %8.2f us  ratio %.3f\n",
                  name.c_str(), c.Formula, PointsOf(kernel, c).size(), call->second, floor->second, ratio);
      worst = std::max(worst, ratio);
    }
  }
  if (worst == 0) return 1;
  std::printf("kernels/evaluations ratio: %.3f\n", worst);
  return 0;
}
