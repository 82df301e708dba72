/*
 * Turns drawing calls in viewport coordinates into writes of colour numbers in the framebuffer it
 * was given. A drawing call adds the viewport's corner to its coordinates, takes colour, style and
 * write mode from the shared state in Current, and cuts the shape to ClipRect. The lowest writers,
 * Plot and FillSpan, test no bounds, so that cut has to come before them. Lines, rectangles, bars,
 * arcs and pixels are also handed to the recorder, if one is set, by the public calls and not by
 * the helpers, so that no shape is recorded twice. Clearing, flood fill and images are not
 * recorded.
 */
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "platform/ellipse_walk.h"
#include "platform/scanline_fill.h"

namespace velk {
namespace {

// The palette of a freshly opened EGA/VGA mode, as EGA colour codes.
constexpr std::array<std::uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                          56, 57, 58, 59, 60, 61, 62, 63};

constexpr IntRect ScreenRectOf(const Framebuffer& fb) { return {0, 0, fb.Width - 1, fb.Height - 1}; }

}  // namespace

Graphics::Graphics(Framebuffer& screen) : Buffer(screen) {
  ResetPalette();
  // A default GraphicsState holds an empty viewport and colour 15. Without these lines ClipRect
  // would be empty and nothing would be drawn, and two-colour modes would start with a colour
  // above their maximum of 1.
  Current.View = {ScreenRectOf(Buffer), Clipping::On};
  Current.Colour = MaxColour();
  Current.Fill.Colour = MaxColour();
  std::fill(Buffer.Pixels.begin(), Buffer.Pixels.end(), std::uint8_t{0});
}

// Only the low four bits count in either kind of mode. With sixteen colours 18 is stored as 2;
// with two colours 8 is stored as 1, but 16 as 0, since its low bits are clear.
std::uint8_t Graphics::PixelValueOf(int colour) const {
  if (MaxColour() == 1) return (colour & 15) != 0 ? 1 : 0;
  return static_cast<std::uint8_t>(colour & 15);
}

void Graphics::SetPalette(int entry, std::uint8_t egaCode) {
  if (entry < 0 || entry > 15) return;
  Buffer.Palette[entry] = RgbOfEgaCode(egaCode);
}

void Graphics::ResetPalette() {
  for (int i = 0; i < 16; ++i) Buffer.Palette[i] = RgbOfEgaCode(kDefaultPalette[i]);
  // Code 63 sets all six bits, so each channel is 0xAA + 0x55 = 0xFF, white. The table's own entry
  // 1 would show the single foreground colour as blue.
  if (MaxColour() == 1) Buffer.Palette[1] = RgbOfEgaCode(63);
  Background = 0;
}

// The colour is looked up in the default table, not in the palette in force, so earlier SetPalette
// calls do not affect it. Colour 6 gives code 20, which shows as red 0xAA, green 0x55, blue 0. The
// number is remembered even in two-colour modes, where the palette is left alone.
void Graphics::SetBackgroundColour(int colour) {
  Background = colour & 15;
  if (MaxColour() > 1) Buffer.Palette[0] = RgbOfEgaCode(kDefaultPalette[Background]);
}

void Graphics::SetState(const GraphicsState& state) {
  Current = state;
  // Assigning the text settings a second time brings their size into 1 to 10, which the plain copy
  // above does not do.
  SetTextSettings(state.Text);
}

// The rectangle is kept as given even where it reaches past the screen: its corner stays the
// origin of all coordinates, and ClipRect does the cutting. An empty rectangle changes neither the
// viewport nor the position.
void Graphics::SetViewport(const IntRect& screenRect, Clipping clip) {
  if (screenRect.IsEmpty()) return;
  Current.View = {screenRect, clip};
  Current.Position = {0, 0};
}

void Graphics::SetLineStyle(LineStyle style, std::uint16_t userPattern) {
  Current.Line = {style, style == LineStyle::Solid ? std::uint16_t{0xFFFF} : userPattern};
}

// The stored pattern is kept, so a later change back to the user style finds it again.
void Graphics::SetFillStyle(FillStyle style, int colour) {
  Current.Fill.Style = style;
  Current.Fill.Colour = colour;
}

void Graphics::SetFillPattern(const FillPattern& pattern, int colour) {
  Current.Fill = {FillStyle::User, colour, pattern};
}

void Graphics::SetTextStyle(TextFont font, int size) {
  Current.Text.Font = font;
  Current.Text.Size = std::clamp(size, 1, 10);
}

void Graphics::SetTextJustify(HorizontalJustify horizontal, VerticalJustify vertical) {
  Current.Text.Horizontal = horizontal;
  Current.Text.Vertical = vertical;
}

void Graphics::SetTextSettings(const TextSettings& text) {
  Current.Text = text;
  Current.Text.Size = std::clamp(text.Size, 1, 10);
}

// Turning clipping off widens the area to the whole screen, never beyond it, which keeps writes
// inside the pixel buffer. The result is empty when a clipped viewport lies wholly off the screen.
IntRect Graphics::ClipRect() const {
  const IntRect screen = ScreenRectOf(Buffer);
  return Current.View.Clip == Clipping::On ? Current.View.Rect.Intersected(screen) : screen;
}

// The point must already lie on the screen, as nothing is tested here. In Xor mode a second plot
// of the same value restores the pixel.
void Graphics::Plot(int sx, int sy, std::uint8_t value, WriteMode mode) {
  std::uint8_t& pixel = Buffer.At(sx, sy);
  pixel = mode == WriteMode::Xor ? static_cast<std::uint8_t>(pixel ^ value) : value;
}

void Graphics::ClearScreen() {
  std::fill(Buffer.Pixels.begin(), Buffer.Pixels.end(), std::uint8_t{0});
  Current.View = {ScreenRectOf(Buffer), Current.View.Clip};
  Current.Position = {0, 0};
}

void Graphics::ClearViewport() {
  Current.Position = {0, 0};
  // The viewport is cut to the screen here even when clipping is off, so only its own area is
  // cleared and not the whole screen.
  const IntRect area = Current.View.Rect.Intersected(ScreenRectOf(Buffer));
  if (area.IsEmpty()) return;
  for (int y = area.Y1; y <= area.Y2; ++y) {
    std::memset(&Buffer.At(area.X1, y), 0, static_cast<std::size_t>(area.Width()));
  }
}

// Bresenham from (x1, y1) to (x2, y2) in screen pixels; `phase` is the
// index into the line pattern of the first pixel.
void Graphics::DrawLine(int x1, int y1, int x2, int y2, int phase) {
  const IntRect clip = ClipRect();
  if (clip.IsEmpty()) return;
  // Both ends beyond the same edge means no pixel can be visible. This also guarantees that a
  // horizontal or vertical line that gets past it has its fixed coordinate inside the clip area,
  // which the fast path below relies on when it takes a pixel's address.
  if ((x1 < clip.X1 && x2 < clip.X1) || (x1 > clip.X2 && x2 > clip.X2) ||
      (y1 < clip.Y1 && y2 < clip.Y1) || (y1 > clip.Y2 && y2 > clip.Y2)) {
    return;
  }
  const std::uint8_t value = PixelValueOf(Current.Colour);
  const std::uint16_t pattern = LinePattern();
  const WriteMode mode = Current.Write;
  // The frames, boxes and axes are solid lines across or down: each pixel
  // of their clipped span once, whatever the direction.
  if (pattern == 0xFFFF && (y1 == y2 || x1 == x2)) {
    const bool across = y1 == y2;
    const int from = std::max(across ? std::min(x1, x2) : std::min(y1, y2), across ? clip.X1 : clip.Y1);
    const int to = std::min(across ? std::max(x1, x2) : std::max(y1, y2), across ? clip.X2 : clip.Y2);
    if (from > to) return;
    std::uint8_t* pixel = across ? &Buffer.At(from, y1) : &Buffer.At(x1, from);
    const std::ptrdiff_t step = across ? 1 : Buffer.Width;
    const int count = to - from + 1;
    if (across && mode == WriteMode::Copy) {
      std::memset(pixel, value, static_cast<std::size_t>(count));
      return;
    }
    for (int i = 0; i < count; ++i, pixel += step) {
      *pixel = mode == WriteMode::Xor ? static_cast<std::uint8_t>(*pixel ^ value) : value;
    }
    return;
  }
  // The differences are 64-bit because two int coordinates can lie further apart than an int can
  // hold. dy is kept negative, so one error term serves both axes. From (0, 0) to (4, 2), dx is 4,
  // dy is -2 and the error starts at 2; the pixels are (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
  const long long dx = std::llabs(static_cast<long long>(x2) - x1);
  const long long dy = -std::llabs(static_cast<long long>(y2) - y1);
  const int stepX = x1 < x2 ? 1 : -1;
  const int stepY = y1 < y2 ? 1 : -1;
  long long error = dx + dy;
  long long x = x1, y = y1;
  // Every pixel of the line lies in the box of its ends.
  const bool inside = clip.Contains(x1, y1) && clip.Contains(x2, y2);
  // The index also advances over clipped and unset pixels, so the pattern stays fixed to the
  // line's start however much of it is hidden. With 0xAAAA, index 0 is drawn and index 1 is not.
  for (unsigned index = static_cast<unsigned>(phase);; ++index) {
    if ((pattern >> (15 - (index & 15))) & 1) {
      if (inside || clip.Contains(static_cast<int>(x), static_cast<int>(y))) {
        Plot(static_cast<int>(x), static_cast<int>(y), value, mode);
      }
    }
    // Testing for the end only after plotting includes the last pixel and lets a line of one point
    // draw it.
    if (x == x2 && y == y2) break;
    // Both tests must use the error from before either step, or a diagonal move would be judged by
    // a half-updated value.
    const long long twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

void Graphics::Line(int x1, int y1, int x2, int y2) {
  const int ox = Current.View.Rect.X1, oy = Current.View.Rect.Y1;
  if (Recorder != nullptr) {
    // The recorder gets the unclipped ends together with the clip rectangle, and the colour as
    // set, not reduced to a pixel value.
    Recorder->Line({x1 + ox, y1 + oy}, {x2 + ox, y2 + oy}, Current.Colour,
                   LinePattern(), ClipRect());
  }
  DrawLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy, 0);
}

void Graphics::LineTo(int x, int y) {
  Line(Current.Position.X, Current.Position.Y, x, y);
  Current.Position = {x, y};
}

void Graphics::LineRel(int dx, int dy) { LineTo(Current.Position.X + dx, Current.Position.Y + dy); }

void Graphics::Rectangle(int x1, int y1, int x2, int y2) {
  const IntRect r = IntRect{x1, y1, x2, y2}.Normalized().Translated(Current.View.Rect.X1, Current.View.Rect.Y1);
  if (Recorder != nullptr) {
    const std::uint16_t pattern = LinePattern();
    const IntPoint corners[] = {{r.X1, r.Y1}, {r.X2, r.Y1}, {r.X2, r.Y2}, {r.X1, r.Y2}, {r.X1, r.Y1}};
    for (int i = 0; i < 4; ++i) Recorder->Line(corners[i], corners[i + 1], Current.Colour, pattern, ClipRect());
  }
  DrawLine(r.X1, r.Y1, r.X2, r.Y1, 0);
  if (r.Y2 == r.Y1) return;
  DrawLine(r.X1, r.Y2, r.X2, r.Y2, 0);
  // With only two rows the sides would run from Y1 + 1 back to Y2 - 1, that is over both rows
  // again, and in Xor mode would erase the corners just drawn.
  if (r.Y2 - r.Y1 < 2) return;
  // The sides continue the pattern of the corner pixel above them.
  DrawLine(r.X1, r.Y1 + 1, r.X1, r.Y2 - 1, 1);
  // A rectangle one column wide has a single side; drawing it twice in Xor mode would cancel it.
  if (r.X2 != r.X1) DrawLine(r.X2, r.Y1 + 1, r.X2, r.Y2 - 1, 1);
}

std::uint8_t Graphics::FillValueAt(int sx, int sy) const {
  switch (Current.Fill.Style) {
    case FillStyle::Empty: return 0;
    case FillStyle::Solid: return PixelValueOf(Current.Fill.Colour);
    case FillStyle::User: break;
  }
  // The pattern is indexed by screen position, not by the distance from the shape's edge. At
  // column 10, 10 & 7 is 2, so bit 5 of the row byte decides.
  const bool set = (Current.Fill.Pattern[sy & 7] >> (7 - (sx & 7))) & 1;
  return set ? PixelValueOf(Current.Fill.Colour) : 0;
}

// Needs sx1 <= sx2 and the whole span on the screen. Empty and solid fills have one value for all
// pixels, so the first pixel's value serves the span.
void Graphics::FillSpan(int sx1, int sx2, int sy) {
  if (Current.Fill.Style != FillStyle::User) {
    std::memset(&Buffer.At(sx1, sy), FillValueAt(sx1, sy), static_cast<std::size_t>(sx2 - sx1 + 1));
    return;
  }
  // A pattern row repeats every 8 pixels: lay down the first 8, then copy
  // what is done onto what follows, doubling each time.
  std::uint8_t* target = &Buffer.At(sx1, sy);
  const std::size_t length = static_cast<std::size_t>(sx2 - sx1 + 1);
  for (std::size_t i = 0; i < std::min<std::size_t>(8, length); ++i) {
    target[i] = FillValueAt(sx1 + static_cast<int>(i), sy);
  }
  // The source is always the finished part and the target begins right after it, so the two never
  // overlap. For a length of 20, 8 bytes are laid down, 8 copied, then the remaining 4.
  for (std::size_t done = 8; done < length; done *= 2) {
    std::memcpy(target + done, target, std::min(done, length - done));
  }
}

void Graphics::Bar(int x1, int y1, int x2, int y2) {
  const IntRect area = IntRect{x1, y1, x2, y2}
                           .Normalized()
                           .Translated(Current.View.Rect.X1, Current.View.Rect.Y1)
                           .Intersected(ClipRect());
  // A bar beside the clip area leaves columns in reverse order but still
  // rows to walk.
  if (area.IsEmpty()) return;
  if (Recorder != nullptr) Recorder->Bar(area, Current.Fill);
  for (int y = area.Y1; y <= area.Y2; ++y) FillSpan(area.X1, area.X2, y);
}

void Graphics::EllipticArc(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
  xRadius = static_cast<int>(std::min<long long>(std::llabs(xRadius), kMaxArcRadius));
  yRadius = static_cast<int>(std::min<long long>(std::llabs(yRadius), kMaxArcRadius));
  const bool whole = endAngle - startAngle >= 360;
  // fmod keeps the sign of its argument, hence the added turn: -30 becomes 330. An end below the
  // start is then raised by 360, so 300 to 110 becomes the range 300 to 470.
  const double start = std::fmod(std::fmod(startAngle, 360.0) + 360.0, 360.0);
  double end = std::fmod(std::fmod(endAngle, 360.0) + 360.0, 360.0);
  if (end < start) end += 360.0;
  constexpr double kDegrees = 180.0 / std::numbers::pi;
  constexpr double kTolerance = 1e-9;
  // The angle is tried as it is and one turn higher, because the range may pass 360: in 300 to
  // 470, an angle of 50 matches as 410. The tolerance keeps end points whose computed angle is off
  // by rounding.
  auto inRange = [&](double angle) {
    angle = std::fmod(angle + 360.0, 360.0);
    return (angle >= start - kTolerance && angle <= end + kTolerance) ||
           (angle + 360.0 >= start - kTolerance && angle + 360.0 <= end + kTolerance);
  };
  // Whether the ellipse point at offset (dx, dy) lies on the arc. With a zero
  // radius a point stands for the two parametric angles that reach it.
  auto onArc = [&](int dx, int dy) {
    if (whole) return true;
    if (xRadius > 0 && yRadius > 0) {
      return inRange(std::atan2(-static_cast<double>(dy) / yRadius, static_cast<double>(dx) / xRadius) * kDegrees);
    }
    if (xRadius == 0 && yRadius == 0) return true;
    if (xRadius == 0) {
      const double a = std::asin(std::clamp(-static_cast<double>(dy) / yRadius, -1.0, 1.0)) * kDegrees;
      return inRange(a) || inRange(180.0 - a);
    }
    const double a = std::acos(std::clamp(static_cast<double>(dx) / xRadius, -1.0, 1.0)) * kDegrees;
    return inRange(a) || inRange(-a);
  };
  const IntRect clip = ClipRect();
  const std::uint8_t value = PixelValueOf(Current.Colour);
  const long long cx = static_cast<long long>(x) + Current.View.Rect.X1;
  const long long cy = static_cast<long long>(y) + Current.View.Rect.Y1;
  if (Recorder != nullptr) {
    // Recorded before the test for an empty clip area, unlike a bar or a pixel, so an arc that
    // cannot be seen is still handed over. A whole ellipse is passed as exactly one turn: 0 to 720
    // is recorded as 0 to 360.
    Recorder->Arc({static_cast<int>(cx), static_cast<int>(cy)}, xRadius, yRadius, startAngle,
                  whole ? startAngle + 360 : endAngle, Current.Colour, clip);
  }
  if (clip.IsEmpty()) return;
  // Each quadrant is walked only over the offsets whose pixels lie in the
  // clip area, so an ellipse far larger than the screen costs what its
  // visible part costs. Every pixel is written in copy mode, so the order of
  // the quadrants is no matter. An arc covers a quadrant's angles wholly,
  // not at all, or in part, and only in part is each point asked for its
  // angle; the arc's ends are whole degrees, so a quadrant it covers or
  // misses has no point near an end.
  enum class Cover { None, Part, All };
  // For 300 to 110, held as 300 to 470, the quadrant 0 to 90 fits as 360 to 450 and is covered
  // wholly, 270 to 360 and 90 to 180 are covered in part, and 180 to 270 is missed. With a zero
  // radius a point no longer belongs to one quadrant's angles, so each point is tested.
  auto cover = [&](double low, double high) {
    if (whole) return Cover::All;
    if (xRadius == 0 || yRadius == 0) return Cover::Part;
    for (const double shift : {0.0, 360.0}) {
      if (low + shift >= start && high + shift <= end) return Cover::All;
    }
    // The shift down by a turn matters for an arc starting at 0: the quadrant 270 to 360 then
    // touches it at its upper end, and its points there are still tested.
    for (const double shift : {-360.0, 0.0, 360.0}) {
      if (high + shift >= start && low + shift <= end) return Cover::Part;
    }
    return Cover::None;
  };
  // The signs of each quadrant's offsets and the angles of its points
  // (screen rows grow downwards).
  const struct {
    int SignX, SignY;
    double Low, High;
  } quadrants[4] = {{1, 1, 270, 360}, {-1, 1, 180, 270}, {-1, -1, 90, 180}, {1, -1, 0, 90}};
  for (const auto& q : quadrants) {
    const Cover covered = cover(q.Low, q.High);
    if (covered == Cover::None) continue;
    OffsetBox box;
    // On a mirrored side the screen column is cx - dx, so the clip edges swap roles. With cx = 100
    // and columns 0 to 639, the right half allows offsets up to 539 and the left half up to 100.
    // Offsets are distances from the centre, so the lower bounds are raised to 0.
    box.XLow = q.SignX > 0 ? clip.X1 - cx : cx - clip.X2;
    box.XHigh = q.SignX > 0 ? clip.X2 - cx : cx - clip.X1;
    box.YLow = q.SignY > 0 ? clip.Y1 - cy : cy - clip.Y2;
    box.YHigh = q.SignY > 0 ? clip.Y2 - cy : cy - clip.Y1;
    box.XLow = std::max(box.XLow, 0LL);
    box.YLow = std::max(box.YLow, 0LL);
    VisitEllipseQuadrant(xRadius, yRadius, box, [&](long long dx, long long dy) {
      const int px = static_cast<int>(dx) * q.SignX, py = static_cast<int>(dy) * q.SignY;
      if (covered == Cover::All || onArc(px, py)) {
        Plot(static_cast<int>(cx + px), static_cast<int>(cy + py), value, WriteMode::Copy);
      }
    });
  }
}

void Graphics::Arc(int x, int y, int startAngle, int endAngle, int radius) {
  EllipticArc(x, y, startAngle, endAngle, radius, CircleYRadius(radius));
}

void Graphics::Circle(int x, int y, int radius) { EllipticArc(x, y, 0, 360, radius, CircleYRadius(radius)); }

int Graphics::CircleYRadius(int radius) const {
  // On the 4:3 screen a pixel is 3W/4H times as high as it is wide, so a
  // round circle spans 4H/3W rows for every column.
  const long long numerator = 4LL * Buffer.Height * radius;
  const long long denominator = 3LL * Buffer.Width;
  // Adding half the denominator rounds to the nearest row. In 640x350 a radius of 100 gives 140000
  // / 1920, about 72.9, so 73; in 640x480 the radius is unchanged.
  return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
}

void Graphics::PutPixel(int x, int y, int colour) {
  const int sx = x + Current.View.Rect.X1, sy = y + Current.View.Rect.Y1;
  if (!ClipRect().Contains(sx, sy)) return;
  if (Recorder != nullptr) Recorder->Pixel({sx, sy}, colour);
  Plot(sx, sy, PixelValueOf(colour), WriteMode::Copy);
}

// Returns the stored value, not the colour once passed in: after drawing with 18 in a
// sixteen-colour mode it reads 2.
int Graphics::GetPixel(int x, int y) const {
  const int sx = x + Current.View.Rect.X1, sy = y + Current.View.Rect.Y1;
  return ScreenRectOf(Buffer).Contains(sx, sy) ? Buffer.At(sx, sy) : 0;
}

void Graphics::FloodFill(int x, int y, int borderColour) {
  const int sx = x + Current.View.Rect.X1, sy = y + Current.View.Rect.Y1;
  const std::uint8_t border = PixelValueOf(borderColour);
  // Only the border value stops the fill. A pixel already filled still passes the test unless its
  // new value equals the border, so the test does not tell finished pixels from untouched ones.
  ScanlineFill(
      ClipRect(), {sx, sy}, [&](int px, int py) { return Buffer.At(px, py) != border; },
      [&](int x1, int x2, int py) {
        for (int px = x1; px <= x2; ++px) Buffer.At(px, py) = FillValueAt(px, py);
      });
}

std::size_t Graphics::ImageSize(int x1, int y1, int x2, int y2) const {
  const IntRect r = IntRect{x1, y1, x2, y2}.Normalized();
  // Corners (0, 0)-(9, 9) give 4 + 10 * 10 = 104 bytes.
  return 4 + static_cast<std::size_t>(r.Width()) * r.Height();
}

ScreenImage Graphics::GetImage(int x1, int y1, int x2, int y2) const {
  const IntRect r = IntRect{x1, y1, x2, y2}.Normalized().Translated(Current.View.Rect.X1, Current.View.Rect.Y1);
  ScreenImage image{r.Width(), r.Height(), {}};
  image.Pixels.resize(static_cast<std::size_t>(image.Width) * image.Height);
  // Row by row: the part on the screen is copied, the rest stays 0.
  const IntRect onScreen = r.Intersected(ScreenRectOf(Buffer));
  if (onScreen.IsEmpty()) return image;
  for (int y = onScreen.Y1; y <= onScreen.Y2; ++y) {
    // The offset keeps pixels in their place when the rectangle begins off the screen: with r.X1 =
    // -3, copying starts at the image's column 3, and columns 0 to 2 keep the zeros from resize.
    std::uint8_t* target = image.Pixels.data() + static_cast<std::size_t>(y - r.Y1) * image.Width + (onScreen.X1 - r.X1);
    std::memcpy(target, &Buffer.At(onScreen.X1, y), static_cast<std::size_t>(onScreen.Width()));
  }
  return image;
}

void Graphics::PutImage(int x, int y, const ScreenImage& image, PutMode mode) {
  const int ox = x + Current.View.Rect.X1, oy = y + Current.View.Rect.Y1;
  const IntRect area = IntRect{ox, oy, ox + image.Width - 1, oy + image.Height - 1}.Intersected(ClipRect());
  // An image holding fewer pixels than its sizes promise is ignored, since copying its rows would
  // read past the end of the vector.
  if (area.IsEmpty() || image.Pixels.size() < static_cast<std::size_t>(image.Width) * image.Height) return;
  // Inversion flips the image's own values, not the screen's: with sixteen colours 3 becomes 12,
  // with two colours 0 and 1 change places. The old screen content is overwritten in both modes.
  const std::uint8_t invert = mode == PutMode::Inverted ? static_cast<std::uint8_t>(MaxColour()) : 0;
  for (int sy = area.Y1; sy <= area.Y2; ++sy) {
    const std::uint8_t* source = image.Pixels.data() + static_cast<std::size_t>(sy - oy) * image.Width + (area.X1 - ox);
    std::uint8_t* target = &Buffer.At(area.X1, sy);
    if (invert == 0) {
      std::memcpy(target, source, static_cast<std::size_t>(area.Width()));
    } else {
      for (int i = 0; i < area.Width(); ++i) target[i] = static_cast<std::uint8_t>(source[i] ^ invert);
    }
  }
}

}  // namespace velk
