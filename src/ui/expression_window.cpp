#include "ui/expression_window.h"

#include <algorithm>
#include <string>

#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/list_select.h"

namespace velk {

namespace {

constexpr int kKeyWidth = 35;   // a key's face, in pixels
constexpr int kKeyPitch = 36;   // from one key to the next, the keypad's cell width
constexpr int kEditingKeyColour = 5;  // "Del", "Bs" and "Wpr." stand out in it

std::string EditorHint() {
  return JoinLines({"Wprowadź wyrażenie, u-", "żywając klawiszy alfa-", "betyczno-cyfr.", "Enter - wejście",
                    "Esc - rezygnacja z edy-", "cji Shift ←,→ przemies-", "zczają kursor, Bs,Del -",
                    "usuwają symbole"});
}

std::string TitleOrDefault(std::string_view title) {
  return title.empty() ? ToCp852("Wprowadź wyrażenie") : std::string(title);
}

bool IsEditingKey(std::string_view label) { return label == "Del" || label == "Bs" || label == "Wpr."; }

void DrawKeypad(UiContext& ui, const Keypad& keys) {
  const GraphicsStateGuard keep(ui.Graphics);
  Graphics& g = ui.Graphics;
  const int lh = ui.Layout.LineHeight;
  SetPanelViewport(ui, ui.Layout.KeypadView);
  // Labels sit 3 pixels into their key; on the 9-pixel lines of 640x200 that
  // would run them into the key below, so there they sit 1 pixel in.
  const int labelDown = std::min(3, lh - 8);
  g.SetWriteMode(WriteMode::Copy);
  g.SetLineStyle(LineStyle::Solid);
  g.SetTextStyle(TextFont::Bitmap, 1);
  g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
  for (int row = 0; row < Keypad::kRows; ++row) {
    for (int column = 0; column < Keypad::kColumns; ++column) {
      const int x = 1 + kKeyPitch * column, y = 1 + lh * row;
      const int right = x + kKeyWidth - 1, bottom = y + lh - 1;
      g.SetColour(15);
      g.Line(x, y, right, y);
      g.Line(x, y, x, bottom);
      g.SetColour(ui.Colours.KeypadInk);
      g.Line(x, bottom, right, bottom);
      g.Line(right, y, right, bottom);
      const std::string_view label = keys.Label(row, column);
      if (IsEditingKey(label)) g.SetColour(kEditingKeyColour);
      g.DrawText(x + 2, y + labelDown, label);
    }
  }
}

// The edit line from the editor's state: the visible part of the text on
// EditBack, the untouched initial text on its selection bar, and the
// cursor "_" drawn in XOR under the edit position.
void DrawEditLine(UiContext& ui, const ExpressionEditor& editor) {
  const GraphicsStateGuard keep(ui.Graphics);
  Graphics& g = ui.Graphics;
  SetPanelViewport(ui, ui.Layout.EditLineView);
  g.SetFillStyle(FillStyle::Solid, ui.Colours.EditBack);
  g.Bar(0, 0, ui.Graphics.ViewportSize().ViewW, ui.Graphics.ViewportSize().ViewH);
  const std::string_view visible = editor.VisiblePart();
  if (editor.Untouched() && !visible.empty()) {
    g.SetFillStyle(FillStyle::Solid, ui.Colours.EditSelBack);
    g.Bar(0, 0, 8 * static_cast<int>(visible.size()) - 1, ui.Graphics.ViewportSize().ViewH);
  }
  g.SetTextStyle(TextFont::Bitmap, 1);
  g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
  g.SetColour(ui.Colours.EditInk);
  g.SetWriteMode(WriteMode::Copy);
  g.DrawText(0, 0, visible);
  g.SetWriteMode(WriteMode::Xor);
  g.DrawText(8 * editor.Col(), 0, "_");
}

}  // namespace

IntRect ExpressionWindowRect(int lineHeight) { return {120, 6 * lineHeight - 15, 425, 15 * lineHeight - 2}; }

ExpressionWindow::ExpressionWindow(UiContext& ui, char letter, std::string_view title, const Keypad& labels)
    : Ui(ui),
      Labels(labels),
      Window(ui, ExpressionWindowRect(ui.Layout.LineHeight), ui.Colours.DialogBack, TitleOrDefault(title)) {
  ShowHint(ui, EditorHint());
  Labels.SetVariableLetter(letter);
  // OpenWindow leaves the viewport on the window's inside, where the frame
  // of the edit line is drawn; the keypad puts it back there.
  Graphics& g = ui.Graphics;
  {
    GraphicsStateGuard settings(g);
    g.SetWriteMode(WriteMode::Copy);
    g.SetLineStyle(LineStyle::Solid);
    g.SetColour(ui.Colours.EditFrame);
    g.Rectangle(7, 8, ui.Graphics.ViewportSize().ViewW - 6, 22);
  }
  DrawKeypad(ui, Labels);
}

std::uint8_t EditExpression(ExpressionWindow& window, ExpressionText& text) {
  UiContext& ui = window.Context();
  const GraphicsStateGuard keep(ui.Graphics);
  ScopedValue<velk::ClickMode> clicks(ui.ClickMode, ClickMode::Expression);
  ScopedValue<std::uint8_t> help(ui.HelpContext, kHelpContextExpression);
  // Ctrl-←/→ and the page keys then end the keypad's selection without
  // moving its highlight, and the editor gives them their meaning.
  ScopedValue<std::uint8_t> stepX(ui.PageStepX, 0);
  ScopedValue<std::uint8_t> stepY(ui.PageStepY, 0);

  const int visibleWidth = (ui.Layout.EditLineView.X2 - ui.Layout.EditLineView.X1) / 8 - 1;
  ExpressionEditor editor(text, visibleWidth);
  DrawEditLine(ui, editor);

  KeySet chars, scans;
  for (int code = 1; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    chars[code] = ExpressionEditor::EndsSelection(byte, 0);
    scans[code] = ExpressionEditor::EndsSelection(0, byte);
  }
  CellCursor cursor{0, 0};  // each edit starts on "Sin"
  for (;;) {
    SetPanelViewport(ui, ui.Layout.KeypadView);
    ChoiceEvent choice;
    SelectCell(ui, kKeyPitch, Keypad::kColumns - 1, Keypad::kRows - 1, chars, scans, cursor, choice);
    EditorInput input;
    input.Key = choice.Key;
    input.Scan = choice.Scan;
    input.PointerColumn = (choice.Pointer.X - ui.Layout.EditLineView.X1) / 8;
    input.HighlightedLabel = window.Keys().Label(std::clamp(cursor.Row, 0, Keypad::kRows - 1),
                                                 std::clamp(cursor.Column, 0, Keypad::kColumns - 1));
    switch (editor.Apply(input)) {
      case EditOutcome::Accept: text = editor.Text(); return kCharEnter;
      case EditOutcome::Cancel: return kCharEsc;
      case EditOutcome::Continue: DrawEditLine(ui, editor); break;
    }
  }
}

void ShowLabel(UiContext& ui, std::string_view text) {
  const GraphicsStateGuard keep(ui.Graphics);
  Graphics& g = ui.Graphics;
  ClearPanelForText(ui, ui.Layout.LabelStripView, ui.Colours.StatusBack, ui.Colours.ResultInk);
  g.DrawText(0, 0, text);
}

}  // namespace velk
