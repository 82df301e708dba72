/*
 * Keeps one byte per pixel of the rectangle, row by row; reads and writes outside it never reach
 * the storage.
 */
#include "analysis/region_colours.h"

namespace velk {

RegionColours::RegionColours(const IntRect& rect, int background)
    : Area(rect),
      Colours(rect.IsEmpty() ? 0 : static_cast<std::size_t>(rect.Width()) * static_cast<std::size_t>(rect.Height()),
              static_cast<std::uint8_t>(background)) {}

int RegionColours::At(int column, int row) const {
  if (!Area.Contains(column, row)) return kOutside;
  return Colours[IndexOf(column, row)];
}

void RegionColours::Set(int column, int row, int colour) {
  // The number is cut to a byte, so -1 would read back as 255.
  if (Area.Contains(column, row)) Colours[IndexOf(column, row)] = static_cast<std::uint8_t>(colour);
}

}  // namespace velk
