#pragma once
// The framebuffer's colour numbers turned into the 32-bit pixels a window
// shows (0x00RRGGBB), through the palette.

#include <array>
#include <cstdint>

#include "ui/platform/framebuffer.h"

namespace velk {

// One pixel value for every possible byte; bytes above 15 show as their
// low four bits.
std::array<std::uint32_t, 256> XrgbTableOf(const std::array<Rgb, 16>& palette);

// Writes frame.Width x frame.Height pixels, rows `pitchBytes` apart.
void ConvertToXrgb(const Framebuffer& frame, std::uint32_t* pixels, int pitchBytes);

}  // namespace velk
