#pragma once
// Reading the screen back: a text of the bitmap font at a pixel position,
// and the state of the program at the moment it waits for a key.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/bitmap_font.h"
#include "platform/framebuffer.h"
#include "platform/geometry_types.h"

namespace velk::testing {

// True when the text (code page 852) stands with its top-left corner at
// (x, y): every pixel of its cells has `colour` exactly where a glyph has
// ink.
inline bool ShowsTextAt(const Framebuffer& screen, int x, int y, std::string_view text, int colour) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto glyph = BitmapGlyph(static_cast<std::uint8_t>(text[i]));
    for (int py = 0; py < 8; ++py) {
      for (int px = 0; px < 8; ++px) {
        const int sx = x + 8 * static_cast<int>(i) + px, sy = y + py;
        if (sx < 0 || sy < 0 || sx >= screen.Width || sy >= screen.Height) return false;
        const bool ink = (glyph[py] & (0x80 >> px)) != 0;
        if ((screen.At(sx, sy) == colour) != ink) return false;
      }
    }
  }
  return true;
}

// True when the text stands, as ShowsTextAt has it, with its top-left corner
// anywhere in the area.
inline bool FindsText(const Framebuffer& screen, const IntRect& area, std::string_view text, int colour) {
  for (int y = area.Y1; y <= area.Y2; ++y) {
    for (int x = area.X1; x <= area.X2; ++x) {
      if (ShowsTextAt(screen, x, y, text, colour)) return true;
    }
  }
  return false;
}

// The screen and the viewport at one wait of the program.
struct WaitShot {
  Framebuffer Screen;
  IntRect View;
  bool Taken = false;
};

}  // namespace velk::testing
