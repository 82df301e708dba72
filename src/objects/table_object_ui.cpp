// The dialogs of the table and the polyline: the degree, the input dialog,
// the pointing input they share, the reader's message and the closure.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/graph_view.h"
#include "formula/format_real.h"
#include "model/plot_window.h"
#include "model/polyline_object.h"
#include "model/table_object.h"
#include "model/table_object_files.h"
#include "objects/object_ui.h"
#include "objects/table_object_ui.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "platform/safe_file.h"
#include "ui/data_editor.h"
#include "ui/data_lines.h"
#include "ui/file_chooser.h"
#include "ui/formula_entry.h"
#include "ui/list_select.h"
#include "ui/screen_layout.h"
#include "ui/windows.h"
#include "view/graph_cursor.h"

namespace velk {

namespace {

constexpr int kInputListX = 150;
constexpr int kInputListLines = 7;
constexpr int kClosureListX = 150;
constexpr int kClosureListLines = 7;

bool Accepted(App& app, PointsVerdict verdict) {
  if (verdict == PointsVerdict::AllXEqual) Warning(app, ToCp852("Niedopuszczalna tablica wartości"), "");
  return verdict == PointsVerdict::Accepted;
}

// The pairs of the text through the object's own reader: sorted for a
// table, in their order for a polyline.
bool ReadSourceText(App& app, TableObject& table, std::string_view text) {
  return Accepted(app, table.ReadSourceText(text));
}

// The data editor on the table's lines ("X Y" a line, 31 characters) with
// the temporary file as its file; the text written is then read as a data
// file, once.
bool EnterTableFromKeyboard(App& app, TableObject& table) {
  DataLines lines;
  if (table.HasData) {
    for (const TablePoint& p : table.TablePoints()) {
      lines.push_back(DataLine(FormatReal(p.X) + " " + FormatReal(p.Y)));
    }
  }
  // Where no temporary file can be made the lines are kept in memory only.
  const bool inFile = table.ClaimTempFile();
  table.SourceFileName = table.TempFileName;
  // The text just written is the file's: read from it, so the check does
  // not depend on reading the file back.
  const std::optional<std::string> text = EditDataText(app, app.FilePlace, inFile ? &table.TempFilePath() : nullptr, lines);
  return text && ReadSourceText(app, table, *text);
}

// "Tablica z pliku": a data file picked with the file chooser.
bool EnterTableFromFile(App& app, TableObject& table) {
  const std::filesystem::path chosen = ChooseFile(app, app.FilePlace, kExtraEntryName);
  if (chosen.empty()) return false;
  table.SourceFileName = StoredFileName(chosen.string());
  if (IsRegularFileLongerThan(chosen, kMaxDataFileBytes)) app.PendingHint = DataFileTooLongNotice(kMaxDataFileBytes);
  const std::optional<std::string> text = ReadDataText(chosen.string());
  return ReadSourceText(app, table, text ? std::string_view(*text) : std::string_view());
}

// Points marked on the graph with the cursor until Esc.
bool EnterPointsOnScreen(App& app, TableObject& table) {
  ShowHint(app, JoinLines({"Przesuń strzałkę do po-", "trzebnego punktu klawi-", "szami←, →, ↑, ↓",
                           "Enter - zaznaczenie", "Esc - wyjście"}));
  const GraphView graphView(app);
  IntPoint cursor{graphView.Mapping.View.ViewW / 2, graphView.Mapping.View.ViewH / 2};
  const KeySet exitKeys = MakeKeySet({kCharEnter, kClickGraph, kCharEsc});
  std::string lines;
  for (;;) {
    // F1 shows the topic of the command that asked for the points.
    if (GraphCursor(app, cursor, exitKeys, app.HelpContext) == kCharEsc) break;
    {
      const GraphicsStateGuard guard(app.Graphics);
      app.Graphics.SetColour(table.Colour);
      app.Graphics.SetWriteMode(WriteMode::Copy);
      app.Graphics.SetLineStyle(LineStyle::Solid);
      app.Graphics.Line(cursor.X - 1, cursor.Y, cursor.X + 1, cursor.Y);
      app.Graphics.Line(cursor.X, cursor.Y - 1, cursor.X, cursor.Y + 1);
    }
    const WorldPoint p = CursorToWorld(graphView.Mapping, cursor);
    lines += FormatReal(p.X) + " " + FormatReal(p.Y) + "\r\n";
  }
  // The file keeps the marked points as a data file; they are read from
  // the same text, so a temporary file that could not be written (errors
  // of it are not shown) does not lose them.
  table.WriteOwnTempFile(lines);
  table.SourceFileName = table.TempFileName;
  return ReadSourceText(app, table, lines);
}

// The choice of "Tablica z klawiatury", "Tablica z pliku", "Tablica z
// ekranu" and the input it names.
bool ChooseTableInput(App& app, TableObject& table) {
  ShowHint(app, JoinLines({"Wybierz opcję", "klawiszami ↑, ↓", "Enter - potwierdzenie", "Esc - wyjście"}));
  int choice = 0;
  if (ChooseFromList(app, kInputListX, kInputListLines * app.Layout.LineHeight, TableInputList(), choice) ==
      kCharEsc) {
    return false;
  }
  // An input that is refused or cancelled leaves the object as it was, its
  // data file's name included.
  const PString<255> previousSource = table.SourceFileName;
  bool ok = false;
  switch (choice) {
    case 0: ok = EnterTableFromKeyboard(app, table); break;
    case 1: ok = EnterTableFromFile(app, table); break;
    default: ok = EnterPointsOnScreen(app, table); break;
  }
  if (!ok) table.SourceFileName = previousSource;
  return ok;
}

bool EditTableDegree(App& app, GraphObject& object) { return AskDegree(app, static_cast<TableObject&>(object)); }

// The input dialog; sets HasData when a table was accepted.
bool EditTableDefinition(App& app, GraphObject& object) {
  auto& table = static_cast<TableObject&>(object);
  if (!ChooseTableInput(app, table)) return false;
  table.HasData = true;
  return true;
}

// A polyline has no interval to change: closes the top window and gives
// false.
bool EditPolylineInterval(App& app, GraphObject&) {
  CloseWindow(app);
  return false;
}

// "Łamana zamknięta" or "Łamana nie zamknięta", then the table's input.
bool EditPolylineDefinition(App& app, GraphObject& object) {
  auto& polyline = static_cast<PolylineObject&>(object);
  ShowHint(app, JoinLines({"Wybierz opcję", "klawiszami ↑, ↓", "Enter - potwierdzenie", "Esc - wyjście"}));
  int choice = 0;
  if (ChooseFromList(app, kClosureListX, kClosureListLines * app.Layout.LineHeight, PolylineClosureList(),
                     choice) == kCharEsc) {
    return false;
  }
  // The closure changes with the vertices, so a cancelled input leaves the
  // polyline as it was.
  if (!ChooseTableInput(app, polyline)) return false;
  polyline.SetClosure(choice == 0 ? PolylineObject::kClosed : PolylineObject::kOpen);
  polyline.HasData = true;
  return true;
}

}  // namespace

const KindUi kTableObjectUi{&EditTableDegree, &EditTableDefinition, &ShowFunctionInfo};
const KindUi kPolylineObjectUi{&EditPolylineInterval, &EditPolylineDefinition, &ShowFunctionInfo};

MenuList TableInputList() {
  return MakeMenuList({"Tablica z klawiatury", "Tablica z pliku", "Tablica z ekranu"}, 240);
}

MenuList PolylineClosureList() { return MakeMenuList({"Łamana zamknięta", "Łamana nie zamknięta"}, 240); }

bool AskDegree(App& app, TableObject& table) {
  const int highest = std::clamp(static_cast<int>(table.PointCount) - 1, 0, TableObject::kMaxDegree);
  // EnterNumberInRange closes the caller's top window first.
  Real v = highest;
  if (!EnterNumberInRange(app, ToCp852("Stop."), ToCp852("Stopień wielomianu"), v, 0, highest)) return false;
  const auto degree = static_cast<std::uint8_t>(RoundHalfEven(v));
  if (degree == table.Degree) return false;
  table.Degree = degree;
  return true;
}

bool ReadTableText(App& app, TableObject& table, std::string_view text) {
  return Accepted(app, table.ReadTableText(text));
}

}  // namespace velk
