// The solids of revolution in a window zoomed on a polyline (user scale
// 1.99 ... 2.01 x 1.49 ... 1.51). The polyline (0, 0), (4, 3), (8, 0) runs
// through the window, its vertices tens of thousands of pixels away: each
// segment has 10,000 cross-sections, ellipses up to 60,000 pixels across
// of which the window shows a few hundred pixels or none. The goal is
// below 50 ms for a whole solid. The same solid in a window that shows it
// whole is the yardstick; the cross-sections that "Obrót krzywej" draws
// for y = 0.75·x in the zoomed window come last.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "analysis/hatching.h"
#include "analysis/polyline_commands.h"
#include "app/app.h"
#include "formula/formula.h"
#include "model/polyline_object.h"
#include "model/yx_function.h"
#include "ui/windows.h"

namespace velk {
namespace {

constexpr WorldRect kZoomed{1.99L, 2.01L, 1.49L, 1.51L};
constexpr WorldRect kWhole{-1, 9, -4, 4};

std::unique_ptr<App> MakeApp(const WorldRect& window) {
  auto app = std::make_unique<App>(GraphicsMode::Vga, HeadlessPlatformFor({}));
  SetPanelViewport(*app, app->Layout.GraphView);
  static_cast<WorldRect&>(app->PlotWindow) = window;
  return app;
}

// state.range(0): 0 the zoomed window, 1 the whole solid; range(1): the
// axis, 0 Ox, 1 Oy.
void BM_PolylineSolid(benchmark::State& state) {
  auto app = MakeApp(state.range(0) == 0 ? kZoomed : kWhole);
  PolylineObject polyline(50, Formula{}, 11);
  const std::vector<TablePoint> vertices{{0, 0}, {4, 3}, {8, 0}};
  polyline.ReplacePoints(vertices);
  polyline.SetClosure(PolylineObject::kOpen);
  polyline.ComputeExtent(app->Slots.NumberOfPoints);
  const PolylineAxis axis = state.range(1) == 0 ? PolylineAxis::X : PolylineAxis::Y;
  for (auto _ : state) benchmark::DoNotOptimize(DrawRevolvedSolid(*app, axis, polyline));
}
BENCHMARK(BM_PolylineSolid)
    ->ArgNames({"whole", "oy"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// The hatching of the solid of y = 0.75·x over [0, 4] about the axis of
// range(0) (2 Ox, 3 Oy) in the zoomed window.
void BM_IntegralSolidSections(benchmark::State& state) {
  auto app = MakeApp(kZoomed);
  Formula definition;
  TranslateText("0.75*X", definition);
  Formula start;
  TranslateText("0", start);
  Formula end;
  TranslateText("4", end);
  YxFunction line(definition, start, end, 11);
  const auto mode = static_cast<IntegralMode>(state.range(0));
  for (auto _ : state) DrawIntegralHatching(*app, 0, 4, mode, line);
}
BENCHMARK(BM_IntegralSolidSections)->ArgName("mode")->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velk

BENCHMARK_MAIN();
