/*
 * Draws, loads and stores the zero set of a two-variable formula over a rectangle. Drawing clips
 * the rectangle to the window, lays a grid over it and runs a scanner, which gets sign classes row
 * by row from Classify and sends the pixels it finds to a small canvas adapter that also passes on
 * the abort polls. Loading and storing share one fixed-size record image, so both must use the
 * same offsets.
 */
#include "model/implicit_curve.h"

#include <algorithm>
#include <istream>
#include <optional>
#include <ostream>

#include "model/canvas.h"

namespace velk {

namespace {

// The points go onto the canvas in the curve's colour; its viewport clips
// them.
class CanvasPixels final {
 public:
  CanvasPixels(Canvas& canvas, std::uint8_t colour) : Target(canvas), Colour(colour) {}
  void Pixel(int column, int row) { Target.Graphics.PutPixel(column, row, Colour); }
  bool AbortRequested() { return Target.AbortRequested(); }
  // SinkAbortRequestedIn detects this member at compile time; without it a run of polls would be
  // asked one by one.
  bool AbortRequestedIn(std::size_t polls) { return Target.AbortRequestedIn(polls); }

 private:
  Canvas& Target;
  std::uint8_t Colour;
};

}  // namespace

ImplicitCurve::ImplicitCurve(const Formula& definition, const Formula& xStart, const Formula& xEnd,
                             std::uint8_t colour)
    : GraphObject(kKindTag, definition, xStart, xEnd, colour) {
  YStart.Bind(xStart);
  YEnd.Bind(xEnd);
  VarLetter = 'G';
}

ImplicitCurve::ImplicitCurve(std::istream& file) : GraphObject(kKindTag) {
  RecordImage record{};
  // The whole record is read before any member changes, so a short file leaves the defaults in
  // place.
  if (!file.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(record.size()))) return;
  FromBlock(record.data());
  YLetter = static_cast<char>(record[Record::kYLetter]);
  YStart.FromImage(record.data() + Record::kYStart);
  YEnd.FromImage(record.data() + Record::kYEnd);
  EntryLabel.FromImage(record.data() + Record::kEntryLabel);
}

ImplicitCurve::RecordImage ImplicitCurve::ToRecord() const {
  RecordImage record{};
  ToBlock(record.data());
  record[Record::kYLetter] = static_cast<std::uint8_t>(YLetter);
  YStart.ToImage(record.data() + Record::kYStart);
  YEnd.ToImage(record.data() + Record::kYEnd);
  EntryLabel.ToImage(record.data() + Record::kEntryLabel);
  return record;
}

void ImplicitCurve::Store(std::ostream& file) const {
  const RecordImage record = ToRecord();
  file.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
}

ObjectKind ImplicitCurve::KindCode() const { return ObjectKind::ImplicitCurve; }

std::string ImplicitCurve::Caption() const { return "0=" + Definition.Text.Str(); }

bool ImplicitCurve::IsFunctionOfX() const { return false; }

ScanRegion ImplicitCurve::VisibleDomain(const WorldRect& window) const {
  // Without overlap the bounds come out reversed: x from 5 to 8 in a window from -1 to 1 gives
  // Left 5 and Right 1, which MakeScanGrid rejects.
  return {std::max(IntervalStart.Value, window.MinX), std::min(IntervalEnd.Value, window.MaxX),
          std::max(YStart.Value, window.MinY), std::min(YEnd.Value, window.MaxY)};
}

void ImplicitCurve::Plot(Canvas& canvas, int numberOfPoints) {
  const ScreenMapping& mapping = canvas.Mapping;
  const std::optional<ScanGrid> grid = MakeScanGrid(VisibleDomain(mapping.Window), mapping, numberOfPoints);
  if (!grid) {
    // Nothing of the domain shows: the drawing is complete as it is.
    Plotted = true;
    return;
  }
  CanvasPixels sink(canvas, Colour);
  // The scan keeps a reference to the sink, so the sink must outlive it.
  ImplicitCurveScan scan(Definition, *grid, sink);
  GridScanner scanner;
  // An aborted scan leaves Plotted as it was; it is not cleared here.
  if (scanner.Run(*grid, scan) == ScanOutcome::Completed) Plotted = true;
}

void ImplicitCurve::ComputeExtent(int) {
  MinX = IntervalStart.Value;
  MaxX = IntervalEnd.Value;
  MinY = YStart.Value;
  MaxY = YEnd.Value;
}

void ImplicitCurveRows::Classify(std::span<const Real> x, Real y, std::span<std::int8_t> classes) {
  // The evaluator also writes the values themselves, so the scratch row must match x in length;
  // keeping it as a member reuses its storage between rows.
  Values.resize(x.size());
  G.EvaluateSignClasses(x, y, Values, classes);
}

}  // namespace velk
