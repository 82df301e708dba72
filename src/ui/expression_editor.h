#pragma once
// The editing rules of the expression window's one-line editor, kept apart
// from its drawing: the window feeds it the keys that end the keypad's
// selection and redraws from its state after each one.

#include <cstdint>
#include <string_view>

#include "formula/pstring.h"

namespace velk {

using ExpressionText = PString<255>;

// One key as the keypad's selection hands it over.
struct EditorInput {
  std::uint8_t Key = 0;   // character or click code; 0 for an extended key
  std::uint8_t Scan = 0;  // scan code of an extended key, 0 otherwise
  // For a click on the edit line (code 21): (pointer x - edit line's left) div 8.
  int PointerColumn = 0;
  // The label of the keypad key under the highlight, pressed by Space or a
  // click on the keypad (code 22).
  std::string_view HighlightedLabel;
};

enum class EditOutcome { Continue, Accept, Cancel };

class ExpressionEditor {
 public:
  // The edit line of the expression window shows 30 columns after the first.
  static constexpr int kVisibleWidth = 30;

  explicit ExpressionEditor(const ExpressionText& initial, int visibleWidth = kVisibleWidth);

  // The keys that end the keypad's selection and reach Apply; every other
  // key (the characters 33-39 and 58-64 among them) is left to the keypad.
  static bool EndsSelection(std::uint8_t key, std::uint8_t scan);

  EditOutcome Apply(const EditorInput& input);

  const ExpressionText& Text() const { return Content; }
  int Start() const { return FirstShown; }  // first shown character, from 1
  int Col() const { return Column; }        // cursor column, from 0
  int EditPosition() const { return FirstShown + Column; }
  // True until the first key has been acted on: the initial text is then
  // still shown on its selection bar, and typing replaces it.
  bool Untouched() const { return AwaitingFirst; }
  // The characters from Start that fit on the edit line, columns 0 to W.
  std::string_view VisiblePart() const;

 private:
  int Length() const { return static_cast<int>(Content.size()); }
  void PressLabel(std::string_view label, bool first, EditOutcome& outcome);
  void InsertAtEditPosition(std::string_view piece);
  void ReplaceAll(std::string_view piece);
  void DeleteBack();
  void DeleteForward();
  void CorrectPosition();

  ExpressionText Content;
  int Width;
  int FirstShown = 1;
  int Column = 0;
  bool AwaitingFirst = true;
};

}  // namespace velk
