#pragma once
// Reads back the palette PNGs that snapshots write, for tests: one byte a
// pixel, its palette index, whatever the file's bit depth.

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/framebuffer.h"

namespace velk::testing {

struct PalettePng {
  bool Ok = false;
  int Width = 0, Height = 0, BitDepth = 0, ColourType = -1;
  std::vector<Rgb> Palette;
  std::vector<std::uint8_t> Pixels;  // one byte a pixel, row by row
  // Does no range check: x and y must lie inside the image and Pixels must be filled. With a width
  // of 640, (10, 20) is index 20 * 640 + 10 = 12810.
  int At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

namespace detail {
// Plain data only in the frame that libpng may leave by longjmp.
inline bool ReadInto(std::FILE* file, PalettePng* out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  out->Width = static_cast<int>(png_get_image_width(png, info));
  out->Height = static_cast<int>(png_get_image_height(png, info));
  out->BitDepth = png_get_bit_depth(png, info);
  out->ColourType = png_get_color_type(png, info);
  png_colorp palette = nullptr;
  int entries = 0;
  if (png_get_PLTE(png, info, &palette, &entries) != 0) {
    for (int i = 0; i < entries; ++i) out->Palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
  }
  // Pictures of 1, 2 or 4 bits a pixel are read one byte a pixel.
  png_set_packing(png);
  if (out->BitDepth <= 8 && out->ColourType == PNG_COLOR_TYPE_PALETTE) {
    out->Pixels.resize(static_cast<std::size_t>(out->Width) * out->Height);
    for (int y = 0; y < out->Height; ++y) png_read_row(png, out->Pixels.data() + static_cast<std::size_t>(y) * out->Width, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}
}  // namespace detail

inline PalettePng ReadPalettePng(const std::string& path) {
  PalettePng result;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return result;
  result.Ok = detail::ReadInto(file, &result);
  std::fclose(file);
  return result;
}

}  // namespace velk::testing
