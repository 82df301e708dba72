/*
 * Builds a table of an object's points once, then shows it page by page and, if asked, writes it
 * as CSV. ValueTableOf collects the rows and turns values out of range into empty optionals, which
 * both output forms leave blank. The screen form pads and cuts its columns to fit the window,
 * while the CSV form keeps the full precision. ValueTableCommand only turns pages over the
 * finished table, so the object is not evaluated again.
 */
#include "view/value_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/app.h"
#include "formula/format_real.h"
#include "model/table_object.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/list_select.h"
#include "ui/windows.h"
#include "view/numbered_export.h"

namespace velk {
namespace {

constexpr std::size_t kColumnWidth = 14;
// Characters a line of the window holds after its first column.
constexpr std::size_t kLineWidth = 41;

// The comparison is false for a NaN as well as for an infinity, so both count as undefined.
std::optional<Real> Defined(Real value) {
  if (std::fabs(value) < ResultLimit) return value;
  return std::nullopt;
}

std::string CsvNumber(const std::optional<Real>& value) {
  if (!value) return {};
  char text[48];
  // 21 significant digits are enough to restore a long double with a 64-bit mantissa exactly.
  std::snprintf(text, sizeof text, "%.21Lg", *value);
  return text;
}

std::string Column(const std::optional<Real>& value) {
  std::string text = value ? FormatReal(*value) : std::string();
  // At least one blank always follows the text: 5 characters are padded to 14, but 16 become 17
  // and push the next column to the right.
  text.resize(std::max(text.size() + 1, kColumnWidth), ' ');
  return text;
}

void DrawPage(App& app, const ValueTable& table, int page) {
  Graphics& g = app.Graphics;
  const int lh = app.Layout.LineHeight;
  g.SetFillStyle(FillStyle::Solid, app.Colours.HelpBack);
  g.Bar(1, 1, app.Graphics.ViewportSize().ViewW - 1, 11 * lh);
  g.SetColour(app.Colours.ResultInk);
  std::string header;
  // An empty column is 14 blanks; replacing the first with the letter keeps the heading in line
  // with the numbers.
  if (table.HasParameter) header = Column(std::nullopt).replace(0, 1, 1, table.ParameterLetter);
  header += Column(std::nullopt).replace(0, 1, 1, 'X') + "Y";
  WriteText(app, 1, 1, header);
  // Page 2 starts at row index 18. The heading takes text row 1, so the values go to rows 2 to 10.
  const int first = page * kValueRowsPerPage;
  for (int i = first; i < first + kValueRowsPerPage && i < static_cast<int>(table.Rows.size()); ++i) {
    WriteText(app, 1, 2 + i - first, ValueTableLine(table, table.Rows[static_cast<std::size_t>(i)]));
  }
}

}  // namespace

std::optional<ValueTable> ValueTableOf(const GraphObject& object, int numberOfPoints) {
  ValueTable table;
  switch (object.KindCode()) {
    case ObjectKind::Sample:
    case ObjectKind::ImplicitCurve:
      return std::nullopt;
    case ObjectKind::Table:
    case ObjectKind::Polyline: {
      const auto& points = static_cast<const TableObject&>(object).TablePoints();
      const bool polyline = object.KindCode() == ObjectKind::Polyline;
      for (const TablePoint& point : points) {
        // A polyline carries its own Y; for a table the object is evaluated at the point's X.
        table.Rows.push_back({point.X, Defined(point.X), Defined(polyline ? point.Y : object.YAt(point.X))});
      }
      return table;
    }
    case ObjectKind::PolarFunction:
    case ObjectKind::ParamFunction:
      table.HasParameter = true;
      table.ParameterLetter = object.VarLetter;
      break;
    case ObjectKind::YxFunction:
      break;
  }
  // The steps of the extent's sampling, t accumulated by repeated addition.
  const Real a = object.IntervalStart.Value, b = object.IntervalEnd.Value;
  // The lower limit of 1 keeps a zero count from dividing by zero.
  const Real step = (b - a) / std::max(numberOfPoints, 1);
  // Written as a negation so that a NaN step is caught too; an empty or reversed interval gives a
  // table without rows, not nullopt.
  if (!(step > 0)) return table;
  // Both ends belong to the interval: from 0 to 1 in 4 steps gives 5 rows, 0, 0.25, 0.5, 0.75 and
  // 1.
  for (Real t = a; t <= b; t += step) {
    table.Rows.push_back({t, Defined(object.XAt(t)), Defined(object.YAt(t))});
  }
  return table;
}

std::string ValueTableCsv(const ValueTable& table) {
  std::string csv = table.HasParameter ? "t,x,y\n" : "x,y\n";
  for (const ValueRow& row : table.Rows) {
    if (table.HasParameter) csv += CsvNumber(row.T) + ",";
    csv += CsvNumber(row.X) + "," + CsvNumber(row.Y) + "\n";
  }
  return csv;
}

std::string ValueTableLine(const ValueTable& table, const ValueRow& row) {
  std::string line = table.HasParameter ? Column(row.T) : std::string();
  line += Column(row.X) + (row.Y ? FormatReal(*row.Y) : std::string());
  // A longer line would wrap onto the next row.
  if (line.size() > kLineWidth) line.resize(kLineWidth);
  return line;
}

void ValueTableCommand(App& app) {
  const GraphObject* object = app.Slots.Current();
  if (object == nullptr) return;
  const std::optional<ValueTable> table = ValueTableOf(*object, app.Slots.NumberOfPoints);
  if (!table) {
    Warning(app, ToCp852("Ten obiekt nie ma"), ToCp852("tablicy wartości"));
    return;
  }
  Graphics& g = app.Graphics;
  const GraphicsStateGuard guard(g);
  bool write = false;
  {
    ScopedWindow window(app, HelpWindow(app, ToCp852("Tablica wartości")));
    g.SetColour(app.Colours.BarInk);
    g.DrawText(8, app.Graphics.ViewportSize().ViewH - app.Layout.LineHeight, ToCp852("  PgUp/PgDn, Enter - plik CSV, Esc     ↓ ↑"));
    const ScopedValue<velk::ClickMode> mode(app.ClickMode, ClickMode::HelpOrFile);
    const int rows = static_cast<int>(table->Rows.size());
    // Pages count from 0: 18 rows end on page 1 and 19 on page 2. An empty table still has page 0,
    // with the heading alone.
    const int lastPage = rows == 0 ? 0 : (rows - 1) / kValueRowsPerPage;
    int page = 0;
    DrawPage(app, *table, page);
    ShownMouse pointer(app.Input);
    for (;;) {
      CellCursor ignored{};
      ChoiceEvent event;
      ReadChoiceEvent(app, ignored, event);
      // A click is replaced by the code of the region it hit, so the tests below treat mouse and
      // keys alike.
      if (event.Key == 1) event.Key = RegionOfClick(app, event.Pointer.X, event.Pointer.Y);
      int next = page;
      if (event.Scan == kScanPgDn || event.Key == kClickHelpNextPage) next = std::min(page + 1, lastPage);
      if (event.Scan == kScanPgUp || event.Key == kClickHelpPreviousPage) next = std::max(page - 1, 0);
      if (event.Key == kCharEsc || event.Key == kClickHelpClose) break;
      if (event.Key == kCharEnter) {
        write = true;
        break;
      }
      if (next != page) {
        page = next;
        DrawPage(app, *table, page);
      }
    }
  }
  // Runs after the block has closed the table's window; the flag carries the choice out of the
  // loop.
  if (write) WriteNumberedExport(app, ".csv", ValueTableCsv(*table), "Zapisano tablicę:", "Nie zapisano pliku CSV!");
}

}  // namespace velk
