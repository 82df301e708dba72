#pragma once
// The 40 labelled keys of the expression window, five rows of eight. Dialogs
// change single labels (the variable key, the weight formula's "Y" key), so
// the labels are a value the caller owns and keeps between windows.

#include <array>
#include <string_view>

#include "formula/pstring.h"

namespace velk {

enum class KeypadAction {
  Accept,         // "Wpr."
  DeleteBack,     // "Bs"
  DeleteForward,  // "Del"
  Insert,         // every other label, the empty one included
};

class Keypad {
 public:
  static constexpr int kRows = 5;
  static constexpr int kColumns = 8;
  // Where the variable letter sits: row 2, column 3.
  static constexpr int kVariableRow = 2;
  static constexpr int kVariableColumn = 3;

  Keypad();

  std::string_view Label(int row, int column) const { return Labels[row][column].View(); }
  void SetLabel(int row, int column, std::string_view label) { Labels[row][column].Assign(label); }
  // The letter as given, a blank included (the keypad then offers no variable).
  void SetVariableLetter(char letter);

  // The first letter of a label decides what its key does.
  static KeypadAction ActionOf(std::string_view label);

  std::array<std::array<PString<4>, kColumns>, kRows> Labels;
};

}  // namespace velk
