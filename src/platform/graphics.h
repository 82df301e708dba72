#pragma once
// The graphics kernel: a painter with BGI-like state drawing colour numbers
// into a Framebuffer.
//
// Coordinates passed to drawing operations are relative to the top-left
// corner of the current viewport; with clipping on nothing is drawn outside
// it. Texts are code page 852 bytes (see cp852.h for turning UTF-8 into them).
//
// Write mode: lines (Line, LineTo, LineRel), rectangles and text in both
// fonts honour Xor. Everything else writes plain colours: bars, pixels,
// flood fill, and also arcs and circles. The solids of revolution are drawn
// as many overlapping elliptic cross-sections while the hatching code has
// left Xor in force; drawn in Xor they would cancel where they overlap and
// mix their two colours, and no caller erases an arc by drawing it again.
//
// Two-colour modes store 0 or 1 in the framebuffer: every colour other than
// 0 draws as 1 there (PixelValueOf), so the colour roles' larger values stay
// visible. Sixteen-colour modes use the colour's low four bits.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/drawing_recorder.h"
#include "platform/framebuffer.h"
#include "platform/geometry_types.h"

namespace velk {

enum class Clipping { Off, On };
enum class WriteMode { Copy, Xor };
// Solid, or the 16-bit user pattern repeated along the line from its first
// pixel (bit 15 first); the drawing code uses 0xAAAA for dotted lines.
enum class LineStyle { Solid, User };
enum class FillStyle { Empty, Solid, User };
enum class TextFont { Bitmap, Stroked };
enum class HorizontalJustify { Left, Centre, Right };
enum class VerticalJustify { Top, Centre, Bottom };
enum class PutMode { Copy, Inverted };

inline constexpr std::uint16_t kDottedLinePattern = 0xAAAA;
// Far beyond any screen (the world-to-screen mapping stops at 30000), and
// small enough for the ellipse walk's 64-bit decisions.
inline constexpr int kMaxArcRadius = 1 << 19;

// Eight row bytes, leftmost pixel in bit 7, repeated over the screen from
// its top-left corner (patterns line up across neighbouring bars).
using FillPattern = std::array<std::uint8_t, 8>;

struct Viewport {
  IntRect Rect;  // in screen pixels, inclusive
  Clipping Clip = Clipping::On;
  friend bool operator==(const Viewport&, const Viewport&) = default;
};

struct LineSettings {
  LineStyle Style = LineStyle::Solid;
  std::uint16_t Pattern = 0xFFFF;
  friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

// Empty fills with colour 0. A user pattern draws its set bits in Colour and
// its clear bits in colour 0.
struct FillSettings {
  FillStyle Style = FillStyle::Solid;
  int Colour = 15;
  FillPattern Pattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  friend bool operator==(const FillSettings&, const FillSettings&) = default;
};

// Size 1 and 2 of the bitmap font draw each glyph pixel as a 1x1 or 2x2
// block (8 or 16 pixels a character). The stroked font scales with
// Size / 12: at size 4 capitals are 7 pixels high.
struct TextSettings {
  TextFont Font = TextFont::Bitmap;
  int Size = 1;
  HorizontalJustify Horizontal = HorizontalJustify::Left;
  VerticalJustify Vertical = VerticalJustify::Top;
  friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

// Everything a drawing routine may change and must put back.
struct GraphicsState {
  Viewport View;
  IntPoint Position;
  int Colour = 15;
  LineSettings Line;
  WriteMode Write = WriteMode::Copy;
  FillSettings Fill;
  TextSettings Text;
  friend bool operator==(const GraphicsState&, const GraphicsState&) = default;
};

// A saved rectangle of the screen, one colour number a pixel.
struct ScreenImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // row by row
};

class Graphics {
 public:
  // Takes over the framebuffer as a freshly opened mode: the whole screen
  // cleared, the mode's default palette, the default state (full-screen
  // viewport with clipping, colour MaxColour(), solid lines, copy mode,
  // solid fill in MaxColour(), bitmap font size 1 justified left/top).
  explicit Graphics(Framebuffer& screen);

  Framebuffer& Screen() { return Buffer; }
  const Framebuffer& Screen() const { return Buffer; }
  int MaxX() const { return Buffer.Width - 1; }
  int MaxY() const { return Buffer.Height - 1; }
  int MaxColour() const { return GeometryOf(Buffer.Mode).Colours - 1; }
  // The value a colour leaves in the framebuffer in this mode.
  std::uint8_t PixelValueOf(int colour) const;

  // Palette entry `entry` shows the EGA colour code `egaCode` (rgbRGB).
  void SetPalette(int entry, std::uint8_t egaCode);
  void ResetPalette();
  // What colour 0 shows, as one of the sixteen colours of the default
  // palette; changes palette entry 0 only. In two-colour modes it stays black.
  void SetBackgroundColour(int colour);
  int BackgroundColour() const { return Background; }

  // State.
  GraphicsState State() const { return Current; }
  void SetState(const GraphicsState& state);
  // Also moves the current position to the viewport's corner. A rectangle
  // whose corners are out of order is ignored.
  void SetViewport(const IntRect& screenRect, Clipping clip = Clipping::On);
  Viewport GetViewport() const { return Current.View; }
  // The size of the viewport in force, the one place it is kept.
  velk::ViewSize ViewportSize() const { return ViewSizeOf(Current.View.Rect); }
  void SetColour(int colour) { Current.Colour = colour; }
  int Colour() const { return Current.Colour; }
  void SetLineStyle(LineStyle style, std::uint16_t userPattern = kDottedLinePattern);
  LineSettings GetLineSettings() const { return Current.Line; }
  void SetWriteMode(WriteMode mode) { Current.Write = mode; }
  WriteMode GetWriteMode() const { return Current.Write; }
  void SetFillStyle(FillStyle style, int colour);
  void SetFillPattern(const FillPattern& pattern, int colour);
  FillSettings GetFillSettings() const { return Current.Fill; }
  void SetFillSettings(const FillSettings& fill) { Current.Fill = fill; }
  void SetTextStyle(TextFont font, int size);
  void SetTextJustify(HorizontalJustify horizontal, VerticalJustify vertical);
  TextSettings GetTextSettings() const { return Current.Text; }
  void SetTextSettings(const TextSettings& text);

  // Whole areas, ignoring the fill style: the screen (resets the viewport to
  // it and the position to (0, 0)) or the viewport, to colour 0.
  void ClearScreen();
  void ClearViewport();

  // Current position, relative to the viewport.
  IntPoint Position() const { return Current.Position; }
  void MoveTo(int x, int y) { Current.Position = {x, y}; }
  void MoveRel(int dx, int dy) { Current.Position = {Current.Position.X + dx, Current.Position.Y + dy}; }

  // Lines in the colour, line style and write mode; both ends included.
  // Line leaves the position alone, LineTo and LineRel move it to the end.
  void Line(int x1, int y1, int x2, int y2);
  void LineTo(int x, int y);
  void LineRel(int dx, int dy);
  // The outline of (x1, y1)-(x2, y2), each pixel drawn once (so in Xor mode
  // the corners stay and a second drawing removes it exactly).
  void Rectangle(int x1, int y1, int x2, int y2);
  // (x1, y1)-(x2, y2) inclusive in the fill style, without border.
  void Bar(int x1, int y1, int x2, int y2);

  // Elliptic arc about (x, y) from startAngle to endAngle, in degrees
  // counter-clockwise from the positive x direction; the arc runs
  // counter-clockwise, so 300 -> 110 passes through 0. An end angle 360 or
  // more beyond the start draws the whole ellipse (0 -> 360). The angle of a
  // point is its parametric angle (x = xRadius cos a, y = -yRadius sin a).
  // Arcs and circles ignore the line style and the write mode. Only the
  // part inside the clip area is walked, so the cost follows the pixels
  // that can be seen, not the size of the ellipse. Radii above
  // kMaxArcRadius are taken as kMaxArcRadius.
  void EllipticArc(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius);
  void Arc(int x, int y, int startAngle, int endAngle, int radius);
  // A circle that looks round on the 4:3 screen: its vertical radius is the
  // radius times the pixel aspect of the mode (1 in 640x480, 350/480 in
  // 640x350, and so on).
  void Circle(int x, int y, int radius);
  int CircleYRadius(int radius) const;

  // PutPixel draws nothing outside the clip area; GetPixel reads any pixel
  // of the screen (0 outside it), the viewport giving only the origin.
  void PutPixel(int x, int y, int colour);
  int GetPixel(int x, int y) const;

  // Fills, in the fill style, the 4-connected area around (x, y) bounded by
  // pixels of the border colour, the viewport edge and the screen edge.
  // Nothing happens when (x, y) is outside or itself of the border colour.
  void FloodFill(int x, int y, int borderColour);

  // Text of code page 852 bytes at (x, y), placed by the justification:
  // Left puts the text's left edge at x, Centre its middle (x - w / 2),
  // Right ends it just before x (x - w); Top puts its top row at y, Centre at
  // y - h / 2, Bottom at y - h. Only ink pixels are drawn.
  void DrawText(int x, int y, std::string_view cp852);
  int TextWidth(std::string_view cp852) const;
  int TextHeight(std::string_view cp852) const;

  // Images of (x1, y1)-(x2, y2), corners in either order. ImageSize is the
  // byte size of one in the kernel's format (two 16-bit sizes, then one byte
  // a pixel), the size a caller reserves for it. GetImage reads the
  // screen (pixels outside it read 0, the viewport's clipping does not
  // apply); PutImage puts the top-left corner at (x, y) and clips.
  std::size_t ImageSize(int x1, int y1, int x2, int y2) const;
  ScreenImage GetImage(int x1, int y1, int x2, int y2) const;
  void PutImage(int x, int y, const ScreenImage& image, PutMode mode);

  // While set, every line, arc, bar, pixel and bitmap text drawn is also
  // handed to the recorder; null stops it. The recorder outlives its use.
  void SetRecorder(DrawingRecorder* recorder) { Recorder = recorder; }
  DrawingRecorder* GetRecorder() const { return Recorder; }

 private:
  IntRect ClipRect() const;
  // The bits of the line style in force, 0xFFFF for a solid line.
  std::uint16_t LinePattern() const {
    return Current.Line.Style == LineStyle::Solid ? std::uint16_t{0xFFFF} : Current.Line.Pattern;
  }
  void Plot(int sx, int sy, std::uint8_t value, WriteMode mode);
  void DrawLine(int x1, int y1, int x2, int y2, int phase);
  IntPoint TextOrigin(int x, int y, std::string_view cp852) const;
  std::uint8_t FillValueAt(int sx, int sy) const;
  void FillSpan(int sx1, int sx2, int sy);

  Framebuffer& Buffer;
  GraphicsState Current;
  int Background = 0;
  DrawingRecorder* Recorder = nullptr;
};

// Saves the whole drawing state and puts it back when it goes out of scope.
class GraphicsStateGuard {
 public:
  explicit GraphicsStateGuard(Graphics& graphics) : Target(graphics), Saved(graphics.State()) {}
  ~GraphicsStateGuard() { Target.SetState(Saved); }
  GraphicsStateGuard(const GraphicsStateGuard&) = delete;
  GraphicsStateGuard& operator=(const GraphicsStateGuard&) = delete;

 private:
  Graphics& Target;
  GraphicsState Saved;
};

}  // namespace velk
