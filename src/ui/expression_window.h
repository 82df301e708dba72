#pragma once
// The expression window: the dialog in which every formula and every number
// is typed, with its one-line editor, the label strip beside it and the
// keypad of 40 keys worked by keyboard or mouse.
//
//   auto window = OpenExpressionWindow(ui, 'X', "");
//   EditFormulaCopy(window, ToCp852("   y="), false, definition);
//   // the window closes when `window` goes out of scope, or at Close()
//
// The window owns the keypad labels it shows, so a dialog that needs other
// labels (the weight formula's "Y" key) opens it with its own Keypad.
// Texts are code page 852 bytes, as everywhere in the window layer.

#include <cstdint>
#include <string_view>

#include "ui/expression_editor.h"
#include "ui/keypad.h"
#include "ui/ui_context.h"
#include "ui/windows.h"

namespace velk {

// The help context of the expression editor (F1 shows the next-to-last
// topic).
inline constexpr std::uint8_t kHelpContextExpression = 8;

class ExpressionWindow {
 public:
  // Shows the editor's hint in the status panel, puts `letter` on the
  // variable key, opens the window with `title` ("Wprowadź wyrażenie" when
  // it is empty), draws the edit-line frame and the keypad. As with every
  // window, the viewport is left on its inside.
  ExpressionWindow(UiContext& ui, char letter, std::string_view title, const Keypad& labels = Keypad());
  ExpressionWindow(const ExpressionWindow&) = delete;
  ExpressionWindow& operator=(const ExpressionWindow&) = delete;

  // Closes the window now (and any left open above it); later calls and the
  // destructor do nothing more.
  void Close() { Window.Close(); }

  UiContext& Context() { return Ui; }
  const Keypad& Keys() const { return Labels; }

 private:
  UiContext& Ui;
  Keypad Labels;
  ScopedWindow Window;
};

[[nodiscard]] inline ExpressionWindow OpenExpressionWindow(UiContext& ui, char letter, std::string_view title) {
  return ExpressionWindow(ui, letter, title);
}

// The window's rectangle as opened (title bar included) for a line height.
IntRect ExpressionWindowRect(int lineHeight);

// Edits `text` in the open window. Returns 13 when accepted (text then holds
// the result) or 27 when cancelled (text unchanged). ClickMode, HelpContext
// and the page steps are set for the edit and restored afterwards, as is the
// viewport.
std::uint8_t EditExpression(ExpressionWindow& window, ExpressionText& text);

// Clears the label strip left of the edit line and writes `text` there.
void ShowLabel(UiContext& ui, std::string_view text);

}  // namespace velk
