#pragma once
// The small stroked font: polylines in the units of the Hershey simplex
// font it is made from (y grows downwards, capitals span -12..9 with the
// baseline at 9), one glyph for each code of code page 852. Generated at
// build time (tools/stroke_font_gen.cpp).

#include <cstdint>
#include <span>

namespace velk {

struct StrokePoint {
  std::int8_t X;
  std::int8_t Y;
  bool StartsStroke;  // the pen is lifted before moving to this point
};

struct StrokeGlyph {
  std::int8_t Left;   // left edge of the character cell
  std::int8_t Right;  // right edge; the advance is Right - Left
  std::uint16_t First;
  std::uint16_t Count;
};

// The character cell from top to bottom: room for accents on capitals
// above, descenders below.
inline constexpr int kStrokeCellTop = -21;
inline constexpr int kStrokeCellBottom = 16;
// Drawn size is Size / kStrokeSizeDivisor font units a pixel.
inline constexpr int kStrokeSizeDivisor = 12;

const StrokeGlyph& StrokeGlyphOf(std::uint8_t code);
std::span<const StrokePoint> StrokePointsOf(const StrokeGlyph& glyph);

}  // namespace velk
