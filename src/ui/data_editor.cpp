#include "ui/data_editor.h"

#include <string>
#include <string_view>

#include "platform/cp852.h"
#include "platform/keys.h"
#include "platform/safe_file.h"
#include "ui/file_chooser.h"
#include "ui/list_select.h"
#include "ui/replace_question.h"
#include "ui/windows.h"

namespace velk {

namespace {

constexpr std::uint8_t kCharCtrlY = 25;
constexpr std::uint8_t kScanF2 = kScanF1 + 1;
constexpr std::uint8_t kScanF5 = kScanF1 + 4;

std::string EditorHint() {
  return JoinLines({"Ctrl-Y usuń wiersz", "", "F2 - zapisz", "Esc - wyjście bez zapi-", "sania"});
}

KeySet EditorChars() {
  KeySet chars = MakeKeySet({1, kCharBackspace, kCharEnter, kCharCtrlY, kCharEsc});
  for (int c = ' '; c <= 'e'; ++c) chars.set(static_cast<std::size_t>(c));
  return chars;
}

KeySet EditorScans() {
  // Ctrl-← and Ctrl-→ (Shift-← and Shift-→) move the cursor by the page
  // step; they end the selection as well, so that the cursor is corrected
  // at once.
  return MakeKeySet({kScanF2, kScanF5, kScanHome, kScanUp, kScanPgUp, kScanLeft, kScanRight, kScanEnd, kScanDown,
                     kScanPgDn, kScanIns, kScanDel, kScanCtrlPgDn, kScanCtrlPgUp, kScanCtrlLeft, kScanCtrlRight});
}

// A label in a BarBack box of the title bar, centred and cut at its edges.
void DrawBox(UiContext& app, const IntRect& box, std::string_view label) {
  const GraphicsStateGuard keep(app.Graphics);
  Graphics& g = app.Graphics;
  ClearPanelForText(app, box, app.Colours.BarBack, app.Colours.BarInk);
  const int width = 8 * static_cast<int>(label.size());
  g.DrawText(std::max(0, (box.Width() - width) / 2), 1, label);
}

void DrawButtons(UiContext& app) {
  const EditorButtonsLayout& b = app.Layout.EditorWindow;
  DrawBox(app, b.File, "Plik");
  DrawBox(app, b.Save, "Zap");
  DrawBox(app, b.Up, ToCp852("↑"));
  DrawBox(app, b.Down, ToCp852("↓"));
  DrawBox(app, b.PageUp, "PgUp");
  DrawBox(app, b.PageDown, "PgDn");
  DrawBox(app, b.Home, "Home");
  DrawBox(app, b.End, "End");
}

void DrawState(UiContext& app, const DataLinesEditor& editor, const CellCursor& cursor) {
  const EditorButtonsLayout& b = app.Layout.EditorWindow;
  DrawBox(app, b.Position, std::to_string(editor.LineOf(cursor) + 1) + ":" + std::to_string(cursor.Column + 1));
  DrawBox(app, b.InsertMode, editor.InsertMode() ? "Ins" : "   ");
}

void DrawRows(UiContext& app, const DataLinesEditor& editor) {
  const GraphicsStateGuard keep(app.Graphics);
  Graphics& g = app.Graphics;
  const int lh = app.Layout.LineHeight;
  SetPanelViewport(app, app.Layout.EditorWindow.Inside);
  g.SetTextStyle(TextFont::Bitmap, 1);
  g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
  g.SetWriteMode(WriteMode::Copy);
  const DataLines& lines = editor.Lines();
  for (int row = 0; row < kDataEditorRows; ++row) {
    const auto index = static_cast<std::size_t>(editor.FirstShown() + row);
    g.SetFillStyle(FillStyle::Solid, app.Colours.BarBack);
    g.Bar(0, lh * row, app.Graphics.ViewportSize().ViewW, lh * row + lh - 1);
    g.SetColour(app.Colours.BarInk);
    g.DrawText(0, lh * row + 1, index < lines.size() ? lines[index] : DataLine({}));
  }
}

}  // namespace

std::uint8_t EditLines(UiContext& app, FileChooserPlace& place, DataLines& lines, std::string_view note) {
  const GraphicsStateGuard keep(app.Graphics);
  const ScopedValue<velk::ClickMode> clicks(app.ClickMode, ClickMode::List);
  const ScopedValue<std::uint8_t> help(app.HelpContext, kHelpContextDataEditor);
  ShowHint(app, note.empty() ? EditorHint() : std::string(note) + '\r' + EditorHint());
  ScopedWindow window(app, app.Layout.EditorWindow.Window, app.Colours.BarBack, "Edyt", TitleBar::Tall);
  DataLinesEditor editor(lines);
  CellCursor cursor{0, 0};
  DrawButtons(app);
  DrawRows(app, editor);
  DrawState(app, editor, cursor);

  const KeySet chars = EditorChars();
  const KeySet scans = EditorScans();
  for (;;) {
    ChoiceEvent event;
    {
      SetPanelViewport(app, app.Layout.EditorWindow.Inside);
      SelectCell(app, 8, kDataLastColumn, kDataLastRow, chars, scans, cursor, event, Highlight::Remove,
                 ListVariant::DataEditor);
    }
    switch (editor.Apply(event.Key, event.Scan, cursor)) {
      case DataEditOutcome::Cancel: return kCharEsc;
      case DataEditOutcome::Leave: return kCharEnter;
      case DataEditOutcome::SaveAs: SaveLinesAs(app, place, lines); return kCharEnter;
      case DataEditOutcome::Continue:
        DrawRows(app, editor);
        DrawState(app, editor, cursor);
        break;
    }
  }
}

bool WriteDataLines(const std::filesystem::path& file, const DataLines& lines) {
  return WriteFileReplacing(file, DataFileText(lines)).Ok;
}

bool EditDataFile(UiContext& app, FileChooserPlace& place, const std::filesystem::path& file, DataLines& lines) {
  for (;;) {
    if (EditLines(app, place, lines) == kCharEsc) return false;
    if (WriteDataLines(file, lines)) return true;
    Warning(app, ToCp852("     Błąd pliku!     "), "");
  }
}

std::optional<std::string> EditDataText(UiContext& app, FileChooserPlace& place, const std::filesystem::path* file,
                                        DataLines& lines) {
  if (file != nullptr) {
    if (!EditDataFile(app, place, *file, lines)) return std::nullopt;
  } else if (EditLines(app, place, lines, JoinLines({"Dane nie będą zapisane", "w pliku (tylko pamięć)"})) ==
             kCharEsc) {
    return std::nullopt;
  }
  return DataFileText(lines);
}

bool SaveLinesAs(UiContext& app, FileChooserPlace& place, const DataLines& lines) {
  CloseWindow(app);
  const std::filesystem::path file = ChooseFileToWrite(app, place, kExtraEntryNew);
  if (file.empty()) return false;
  if (WriteDataLines(file, lines)) return true;
  Warning(app, ToCp852("     Błąd pliku!     "), "");
  return false;
}

}  // namespace velk
