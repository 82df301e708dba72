/*
 * Drives the one-line formula editor without a screen: small helpers build inputs, Apply consumes
 * them one at a time, and the tests read back the text, the column, the first shown character and
 * the edit position. Start counts from 1 and Col from 0, so EditPosition is their sum and may
 * reach one past the text's length. Much turns on the first action: while the editor is untouched,
 * an insertion replaces the whole text. The order of inputs therefore matters, and some tests move
 * the cursor first so that the next insertion adds to the text.
 */
#include "ui/expression_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/keypad.h"
#include "platform/keys.h"

namespace velk {
namespace {

EditorInput Char(char c) { return {static_cast<std::uint8_t>(c), 0, 0, {}}; }
EditorInput Scan(std::uint8_t scan) { return {0, scan, 0, {}}; }
// A highlighted key pressed from the keyboard arrives as key 32 with its label. A keypad click is
// 22 with a label, and an edit-line click is 21 with a column.
EditorInput Press(std::string_view label) { return {32, 0, 0, label}; }
EditorInput ClickKeypad(std::string_view label) { return {22, 0, 0, label}; }
EditorInput ClickLine(int column) { return {21, 0, column, {}}; }

std::string TextOf(const ExpressionEditor& editor) { return editor.Text().Str(); }

// ASSERT_EQ returns from this helper only, so after a failure the calling test still runs on. The
// helper must stay void for that macro to compile.
void Type(ExpressionEditor& editor, std::string_view text) {
  for (char c : text) ASSERT_EQ(editor.Apply(Char(c)), EditOutcome::Continue);
}

TEST(ExpressionEditorFirstAction, EnterAtOnceKeepsTheInitialText) {
  ExpressionEditor editor(ExpressionText("sin(x)"));
  EXPECT_EQ(editor.Apply(Char(13)), EditOutcome::Accept);
  EXPECT_EQ(TextOf(editor), "sin(x)");
}

TEST(ExpressionEditorFirstAction, AcceptKeyAtOnceKeepsTheInitialText) {
  ExpressionEditor editor(ExpressionText("5"));
  EXPECT_EQ(editor.Apply(ClickKeypad("Wpr.")), EditOutcome::Accept);
  EXPECT_EQ(TextOf(editor), "5");
}

TEST(ExpressionEditorFirstAction, TypedCharacterReplacesTheWholeText) {
  ExpressionEditor editor(ExpressionText("-5"));
  EXPECT_TRUE(editor.Untouched());
  editor.Apply(Char('2'));
  EXPECT_EQ(TextOf(editor), "2");
  EXPECT_EQ(editor.Col(), 1);
  EXPECT_FALSE(editor.Untouched());
  // Only the first one replaces.
  editor.Apply(Char('3'));
  EXPECT_EQ(TextOf(editor), "23");
}

TEST(ExpressionEditorFirstAction, KeypadLabelReplacesTheWholeText) {
  ExpressionEditor editor(ExpressionText("X^2"));
  editor.Apply(Press("Sqrt"));
  EXPECT_EQ(TextOf(editor), "Sqrt");
  EXPECT_EQ(editor.Col(), 4);
}

// Nothing stands before position 1, so no character goes, yet the key counts as the first action.
// The "2" is therefore inserted in front of "abc" instead of replacing it.
TEST(ExpressionEditorFirstAction, BackspaceAtOnceChangesNothingAndEndsTheReplaceRule) {
  ExpressionEditor editor(ExpressionText("abc"));
  editor.Apply(Char(8));
  EXPECT_EQ(TextOf(editor), "abc");
  EXPECT_EQ(editor.Col(), 0);
  editor.Apply(Char('2'));
  EXPECT_EQ(TextOf(editor), "2abc");
}

// Home has nowhere to move from position 1, but it too uses up the first action: "X" is inserted,
// not put in place of the text.
TEST(ExpressionEditorFirstAction, HomeAtOnceIsIgnored) {
  ExpressionEditor editor(ExpressionText("abc"));
  editor.Apply(Scan(kScanHome));
  EXPECT_EQ(TextOf(editor), "abc");
  EXPECT_EQ(editor.Start(), 1);
  EXPECT_EQ(editor.Col(), 0);
  editor.Apply(Char('X'));
  EXPECT_EQ(TextOf(editor), "Xabc");
}

TEST(ExpressionEditorFirstAction, EscCancels) {
  ExpressionEditor editor(ExpressionText("abc"));
  EXPECT_EQ(editor.Apply(Char(27)), EditOutcome::Cancel);
}

TEST(ExpressionEditorKeys, PunctuationOutsideTheFormulaRangesIsIgnored) {
  for (int c = 33; c <= 64; ++c) {
    // Codes 40 to 57 are taken; 33 to 39 and 58 to 64 are not. An ignored key must also leave the
    // editor untouched, so that the next character still replaces the text.
    const bool ignored = c <= 39 || c >= 58;
    // A fresh editor for each code, since a taken one would end the untouched state for those
    // after it.
    ExpressionEditor editor(ExpressionText("ab"));
    EXPECT_EQ(ExpressionEditor::EndsSelection(static_cast<std::uint8_t>(c), 0), !ignored) << c;
    editor.Apply(Char(static_cast<char>(c)));
    if (ignored) {
      EXPECT_EQ(TextOf(editor), "ab") << c;
      EXPECT_TRUE(editor.Untouched()) << c;
    } else {
      EXPECT_EQ(TextOf(editor), std::string(1, static_cast<char>(c))) << c;
    }
  }
}

TEST(ExpressionEditorKeys, SelectionEndsOnTheEditingKeysOnly) {
  // The samples include range edges: 40 and 57 end the selection, and so does 122, while 123 does
  // not.
  for (std::uint8_t key : {8, 13, 21, 22, 27, 32, 40, 44, 57, 65, 94, 122}) {
    EXPECT_TRUE(ExpressionEditor::EndsSelection(key, 0)) << int(key);
  }
  for (std::uint8_t key : {1, 9, 16, 17, 20, 123, 200}) EXPECT_FALSE(ExpressionEditor::EndsSelection(key, 0)) << int(key);
  for (std::uint8_t scan : {71, 73, 79, 81, 83, 115, 116, 118, 132}) EXPECT_TRUE(ExpressionEditor::EndsSelection(0, scan));
  // The arrows only move the keypad highlight.
  for (std::uint8_t scan : {72, 75, 77, 80, 59}) EXPECT_FALSE(ExpressionEditor::EndsSelection(0, scan));
}

// One running text, where each step depends on the position the last one left. With "aXbc" and
// column 2 the position is 3, so Del removes "b" and Backspace then removes "X". A label moves the
// column by its whole length, here from 1 to 4 for "Sin", but "Bs" takes back a single character.
TEST(ExpressionEditorKeys, InsertionAndDeletionAtTheEditPosition) {
  ExpressionEditor editor(ExpressionText("abc"));
  editor.Apply(Scan(kScanCtrlRight));  // the first action moves without replacing
  EXPECT_EQ(editor.EditPosition(), 2);
  editor.Apply(Char('X'));
  EXPECT_EQ(TextOf(editor), "aXbc");
  EXPECT_EQ(editor.Col(), 2);
  editor.Apply(Scan(kScanDel));
  EXPECT_EQ(TextOf(editor), "aXc");
  editor.Apply(Char(8));
  EXPECT_EQ(TextOf(editor), "ac");
  EXPECT_EQ(editor.Col(), 1);
  editor.Apply(Press("Sin"));
  EXPECT_EQ(TextOf(editor), "aSinc");
  EXPECT_EQ(editor.Col(), 4);
  editor.Apply(Press("Bs"));
  EXPECT_EQ(TextOf(editor), "aSic");
  editor.Apply(Press("Del"));
  EXPECT_EQ(TextOf(editor), "aSi");
  EXPECT_EQ(editor.Col(), 3);
}

TEST(ExpressionEditorKeys, TheEmptyKeyInsertsNothing) {
  ExpressionEditor editor(ExpressionText("ab"));
  // End is the first action here, so the empty label is tried as a plain insertion at position 3,
  // not as a replacement.
  editor.Apply(Scan(kScanEnd));
  editor.Apply(Press(""));
  EXPECT_EQ(TextOf(editor), "ab");
  EXPECT_EQ(editor.Col(), 2);
}

TEST(ExpressionEditorKeys, CursorStaysWithinTheText) {
  ExpressionEditor editor(ExpressionText("ab"));
  editor.Apply(Scan(kScanCtrlLeft));
  EXPECT_EQ(editor.Col(), 0);
  EXPECT_EQ(editor.Start(), 1);
  // Five steps on two characters: the last three must stop at column 2, which is position 3.
  for (int i = 0; i < 5; ++i) editor.Apply(Scan(kScanCtrlRight));
  EXPECT_EQ(editor.Col(), 2);  // just after the last character
  editor.Apply(Scan(kScanDel));  // nothing at the end to delete
  EXPECT_EQ(TextOf(editor), "ab");
  editor.Apply(Scan(kScanPgUp));  // only ends the keypad's selection
  EXPECT_EQ(editor.Col(), 2);
}

TEST(ExpressionEditorKeys, ClickOnTheEditLineStopsAfterTheLastCharacter) {
  ExpressionEditor editor(ExpressionText("abcdef"));
  editor.Apply(ClickLine(3));
  EXPECT_EQ(editor.Col(), 3);
  editor.Apply(Char('X'));
  EXPECT_EQ(TextOf(editor), "abcXdef");
  editor.Apply(ClickLine(25));
  // The inserted "X" made the text seven characters long, so column 25 is pulled back to 7.
  EXPECT_EQ(editor.Col(), 7);
  EXPECT_EQ(editor.EditPosition(), 8);
}

TEST(ExpressionEditorScrolling, LongTextScrollsSoThatTheCursorStaysVisible) {
  ExpressionEditor editor(ExpressionText(""));
  const std::string typed = "1234567890ABCDEFGHIJabcdefghijKLMNOPQRST";  // 40 characters
  Type(editor, typed);
  EXPECT_EQ(TextOf(editor), typed);
  // The position after 40 characters is 41. Column 30 is the last one shown, which leaves 41 - 30
  // = 11 as the first shown character.
  EXPECT_EQ(editor.Col(), 30);
  EXPECT_EQ(editor.Start(), 11);
  EXPECT_EQ(editor.VisiblePart(), typed.substr(10));

  editor.Apply(Scan(kScanHome));
  EXPECT_EQ(editor.Start(), 1);
  EXPECT_EQ(editor.Col(), 0);
  // The view holds 31 characters, columns 0 to 30. At the end of the text the last of these is
  // free for the cursor, so only 30 showed there.
  EXPECT_EQ(editor.VisiblePart(), typed.substr(0, 31));

  editor.Apply(Scan(kScanEnd));
  EXPECT_EQ(editor.Start(), 11);
  EXPECT_EQ(editor.Col(), 30);
  EXPECT_EQ(editor.EditPosition(), 41);

  // Going left past the first shown column scrolls back one at a time.
  for (int i = 0; i < 31; ++i) editor.Apply(Scan(kScanCtrlLeft));
  EXPECT_EQ(editor.Start(), 10);
  EXPECT_EQ(editor.Col(), 0);
  EXPECT_EQ(editor.EditPosition(), 10);
}

TEST(ExpressionEditorScrolling, EndFromAScrolledViewLandsAfterTheLastCharacter) {
  ExpressionEditor editor(ExpressionText(""));
  Type(editor, std::string(40, '1'));
  for (int i = 0; i < 35; ++i) editor.Apply(Scan(kScanCtrlLeft));  // start 6, col 0
  ASSERT_EQ(editor.Start(), 6);
  editor.Apply(Scan(kScanEnd));
  EXPECT_EQ(editor.EditPosition(), 41);
  EXPECT_EQ(editor.Col(), 30);
  // Typing checks that the position End reports is also the one used for inserting: the "2" must
  // land last.
  editor.Apply(Char('2'));
  EXPECT_EQ(TextOf(editor), std::string(40, '1') + "2");
}

TEST(ExpressionEditorScrolling, KeypadLabelPastTheRightEdgeScrollsByItsLength) {
  ExpressionEditor editor(ExpressionText(""));
  Type(editor, std::string(28, '1'));
  editor.Apply(Press("Sqrt"));
  // The label moves the position from 29 to 33. Column 32 would lie two past the edge, so the
  // start moves from 1 to 3 and the column becomes 30.
  EXPECT_EQ(editor.Col(), 30);
  EXPECT_EQ(editor.Start(), 3);
  EXPECT_EQ(editor.EditPosition(), 33);
}

TEST(ExpressionEditorCapacity, AnInsertionThatDoesNotFitIsRefusedWhole) {
  ExpressionEditor editor(ExpressionText(std::string(253, '1')));
  editor.Apply(Scan(kScanEnd));
  editor.Apply(Press("Sqrt"));
  // The limit is 255 characters: 253 + 4 would exceed it, and no part of the label may go in. Two
  // single characters still fit, and the third is refused.
  EXPECT_EQ(TextOf(editor), std::string(253, '1'));
  editor.Apply(Char('2'));
  editor.Apply(Char('3'));
  editor.Apply(Char('4'));
  EXPECT_EQ(TextOf(editor), std::string(253, '1') + "23");
  // The position after a full text is 256, one more than a byte can hold.
  EXPECT_EQ(editor.EditPosition(), 256);
}

TEST(Keypad, LayoutAndActions) {
  Keypad keypad;
  EXPECT_EQ(keypad.Label(0, 0), "Sin");
  EXPECT_EQ(keypad.Label(1, 7), "");
  EXPECT_EQ(keypad.Label(2, 3), "x");
  EXPECT_EQ(keypad.Label(4, 7), "Wpr.");
  keypad.SetVariableLetter('T');
  EXPECT_EQ(keypad.Label(2, 3), "T");
  keypad.SetVariableLetter(' ');
  EXPECT_EQ(keypad.Label(2, 3), " ");
  EXPECT_EQ(Keypad::ActionOf("Wpr."), KeypadAction::Accept);
  EXPECT_EQ(Keypad::ActionOf("Bs"), KeypadAction::DeleteBack);
  EXPECT_EQ(Keypad::ActionOf("Del"), KeypadAction::DeleteForward);
  EXPECT_EQ(Keypad::ActionOf("Exp"), KeypadAction::Insert);
  // An empty label counts as an insertion, so the blank key needs no action of its own; it inserts
  // no characters.
  EXPECT_EQ(Keypad::ActionOf(""), KeypadAction::Insert);
}

}  // namespace
}  // namespace velk
