#pragma once
// The highlighted cell of the list widget. It needs nothing else, so the
// context can keep the menus' cells without knowing the widget.

namespace velk {

// A (column, row) cell, owned by the caller and kept between calls.
struct CellCursor {
  int Column = 0;
  int Row = 0;
  friend bool operator==(const CellCursor&, const CellCursor&) = default;
};

}  // namespace velk
