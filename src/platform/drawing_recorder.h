#pragma once
// What the graphics kernel draws, as the shapes it was asked for: handed to
// a recorder (while one is set) beside the pixels, so that a picture can be
// written again as vectors. Coordinates are screen pixels; `Clip` is the
// area the shape was clipped to.

#include <cstdint>
#include <string_view>

#include "platform/geometry_types.h"

namespace velk {

struct LineSettings;
struct FillSettings;
struct TextSettings;

class DrawingRecorder {
 public:
  virtual ~DrawingRecorder() = default;
  // A line from a to b, both ends included; the strokes of the stroked font
  // come this way too. `pattern` is 0xFFFF for a solid line.
  virtual void Line(IntPoint a, IntPoint b, int colour, std::uint16_t pattern, const IntRect& clip) = 0;
  // An elliptic arc or a whole ellipse (end - start >= 360).
  virtual void Arc(IntPoint centre, int xRadius, int yRadius, int startAngle, int endAngle, int colour,
                   const IntRect& clip) = 0;
  // A bar, already clipped, in the fill settings.
  virtual void Bar(const IntRect& area, const FillSettings& fill) = 0;
  virtual void Pixel(IntPoint at, int colour) = 0;
  // Text of the bitmap font: its top-left corner and the size of a glyph
  // pixel.
  virtual void Text(IntPoint topLeft, std::string_view cp852, int size, int colour, const IntRect& clip) = 0;
};

}  // namespace velk
