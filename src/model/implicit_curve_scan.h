#pragma once
// The two-level grid scan of the plane on which the implicit curve is drawn
// and the inequality systems are shaded: every grid point gets a class (the
// sign of G, or the class of a system), coarse cells of 10 x 10 pixels are
// tested at their corners, and only the cells a client picks by their
// corner classes are walked point by point on the fine grid of 1 or 2
// pixels.
//
// The positions of both grids are sums of repeated additions of the steps,
// from the region's left edge to the right and from its top edge down. A
// coarse row's corners, and each fine row of all the cells of one coarse
// row that are refined, are classified in one call, so the client can
// evaluate a whole row at once; the points and classes are those of a scan
// that evaluates them one by one, and the fine points reach the client in
// the same order (cell by cell, each cell row by row).

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "formula/batch_evaluator.h"
#include "formula/formula.h"
#include "formula/real.h"
#include "model/plot_window.h"
#include "model/scan_outcome.h"

namespace velk {

// The part of the plane to scan, in world coordinates: xl, xr, yl, yr.
struct ScanRegion {
  Real Left = 0;
  Real Right = 0;
  Real Bottom = 0;
  Real Top = 0;
};

struct ScanGrid {
  ScanRegion Region;
  ScreenMapping Mapping;  // of the window the grid was made for
  Real CoarseX = 0;  // 10 pixels
  Real CoarseY = 0;
  Real FineX = 0;    // 1 or 2 pixels
  Real FineY = 0;
  int FineStep = 1;  // pixels of a fine step
  // Added to a fine point's pixel where it is drawn: 1 on the 2-pixel
  // grid, so that the point lies inside its cell.
  int DrawOffset() const { return FineStep == 2 ? 1 : 0; }
};

// The fine grid has 2-pixel steps when fewer than 100 points are asked for.
constexpr int FineStepFor(int numberOfPoints) { return numberOfPoints < 100 ? 2 : 1; }

// The grid of a region: a pixel is (xr - xl) / |column(xr) - column(xl)|
// wide and as high in rows. Nullopt when the region is empty or narrower
// than one pixel in x or in y, where the pixel size has no meaning: there
// is nothing to scan.
std::optional<ScanGrid> MakeScanGrid(const ScanRegion& region, const ScreenMapping& mapping, int numberOfPoints);

// A point of the fine grid, with its pixel in the window's viewport. Its
// coordinates are those the scan holds, not copies: an 80-bit value stored
// and at once loaded again waits for the store, since the processor does
// not forward such stores to loads.
struct FineGridPoint {
  const Real& X;
  const Real& Y;
  int Column = 0;
  int Row = 0;
};

// What a scan does with the grid.
class GridScanClient {
 public:
  virtual ~GridScanClient() = default;
  // The classes of the points (x[i], y) into classes[i], all in one call;
  // 2 stands for "undefined" wherever the client uses it.
  virtual void ClassifyRow(std::span<const Real> x, Real y, std::span<std::int8_t> classes) = 0;
  // Whether the coarse cell with these corner classes (top left, top right,
  // bottom left, bottom right) is scanned on the fine grid.
  virtual bool RefineCell(int c00, int c10, int c01, int c11) const = 0;
  // What the scan does at a fine grid point, given its class and those of
  // its right and lower neighbours, comes in three parts. FineCandidate
  // tests the classes alone, so that the scan can test a whole fine row at
  // once without a branch per point; FineDrawn, asked only at candidates,
  // tests the point itself; FinePoint, called where both hold, draws it.
  // The two tests have no effects, and the abort is polled for at every
  // point all the same.
  virtual bool FineCandidate(std::int8_t t00, std::int8_t t10, std::int8_t t01) const = 0;
  virtual bool FineDrawn(const FineGridPoint& point) const = 0;
  virtual void FinePoint(const FineGridPoint& point) = 0;
  // The abort is polled for after every fine point and after every coarse
  // cell; true stops the scan at once. The scan asks the polls between two
  // points it draws as one run, through AbortRequestedIn: `polls` calls of
  // AbortRequested in a row, between which it does nothing, that stop at
  // the first true.
  virtual bool AbortRequested() = 0;
  virtual bool AbortRequestedIn(std::size_t polls) {
    for (std::size_t i = 0; i < polls; ++i) {
      if (AbortRequested()) return true;
    }
    return false;
  }
};

// A sink's AbortRequestedIn where it has one, else its AbortRequested
// asked `polls` times: for the clients that pass the polls on to a sink.
template <typename Sink>
bool SinkAbortRequestedIn(Sink& sink, std::size_t polls) {
  if constexpr (requires { sink.AbortRequestedIn(polls); }) {
    return sink.AbortRequestedIn(polls);
  } else {
    for (std::size_t i = 0; i < polls; ++i) {
      if (sink.AbortRequested()) return true;
    }
    return false;
  }
}

// Runs the scan. Coarse rows go from the top down while their top edge is
// not below yl, cells from xl while their left edge is not beyond xr; fine
// rows of a cell while they are not below its lower edge, fine points while
// they are not beyond its right edge, so that each cell's fine scan also
// covers the first fine column and row of its neighbours.
//
// Run is a template so that a client of a final class, instantiated where
// its operations are defined, has them called directly: FineCandidate runs
// for every fine point, the abort polls for every run of them.
class GridScanner {
 public:
  template <typename Client>
  ScanOutcome Run(const ScanGrid& grid, Client& client);

  // Bounds on the grids, far above anything a screen has (a coarse row of
  // a 720-pixel window has 73 corners, a fine row of a cell 12 points).
  // They only matter when rounding keeps a step from moving a position.
  static constexpr std::size_t kMaxCoarseCells = 8192;
  static constexpr std::size_t kMaxFinePoints = 64;

 private:
  // The coarse corners of a row, left to right; returns the cell count.
  std::size_t PlaceCoarseColumns(const ScanGrid& grid);
  // The fine positions of the refined cells of the coarse row from y down
  // to y2, their pixels, and room for their classes; returns the number of
  // fine rows.
  std::size_t PlaceFineGrid(const ScanGrid& grid, Real y, Real y2);

  // The fine positions of cell k, placed on the first row that refines the
  // cell and copied on every later one (they depend on the cell's left edge
  // alone, which every coarse row shares), with room for their pixels.
  void PlaceCellColumns(const ScanGrid& grid, std::size_t k);

  // Buffers kept between rows and scans, so a scan allocates only once.
  std::vector<Real> CoarseX;
  // Of each coarse column: where its cell's fine positions start in
  // CellFineX and CellFineColumns, kNotPlaced until a row refines it.
  std::vector<std::uint32_t> CellStart;
  std::vector<std::uint8_t> CellCount;  // positions of the cell, the last one beyond it
  std::vector<Real> CellFineX;
  std::vector<int> CellFineColumns;  // their pixels, or kUnmapped
  // A pixel not yet mapped: the positions are mapped when a candidate
  // first needs them, most are never needed.
  static constexpr int kUnmapped = std::numeric_limits<int>::min();
  std::vector<std::int8_t> TopClasses;
  std::vector<std::int8_t> BottomClasses;
  std::vector<int> Refined;          // coarse columns of the refined cells
  std::vector<std::size_t> FineStart;  // of each refined cell in FineX
  std::vector<Real> FineX;
  std::vector<Real> FineY;
  std::vector<int> FineRows;  // the pixels of FineY, or kUnmapped
  std::vector<std::int8_t> FineClasses;  // FineY.size() rows of FineX.size()
  // 1 where a point is a candidate, FineClasses' rows but the last; read
  // eight at a time, so there are bytes to spare at the end.
  static constexpr std::size_t kCandidatePadding = 8;
  std::vector<std::uint8_t> Candidates;
};

// The candidate marks are read as words whose first byte is the lowest.
static_assert(std::endian::native == std::endian::little);

template <typename Client>
ScanOutcome GridScanner::Run(const ScanGrid& grid, Client& client) {
  const ScanRegion& r = grid.Region;
  const std::size_t cells = PlaceCoarseColumns(grid);
  if (cells == 0) return ScanOutcome::Completed;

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
      fineRows = PlaceFineGrid(grid, y, y2);
      const std::size_t all = FineX.size();
      for (std::size_t l = 0; l < FineY.size(); ++l) {
        client.ClassifyRow(FineX, FineY[l], std::span<std::int8_t>(FineClasses).subspan(l * all, all));
      }
      // Which points are candidates, for all the cells of a fine row in
      // one loop without branches (the last position of a cell has no
      // point of its own, and what is noted for it is not read).
      Candidates.resize(fineRows * all + kCandidatePadding);
      for (std::size_t l = 0; l < fineRows; ++l) {
        const std::int8_t* row = FineClasses.data() + l * all;
        const std::int8_t* below = row + all;
        std::uint8_t* candidate = Candidates.data() + l * all;
        for (std::size_t j = 0; j + 1 < all; ++j) candidate[j] = client.FineCandidate(row[j], row[j + 1], below[j]);
        candidate[all - 1] = 0;
      }
    }

    // The polls due since the last point drawn: the polls between two
    // calls of FinePoint are asked as one run, before the next call and at
    // the end of the coarse row.
    std::size_t polls = 0;
    std::size_t next = 0;  // the next refined cell
    for (std::size_t k = 0; k < cells; ++k) {
      if (next < Refined.size() && Refined[next] == static_cast<int>(k)) {
        const std::size_t all = FineX.size();
        const std::size_t start = FineStart[next];
        const std::size_t points = FineStart[next + 1] - start - 1;  // fine columns of the cell
        ++next;
        // Locals, so that the calls in the loop do not make the compiler
        // read the buffers' addresses again for every point.
        const Real* xs = FineX.data() + start;
        int* columns = CellFineColumns.data() + CellStart[k];
        for (std::size_t l = 0; l < fineRows; ++l) {
          const std::uint8_t* marks = Candidates.data() + l * all + start;
          std::size_t i = 0;  // the points before i have been polled for
          // Eight candidate marks at a time: most words have none.
          for (std::size_t w = 0; w < points; w += 8) {
            std::uint64_t word;
            std::memcpy(&word, marks + w, sizeof word);
            if (points - w < 8) word &= ~std::uint64_t{0} >> (8 * (8 - (points - w)));
            while (word != 0) {
              const std::size_t candidate = w + static_cast<std::size_t>(std::countr_zero(word)) / 8;
              word &= word - 1;  // a mark is 1: its byte is cleared
              if (columns[candidate] == kUnmapped) columns[candidate] = grid.Mapping.X(xs[candidate]);
              if (FineRows[l] == kUnmapped) FineRows[l] = grid.Mapping.Y(FineY[l]);
              const FineGridPoint point{xs[candidate], FineY[l], columns[candidate], FineRows[l]};
              if (!client.FineDrawn(point)) continue;
              // The polls since the last point drawn, then this one.
              polls += candidate - i;
              if (polls != 0 && client.AbortRequestedIn(polls)) return ScanOutcome::Aborted;
              polls = 0;
              client.FinePoint(point);
              i = candidate;
            }
          }
          polls += points - i;
        }
      }
      ++polls;  // after the cell
    }
    if (client.AbortRequestedIn(polls)) return ScanOutcome::Aborted;

    TopClasses.swap(BottomClasses);
    if (y2 == y) break;  // a step too small to move the row
    y = y2;
    y2 = y2 - grid.CoarseY;
  }
  return ScanOutcome::Completed;
}

// The values of one formula along the rows of a grid: compiled once for
// the batch evaluator, then each row evaluated in one call, every value
// exactly as EvaluateFormula(x[i], y, formula) gives it.
class GridRowEvaluator {
 public:
  explicit GridRowEvaluator(const Formula& formula) : Batch(formula) {}
  void Evaluate(std::span<const Real> x, Real y, std::span<Real> out);
  // The values into out and their SignClass into classes, in one pass.
  void EvaluateSignClasses(std::span<const Real> x, Real y, std::span<Real> out, std::span<std::int8_t> classes) {
    Batch.EvaluateSignClasses(x, y, out, classes);
  }

 private:
  BatchEvaluator Batch;
};

}  // namespace velk
