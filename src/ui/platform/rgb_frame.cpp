#include "ui/platform/rgb_frame.h"

#include <cstddef>

namespace velk {

std::array<std::uint32_t, 256> XrgbTableOf(const std::array<Rgb, 16>& palette) {
  std::array<std::uint32_t, 256> table{};
  for (std::size_t value = 0; value < table.size(); ++value) {
    const Rgb& c = palette[value & 15];
    table[value] = (std::uint32_t{c.R} << 16) | (std::uint32_t{c.G} << 8) | c.B;
  }
  return table;
}

void ConvertToXrgb(const Framebuffer& frame, std::uint32_t* pixels, int pitchBytes) {
  const auto table = XrgbTableOf(frame.Palette);
  const std::uint8_t* source = frame.Pixels.data();
  auto* row = reinterpret_cast<std::uint8_t*>(pixels);
  for (int y = 0; y < frame.Height; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(row);
    for (int x = 0; x < frame.Width; ++x) out[x] = table[source[x]];
    source += frame.Width;
    row += pitchBytes;
  }
}

}  // namespace velk
