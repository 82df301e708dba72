#pragma once
// Small value types for screen geometry.

#include <algorithm>

namespace velk {

struct IntPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const IntPoint&, const IntPoint&) = default;
};

// A rectangle with inclusive corners, (X1, Y1)-(X2, Y2), the way every
// rectangle of the screen layout is written: (0, 0)-(9, 9) covers 10 x 10
// pixels. It is empty when a maximum lies below its minimum.
struct IntRect {
  int X1 = 0;
  int Y1 = 0;
  int X2 = -1;
  int Y2 = -1;

  // Pixel counts, not the differences X2 - X1 the drawing code calls ViewW.
  constexpr int Width() const { return X2 - X1 + 1; }
  constexpr int Height() const { return Y2 - Y1 + 1; }
  constexpr bool IsEmpty() const { return X2 < X1 || Y2 < Y1; }
  constexpr bool Contains(int x, int y) const { return x >= X1 && x <= X2 && y >= Y1 && y <= Y2; }
  constexpr bool Contains(IntPoint p) const { return Contains(p.X, p.Y); }
  constexpr IntRect Intersected(const IntRect& other) const {
    return {std::max(X1, other.X1), std::max(Y1, other.Y1), std::min(X2, other.X2),
            std::min(Y2, other.Y2)};
  }
  // The same rectangle with its corners put in order.
  constexpr IntRect Normalized() const {
    return {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
  }
  constexpr IntRect Translated(int dx, int dy) const { return {X1 + dx, Y1 + dy, X2 + dx, Y2 + dy}; }
  friend bool operator==(const IntRect&, const IntRect&) = default;
};

// The size of a viewport as the drawing code counts it: x2 - x1 and
// y2 - y1, one less than its pixel counts, so that column ViewW and row
// ViewH are the viewport's last column and row.
struct ViewSize {
  int ViewW = 0;
  int ViewH = 0;
  friend bool operator==(const ViewSize&, const ViewSize&) = default;
};

constexpr ViewSize ViewSizeOf(const IntRect& viewport) {
  return {viewport.X2 - viewport.X1, viewport.Y2 - viewport.Y1};
}

}  // namespace velk
