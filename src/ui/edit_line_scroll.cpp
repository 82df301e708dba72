/*
 * Keeps a one-line editor's cursor within its view and cuts out the text shown there.
 */
#include "ui/edit_line_scroll.h"

#include <cstddef>

namespace velk {

void CorrectEditLinePosition(int length, int width, int& firstShown, int& column) {
  if (column + firstShown - 1 > length) --column;
  // With width 30, firstShown 1 and column 32 become 3 and 30: the same character.
  if (column > width) {
    firstShown += column - width;
    column = width;
  }
  if (column < 0) {
    --firstShown;
    column = 0;
  }
  if (firstShown < 1) firstShown = 1;
}

std::string_view VisibleEditLinePart(std::string_view text, int firstShown, int width) {
  const auto from = static_cast<std::size_t>(firstShown - 1);
  if (from >= text.size()) return {};
  return text.substr(from, static_cast<std::size_t>(width + 1));
}

}  // namespace velk
