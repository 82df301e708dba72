#include "platform/snapshot.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace velk {
namespace {

struct WriteFailure {
  char Message[200] = "";
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* failure = static_cast<WriteFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->Message, sizeof failure->Message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Only plain data lives in this frame: libpng leaves it by longjmp on an
// error, which must not skip destructors. Returns false on an error.
bool WritePng(std::FILE* file, const Framebuffer& frame, png_bytep* rows, WriteFailure* failure) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, failure, OnPngError, OnPngWarning);
  if (png == nullptr) {
    std::snprintf(failure->Message, sizeof failure->Message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    if (failure->Message[0] == '\0') std::snprintf(failure->Message, sizeof failure->Message, "out of memory");
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.Width), static_cast<png_uint_32>(frame.Height),
               8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i] = {frame.Palette[i].R, frame.Palette[i].G, frame.Palette[i].B};
  }
  png_set_PLTE(png, info, palette, 16);
  // Screens are large runs of a few colours: the fastest compression keeps
  // them small, and a snapshot then costs about a millisecond instead of five.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void SaveSnapshotPng(const Framebuffer& frame, const std::string& path) {
  // Indices past the palette would make the file invalid; the kernel never
  // stores them, but a snapshot must not fail on a stray byte.
  std::vector<std::uint8_t> pixels(frame.Pixels.begin(), frame.Pixels.end());
  for (auto& value : pixels) value &= 15;
  std::vector<png_bytep> rows(static_cast<std::size_t>(frame.Height));
  for (int y = 0; y < frame.Height; ++y) rows[y] = pixels.data() + static_cast<std::size_t>(y) * frame.Width;

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    throw SnapshotError("cannot write the snapshot " + path + ": " + std::strerror(errno));
  }
  WriteFailure failure;
  bool written = WritePng(file, frame, rows.data(), &failure);
  errno = 0;
  if (std::fclose(file) != 0 && written) {
    written = false;
    std::snprintf(failure.Message, sizeof failure.Message, "%s", std::strerror(errno));
  }
  if (!written) {
    // A half-written picture is removed, but never a device such as
    // /dev/full that was named as the path.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
    throw SnapshotError("cannot write the snapshot " + path + ": " + failure.Message);
  }
}

}  // namespace velk
