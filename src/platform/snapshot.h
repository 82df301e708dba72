#pragma once
// Snapshots of the logical screen: 4-bit palette PNGs whose pixel indices
// are the colour numbers (every screen has at most sixteen) and whose
// palette holds the current colours, so tests and users read colour
// numbers straight from them. The files are made by platform/png_encoder.h,
// so that no run loads a compression library.

#include <stdexcept>
#include <string>

#include "platform/framebuffer.h"

namespace velk {

class SnapshotError : public std::runtime_error {
 public:
  explicit SnapshotError(const std::string& message) : std::runtime_error(message) {}
};

// The PNG file's bytes.
std::string EncodeSnapshotPng(const Framebuffer& frame);

// Throws SnapshotError naming the path and the reason when the file cannot
// be written; no partial file is left behind.
void SaveSnapshotPng(const Framebuffer& frame, const std::string& path);

}  // namespace velk
