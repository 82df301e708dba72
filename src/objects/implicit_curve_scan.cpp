#include "objects/implicit_curve_scan.h"

#include <cmath>
#include <cstdlib>

namespace velk {

namespace {

// Bounds on the grids, far above anything a screen has (a coarse row of a
// 720-pixel window has 73 corners, a fine row of a cell 12 points). They
// only matter when rounding keeps a step from moving a position.
constexpr std::size_t kMaxCoarsePositions = 8192;
constexpr std::size_t kMaxFinePositions = 64;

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
  grid.FineStep = FineStepFor(numberOfPoints);
  grid.CoarseX = 10 * px;
  grid.CoarseY = 10 * py;
  grid.FineX = grid.FineStep * px;
  grid.FineY = grid.FineStep * py;
  return grid;
}

ScanOutcome GridScanner::Run(const ScanGrid& grid, GridScanClient& client) {
  const ScanRegion& r = grid.Region;
  CoarseX.clear();
  const std::size_t cells = AppendForward(CoarseX, r.Left, r.Right, grid.CoarseX, kMaxCoarsePositions);
  if (cells == 0) return ScanOutcome::Completed;
  TopClasses.resize(CoarseX.size());
  BottomClasses.resize(CoarseX.size());

  bool firstRow = true;
  Real y = r.Top;
  Real y2 = y - grid.CoarseY;
  while (y >= r.Bottom) {
    if (firstRow) client.ClassifyRow(CoarseX, y, TopClasses);
    firstRow = false;
    client.ClassifyRow(CoarseX, y2, BottomClasses);

    Refined.clear();
    for (std::size_t k = 0; k < cells; ++k) {
      if (client.RefineCell(TopClasses[k], TopClasses[k + 1], BottomClasses[k], BottomClasses[k + 1])) {
        Refined.push_back(static_cast<int>(k));
      }
    }

    // The fine rows are the same for every cell of the coarse row; each is
    // classified for all the refined cells at once.
    std::size_t fineRows = 0;
    if (!Refined.empty()) {
      fineRows = FillBackward(FineY, y, y2, grid.FineY, kMaxFinePositions);
      FineX.clear();
      FineStart.clear();
      for (int k : Refined) {
        FineStart.push_back(FineX.size());
        AppendForward(FineX, CoarseX[k], CoarseX[k + 1], grid.FineX, kMaxFinePositions);
      }
      FineStart.push_back(FineX.size());
      const std::size_t width = FineX.size();
      FineClasses.resize(FineY.size() * width);
      for (std::size_t l = 0; l < FineY.size(); ++l) {
        client.ClassifyRow(FineX, FineY[l], std::span<std::int8_t>(FineClasses).subspan(l * width, width));
      }
    }

    std::size_t next = 0;  // the next refined cell
    const std::size_t width = FineX.size();
    for (std::size_t k = 0; k < cells; ++k) {
      if (next < Refined.size() && Refined[next] == static_cast<int>(k)) {
        const std::size_t start = FineStart[next];
        const std::size_t points = FineStart[next + 1] - start - 1;  // fine columns of the cell
        ++next;
        for (std::size_t l = 0; l < fineRows; ++l) {
          const std::int8_t* row = &FineClasses[l * width + start];
          const std::int8_t* below = row + width;
          for (std::size_t i = 0; i < points; ++i) {
            client.FinePoint(FineX[start + i], FineY[l], row[i], row[i + 1], below[i]);
            if (client.AbortRequested()) return ScanOutcome::Aborted;
          }
        }
      }
      if (client.AbortRequested()) return ScanOutcome::Aborted;
    }

    TopClasses.swap(BottomClasses);
    if (y2 == y) break;  // a step too small to move the row
    y = y2;
    y2 = y2 - grid.CoarseY;
  }
  return ScanOutcome::Completed;
}

void EvaluateGridRow(const Formula& formula, std::span<const Real> x, Real y, std::span<Real> out) {
  for (std::size_t i = 0; i < x.size(); ++i) out[i] = EvaluateFormula(x[i], y, formula);
}

}  // namespace velk
