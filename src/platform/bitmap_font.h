#pragma once
// The 8x8 screen font: 256 glyphs in code page 852 order, eight row bytes
// each, leftmost pixel in bit 7. Generated at build time from the console
// font of the system (tools/bitmap_font_gen.cpp).

#include <cstdint>
#include <span>

namespace velk {

std::span<const std::uint8_t, 8> BitmapGlyph(std::uint8_t code);

// The glyphs of codes 128 to 255 as one 1024-byte table, the form in which
// the screen's upper half character set is installed.
std::span<const std::uint8_t, 1024> UpperGlyphTable();

}  // namespace velk
