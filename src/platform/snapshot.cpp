#include "platform/snapshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/png_encoder.h"

namespace velk {
std::string EncodeSnapshotPng(const Framebuffer& frame) {
  // Indices past the palette would make the file invalid; the kernel never
  // stores them, and the encoder keeps a stray byte's low four bits.
  return EncodePalettePng4(frame.Width, frame.Height, frame.Pixels, frame.Palette);
}

void SaveSnapshotPng(const Framebuffer& frame, const std::string& path) {
  const std::string bytes = EncodeSnapshotPng(frame);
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
