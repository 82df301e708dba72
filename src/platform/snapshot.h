#pragma once
// Snapshots of the logical screen: 4-bit palette PNGs whose pixel indices
// are the colour numbers (every screen has at most sixteen) and whose
// palette holds the current colours, so tests and users read colour
// numbers straight from them. The files are made by platform/png_encoder.h,
// so that no run loads a compression library.
//
// A picture replaces the file of its name only once it is written whole (a
// temporary beside it, renamed over it), so a kill or a full disk never
// leaves half a picture under the name. It is not flushed to the disk as
// the workspace is: a script makes it again. A name that is a device, a
// FIFO or a link is written straight through, as any program writes there.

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
