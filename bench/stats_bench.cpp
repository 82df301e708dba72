// The statistics of a sample: ComputeExtent of 1000 observations of a
// continuous sample in 20 classes (the runs, the class counts by the linear
// CountBelow scan, the moments, mode and median), and the Pearson test of
// that sample against the normal density, whose class probabilities come
// from the integration kernel.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "analysis/integration_kernels.h"
#include "model/object_slots.h"
#include "model/sample_object.h"
#include "model/sample_readers.h"
#include "model/yx_function.h"
#include "stats/pearson_test.h"

namespace velk {
namespace {

constexpr int kObservations = 1000;
constexpr int kClasses = 20;

// 1000 values of a roughly normal sample (sums of uniform numbers of a
// fixed generator), as a data file gives them.
std::string SampleText() {
  std::uint32_t state = 12345;
  auto uniform = [&state] {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
  };
  std::ostringstream text;
  for (int i = 0; i < kObservations; ++i) {
    double sum = 0;
    for (int j = 0; j < 12; ++j) sum += uniform();
    text << (sum - 6) << "\n";
  }
  return text.str();
}

std::unique_ptr<SampleObject> MakeSample() {
  Formula x;
  TranslateText("X", x);
  auto sample = std::make_unique<SampleObject>(50, x, 11, std::filesystem::temp_directory_path(), TimeOfDay{});
  std::istringstream text(SampleText());
  sample->AcceptData(ReadObservations(text).Data, SampleSource::Observations);
  sample->Nature = SampleNature::Continuous;
  sample->HasData = true;
  sample->ClassCount = kClasses;
  sample->IntervalStart.Value = sample->Observations[1];
  sample->IntervalEnd.Value = sample->Observations[kObservations];
  return sample;
}

void BM_ComputeExtent(benchmark::State& state) {
  auto sample = MakeSample();
  const Real a = sample->IntervalStart.Value, b = sample->IntervalEnd.Value;
  for (auto _ : state) {
    sample->IntervalStart.Value = a;
    sample->IntervalEnd.Value = b;
    sample->ComputeSampleExtent();
    benchmark::DoNotOptimize(sample->Mode);
  }
}
BENCHMARK(BM_ComputeExtent)->Unit(benchmark::kMicrosecond);

// The checks (the density's integral over its interval) and the statistic
// (one integral a class), as the command computes them before it asks for
// the level.
void BM_PearsonAgainstNormalDensity(benchmark::State& state) {
  ObjectSlots slots;
  auto sample = MakeSample();
  sample->ComputeSampleExtent();
  sample->Marked = true;
  slots.Put(1, std::move(sample));
  Formula density, a, b;
  TranslateText("EXP(-X^2/2)/SQRT(2*PI)", density);
  TranslateText("-6", a);
  TranslateText("6", b);
  auto normal = std::make_unique<YxFunction>(density, a, b, 5);
  normal->Marked = true;
  slots.Put(2, std::move(normal));
  UpdateMarkedSet(slots);
  NeverAbort never;
  const DensityIntegral simpson = [&never](Real lo, Real hi, const GraphObject& object) {
    return SimpsonIntegral(lo, hi, IntegralMode::Integral, object, never).value();
  };
  for (auto _ : state) {
    const PearsonCheck check = CheckPearsonPair(slots, simpson);
    if (check.Refusal) {
      state.SkipWithError("the pair was refused");
      break;
    }
    benchmark::DoNotOptimize(ComputePearsonStatistic(check.Setup, simpson).Chi);
  }
}
BENCHMARK(BM_PearsonAgainstNormalDensity)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velk

BENCHMARK_MAIN();
