#pragma once
// The colour numbers "Pole powierzchni p.p." has drawn in its rectangle,
// kept beside the screen. On a two-colour screen the grey border (8) and
// the yellow fill (14) leave the same pixel value, so filling and counting
// by the screen would take every border, axis and curve pixel for area;
// filled and counted here, every mode measures the same region.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/geometry_types.h"
#include "platform/scanline_fill.h"

namespace velk {

class RegionColours {
 public:
  // What lies outside the rectangle: neither border nor fill.
  static constexpr int kOutside = -1;

  // The rectangle in viewport pixels, inclusive; every pixel starts as
  // `background`.
  RegionColours(const IntRect& rect, int background);

  const IntRect& Rect() const { return Area; }
  // The colour number at a viewport pixel; kOutside beyond the rectangle.
  int At(int column, int row) const;
  void Set(int column, int row, int colour);

  // Fills with `fill` the 4-connected part of the rectangle around the
  // seed that no pixel of `border` bounds, and calls paint(x1, x2, row) for
  // each row's span of it, so that the screen can show it. Nothing happens
  // when the seed is outside the rectangle or a border pixel.
  template <typename Paint>
  void Fill(IntPoint seed, int border, int fill, Paint paint);

 private:
  std::size_t IndexOf(int column, int row) const {
    return static_cast<std::size_t>(row - Area.Y1) * static_cast<std::size_t>(Area.Width()) +
           static_cast<std::size_t>(column - Area.X1);
  }

  IntRect Area;
  std::vector<std::uint8_t> Colours;
};

template <typename Paint>
void RegionColours::Fill(IntPoint seed, int border, int fill, Paint paint) {
  ScanlineFill(
      Area, seed, [&](int column, int row) { return At(column, row) != border; },
      [&](int x1, int x2, int row) {
        for (int column = x1; column <= x2; ++column) Set(column, row, fill);
        paint(x1, x2, row);
      });
}

}  // namespace velk
