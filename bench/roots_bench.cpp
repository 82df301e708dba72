// The scan of "Ukł. nierówn. y(x)>=0" without its windows: five y(x)
// functions sampled at 500 points over [-5, 5], with the bisections at the
// boundaries of the solution, and the part of it that evaluates the
// samples, which a block evaluator serves.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "analysis/inequality_roots.h"
#include "analysis/roots_samples.h"
#include "model/yx_function.h"

namespace velk {
namespace {

constexpr std::array<const char*, 5> kFunctions{"X*X-1", "SIN(X)+0.5", "2-X", "X^3-X+3", "COS(X)+0.9"};
constexpr int kPoints = 500;

Formula Make(const char* text) {
  Formula formula;
  TranslateText(text, formula);
  return formula;
}

struct Scene {
  Scene() {
    for (const char* text : kFunctions) {
      Owned.push_back(std::make_unique<YxFunction>(Make(text), Make("-5"), Make("5"), 11));
      List.push_back(Owned.back().get());
    }
  }
  std::vector<std::unique_ptr<YxFunction>> Owned;
  std::vector<const GraphObject*> List;
};

// Counts what a screen would show, so that nothing is optimised away.
class CountingSink final : public RootsScanSink {
 public:
  void Satisfied(Real) override { ++Count; }
  void Asymptote() override { ++Count; }
  void Root(Real) override { ++Count; }
  bool AbortRequested() override { return false; }
  long Count = 0;
};

void BM_ScanInequalityRoots(benchmark::State& state) {
  const Scene scene;
  CountingSink sink;
  for (auto _ : state) {
    ScanInequalityRoots(scene.List, -5, 5, kPoints, sink);
    benchmark::DoNotOptimize(sink.Count);
  }
}
BENCHMARK(BM_ScanInequalityRoots)->Unit(benchmark::kMicrosecond);

void BM_EvaluateSamples(benchmark::State& state) {
  const Scene scene;
  const std::vector<Real> samples = ScanSamples(-5, 5, 10.0L / kPoints);
  std::vector<Real> out(samples.size());
  for (auto _ : state) {
    for (const GraphObject* f : scene.List) EvaluateYAtBatch(*f, samples, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_EvaluateSamples)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velk

BENCHMARK_MAIN();
