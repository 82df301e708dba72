// One full redraw of the graph window ("Utwórz  F5"): the window cleared,
// the axes and grid, and five y(x) functions plotted at 500 points each in
// the 640x480 graph window of a headless App. Separate cases show what the
// parts cost: the curves alone, the cleared window with its axes alone, and
// the evaluations the plot makes; and the same picture written as SVG.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/graph_view.h"
#include "model/curve_plot.h"
#include "model/yx_function.h"
#include "ui/windows.h"
#include "view/svg_export.h"
#include "view/view_commands.h"

namespace velk {
namespace {

constexpr std::array<const char*, 5> kFunctions{"SIN(X)", "X^3-X", "1/X", "SQRT(X)", "TG(X)"};
constexpr int kPoints = 500;

Formula Make(const char* text) {
  Formula formula;
  TranslateText(text, formula);
  return formula;
}

// The App with the five functions marked in slots 1..5 and their extents
// computed, as after typing them with F4.
std::unique_ptr<App> MakeScene() {
  auto app = std::make_unique<App>(GraphicsMode::Vga, HeadlessPlatformFor({}));
  app->Slots.NumberOfPoints = kPoints;
  SetPanelViewport(*app, app->Layout.GraphView);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    app->Slots.Put(slot, std::make_unique<YxFunction>(Make(kFunctions[slot - 1]), Make("-5"), Make("5"),
                                                      ObjectSlots::SlotColour[slot - 1]));
    GraphObject& object = *app->Slots.Object(slot);
    object.Marked = true;
    object.ComputeExtent(app->Slots.NumberOfPoints);
  }
  return app;
}

bool AllPlotted(const App& app) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (!app.Slots.Object(slot)->Plotted) return false;
  }
  return true;
}

void BM_DrawGraphs(benchmark::State& state) {
  const auto app = MakeScene();
  for (auto _ : state) {
    DrawGraphs(*app);
    benchmark::DoNotOptimize(app->Screen.Pixels.data());
  }
  if (!AllPlotted(*app)) state.SkipWithError("a plot did not complete");
}
BENCHMARK(BM_DrawGraphs)->Unit(benchmark::kMicrosecond);

// Ctrl-E's document of the same picture: the redraw with the recorder on,
// the comparison with the screen and the text; beside BM_DrawGraphs, what
// an export costs over a plain redraw.
void BM_GraphWindowSvg(benchmark::State& state) {
  const auto app = MakeScene();
  DrawGraphs(*app);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string svg = GraphWindowSvg(*app);
    bytes = svg.size();
    benchmark::DoNotOptimize(svg.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  if (!AllPlotted(*app)) state.SkipWithError("the export changed the plotted flags");
}
BENCHMARK(BM_GraphWindowSvg)->Unit(benchmark::kMicrosecond);

void BM_ClearGraph(benchmark::State& state) {
  const auto app = MakeScene();
  DrawGraphs(*app);
  for (auto _ : state) {
    ClearGraph(*app);
    benchmark::DoNotOptimize(app->Screen.Pixels.data());
  }
}
BENCHMARK(BM_ClearGraph)->Unit(benchmark::kMicrosecond);

// The five Plot calls without clearing and scaling, in the window DrawGraphs
// chose.
void BM_PlotCurves(benchmark::State& state) {
  const auto app = MakeScene();
  DrawGraphs(*app);
  SetPanelViewport(*app, app->Layout.GraphView);
  for (auto _ : state) {
    for (int slot = 1; slot <= kSlotCount; ++slot) PlotObject(*app, *app->Slots.Object(slot));
    benchmark::DoNotOptimize(app->Screen.Pixels.data());
  }
}
BENCHMARK(BM_PlotCurves)->Unit(benchmark::kMicrosecond);

// The curve plot of each function with segments that draw nothing: what the
// sampling and evaluation cost.
class CountingSurface final : public CurveSurface {
 public:
  void Segment(Real, Real, Real, Real) override { ++Segments; }
  bool AbortRequested() override { return false; }
  long Segments = 0;
};

void BM_SampleCurve(benchmark::State& state) {
  const auto app = MakeScene();
  DrawGraphs(*app);
  const GraphObject& object = *app->Slots.Object(static_cast<int>(state.range(0)));
  CountingSurface surface;
  for (auto _ : state) {
    PlotCurve(object, app->PlotWindow, kPoints, surface);
  }
  state.SetLabel(kFunctions[state.range(0) - 1]);
  state.counters["segments"] = benchmark::Counter(static_cast<double>(surface.Segments),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SampleCurve)->DenseRange(1, kSlotCount)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velk

BENCHMARK_MAIN();
