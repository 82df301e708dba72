#pragma once
// The screen modes by the words that choose them, for the names of tests
// run in every mode.

#include <string>

#include "platform/framebuffer.h"

namespace velk::testing {

inline std::string ModeName(GraphicsMode mode) {
  switch (mode) {
    case GraphicsMode::Cga: return "CGA";
    case GraphicsMode::Ega: return "EGA";
    case GraphicsMode::Vga: return "VGA";
    case GraphicsMode::Herc: return "HERC";
  }
  return "mode";
}

}  // namespace velk::testing
