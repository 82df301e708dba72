#pragma once
// The framebuffer's colour numbers turned into the 32-bit pixels a window
// shows (0x00RRGGBB), through the palette.

#include <cstdint>

#include "platform/framebuffer.h"

namespace velk {

// Writes frame.Width x frame.Height pixels, rows `pitchBytes` apart.
void ConvertToXrgb(const Framebuffer& frame, std::uint32_t* pixels, int pitchBytes);

}  // namespace velk
