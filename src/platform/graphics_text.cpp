// Text drawing of the graphics kernel: the bitmap font and the stroked font.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/bitmap_font.h"
#include "platform/graphics.h"
#include "platform/stroke_font.h"

namespace velk {
namespace {

// n / d rounded to the nearest integer, halves upwards, for d > 0 and any n.
int RoundDiv(long long n, long long d) {
  // Adding half of d and flooring gives the rounding. C++ division truncates towards zero, so a
  // negative remainder means the quotient is one too high: for n = -7, d = 12, twice is -2, q is 0
  // and the result is -1.
  const long long twice = 2 * n + d;
  const long long q = twice / (2 * d);
  return static_cast<int>(twice % (2 * d) < 0 ? q - 1 : q);
}

// A glyph row's bits (the leftmost pixel in bit 7) as the bytes of eight
// pixels in screen order, 0xFF where the glyph has ink.
constexpr auto kGlyphRowMasks = [] {
  std::array<std::uint64_t, 256> masks{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (int column = 0; column < 8; ++column) {
      if (((bits >> (7 - column)) & 1) == 0) continue;
      const int byte = std::endian::native == std::endian::little ? column : 7 - column;
      masks[bits] |= std::uint64_t{0xFF} << (8 * byte);
    }
  }
  return masks;
}();

// Sums unscaled font units so that TextWidth rounds once for the whole text; rounding each
// character would let the errors add up.
int StrokeAdvanceUnits(std::string_view text) {
  int units = 0;
  for (char c : text) {
    const StrokeGlyph& glyph = StrokeGlyphOf(static_cast<std::uint8_t>(c));
    units += glyph.Right - glyph.Left;
  }
  return units;
}

}  // namespace

int Graphics::TextWidth(std::string_view cp852) const {
  const int size = Current.Text.Size;
  if (Current.Text.Font == TextFont::Bitmap) return 8 * size * static_cast<int>(cp852.size());
  return RoundDiv(1LL * StrokeAdvanceUnits(cp852) * size, kStrokeSizeDivisor);
}

// Depends on font and size alone, so every string gets the same height, whatever its letters.
int Graphics::TextHeight(std::string_view) const {
  const int size = Current.Text.Size;
  if (Current.Text.Font == TextFont::Bitmap) return 8 * size;
  return RoundDiv(1LL * (kStrokeCellBottom - kStrokeCellTop) * size, kStrokeSizeDivisor);
}

// Turns the caller's viewport-relative anchor into the screen position of the text's top-left
// corner. Halves are truncated: a width of 7 centred moves x left by 3.
IntPoint Graphics::TextOrigin(int x, int y, std::string_view cp852) const {
  const int w = TextWidth(cp852), h = TextHeight(cp852);
  switch (Current.Text.Horizontal) {
    case HorizontalJustify::Left: break;
    case HorizontalJustify::Centre: x -= w / 2; break;
    case HorizontalJustify::Right: x -= w; break;
  }
  switch (Current.Text.Vertical) {
    case VerticalJustify::Top: break;
    case VerticalJustify::Centre: y -= h / 2; break;
    case VerticalJustify::Bottom: y -= h; break;
  }
  return {x + Current.View.Rect.X1, y + Current.View.Rect.Y1};
}

void Graphics::DrawText(int x, int y, std::string_view cp852) {
  const IntRect clip = ClipRect();
  if (clip.IsEmpty() || cp852.empty()) return;
  const IntPoint origin = TextOrigin(x, y, cp852);
  const std::uint8_t value = PixelValueOf(Current.Colour);
  const WriteMode mode = Current.Write;
  const int size = Current.Text.Size;
  auto plot = [&](int sx, int sy) {
    if (clip.Contains(sx, sy)) Plot(sx, sy, value, mode);
  };

  if (Current.Text.Font == TextFont::Bitmap) {
    if (Recorder != nullptr) Recorder->Text(origin, cp852, size, Current.Colour, clip);
    int left = origin.X;
    for (char c : cp852) {
      const auto rows = BitmapGlyph(static_cast<std::uint8_t>(c));
      // The usual case, a glyph at its own size wholly inside the clip:
      // straight into the rows of the screen, eight pixels of a row at
      // once through the mask of its bits.
      if (size == 1 && clip.Contains(left, origin.Y) && clip.Contains(left + 7, origin.Y + 7)) {
        const std::uint64_t ink = value * 0x0101010101010101ULL;
        for (int row = 0; row < 8; ++row) {
          std::uint8_t* line = &Buffer.At(left, origin.Y + row);
          const std::uint64_t mask = kGlyphRowMasks[rows[row]];
          std::uint64_t eight;
          std::memcpy(&eight, line, sizeof eight);
          eight = mode == WriteMode::Xor ? eight ^ (ink & mask) : (eight & ~mask) | (ink & mask);
          std::memcpy(line, &eight, sizeof eight);
        }
        left += 8;
        continue;
      }
      for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
          if (!((rows[row] >> (7 - column)) & 1)) continue;
          for (int by = 0; by < size; ++by) {
            for (int bx = 0; bx < size; ++bx) plot(left + column * size + bx, origin.Y + row * size + by);
          }
        }
      }
      left += 8 * size;
    }
    return;
  }

  // Strokes meet and cross, so their pixels are gathered first, in a mask
  // over the part of the clip the text's strokes reach, and each is drawn
  // once: in Xor mode a second drawing then removes the text exactly.
  struct Segment {
    IntPoint From, To;
  };
  std::vector<Segment> segments;
  IntRect reach{origin.X, origin.Y, origin.X - 1, origin.Y - 1};
  int pen = 0;  // font units from the text's left edge
  for (char c : cp852) {
    const StrokeGlyph& glyph = StrokeGlyphOf(static_cast<std::uint8_t>(c));
    IntPoint last{};
    for (const StrokePoint& point : StrokePointsOf(glyph)) {
      const IntPoint p{origin.X + RoundDiv(1LL * (pen + point.X - glyph.Left) * size, kStrokeSizeDivisor),
                       origin.Y + RoundDiv(1LL * (point.Y - kStrokeCellTop) * size, kStrokeSizeDivisor)};
      if (Recorder != nullptr && !point.StartsStroke) {
        Recorder->Line(last, p, Current.Colour, 0xFFFF, clip);
      }
      const IntPoint from = point.StartsStroke ? p : last;
      segments.push_back({from, p});
      if (reach.IsEmpty()) reach = {p.X, p.Y, p.X, p.Y};
      reach = {std::min({reach.X1, from.X, p.X}), std::min({reach.Y1, from.Y, p.Y}),
               std::max({reach.X2, from.X, p.X}), std::max({reach.Y2, from.Y, p.Y})};
      last = p;
    }
    pen += glyph.Right - glyph.Left;
  }
  const IntRect area = reach.Intersected(clip);
  if (segments.empty() || area.IsEmpty()) return;
  const int width = area.Width();
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * area.Height(), 0);
  for (Segment segment : segments) {
    IntPoint a = segment.From;
    const IntPoint b = segment.To;
    const int dx = std::abs(b.X - a.X), dy = -std::abs(b.Y - a.Y);
    const int stepX = a.X < b.X ? 1 : -1, stepY = a.Y < b.Y ? 1 : -1;
    int error = dx + dy;
    for (;;) {
      if (area.Contains(a.X, a.Y)) mask[static_cast<std::size_t>(a.Y - area.Y1) * width + (a.X - area.X1)] = 1;
      if (a.X == b.X && a.Y == b.Y) break;
      const int twice = 2 * error;
      if (twice >= dy) {
        error += dy;
        a.X += stepX;
      }
      if (twice <= dx) {
        error += dx;
        a.Y += stepY;
      }
    }
  }
  for (int y = area.Y1; y <= area.Y2; ++y) {
    const std::uint8_t* row = mask.data() + static_cast<std::size_t>(y - area.Y1) * width;
    for (int x = area.X1; x <= area.X2; ++x) {
      if (row[x - area.X1] != 0) Plot(x, y, value, mode);
    }
  }
}

}  // namespace velk
