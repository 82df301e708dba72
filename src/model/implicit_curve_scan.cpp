#include "model/implicit_curve_scan.h"

#include <cmath>
#include <cstdlib>

namespace velk {

namespace {

// A coarse column whose fine positions no row has needed yet.
constexpr std::uint32_t kNotPlaced = 0xFFFFFFFF;

// Appends p0 = start, p1 = p0 + step, ... while the last one appended is
// not beyond `last`; so p0..p(n-1) are the positions a loop "while p <= last"
// visits, and pn the one that ends it. A step too small to move a position
// ends the sequence too. Returns n.
std::size_t AppendForward(std::vector<Real>& out, Real start, Real last, Real step, std::size_t cap) {
  const std::size_t first = out.size();
  out.push_back(start);
  while (out.back() <= last && out.size() - first <= cap) {
    const Real next = out.back() + step;
    if (next == out.back()) break;
    out.push_back(next);
  }
  return out.size() - first - 1;
}

// The same downward: p0 = start, p1 = p0 - step, ... while not below `last`.
std::size_t FillBackward(std::vector<Real>& out, Real start, Real last, Real step, std::size_t cap) {
  out.clear();
  out.push_back(start);
  while (out.back() >= last && out.size() <= cap) {
    const Real next = out.back() - step;
    if (next == out.back()) break;
    out.push_back(next);
  }
  return out.size() - 1;
}

}  // namespace

std::optional<ScanGrid> MakeScanGrid(const ScanRegion& region, const ScreenMapping& mapping, int numberOfPoints) {
  if (!(region.Right > region.Left && region.Top > region.Bottom)) return std::nullopt;
  const int columns = std::abs(mapping.X(region.Right) - mapping.X(region.Left));
  const int rows = std::abs(mapping.Y(region.Top) - mapping.Y(region.Bottom));
  if (columns == 0 || rows == 0) return std::nullopt;
  const Real px = (region.Right - region.Left) / columns;
  const Real py = (region.Top - region.Bottom) / rows;
  if (!(px > 0 && py > 0 && std::isfinite(px) && std::isfinite(py))) return std::nullopt;
  ScanGrid grid;
  grid.Region = region;
  grid.Mapping = mapping;
  grid.FineStep = FineStepFor(numberOfPoints);
  grid.CoarseX = 10 * px;
  grid.CoarseY = 10 * py;
  grid.FineX = grid.FineStep * px;
  grid.FineY = grid.FineStep * py;
  return grid;
}

std::size_t GridScanner::PlaceCoarseColumns(const ScanGrid& grid) {
  CoarseX.clear();
  const std::size_t cells =
      AppendForward(CoarseX, grid.Region.Left, grid.Region.Right, grid.CoarseX, kMaxCoarseCells);
  TopClasses.resize(CoarseX.size());
  BottomClasses.resize(CoarseX.size());
  CellStart.assign(cells, kNotPlaced);
  CellCount.assign(cells, 0);
  CellFineX.clear();
  CellFineColumns.clear();
  return cells;
}

void GridScanner::PlaceCellColumns(const ScanGrid& grid, std::size_t k) {
  const std::size_t start = CellFineX.size();
  AppendForward(CellFineX, CoarseX[k], CoarseX[k + 1], grid.FineX, kMaxFinePoints);
  CellStart[k] = static_cast<std::uint32_t>(start);
  CellCount[k] = static_cast<std::uint8_t>(CellFineX.size() - start);
  // Mapped when a point of the column is first looked at.
  CellFineColumns.resize(CellFineX.size(), kUnmapped);
}

std::size_t GridScanner::PlaceFineGrid(const ScanGrid& grid, Real y, Real y2) {
  const std::size_t fineRows = FillBackward(FineY, y, y2, grid.FineY, kMaxFinePoints);
  FineX.clear();
  FineStart.clear();
  for (int k : Refined) {
    if (CellStart[k] == kNotPlaced) PlaceCellColumns(grid, k);
    FineStart.push_back(FineX.size());
    const auto from = static_cast<std::ptrdiff_t>(CellStart[k]);
    FineX.insert(FineX.end(), CellFineX.begin() + from, CellFineX.begin() + from + CellCount[k]);
  }
  FineStart.push_back(FineX.size());
  // Mapped when a point of the row is first looked at.
  FineRows.assign(FineY.size(), kUnmapped);
  FineClasses.resize(FineY.size() * FineX.size());
  return fineRows;
}

void GridRowEvaluator::Evaluate(std::span<const Real> x, Real y, std::span<Real> out) { Batch.Evaluate(x, y, out); }

}  // namespace velk
