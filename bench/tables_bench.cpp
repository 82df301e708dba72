// The work of a full value table and a full polyline, 1000 points each: the
// least-squares fit of degree 7 with its extent (what every change of the
// table or its degree costs), the table's plot with its 1000 circles, the
// data file read back, and the solid of a 1000-vertex polyline drawn about
// Ox in the graph window.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/polyline_commands.h"
#include "app/app.h"
#include "app/graph_view.h"
#include "formula/format_real.h"
#include "formula/least_squares.h"
#include "model/polyline_object.h"
#include "model/table_object.h"
#include "model/table_object_files.h"
#include "ui/windows.h"

namespace velk {
namespace {

std::vector<TablePoint> Points() {
  std::vector<TablePoint> points;
  for (int i = 0; i < 1000; ++i) {
    const Real x = -4 + 8 * static_cast<Real>(i) / 999;
    points.push_back({x, std::sin(x) + 0.1L * std::cos(7 * x)});
  }
  return points;
}

void BM_FitDegree7(benchmark::State& state) {
  const std::vector<TablePoint> points = Points();
  std::array<Real, 8> a{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(FitLeastSquares(points, 7, a));
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_FitDegree7);

std::unique_ptr<App> MakeApp() {
  auto app = std::make_unique<App>(GraphicsMode::Vga, HeadlessPlatformFor({}));
  SetPanelViewport(*app, app->Layout.GraphView);
  return app;
}

void BM_TableFitAndExtent(benchmark::State& state) {
  auto app = MakeApp();
  TableObject table(50, Formula{}, 11);
  table.ReplacePoints(Points());
  table.Degree = 7;
  for (auto _ : state) table.FitPolynomial(500);
}
BENCHMARK(BM_TableFitAndExtent);

void BM_TablePlot(benchmark::State& state) {
  auto app = MakeApp();
  app->Slots.NumberOfPoints = 500;
  TableObject table(50, Formula{}, 11);
  table.ReplacePoints(Points());
  table.Degree = 7;
  table.FitPolynomial(500);
  static_cast<WorldRect&>(app->PlotWindow) = {table.MinX, table.MaxX, table.MinY, table.MaxY};
  for (auto _ : state) PlotObject(*app, table);
}
BENCHMARK(BM_TablePlot);

void BM_ReadDataText(benchmark::State& state) {
  std::string text;
  for (const TablePoint& p : Points()) text += FormatReal(p.X) + " " + FormatReal(p.Y) + "\r\n";
  for (auto _ : state) benchmark::DoNotOptimize(SortedDistinctX(ReadNumberPairs(text)));
}
BENCHMARK(BM_ReadDataText);

void BM_PolylineSolidDrawn(benchmark::State& state) {
  auto app = MakeApp();
  PolylineObject polyline(50, Formula{}, 11);
  std::vector<TablePoint> points = Points();
  for (TablePoint& p : points) p.Y += 2;
  polyline.ReplacePoints(points);
  polyline.ComputeExtent(app->Slots.NumberOfPoints);
  static_cast<WorldRect&>(app->PlotWindow) = {-5, 5, -4, 4};
  for (auto _ : state) DrawRevolvedSolid(*app, PolylineAxis::X, polyline);
}
BENCHMARK(BM_PolylineSolidDrawn);

}  // namespace
}  // namespace velk

BENCHMARK_MAIN();
