#pragma once
// The logical screen: one colour number per pixel, and the palette that turns
// colour numbers into the colours shown.

#include <array>
#include <cstdint>
#include <vector>

namespace velk {

// The four adapters and the graphics mode each one runs.
enum class GraphicsMode {
  Cga,   // 640x200, two colours
  Ega,   // 640x350, sixteen colours
  Vga,   // 640x480, sixteen colours
  Herc,  // 720x348, monochrome
};

struct ModeGeometry {
  int Width;
  int Height;
  int Colours;
};

constexpr ModeGeometry GeometryOf(GraphicsMode mode) {
  switch (mode) {
    case GraphicsMode::Cga: return {640, 200, 2};
    case GraphicsMode::Ega: return {640, 350, 16};
    case GraphicsMode::Vga: return {640, 480, 16};
    case GraphicsMode::Herc: return {720, 348, 2};
  }
  return {640, 480, 16};
}

struct Rgb {
  std::uint8_t R = 0, G = 0, B = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// An EGA colour code in the rgbRGB form (bits 5..0: secondary red, green,
// blue, then primary red, green, blue), as the palette registers take it.
constexpr Rgb RgbOfEgaCode(std::uint8_t code) {
  auto level = [code](int primaryBit, int secondaryBit) {
    int v = ((code >> primaryBit) & 1) * 0xAA + ((code >> secondaryBit) & 1) * 0x55;
    return static_cast<std::uint8_t>(v);
  };
  return {level(2, 5), level(1, 4), level(0, 3)};
}

struct Framebuffer {
  explicit Framebuffer(GraphicsMode mode = GraphicsMode::Vga)
      : Mode(mode),
        Width(GeometryOf(mode).Width),
        Height(GeometryOf(mode).Height),
        Pixels(static_cast<std::size_t>(Width) * Height, 0) {}

  std::uint8_t& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
  std::uint8_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }

  GraphicsMode Mode;
  int Width;
  int Height;
  std::vector<std::uint8_t> Pixels;
  // Colour number -> colour shown. Two-colour modes use entries 0 and 1.
  std::array<Rgb, 16> Palette{};
};

}  // namespace velk
