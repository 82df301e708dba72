// The scrolling both one-line editors share.

#include "ui/edit_line_scroll.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

// First shown counts from 1 and column from 0, so their sum is the edit position. With width 10, 1
// + 11 becomes 2 + 10: the view scrolls and the cursor keeps its character.
TEST(CorrectEditLinePosition, KeepsTheCursorInTheViewAndOnTheText) {
  const struct {
    int Length, Width, FirstShown, Column;
    int WantFirstShown, WantColumn;
    const char* What;
  } cases[] = {
      {5, 10, 1, 3, 1, 3, "inside: unchanged"},
      {5, 10, 1, 6, 1, 5, "past the character after the last: back to it"},
      {20, 10, 1, 11, 2, 10, "past the right edge: the view scrolls"},
      {20, 10, 5, -1, 4, 0, "past the left edge: the view scrolls back"},
      {20, 10, 1, -1, 1, 0, "before the first character: stays at it"},
  };
  for (const auto& c : cases) {
    int firstShown = c.FirstShown, column = c.Column;
    CorrectEditLinePosition(c.Length, c.Width, firstShown, column);
    EXPECT_EQ(firstShown, c.WantFirstShown) << c.What;
    EXPECT_EQ(column, c.WantColumn) << c.What;
  }
}

// Columns run from 0 to the width inclusive, hence the extra character. First shown 4 in "abc" is
// just past its end and gives an empty part.
TEST(VisibleEditLinePart, IsTheWidthPlusOneCharactersFromTheFirstShown) {
  EXPECT_EQ(VisibleEditLinePart("abcdefgh", 3, 2), "cde");
  EXPECT_EQ(VisibleEditLinePart("abcdefgh", 7, 5), "gh");
  EXPECT_EQ(VisibleEditLinePart("abc", 4, 5), "");
}

}  // namespace
}  // namespace velk
