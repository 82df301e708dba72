// One full-window scan of the implicit curve "X*X+Y*Y-1" and one shading of
// the inequality "1-X*X-Y*Y" in the 640x480 graph window of a headless App,
// each beside the time of as many single evaluations as it makes, at the
// same points, and beside the batch evaluations of the same rows that the
// scan itself makes. What a scan costs beyond its evaluations is the
// drawing, the classes and the abort poll. The last lines are the ratios,
// scan time over single evaluations and over batch evaluations (medians
// when the benchmarks are repeated).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/inequality_shading.h"
#include "analysis/system_class.h"
#include "app/app.h"
#include "app/graph_view.h"
#include "model/implicit_curve.h"
#include "ui/windows.h"

namespace velk {
namespace {

Formula Make(const char* text) {
  Formula formula;
  TranslateText(text, formula);
  return formula;
}

// The curve in slot 1, marked and plotted, in a window that its domain
// fills, the graph viewport set.
std::unique_ptr<App> MakeScene(const char* g) {
  auto app = std::make_unique<App>(GraphicsMode::Vga, HeadlessPlatformFor({}));
  auto curve = std::make_unique<ImplicitCurve>(Make(g), Make("-2"), Make("2"), 11);
  curve->Marked = true;
  curve->Plotted = true;
  app->Slots.Put(1, std::move(curve));
  static_cast<WorldRect&>(app->PlotWindow) = WorldRect{-2, 2, -2, 2};
  SetPanelViewport(*app, app->Layout.GraphView);
  return app;
}

struct Point {
  Real X;
  Real Y;
};

// One row that the scan classified: its points share y.
struct Row {
  std::vector<Real> X;
  Real Y;
};

// Runs the grid scan of a scene with the refinement rule of the curve or
// of the shading and notes every point classified.
class RecordingScan final : public GridScanClient {
 public:
  RecordingScan(const Formula& g, bool shading) : G(g), Shading(shading) {}
  void ClassifyRow(std::span<const Real> x, Real y, std::span<std::int8_t> classes) override {
    Values.resize(x.size());
    G.Evaluate(x, y, Values);
    Rows.push_back({std::vector<Real>(x.begin(), x.end()), y});
    for (std::size_t i = 0; i < x.size(); ++i) {
      Points.push_back({x[i], y});
      const int sign = SignClass(Values[i]);
      classes[i] = static_cast<std::int8_t>(Shading ? (sign == 2 ? 2 : sign >= 0 ? 1 : 0) : sign);
    }
  }
  bool RefineCell(int c00, int c10, int c01, int c11) const override {
    if (Shading) return c00 == 1 || c10 == 1 || c01 == 1 || c11 == 1;
    return !(c00 == c10 && c10 == c11 && c11 == c01);
  }
  bool FineCandidate(std::int8_t, std::int8_t, std::int8_t) const override { return false; }
  bool FineDrawn(const FineGridPoint&) const override { return false; }
  void FinePoint(const FineGridPoint&) override {}
  bool AbortRequested() override { return false; }

  std::vector<Point> Points;
  std::vector<Row> Rows;

 private:
  GridRowEvaluator G;
  bool Shading;
  std::vector<Real> Values;
};

RecordingScan ScanOf(const App& app, bool shading) {
  const GraphObject& curve = *app.Slots.Object(1);
  const ScreenMapping mapping = GraphMapping(app);
  const std::optional<ScanGrid> grid =
      MakeScanGrid({-2, 2, -2, 2}, mapping, app.Slots.NumberOfPoints);
  RecordingScan scan(curve.Definition, shading);
  GridScanner scanner;
  scanner.Run(*grid, scan);
  return scan;
}

std::vector<Point> PointsOf(const App& app, bool shading) { return ScanOf(app, shading).Points; }

// The same rows in batch evaluations, as the scan itself evaluates them:
// the floor of a scan.
void EvaluateInBatches(benchmark::State& state, const char* g, bool shading) {
  const auto app = MakeScene(g);
  const std::vector<Row> rows = ScanOf(*app, shading).Rows;
  const BatchEvaluator batch(app->Slots.Object(1)->Definition);
  std::vector<Real> out;
  std::size_t evaluations = 0;
  for (const Row& row : rows) {
    out.resize(std::max(out.size(), row.X.size()));
    evaluations += row.X.size();
  }
  for (auto _ : state) {
    for (const Row& row : rows) batch.Evaluate(row.X, row.Y, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["evaluations"] = static_cast<double>(evaluations);
}

void EvaluateSingly(benchmark::State& state, const char* g, bool shading) {
  const auto app = MakeScene(g);
  const std::vector<Point> points = PointsOf(*app, shading);
  const Formula& formula = app->Slots.Object(1)->Definition;
  for (auto _ : state) {
    for (const Point& p : points) benchmark::DoNotOptimize(EvaluateFormula(p.X, p.Y, formula));
  }
  state.counters["evaluations"] = static_cast<double>(points.size());
}

void BM_ImplicitScan(benchmark::State& state) {
  const auto app = MakeScene("X*X+Y*Y-1");
  GraphObject& curve = *app->Slots.Object(1);
  for (auto _ : state) {
    curve.Plotted = false;
    PlotObject(*app, curve);
    benchmark::DoNotOptimize(app->Screen.Pixels.data());
  }
  if (!curve.Plotted) state.SkipWithError("the scan did not complete");
  state.counters["evaluations"] = static_cast<double>(PointsOf(*app, false).size());
}
BENCHMARK(BM_ImplicitScan)->Unit(benchmark::kMicrosecond);

void BM_ImplicitScanEvaluations(benchmark::State& state) { EvaluateSingly(state, "X*X+Y*Y-1", false); }
BENCHMARK(BM_ImplicitScanEvaluations)->Unit(benchmark::kMicrosecond);

void BM_ImplicitScanBatches(benchmark::State& state) { EvaluateInBatches(state, "X*X+Y*Y-1", false); }
BENCHMARK(BM_ImplicitScanBatches)->Unit(benchmark::kMicrosecond);

void BM_Shading(benchmark::State& state) {
  const auto app = MakeScene("1-X*X-Y*Y");
  for (auto _ : state) {
    ShadeInequalitySystem(*app);
    benchmark::DoNotOptimize(app->Screen.Pixels.data());
  }
  state.counters["evaluations"] = static_cast<double>(PointsOf(*app, true).size());
}
BENCHMARK(BM_Shading)->Unit(benchmark::kMicrosecond);

void BM_ShadingEvaluations(benchmark::State& state) { EvaluateSingly(state, "1-X*X-Y*Y", true); }
BENCHMARK(BM_ShadingEvaluations)->Unit(benchmark::kMicrosecond);

void BM_ShadingBatches(benchmark::State& state) { EvaluateInBatches(state, "1-X*X-Y*Y", true); }
BENCHMARK(BM_ShadingBatches)->Unit(benchmark::kMicrosecond);

// Prints as the console does and keeps each benchmark's time per call in
// milliseconds and its evaluations.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  // Plain text: the figures are read by people and scripts alike.
  CollectingReporter() : ConsoleReporter(OO_Tabular) {}
  struct Figure {
    double Ms = 0;
    double Evaluations = 0;
    bool FromMedian = false;
  };
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // With repetitions the median stands for the benchmark.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      Figure& figure = Figures[run.run_name.function_name];
      if (figure.FromMedian && !median) continue;
      figure.FromMedian = median;
      figure.Ms = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
      const auto counter = run.counters.find("evaluations");
      if (counter != run.counters.end()) figure.Evaluations = counter->second.value;
    }
  }
  std::map<std::string, Figure> Figures;
};

}  // namespace
}  // namespace velk

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  velk::CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // Each whole run beside its evaluations, one call at a time and in the
  // batches the scan itself makes; the batches are the honest floor.
  struct Pair {
    const char* Name;
    const char* Whole;
    const char* Alone;
    const char* Batches;
    double GoalMs;
  };
  const Pair pairs[] = {{"scan", "BM_ImplicitScan", "BM_ImplicitScanEvaluations", "BM_ImplicitScanBatches", 1},
                        {"shading", "BM_Shading", "BM_ShadingEvaluations", "BM_ShadingBatches", 5}};
  constexpr double kBatchGoal = 1.3;
  std::vector<std::string> ratios;
  for (const Pair& p : pairs) {
    if (!reporter.Figures.count(p.Whole) || !reporter.Figures.count(p.Alone) || !reporter.Figures.count(p.Batches))
      continue;
    const auto& whole = reporter.Figures[p.Whole];
    const auto& alone = reporter.Figures[p.Alone];
    const auto& batches = reporter.Figures[p.Batches];
    const double ratio = whole.Ms / alone.Ms;
    const double batchRatio = whole.Ms / batches.Ms;
    std::printf("%s: %.3f ms a call (goal <= %.0f ms: %s), %.0f evaluations, which alone take %.3f ms "
                "(goal ratio <= 1.5: %s) and in the scan's batches %.3f ms (goal ratio <= %.1f: %s)\n",
                p.Name, whole.Ms, p.GoalMs, whole.Ms <= p.GoalMs ? "met" : "missed", whole.Evaluations,
                alone.Ms, ratio <= 1.5 ? "met" : "missed", batches.Ms, kBatchGoal,
                batchRatio <= kBatchGoal ? "met" : "missed");
    char line[96];
    std::snprintf(line, sizeof line, "%s/evaluations ratio: %.2f", p.Name, ratio);
    ratios.emplace_back(line);
    std::snprintf(line, sizeof line, "%s/batch ratio: %.2f", p.Name, batchRatio);
    ratios.emplace_back(line);
  }
  for (const std::string& line : ratios) std::printf("%s\n", line.c_str());
  return 0;
}
