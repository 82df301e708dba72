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

void DrawKeypad(UiContext& app, const Keypad& keys) {
  const GraphicsStateGuard keep(app.Graphics);
  Graphics& g = app.Graphics;
  const int lh = app.Layout.LineHeight;
  SetPanelViewport(app, app.Layout.KeypadView);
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
      g.SetColour(app.Colours.KeypadInk);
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
void DrawEditLine(UiContext& app, const ExpressionEditor& editor) {
  const GraphicsStateGuard keep(app.Graphics);
  Graphics& g = app.Graphics;
  SetPanelViewport(app, app.Layout.EditLineView);
  g.SetFillStyle(FillStyle::Solid, app.Colours.EditBack);
  g.Bar(0, 0, app.Graphics.ViewportSize().ViewW, app.Graphics.ViewportSize().ViewH);
  const std::string_view visible = editor.VisiblePart();
  if (editor.Untouched() && !visible.empty()) {
    g.SetFillStyle(FillStyle::Solid, app.Colours.EditSelBack);
    g.Bar(0, 0, 8 * static_cast<int>(visible.size()) - 1, app.Graphics.ViewportSize().ViewH);
  }
  g.SetTextStyle(TextFont::Bitmap, 1);
  g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
  g.SetColour(app.Colours.EditInk);
  g.SetWriteMode(WriteMode::Copy);
  g.DrawText(0, 0, visible);
  g.SetWriteMode(WriteMode::Xor);
  g.DrawText(8 * editor.Col(), 0, "_");
}

}  // namespace

IntRect ExpressionWindowRect(int lineHeight) { return {120, 6 * lineHeight - 15, 425, 15 * lineHeight - 2}; }

ExpressionWindow::ExpressionWindow(UiContext& app, char letter, std::string_view title, const Keypad& labels)
    : Ui(app),
      Labels(labels),
      Window(app, ExpressionWindowRect(app.Layout.LineHeight), app.Colours.DialogBack, TitleOrDefault(title)) {
  ShowHint(app, EditorHint());
  Labels.SetVariableLetter(letter);
  // OpenWindow leaves the viewport on the window's inside, where the frame
  // of the edit line is drawn; the keypad puts it back there.
  Graphics& g = app.Graphics;
  {
    GraphicsStateGuard settings(g);
    g.SetWriteMode(WriteMode::Copy);
    g.SetLineStyle(LineStyle::Solid);
    g.SetColour(app.Colours.EditFrame);
    g.Rectangle(7, 8, app.Graphics.ViewportSize().ViewW - 6, 22);
  }
  DrawKeypad(app, Labels);
}

std::uint8_t EditExpression(ExpressionWindow& window, ExpressionText& text) {
  UiContext& app = window.Context();
  const GraphicsStateGuard keep(app.Graphics);
  ScopedValue<velk::ClickMode> clicks(app.ClickMode, ClickMode::Expression);
  ScopedValue<std::uint8_t> help(app.HelpContext, kHelpContextExpression);
  // Ctrl-←/→ and the page keys then end the keypad's selection without
  // moving its highlight, and the editor gives them their meaning.
  ScopedValue<std::uint8_t> stepX(app.PageStepX, 0);
  ScopedValue<std::uint8_t> stepY(app.PageStepY, 0);

  const int visibleWidth = (app.Layout.EditLineView.X2 - app.Layout.EditLineView.X1) / 8 - 1;
  ExpressionEditor editor(text, visibleWidth);
  DrawEditLine(app, editor);

  KeySet chars, scans;
  for (int code = 1; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    chars[code] = ExpressionEditor::EndsSelection(byte, 0);
    scans[code] = ExpressionEditor::EndsSelection(0, byte);
  }
  CellCursor cursor{0, 0};  // each edit starts on "Sin"
  for (;;) {
    SetPanelViewport(app, app.Layout.KeypadView);
    ChoiceEvent choice;
    SelectCell(app, kKeyPitch, Keypad::kColumns - 1, Keypad::kRows - 1, chars, scans, cursor, choice);
    EditorInput input;
    input.Key = choice.Key;
    input.Scan = choice.Scan;
    input.PointerColumn = (choice.Pointer.X - app.Layout.EditLineView.X1) / 8;
    input.HighlightedLabel = window.Keys().Label(std::clamp(cursor.Row, 0, Keypad::kRows - 1),
                                                 std::clamp(cursor.Column, 0, Keypad::kColumns - 1));
    switch (editor.Apply(input)) {
      case EditOutcome::Accept: text = editor.Text(); return kCharEnter;
      case EditOutcome::Cancel: return kCharEsc;
      case EditOutcome::Continue: DrawEditLine(app, editor); break;
    }
  }
}

void ShowLabel(UiContext& app, std::string_view text) {
  const GraphicsStateGuard keep(app.Graphics);
  Graphics& g = app.Graphics;
  ClearPanelForText(app, app.Layout.LabelStripView, app.Colours.StatusBack, app.Colours.ResultInk);
  g.DrawText(0, 0, text);
}

}  // namespace velk
