#include "platform/snapshot.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/png_library.h"

namespace velk {
namespace {

// What the library's callbacks reach: the bytes written so far and the
// reason of a failure. Plain data: libpng leaves its frames by longjmp.
struct Encoding {
  std::string* Bytes = nullptr;
  char Message[200] = "";
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* encoding = static_cast<Encoding*>(Png().GetErrorPtr(png));
  std::snprintf(encoding->Message, sizeof encoding->Message, "%s", message);
  Png().Longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void OnPngWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* encoding = static_cast<Encoding*>(Png().GetIoPtr(png));
  encoding->Bytes->append(reinterpret_cast<const char*>(data), length);
}

void OnPngFlush(png_structp) {}

// Only plain data lives in this frame: libpng leaves it by longjmp on an
// error, which must not skip destructors. Returns false on an error.
bool EncodeRows(const PngLibrary& lib, const Framebuffer& frame, const std::uint8_t* packed, int rowBytes,
                Encoding* encoding) {
  png_structp png = lib.CreateWriteStruct(PNG_LIBPNG_VER_STRING, encoding, OnPngError, OnPngWarning);
  if (png == nullptr) {
    std::snprintf(encoding->Message, sizeof encoding->Message, "out of memory");
    return false;
  }
  png_infop info = lib.CreateInfoStruct(png);
  if (info == nullptr || setjmp(*lib.SetLongjmpFn(png, std::longjmp, sizeof(std::jmp_buf)))) {
    lib.DestroyWriteStruct(&png, &info);
    if (encoding->Message[0] == '\0') std::snprintf(encoding->Message, sizeof encoding->Message, "out of memory");
    return false;
  }
  lib.SetWriteFn(png, encoding, OnPngWrite, OnPngFlush);
  lib.SetIhdr(png, info, static_cast<png_uint_32>(frame.Width), static_cast<png_uint_32>(frame.Height), 4,
              PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = {frame.Palette[i].R, frame.Palette[i].G, frame.Palette[i].B};
  lib.SetPlte(png, info, palette, 16);
  // Screens are large runs of a few colours: the fastest compression keeps
  // them small (a tenth of the 4-bit rows), where run-length matching alone
  // or a smaller window would make the files twice as large and no faster.
  lib.SetCompressionLevel(png, 1);
  lib.SetFilter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  lib.WriteInfo(png, info);
  for (int y = 0; y < frame.Height; ++y) {
    lib.WriteRow(png, const_cast<png_bytep>(packed + static_cast<std::size_t>(y) * rowBytes));
  }
  lib.WriteEnd(png, info);
  lib.DestroyWriteStruct(&png, &info);
  return true;
}

// Two pixels a byte, the left one in the high half; indices past the
// palette would make the file invalid, and a stray byte must not.
std::vector<std::uint8_t> PackedRows(const Framebuffer& frame, int rowBytes) {
  std::vector<std::uint8_t> packed(static_cast<std::size_t>(rowBytes) * frame.Height);
  for (int y = 0; y < frame.Height; ++y) {
    const std::uint8_t* from = frame.Pixels.data() + static_cast<std::size_t>(y) * frame.Width;
    std::uint8_t* to = packed.data() + static_cast<std::size_t>(y) * rowBytes;
    for (int x = 0; x + 1 < frame.Width; x += 2) {
      to[x / 2] = static_cast<std::uint8_t>((from[x] & 15) << 4 | (from[x + 1] & 15));
    }
    if (frame.Width % 2 != 0) to[rowBytes - 1] = static_cast<std::uint8_t>((from[frame.Width - 1] & 15) << 4);
  }
  return packed;
}

}  // namespace

std::string EncodeSnapshotPng(const Framebuffer& frame) {
  const PngLibrary* library = nullptr;
  try {
    library = &Png();
  } catch (const PngLibraryError& error) {
    throw SnapshotError(error.what());
  }
  const int rowBytes = (frame.Width + 1) / 2;
  const std::vector<std::uint8_t> packed = PackedRows(frame, rowBytes);
  std::string bytes;
  Encoding encoding;
  encoding.Bytes = &bytes;
  if (!EncodeRows(*library, frame, packed.data(), rowBytes, &encoding)) {
    throw SnapshotError(std::string("the picture could not be made: ") + encoding.Message);
  }
  return bytes;
}

void SaveSnapshotPng(const Framebuffer& frame, const std::string& path) {
  std::string bytes;
  try {
    bytes = EncodeSnapshotPng(frame);
  } catch (const SnapshotError& error) {
    throw SnapshotError("cannot write the snapshot " + path + ": " + error.what());
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    throw SnapshotError("cannot write the snapshot " + path + ": " + std::strerror(errno));
  }
  errno = 0;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  int error = errno;
  if (std::fclose(file) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    // A half-written picture is removed, but never a device such as
    // /dev/full that was named as the path.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
    throw SnapshotError("cannot write the snapshot " + path + ": " + std::strerror(error != 0 ? error : EIO));
  }
}

}  // namespace velk
