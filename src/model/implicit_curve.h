#pragma once
// The implicit curve G(x,y) = 0 over a rectangular domain: the points where
// the formula G of X and Y changes sign, found by the two-level grid scan.
// Its stored record is the common block followed by the letter of the
// second variable, the y bounds of the domain and the label of its entry
// line; the x bounds are the common interval.

#include <array>
#include <cstdint>
#include <iosfwd>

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

// The client of the grid scan that draws the curve: a pixel wherever G
// changes sign (or is 0) between a grid point and its right or lower
// neighbour, none next to a point where G is undefined.
class ImplicitCurveScan final : public GridScanClient {
 public:
  // Called with the viewport pixel of every point found.
  class PixelSink {
   public:
    virtual ~PixelSink() = default;
    virtual void Pixel(int column, int row) = 0;
    virtual bool AbortRequested() = 0;
  };

  ImplicitCurveScan(const Formula& g, const ScanGrid& grid, PixelSink& sink);

  void ClassifyRow(std::span<const Real> x, Real y, std::span<std::int8_t> classes) override;
  bool RefineCell(int c00, int c10, int c01, int c11) const override;
  // Inline, so that the scan's loop over the fine points, which mostly
  // ends at the class tests, makes no call for them.
  void FinePoint(const FineGridPoint& point, int t00, int t10, int t01) override {
    if (t00 == 2 || t10 == 2 || t01 == 2) return;
    if (t00 == t10 && t00 == t01) return;
    if (point.X > Region.Right || point.Y < Region.Bottom) return;
    Sink.Pixel(point.Column + Offset, point.Row + Offset);
  }
  bool AbortRequested() override { return Sink.AbortRequested(); }

 private:
  GridRowEvaluator G;
  ScanRegion Region;
  int Offset;  // 1 on the 2-pixel grid: the point is drawn inside its cell
  PixelSink& Sink;
  std::vector<Real> Values;
};

}  // namespace velk
