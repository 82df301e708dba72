#include "ui/expression_editor.h"

#include <algorithm>
#include <string>

#include "platform/keys.h"
#include "ui/edit_line_scroll.h"
#include "ui/keypad.h"
#include "ui/screen_layout.h"

namespace velk {

namespace {

// "(" to "9" and "A" to "z": the characters typed into a formula. The
// punctuation between them (33-39, 58-64) has no use in one.
constexpr bool IsFormulaChar(std::uint8_t c) { return (c >= '(' && c <= '9') || (c >= 'A' && c <= 'z'); }

}  // namespace

ExpressionEditor::ExpressionEditor(const ExpressionText& initial, int visibleWidth)
    : Content(initial), Width(visibleWidth) {}

bool ExpressionEditor::EndsSelection(std::uint8_t key, std::uint8_t scan) {
  if (key != 0) {
    return key == kCharBackspace || key == kCharEnter || key == kClickEditLine || key == kClickKeypad || key == kCharEsc ||
           key == kCharSpace || IsFormulaChar(key);
  }
  switch (scan) {
    case kScanHome:
    case kScanPgUp:
    case kScanEnd:
    case kScanPgDn:
    case kScanDel:
    case kScanCtrlLeft:
    case kScanCtrlRight:
    case kScanCtrlPgDn:
    case kScanCtrlPgUp: return true;
    default: return false;
  }
}

std::string_view ExpressionEditor::VisiblePart() const { return VisibleEditLinePart(Content.View(), FirstShown, Width); }

EditOutcome ExpressionEditor::Apply(const EditorInput& input) {
  // The keypad never hands over other keys; ignoring them here as well keeps
  // the first-action rule from being used up by a key that does nothing.
  if (!EndsSelection(input.Key, input.Scan)) return EditOutcome::Continue;
  const bool first = AwaitingFirst;
  AwaitingFirst = false;

  EditOutcome outcome = EditOutcome::Continue;
  switch (input.Key) {
    case kCharEsc: return EditOutcome::Cancel;
    case kCharEnter: return EditOutcome::Accept;
    case kClickEditLine:
      Column = std::clamp(input.PointerColumn, 0, std::max(0, Length() - FirstShown + 1));
      break;
    case kCharSpace:
    case kClickKeypad: PressLabel(input.HighlightedLabel, first, outcome); break;
    case kCharBackspace: DeleteBack(); break;
    case 0:
      switch (input.Scan) {
        case kScanCtrlLeft: --Column; break;
        case kScanCtrlRight: ++Column; break;
        case kScanDel: DeleteForward(); break;
        case kScanEnd:
          // Lands just after the last character wherever the view has been
          // scrolled to; the correction below takes it back by one.
          if (EditPosition() <= Length()) Column = Length() + 2 - FirstShown;
          break;
        case kScanHome:
          if (!first) {
            Column = 0;
            FirstShown = 1;
          }
          break;
        default: break;  // the page keys only end the keypad's selection
      }
      break;
    default: {
      const char c = static_cast<char>(input.Key);
      if (first) {
        ReplaceAll(std::string_view(&c, 1));
      } else {
        InsertAtEditPosition(std::string_view(&c, 1));
      }
      break;
    }
  }
  if (outcome != EditOutcome::Continue) return outcome;
  CorrectPosition();
  return EditOutcome::Continue;
}

void ExpressionEditor::PressLabel(std::string_view label, bool first, EditOutcome& outcome) {
  switch (Keypad::ActionOf(label)) {
    case KeypadAction::Accept: outcome = EditOutcome::Accept; break;
    case KeypadAction::DeleteBack: DeleteBack(); break;
    case KeypadAction::DeleteForward: DeleteForward(); break;
    case KeypadAction::Insert:
      if (first) {
        ReplaceAll(label);
      } else {
        InsertAtEditPosition(label);
      }
      break;
  }
}

void ExpressionEditor::InsertAtEditPosition(std::string_view piece) {
  // A piece that does not fit is refused whole: cutting the text at its
  // capacity would silently lose its end.
  if (Content.size() + piece.size() > ExpressionText::kCapacity) return;
  std::string text = Content.Str();
  const auto at = std::min(static_cast<std::size_t>(EditPosition() - 1), text.size());
  text.insert(at, piece);
  Content.Assign(text);
  Column += static_cast<int>(piece.size());
}

void ExpressionEditor::ReplaceAll(std::string_view piece) {
  Content.Assign(piece);
  FirstShown = 1;
  Column = static_cast<int>(piece.size());
}

void ExpressionEditor::DeleteBack() {
  const int position = EditPosition();
  if (position > 1 && position - 1 <= Length()) {
    std::string text = Content.Str();
    text.erase(static_cast<std::size_t>(position - 2), 1);
    Content.Assign(text);
  }
  --Column;
}

void ExpressionEditor::DeleteForward() {
  const int position = EditPosition();
  if (position >= 1 && position <= Length()) {
    std::string text = Content.Str();
    text.erase(static_cast<std::size_t>(position - 1), 1);
    Content.Assign(text);
  }
}

void ExpressionEditor::CorrectPosition() { CorrectEditLinePosition(Length(), Width, FirstShown, Column); }

}  // namespace velk
