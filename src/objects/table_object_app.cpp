// The table's operations that draw or ask the user: its plot with the point
// circles, the degree, the input dialog, the pointing input shared with the
// polyline, and the reader's message.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "app/app.h"
#include "formula/format_real.h"
#include "objects/table_object.h"
#include "objects/table_object_files.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "platform/screen_layout.h"
#include "ui/data_editor.h"
#include "ui/data_lines.h"
#include "ui/file_chooser.h"
#include "ui/formula_entry.h"
#include "ui/list_select.h"
#include "ui/windows.h"
#include "view/graph_cursor.h"
#include "view/plot_window.h"

namespace velk {

namespace {

constexpr int kPointCircleRadius = 3;
constexpr int kInputListX = 150;
constexpr int kInputListLines = 7;

}  // namespace

MenuList TableInputList() {
  return MakeMenuList({"Tablica z klawiatury", "Tablica z pliku", "Tablica z ekranu"}, 240);
}

void TableObject::Plot(App& app) {
  const bool wasPlotted = Plotted;
  Plotted = false;
  GraphObject::Plot(app);
  if (!Plotted) {
    // The user stopped the curve: the points are not drawn either.
    Plotted = wasPlotted;
    return;
  }
  const ScreenMapping mapping{app.PlotWindow, ViewSize{app.ViewW, app.ViewH}};
  Graphics& g = app.Graphics;
  g.SetColour(Colour);
  for (const TablePoint& p : TablePoints()) {
    const int x = mapping.X(p.X);
    const int y = mapping.Y(p.Y);
    g.PutPixel(x, y, Colour);
    g.Circle(x, y, kPointCircleRadius);
  }
}

void TableObject::ComputeExtent(App& app) { FitPolynomial(app.Slots.NumberOfPoints); }

bool TableObject::EditInterval(App& app) { return AskDegree(app); }

bool TableObject::AskDegree(App& app) {
  const int highest = std::clamp(static_cast<int>(PointCount) - 1, 0, kMaxDegree);
  // EnterNumberInRange closes the caller's top window first.
  Real v = highest;
  if (!EnterNumberInRange(app, ToCp852("Stop."), ToCp852("Stopień wielomianu"), v, 0, highest)) return false;
  const auto degree = static_cast<std::uint8_t>(RoundHalfEven(v));
  if (degree == Degree) return false;
  Degree = degree;
  return true;
}

bool TableObject::EditDefinition(App& app) {
  if (!ChooseTableInput(app)) return false;
  HasData = true;
  return true;
}

bool TableObject::ChooseTableInput(App& app) {
  ShowHint(app, JoinLines({"Wybierz opcję", "klawiszami ↑, ↓", "Enter - potwierdzenie", "Esc - wyjście"}));
  int choice = 0;
  if (ChooseFromList(app, kInputListX, kInputListLines * app.Layout.LineHeight, TableInputList(), choice) ==
      kCharEsc) {
    return false;
  }
  // An input that is refused or cancelled leaves the object as it was, its
  // data file's name included.
  const PString<255> previousSource = SourceFileName;
  bool ok = false;
  switch (choice) {
    case 0: ok = EnterTableFromKeyboard(app); break;
    case 1: ok = EnterTableFromFile(app); break;
    default: ok = EnterPointsOnScreen(app); break;
  }
  if (!ok) SourceFileName = previousSource;
  return ok;
}

bool TableObject::EnterTableFromKeyboard(App& app) {
  DataLines lines;
  if (HasData) {
    for (const TablePoint& p : TablePoints()) lines.push_back(DataLine(FormatReal(p.X) + " " + FormatReal(p.Y)));
  }
  // Where no temporary file can be made the lines are kept in memory only.
  const bool inFile = ClaimTempFile();
  SourceFileName = TempFileName;
  // The text just written is the file's: read from it, so the check does
  // not depend on reading the file back.
  const std::optional<std::string> text = EditDataText(app, inFile ? &Temp.Path() : nullptr, lines);
  return text && ReadSourceText(app, *text);
}

bool TableObject::EnterTableFromFile(App& app) {
  const std::filesystem::path chosen = ChooseFile(app, kExtraEntryName);
  if (chosen.empty()) return false;
  SourceFileName = StoredFileName(chosen.string());
  const std::optional<std::string> text = ReadDataText(chosen.string());
  return ReadSourceText(app, text ? std::string_view(*text) : std::string_view());
}

bool TableObject::EnterPointsOnScreen(App& app) {
  ShowHint(app, JoinLines({"Przesuń strzałkę do po-", "trzebnego punktu klawi-", "szami←, →, ↑, ↓",
                           "Enter - zaznaczenie", "Esc - wyjście"}));
  SetPanelViewport(app, app.Layout.GraphView);
  IntPoint cursor{app.ViewW / 2, app.ViewH / 2};
  const KeySet exitKeys = MakeKeySet({kCharEnter, kClickGraph, kCharEsc});
  std::string lines;
  for (;;) {
    if (GraphCursor(app, cursor, exitKeys, kHelpContextPointInput) == kCharEsc) break;
    {
      const GraphicsStateGuard guard(app.Graphics);
      app.Graphics.SetColour(Colour);
      app.Graphics.SetWriteMode(WriteMode::Copy);
      app.Graphics.SetLineStyle(LineStyle::Solid);
      app.Graphics.Line(cursor.X - 1, cursor.Y, cursor.X + 1, cursor.Y);
      app.Graphics.Line(cursor.X, cursor.Y - 1, cursor.X, cursor.Y + 1);
    }
    const WorldPoint p = CursorToWorld(app.PlotWindow, ViewSize{app.ViewW, app.ViewH}, cursor);
    lines += FormatReal(p.X) + " " + FormatReal(p.Y) + "\r\n";
  }
  // The file keeps the marked points as a data file; they are read from
  // the same text, so a temporary file that could not be written (errors
  // of it are not shown) does not lose them.
  WriteOwnTempFile(lines);
  SourceFileName = TempFileName;
  return ReadSourceText(app, lines);
}

bool TableObject::ReadTableText(App& app, std::string_view text) {
  const std::vector<TablePoint> pairs = ReadNumberPairs(text);
  if (pairs.size() <= 1) return false;
  const std::vector<TablePoint> points = SortedDistinctX(pairs);
  if (points.size() <= 1) {
    Warning(app, ToCp852("Niedopuszczalna tablica wartości"), "");
    return false;
  }
  ReplacePoints(points);
  if (Degree + 1 > PointCount) Degree = static_cast<std::uint8_t>(PointCount - 1);
  return true;
}

}  // namespace velk
