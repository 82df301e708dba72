/*
 * Fills a frame with a pattern, converts it to 32-bit pixels and checks each output pixel against
 * the palette, along with the gap between rows, which must stay untouched.
 */
#include "platform/rgb_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace velk {
namespace {

TEST(RgbFrame, EveryPixelThroughThePaletteWithRowPitch) {
  // 720 wide (Hercules) is no multiple of 16, so the row ends take the
  // pixel-by-pixel path; bytes above 15 show as their low four bits.
  for (GraphicsMode mode : {GraphicsMode::Herc, GraphicsMode::Vga}) {
    Framebuffer frame(mode);
    // The three channels differ, so swapped channels show: entry 3 is {48, 252, 3}.
    for (int i = 0; i < 16; ++i) frame.Palette[i] = {static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i)};
    for (int y = 0; y < frame.Height; ++y) {
      // Wraps at 256 and goes well past 15: pixel (3, 1) holds 34, whose low four bits pick entry
      // 2.
      for (int x = 0; x < frame.Width; ++x) frame.At(x, y) = static_cast<std::uint8_t>(x * 7 + y * 13);
    }
    // Five spare pixels end each row; the pitch is passed in bytes, hence the factor of 4.
    const int pitchPixels = frame.Width + 5;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(pitchPixels) * frame.Height, 0xDEADBEEF);
    ConvertToXrgb(frame, pixels.data(), pitchPixels * 4);
    for (int y = 0; y < frame.Height; ++y) {
      for (int x = 0; x < pitchPixels; ++x) {
        const std::uint32_t got = pixels[static_cast<std::size_t>(y) * pitchPixels + x];
        if (x >= frame.Width) {
          ASSERT_EQ(got, 0xDEADBEEFu) << "past the row at " << x << "," << y;
          continue;
        }
        const Rgb& c = frame.Palette[frame.At(x, y) & 15];
        ASSERT_EQ(got, (std::uint32_t{c.R} << 16) | (std::uint32_t{c.G} << 8) | c.B) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace velk
