#include "model/implicit_curve.h"

#include <algorithm>
#include <istream>
#include <optional>
#include <ostream>

#include "app/app.h"
#include "formula/format_real.h"
#include "objects/object_panel.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/expression_window.h"
#include "ui/formula_entry.h"
#include "ui/keypad.h"
#include "ui/windows.h"

namespace velk {

namespace {

// The keypad key that shows "E" everywhere else; while G is edited it
// types the second variable.
constexpr int kYKeyRow = 0;
constexpr int kYKeyColumn = 7;

// The points go into the graph viewport the caller has set up, in the
// curve's colour; the viewport clips them.
class ViewportPixels : public ImplicitCurveScan::PixelSink {
 public:
  ViewportPixels(App& app, std::uint8_t colour) : Owner(app), Colour(colour) {}
  void Pixel(int column, int row) override { Owner.Graphics.PutPixel(column, row, Colour); }
  bool AbortRequested() override { return Owner.Input.PollAbort() == kCharEsc; }

 private:
  App& Owner;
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
  return {std::max(IntervalStart.Value, window.MinX), std::min(IntervalEnd.Value, window.MaxX),
          std::max(YStart.Value, window.MinY), std::min(YEnd.Value, window.MaxY)};
}

void ImplicitCurve::Plot(App& app) {
  const ScreenMapping mapping{app.PlotWindow, ViewSize{app.ViewW, app.ViewH}};
  const std::optional<ScanGrid> grid = MakeScanGrid(VisibleDomain(app.PlotWindow), mapping, app.Slots.NumberOfPoints);
  if (!grid) {
    // Nothing of the domain shows: the drawing is complete as it is.
    Plotted = true;
    return;
  }
  ViewportPixels sink(app, Colour);
  ImplicitCurveScan scan(Definition, *grid, sink);
  GridScanner scanner;
  if (scanner.Run(*grid, scan) == ScanOutcome::Completed) Plotted = true;
}

void ImplicitCurve::ComputeExtent(App&) {
  MinX = IntervalStart.Value;
  MaxX = IntervalEnd.Value;
  MinY = YStart.Value;
  MaxY = YEnd.Value;
}

bool ImplicitCurve::EditInterval(App& app) {
  ExpressionWindow window = OpenExpressionWindow(app, ' ', ToCp852("Dziedzina"));
  Formula xa = IntervalStart.Definition;
  Formula xb = IntervalEnd.Definition;
  Formula ya = YStart.Definition;
  Formula yb = YEnd.Definition;
  if (!EditFormulaCopy(window, ToCp852("░░xA="), true, xa)) return false;
  if (!EditFormulaCopy(window, ToCp852("░░xB="), true, xb)) return false;
  if (!EditFormulaCopy(window, ToCp852("░░yA="), true, ya)) return false;
  if (!EditFormulaCopy(window, ToCp852("░░yB="), true, yb)) return false;
  window.Close();
  // A domain without area is ignored without a word.
  if (!(EvaluateFormula(0, 0, xb) > EvaluateFormula(0, 0, xa) &&
        EvaluateFormula(0, 0, yb) > EvaluateFormula(0, 0, ya))) {
    return false;
  }
  IntervalStart.Bind(xa);
  IntervalEnd.Bind(xb);
  YStart.Bind(ya);
  YEnd.Bind(yb);
  return true;
}

bool ImplicitCurve::EditDefinition(App& app) {
  // The window keeps its own copy of the labels, so the "E" key is itself
  // again once it closes.
  Keypad keys;
  keys.SetLabel(kYKeyRow, kYKeyColumn, std::string_view(&YLetter, 1));
  ExpressionWindow window(app, 'X', "", keys);
  return EditFormulaCopy(window, EntryLabel.View(), false, Definition);
}

void ImplicitCurve::ShowInfo(App& app) {
  ClearObjectPanel(app);
  app.Graphics.SetColour(Colour);
  WriteText(app, 0, 0, Caption());
  WriteText(app, 0, 6, "xA=" + FormatReal(IntervalStart.Value));
  WriteText(app, 0, 7, "xB=" + FormatReal(IntervalEnd.Value));
  WriteText(app, 0, 9, "yA=" + FormatReal(YStart.Value));
  WriteText(app, 0, 10, "yB=" + FormatReal(YEnd.Value));
}

ImplicitCurveScan::ImplicitCurveScan(const Formula& g, const ScanGrid& grid, PixelSink& sink)
    : G(g), Region(grid.Region), Offset(grid.FineStep == 2 ? 1 : 0), Sink(sink) {}

void ImplicitCurveScan::ClassifyRow(std::span<const Real> x, Real y, std::span<std::int8_t> classes) {
  Values.resize(x.size());
  G.Evaluate(x, y, Values);
  for (std::size_t i = 0; i < x.size(); ++i) classes[i] = static_cast<std::int8_t>(SignClass(Values[i]));
}

bool ImplicitCurveScan::RefineCell(int c00, int c10, int c01, int c11) const {
  return !(c00 == c10 && c10 == c11 && c11 == c01);
}

void ImplicitCurveScan::FinePoint(const FineGridPoint& point, int t00, int t10, int t01) {
  if (t00 == 2 || t10 == 2 || t01 == 2) return;
  if (t00 == t10 && t00 == t01) return;
  if (point.X > Region.Right || point.Y < Region.Bottom) return;
  Sink.Pixel(point.Column + Offset, point.Row + Offset);
}

}  // namespace velk
