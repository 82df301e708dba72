/*
 * Takes one line of text from the user in a framed field drawn over the screen. LineEditor holds
 * the text, the first shown character and the cursor column, and turns one key at a time into a
 * change of these without drawing. LineEdit owns the loop: it saves the screen under the field,
 * translates mouse buttons into Enter or Esc, hands each key to Apply and redraws the whole field
 * after a Continue. The caller's string is written only on Accept.
 */
#include "ui/line_edit.h"

#include <algorithm>

#include "platform/keys.h"
#include "ui/edit_line_scroll.h"
#include "ui/list_select.h"
#include "ui/screen_layout.h"
#include "ui/windows.h"

namespace velk {

namespace {

constexpr std::uint8_t kFieldBack = 7;
constexpr std::uint8_t kFieldInitialBack = 2;
constexpr std::uint8_t kFieldInk = 0;
// The cursor is drawn in XOR with the field's own colour, so it shows black
// on the field (XOR with the ink colour 0 would leave no trace).
constexpr std::uint8_t kCursorXor = kFieldBack;
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

// The range takes in digits, letters, the dot, the colon and the backslash, but leaves out the
// space and all bytes above "z", so the accented letters of code page 852 are not accepted.
constexpr bool IsNameChar(std::uint8_t c) { return c >= '(' && c <= 'z'; }

// The inside of the field's black frame, with the text placed in the middle
// of its height.
void DrawField(UiContext& ui, const IntRect& frame, const LineEditor& editor) {
  Graphics& g = ui.Graphics;
  g.SetWriteMode(WriteMode::Copy);
  g.SetLineStyle(LineStyle::Solid);
  g.SetColour(0);
  g.Rectangle(frame.X1, frame.Y1, frame.X2, frame.Y2);
  const int left = frame.X1 + 1, top = frame.Y1 + 1;
  g.SetFillStyle(FillStyle::Solid, kFieldBack);
  g.Bar(left, top, frame.X2 - 1, frame.Y2 - 1);
  const std::string_view visible = editor.VisiblePart();
  // The frame takes one pixel row at each edge and a glyph is 8 high: a field of height 14 leaves
  // (14 - 1 - 8) / 2 = 2 rows above the text. A field too low for a glyph gets 0.
  const int textTop = top + std::max(0, (frame.Y2 - frame.Y1 - 1 - 8) / 2);
  // While typing would still replace the initial text, it stands on a colour of its own, 8 pixels
  // a character and cut off at the frame.
  if (editor.Untouched() && !visible.empty()) {
    g.SetFillStyle(FillStyle::Solid, kFieldInitialBack);
    g.Bar(left, top, std::min(frame.X2 - 1, left + 8 * static_cast<int>(visible.size()) - 1), frame.Y2 - 1);
  }
  g.SetTextStyle(TextFont::Bitmap, 1);
  g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
  g.SetColour(kFieldInk);
  g.DrawText(left, textTop, visible);
  g.SetWriteMode(WriteMode::Xor);
  g.SetColour(kCursorXor);
  g.DrawText(left + 8 * editor.Col(), textTop, "_");
  g.SetWriteMode(WriteMode::Copy);
}

}  // namespace

LineEditor::LineEditor(std::string_view initial, int visibleWidth)
    : Content(initial.substr(0, std::min(initial.size(), kCapacity))), Width(std::max(visibleWidth, 0)) {}

std::string_view LineEditor::VisiblePart() const { return VisibleEditLinePart(Content, FirstShown, Width); }

// Column may step out of range in here, to -1 for instance, because the keys that edit or move end
// in CorrectPosition. Such a key also ends the first-key rule even when it changes nothing, so
// pressing an arrow first keeps the initial text for editing.
LineEditor::Outcome LineEditor::Apply(std::uint8_t key, std::uint8_t scan) {
  if (key == kCharEnter) return Outcome::Accept;
  if (key == kCharEsc) return Outcome::Cancel;
  const bool first = AwaitingFirst;
  if (key == kCharBackspace) {
    const int position = EditPosition();
    // Positions count from 1, so the character before the cursor has index position - 2: in "ABC"
    // shown from its start with the cursor at column 2, position 3 erases index 1, the B. At
    // position 1 nothing is deleted.
    if (position > 1 && position - 1 <= Length()) Content.erase(static_cast<std::size_t>(position - 2), 1);
    --Column;
  } else if (IsNameChar(key)) {
    if (first) {
      Content.assign(1, static_cast<char>(key));
      FirstShown = 1;
      Column = 1;
    } else if (Content.size() < kCapacity) {
      // A line already at kCapacity does not get here: the character is dropped and the cursor
      // stays.
      const auto at = std::min(static_cast<std::size_t>(EditPosition() - 1), Content.size());
      Content.insert(at, 1, static_cast<char>(key));
      ++Column;
    }
  } else if (key == 0 && scan == kScanLeft) {
    --Column;
  } else if (key == 0 && scan == kScanRight) {
    ++Column;
  } else if (key == 0 && scan == kScanDel) {
    const int position = EditPosition();
    if (position >= 1 && position <= Length()) Content.erase(static_cast<std::size_t>(position - 1), 1);
  } else {
    return Outcome::Continue;  // a key without a meaning here leaves the first-key rule alone
  }
  AwaitingFirst = false;
  CorrectPosition();
  return Outcome::Continue;
}

void LineEditor::CorrectPosition() { CorrectEditLinePosition(Length(), Width, FirstShown, Column); }

std::uint8_t LineEdit(UiContext& ui, int x, int y, int width, int height, std::string& text) {
  Graphics& g = ui.Graphics;
  const GraphicsStateGuard settings(g);
  const IntRect frame{x, y, x + width, y + height};
  const ScreenImage under = g.GetImage(frame.X1, frame.Y1, frame.X2, frame.Y2);
  // A width of 100 gives 100 / 8 - 1 = 11, so columns 0 to 11 are shown; a negative result is
  // raised to 0 by the constructor.
  LineEditor editor(text, width / 8 - 1);
  std::uint8_t result = 0;
  {
    // The inner block ends the pointer's scope before the saved image goes back over the field.
    ShownMouse pointer(ui.Input);
    DrawField(ui, frame, editor);
    while (result == 0) {
      const WaitResult event = ui.Input.WaitEvent();
      std::uint8_t key = 0, scan = 0;
      if (event.FromMouse) {
        if (event.Code == kRightButton) {
          key = kCharEsc;
        } else if (event.Code == kLeftButton && ui.ClickMode == ClickMode::HelpOrFile &&
                   RegionOfClick(ui, event.Position.X, event.Position.Y) == kClickFileOk) {
          key = kCharEnter;
        } else {
          // Other clicks never reach Apply, so they leave the first-key rule in force.
          continue;
        }
      } else {
        key = CharOf(event.Code);
        scan = key == 0 ? ScanOf(event.Code) : 0;
      }
      switch (editor.Apply(key, scan)) {
        case LineEditor::Outcome::Accept:
          text = editor.Text();
          result = kCharEnter;
          break;
        case LineEditor::Outcome::Cancel: result = kCharEsc; break;
        case LineEditor::Outcome::Continue: DrawField(ui, frame, editor); break;
      }
    }
  }
  g.PutImage(frame.X1, frame.Y1, under, PutMode::Copy);
  return result;
}

}  // namespace velk
