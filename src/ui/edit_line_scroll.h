#pragma once
// The scrolling that the one-line editors share (the expression window's
// and the file chooser's): a view of `width` + 1 columns over the text,
// from its first shown character (counted from 1), with the cursor in a
// column from 0 to `width`.

#include <string_view>

namespace velk {

// Brings the cursor back into the view after a key moved it: not past the
// character after the last, scrolling the view by the columns the cursor
// left it by.
void CorrectEditLinePosition(int length, int width, int& firstShown, int& column);

// The characters from firstShown that fit in the view.
std::string_view VisibleEditLinePart(std::string_view text, int firstShown, int width);

}  // namespace velk
