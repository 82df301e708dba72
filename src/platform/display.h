#pragma once
// Where the framebuffer is shown.

#include <stdexcept>
#include <string>

#include "platform/framebuffer.h"

namespace velk {

// No window could be opened (no display, no video driver). The message says
// why, for standard error; the program then ends with a non-zero exit code.
class DisplayError : public std::runtime_error {
 public:
  explicit DisplayError(const std::string& message) : std::runtime_error(message) {}
};

class Display {
 public:
  virtual ~Display() = default;
  // Shows the frame as it is now, palette included.
  virtual void Present(const Framebuffer& frame) = 0;
  // The caption of the desktop's window around the screen (UTF-8); a
  // display without a window has none and ignores it.
  virtual void SetTitle(const std::string& /*utf8*/) {}
};

// The headless backend: nothing is shown; snapshots are the only picture.
class NullDisplay final : public Display {
 public:
  void Present(const Framebuffer&) override {}
};

}  // namespace velk
