#pragma once
// The implicit curve G(x,y) = 0 over a rectangular domain: the points where
// the formula G of X and Y changes sign, found by the two-level grid scan.
// Its stored record is the common block followed by the letter of the
// second variable, the y bounds of the domain and the label of its entry
// line; the x bounds are the common interval.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <vector>

#include "formula/pstring.h"
#include "model/graph_object.h"
#include "model/implicit_curve_scan.h"

namespace velk {

class ImplicitCurve : public GraphObject {
 public:
  static constexpr std::uint16_t kKindTag = 14442;

  struct Record {
    static constexpr std::size_t kYLetter = GraphObject::Block::kSize;
    static constexpr std::size_t kYStart = kYLetter + 1;
    static constexpr std::size_t kYEnd = kYStart + BoundFormula::kImageSize;
    static constexpr std::size_t kEntryLabel = kYEnd + BoundFormula::kImageSize;
    static constexpr std::size_t kSize = kEntryLabel + PString<5>::kImageSize;
  };
  using RecordImage = std::array<std::uint8_t, Record::kSize>;

  // The y range starts as a copy of the x range.
  ImplicitCurve(const Formula& definition, const Formula& xStart, const Formula& xEnd, std::uint8_t colour);
  // Reads the stored record from an open file; a short file leaves the
  // stream failed.
  explicit ImplicitCurve(std::istream& file);

  void Store(std::ostream& file) const override;
  ObjectKind KindCode() const override;
  std::string Caption() const override;  // "0=" and G
  bool IsFunctionOfX() const override;
  // The grid scan of the visible part of the domain; Plotted only when it
  // ran to its end. A domain outside the window, or narrower than one pixel
  // there, draws nothing.
  void Plot(Canvas& canvas, int numberOfPoints) override;
  // The extent is the domain.
  void ComputeExtent(int numberOfPoints) override;
  // The visible part of the domain in a window.
  ScanRegion VisibleDomain(const WorldRect& window) const;

  RecordImage ToRecord() const;

  char YLetter = 'Y';
  BoundFormula YStart;
  BoundFormula YEnd;
  PString<5> EntryLabel{"   0="};
};

// The sign classes of the curve's formula along the rows of the grid.
class ImplicitCurveRows {
 public:
  explicit ImplicitCurveRows(const Formula& g) : G(g) {}
  void Classify(std::span<const Real> x, Real y, std::span<std::int8_t> classes);

 private:
  GridRowEvaluator G;
  std::vector<Real> Values;
};

// The client of the grid scan that draws the curve: a pixel wherever G
// changes sign (or is 0) between a grid point and its right or lower
// neighbour, none next to a point where G is undefined.
//
// The Sink is called with the viewport pixel of every point found
// (`void Pixel(int column, int row)`) and is asked for the abort
// (`bool AbortRequested()`, and where it has one `bool
// AbortRequestedIn(std::size_t polls)` for a run of polls). It is a
// template parameter so that the polls are inline down to the input's
// idle check.
template <typename Sink>
class ImplicitCurveScan final : public GridScanClient {
 public:
  ImplicitCurveScan(const Formula& g, const ScanGrid& grid, Sink& sink)
      : Rows(g), Region(grid.Region), Offset(grid.DrawOffset()), Out(sink) {}

  void ClassifyRow(std::span<const Real> x, Real y, std::span<std::int8_t> classes) override {
    Rows.Classify(x, y, classes);
  }
  bool RefineCell(int c00, int c10, int c01, int c11) const override {
    return !(c00 == c10 && c10 == c11 && c11 == c01);
  }
  // A sign change next to the point, and no undefined neighbour. With &
  // rather than &&: the scan tests whole rows, without branches.
  bool FineCandidate(std::int8_t t00, std::int8_t t10, std::int8_t t01) const override {
    return (t00 != 2) & (t10 != 2) & (t01 != 2) & !((t00 == t10) & (t00 == t01));
  }
  // A candidate is drawn when it lies in the region.
  bool FineDrawn(const FineGridPoint& point) const override {
    return point.X <= Region.Right && point.Y >= Region.Bottom;
  }
  void FinePoint(const FineGridPoint& point) override { Out.Pixel(point.Column + Offset, point.Row + Offset); }
  bool AbortRequested() override { return Out.AbortRequested(); }
  bool AbortRequestedIn(std::size_t polls) override { return SinkAbortRequestedIn(Out, polls); }

 private:
  ImplicitCurveRows Rows;
  ScanRegion Region;
  int Offset;  // the grid's DrawOffset
  Sink& Out;
};

}  // namespace velk
