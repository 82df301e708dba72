/*
 * Serves glyphs from the generated tables: the code indexes a glyph, whose First and Count select
 * its run in the shared point array.
 */
#include "platform/stroke_font.h"

#include "stroke_font_glyphs.h"

namespace velk {

const StrokeGlyph& StrokeGlyphOf(std::uint8_t code) { return kStrokeGlyphs[code]; }

std::span<const StrokePoint> StrokePointsOf(const StrokeGlyph& glyph) {
  return std::span<const StrokePoint>(kStrokePoints + glyph.First, glyph.Count);
}

}  // namespace velk
