#pragma once
// Reading texts back from the screen: whether a text drawn in the bitmap
// font stands somewhere in an area, as the user would read it there.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/bitmap_font.h"
#include "platform/framebuffer.h"
#include "platform/geometry_types.h"

namespace velk::testing {

// Whether the text must stand alone, with a blank cell either side, or may
// be part of a longer one.
enum class TextMatch { Alone, Part };

// True when `text` (code page 852) is drawn in `colour` with its top-left
// corner inside `area`: every pixel of its cells has the colour exactly
// where a glyph has ink. Alone, the cells either side must be blank too, so
// "I=0.5" is not found in "I=0.55".
inline bool ShowsText(const Framebuffer& screen, const IntRect& area, std::string_view text, int colour,
                      TextMatch match = TextMatch::Alone) {
  const int pad = match == TextMatch::Alone ? 1 : 0;
  const std::string padded = std::string(pad, ' ') + std::string(text) + std::string(pad, ' ');
  const int width = 8 * static_cast<int>(padded.size());
  auto ink = [&](int px, int py) {
    const auto glyph = BitmapGlyph(static_cast<std::uint8_t>(padded[px / 8]));
    return (glyph[py] & (0x80 >> (px % 8))) != 0;
  };
  for (int y = area.Y1; y <= area.Y2; ++y) {
    for (int x = area.X1; x <= area.X2; ++x) {
      bool same = true;
      for (int py = 0; py < 8 && same; ++py) {
        for (int px = 0; px < width && same; ++px) {
          const int sx = x - 8 * pad + px, sy = y + py;
          if (sx < 0 || sy < 0 || sx >= screen.Width || sy >= screen.Height) continue;
          same = (screen.At(sx, sy) == colour) == ink(px, py);
        }
      }
      if (same) return true;
    }
  }
  return false;
}

}  // namespace velk::testing
