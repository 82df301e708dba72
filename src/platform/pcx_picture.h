#pragma once
// Sixteen-colour PCX pictures: the 128-byte header (manufacturer 10, at most
// 2 bits per pixel and plane, 4 planes), run-length coded data in which a
// byte above 192 repeats the next byte (byte - 192) times and any other byte
// (192 included) stands for itself, and each screen line as four plane rows
// of BytesPerLine bytes, leftmost pixel in bit 7. The picture's own palette
// and X range are not used.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry_types.h"

namespace velk {

struct Framebuffer;

struct PcxPicture {
  int Width = 0;   // BytesPerLine * 8
  int Height = 0;  // Ymax - Ymin + 1
  std::vector<std::uint8_t> Pixels;  // colour indices 0..15, row by row

  std::uint8_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// The picture in the bytes; nothing when the header is short or fails the
// three tests. Data that ends early leaves the missing pixels 0.
std::optional<PcxPicture> DecodePcx(std::string_view bytes);

// The file image of a picture whose width is a multiple of 8 (colour
// indices 0..15).
std::string EncodePcx(const PcxPicture& picture);

// The name with ".PCX" appended when it holds no '.'.
std::string PcxFileName(std::string_view name);

// Draws the picture of the file `name` (".PCX" appended when it holds no
// '.') in `directory` on the screen with its top left corner at
// (x rounded down to a multiple of 8, y), cut to `clip` (screen pixels,
// inclusive: the window it is shown in, for a user's own picture larger
// than the window must not spill over the main screen, where closing the
// window would leave it behind) and to the screen; false, drawing nothing,
// when it cannot be read or is no suitable picture.
bool ShowPcx(Framebuffer& screen, int x, int y, const IntRect& clip, const std::filesystem::path& directory,
             std::string_view name);

}  // namespace velk
