#pragma once
// The one-line editor in which the file chooser takes a new name: a framed
// field on colour 7 with the cursor "_", scrolling as the expression
// editor's line does. Its editing rules are kept apart from its drawing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/ui_context.h"

namespace velk {

class LineEditor {
 public:
  static constexpr std::size_t kCapacity = 255;

  LineEditor(std::string_view initial, int visibleWidth);

  enum class Outcome { Continue, Accept, Cancel };

  // One key: Enter accepts, Esc cancels, Backspace deletes before the edit
  // position, Del at it, ← and → move the cursor, a character from "(" to
  // "z" is inserted at the edit position (the very first one replaces the
  // whole initial text). Other keys do nothing.
  Outcome Apply(std::uint8_t key, std::uint8_t scan);

  const std::string& Text() const { return Content; }
  int Start() const { return FirstShown; }  // first shown character, from 1
  int Col() const { return Column; }        // cursor column, from 0
  bool Untouched() const { return AwaitingFirst; }
  // The characters from Start that fit in the field, columns 0 to width.
  std::string_view VisiblePart() const;

 private:
  int Length() const { return static_cast<int>(Content.size()); }
  int EditPosition() const { return FirstShown + Column; }
  void CorrectPosition();

  std::string Content;
  int Width;
  int FirstShown = 1;
  int Column = 0;
  bool AwaitingFirst = true;
};

// Edits `text` in a field at (x, y)-(x + width, y + height) of the current
// viewport, showing width div 8 - 1 columns after the first, until Enter or
// Esc (the right button counts as Esc; the left one as Enter on the file
// chooser's "Ok" while ClickMode is HelpOrFile, and does nothing
// elsewhere). Returns 13 with `text` holding the result, or 27 with `text`
// unchanged; the screen under the field and the drawing state come back
// either way.
std::uint8_t LineEdit(UiContext& ui, int x, int y, int width, int height, std::string& text);

}  // namespace velk
