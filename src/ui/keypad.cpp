/*
 * Fills the key labels from a fixed table and derives a key's action from its label's first
 * character, so a relabelled key needs no separate action entry.
 */
#include "ui/keypad.h"

namespace velk {

namespace {

constexpr std::array<std::array<std::string_view, Keypad::kColumns>, Keypad::kRows> kInitialLabels = {{
    {"Sin", "Cos", "Tg", "Ctg", "1", "6", "+", "E"},
    {"Asin", "Acos", "Atg", "Actg", "2", "7", "-", ""},
    {"Exp", "Lg", "Ln", "x", "3", "8", "*", "Del"},
    {"Abs", "Sqrt", "Log", "Int", "4", "9", "/", "Bs"},
    {"Pi", "(", ")", ".", "5", "0", "^", "Wpr."},
}};

}  // namespace

Keypad::Keypad() {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) Labels[row][column].Assign(kInitialLabels[row][column]);
  }
}

// The view spans exactly one character and needs no terminator; it replaces the initial "x".
void Keypad::SetVariableLetter(char letter) { Labels[kVariableRow][kVariableColumn].Assign(std::string_view(&letter, 1)); }

KeypadAction Keypad::ActionOf(std::string_view label) {
  // Calling front() on an empty view is undefined, so the blank label is answered first.
  if (label.empty()) return KeypadAction::Insert;
  switch (label.front()) {
    case 'W': return KeypadAction::Accept;
    case 'B': return KeypadAction::DeleteBack;
    case 'D': return KeypadAction::DeleteForward;
    default: return KeypadAction::Insert;
  }
}

}  // namespace velk
