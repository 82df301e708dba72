/*
 * Returns fixed-size views straight into the shared glyph array, copying nothing; the glyph of
 * code 65 starts at byte 520.
 */
#include "platform/bitmap_font.h"

#include "bitmap_font_glyphs.h"

namespace velk {

std::span<const std::uint8_t, 8> BitmapGlyph(std::uint8_t code) {
  return std::span<const std::uint8_t, 8>(kBitmapFontGlyphs.data() + 8 * code, 8);
}

std::span<const std::uint8_t, 1024> UpperGlyphTable() {
  return std::span<const std::uint8_t, 1024>(kBitmapFontGlyphs.data() + 8 * 128, 1024);
}

}  // namespace velk
