/*
 * Runs the data editor as a loop in which the list widget waits for a key, DataLinesEditor::Apply
 * changes the text and cursor, and the rows and title bar are drawn again from the result.
 * EditLines is the core and works directly on the caller's lines, so edits made before Esc stay in
 * them. EditDataFile wraps it with a write that is retried through the editor, and EditDataText
 * picks between that and editing in memory alone.
 */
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
// Function keys have consecutive scan codes, so F2 is one past F1 and F5 four past it.
// DataLinesEditor::Apply compares against its own copies of these values, and the two sets must
// agree.
constexpr std::uint8_t kScanF2 = kScanF1 + 1;
constexpr std::uint8_t kScanF5 = kScanF1 + 4;

std::string EditorHint() {
  return JoinLines({"Ctrl-Y usuń wiersz", "", "F2 - zapisz", "Esc - wyjście bez zapi-", "sania"});
}

// The range from blank to "e" must match the one Apply accepts as typed text; a character missing
// here would not end the selection and so would not reach it.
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
void DrawBox(UiContext& ui, const IntRect& box, std::string_view label) {
  const GraphicsStateGuard keep(ui.Graphics);
  Graphics& g = ui.Graphics;
  ClearPanelForText(ui, box, ui.Colours.BarBack, ui.Colours.BarInk);
  // Glyphs are 8 pixels wide and size() counts bytes, so labels must be in code page 852: "PgUp"
  // takes 32 pixels and starts at 4 in a box 40 wide. A label wider than its box starts at 0.
  const int width = 8 * static_cast<int>(label.size());
  g.DrawText(std::max(0, (box.Width() - width) / 2), 1, label);
}

void DrawButtons(UiContext& ui) {
  const EditorButtonsLayout& b = ui.Layout.EditorWindow;
  DrawBox(ui, b.File, "Plik");
  DrawBox(ui, b.Save, "Zap");
  DrawBox(ui, b.Up, ToCp852("↑"));
  DrawBox(ui, b.Down, ToCp852("↓"));
  DrawBox(ui, b.PageUp, "PgUp");
  DrawBox(ui, b.PageDown, "PgDn");
  DrawBox(ui, b.Home, "Home");
  DrawBox(ui, b.End, "End");
}

void DrawState(UiContext& ui, const DataLinesEditor& editor, const CellCursor& cursor) {
  const EditorButtonsLayout& b = ui.Layout.EditorWindow;
  DrawBox(ui, b.Position, std::to_string(editor.LineOf(cursor) + 1) + ":" + std::to_string(cursor.Column + 1));
  DrawBox(ui, b.InsertMode, editor.InsertMode() ? "Ins" : "   ");
}

void DrawRows(UiContext& ui, const DataLinesEditor& editor) {
  const GraphicsStateGuard keep(ui.Graphics);
  Graphics& g = ui.Graphics;
  const int lh = ui.Layout.LineHeight;
  SetPanelViewport(ui, ui.Layout.EditorWindow.Inside);
  g.SetTextStyle(TextFont::Bitmap, 1);
  g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
  g.SetWriteMode(WriteMode::Copy);
  const DataLines& lines = editor.Lines();
  for (int row = 0; row < kDataEditorRows; ++row) {
    const auto index = static_cast<std::size_t>(editor.FirstShown() + row);
    g.SetFillStyle(FillStyle::Solid, ui.Colours.BarBack);
    // Each bar fills exactly one row, so neighbours neither overlap nor leave a gap: with 9-pixel
    // lines, row 2 covers 18 to 26.
    g.Bar(0, lh * row, ui.Graphics.ViewportSize().ViewW, lh * row + lh - 1);
    g.SetColour(ui.Colours.BarInk);
    // A text shorter than the window leaves rows without a line; the bounds check draws those
    // blank.
    g.DrawText(0, lh * row + 1, index < lines.size() ? lines[index] : DataLine({}));
  }
}

}  // namespace

std::uint8_t EditLines(UiContext& ui, FileChooserPlace& place, DataLines& lines, std::string_view note) {
  const GraphicsStateGuard keep(ui.Graphics);
  const ScopedValue<velk::ClickMode> clicks(ui.ClickMode, ClickMode::List);
  const ScopedValue<std::uint8_t> help(ui.HelpContext, kHelpContextDataEditor);
  ShowHint(ui, note.empty() ? EditorHint() : std::string(note) + '\r' + EditorHint());
  ScopedWindow window(ui, ui.Layout.EditorWindow.Window, ui.Colours.BarBack, "Edyt", TitleBar::Tall);
  // The editor keeps a reference to the lines and pads or cuts them at once, even if the user then
  // leaves with Esc.
  DataLinesEditor editor(lines);
  CellCursor cursor{0, 0};
  DrawButtons(ui);
  DrawRows(ui, editor);
  DrawState(ui, editor, cursor);

  const KeySet chars = EditorChars();
  const KeySet scans = EditorScans();
  for (;;) {
    ChoiceEvent event;
    {
      SetPanelViewport(ui, ui.Layout.EditorWindow.Inside);
      // The cursor outlives each pass: the widget moves it, Apply corrects it, and the next
      // selection starts from there.
      SelectCell(ui, 8, kDataLastColumn, kDataLastRow, chars, scans, cursor, event, Highlight::Remove,
                 ListVariant::DataEditor);
    }
    switch (editor.Apply(event.Key, event.Scan, cursor)) {
      case DataEditOutcome::Cancel: return kCharEsc;
      case DataEditOutcome::Leave: return kCharEnter;
      // The result of SaveLinesAs does not affect the return value, so EditDataFile goes on to
      // write its own file as well.
      case DataEditOutcome::SaveAs: SaveLinesAs(ui, place, lines); return kCharEnter;
      case DataEditOutcome::Continue:
        DrawRows(ui, editor);
        DrawState(ui, editor, cursor);
        break;
    }
  }
}

bool WriteDataLines(const std::filesystem::path& file, const DataLines& lines) {
  return WriteFileReplacing(file, DataFileText(lines)).Ok;
}

bool EditDataFile(UiContext& ui, FileChooserPlace& place, const std::filesystem::path& file, DataLines& lines) {
  for (;;) {
    // Each retry builds a new DataLinesEditor, so the text is kept but the cursor returns to the
    // first line and insert mode is on again.
    if (EditLines(ui, place, lines) == kCharEsc) return false;
    if (WriteDataLines(file, lines)) return true;
    Warning(ui, ToCp852("     Błąd pliku!     "), "");
  }
}

std::optional<std::string> EditDataText(UiContext& ui, FileChooserPlace& place, const std::filesystem::path* file,
                                        DataLines& lines) {
  if (file != nullptr) {
    if (!EditDataFile(ui, place, *file, lines)) return std::nullopt;
  } else if (EditLines(ui, place, lines, JoinLines({"Dane nie będą zapisane", "w pliku (tylko pamięć)"})) ==
             kCharEsc) {
    return std::nullopt;
  }
  // Even one blank line gives 33 bytes, 31 blanks and CR LF, so a text returned here is never
  // empty.
  return DataFileText(lines);
}

bool SaveLinesAs(UiContext& ui, FileChooserPlace& place, const DataLines& lines) {
  CloseWindow(ui);
  const std::filesystem::path file = ChooseFileToWrite(ui, place, kExtraEntryNew);
  // An empty path means no file was chosen, which ends quietly, without the warning a failed write
  // gets.
  if (file.empty()) return false;
  if (WriteDataLines(file, lines)) return true;
  Warning(ui, ToCp852("     Błąd pliku!     "), "");
  return false;
}

}  // namespace velk
