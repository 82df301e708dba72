#include "platform/snapshot.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/png_encoder.h"
#include "platform/safe_file.h"

namespace velk {
namespace {

std::string SnapshotFailure(const std::string& path, const std::string& reason) {
  return "cannot write the snapshot " + path + ": " + reason;
}

// A device or a FIFO named as the path takes the bytes as they come, and
// a link is written through as it always was.
void WriteStraight(const std::string& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw SnapshotError(SnapshotFailure(path, std::strerror(errno)));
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
    throw SnapshotError(SnapshotFailure(path, std::strerror(error != 0 ? error : EIO)));
  }
}

}  // namespace

std::string EncodeSnapshotPng(const Framebuffer& frame) {
  // Indices past the palette would make the file invalid; the kernel never
  // stores them, and the encoder keeps a stray byte's low four bits.
  return EncodePalettePng4(frame.Width, frame.Height, frame.Pixels, frame.Palette);
}

void SaveSnapshotPng(const Framebuffer& frame, const std::string& path) {
  const std::string bytes = EncodeSnapshotPng(frame);
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    WriteStraight(path, bytes);
    return;
  }
  const FileWriteResult written = WriteFileReplacing(path, bytes, Durability::Unflushed);
  if (!written.Ok) {
    throw SnapshotError(SnapshotFailure(
        path, written.ErrorNumber != 0 ? std::string(std::strerror(written.ErrorNumber)) : written.Error));
  }
}

}  // namespace velk
