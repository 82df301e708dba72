#pragma once
// Snapshots of the logical screen: 8-bit palette PNGs whose pixel indices
// are the colour numbers and whose palette holds the current colours, so
// tests and users read colour numbers straight from them.

#include <stdexcept>
#include <string>

#include "platform/framebuffer.h"

namespace velk {

class SnapshotError : public std::runtime_error {
 public:
  explicit SnapshotError(const std::string& message) : std::runtime_error(message) {}
};

// Throws SnapshotError naming the path and the reason when the file cannot
// be written; no partial file is left behind.
void SaveSnapshotPng(const Framebuffer& frame, const std::string& path);

}  // namespace velk
