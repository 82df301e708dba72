#pragma once
// The windows opened over saved screen areas, newest last. Each keeps the
// pixels it covers and the viewport that was in force when it opened, so
// closing it leaves the screen and the viewport as they were.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/geometry_types.h"
#include "platform/graphics.h"

namespace velk {

// Names one open window; ids are never reused within a stack.
using WindowId = std::uint64_t;

struct SavedWindow {
  WindowId Id = 0;
  IntPoint Corner;  // the window's top-left (x1, y1); the image starts 2 pixels above and left
  ScreenImage Image;
  Viewport SavedView;
};

class WindowStack {
 public:
  WindowId Push(IntPoint corner, ScreenImage image, const Viewport& savedView) {
    Windows.push_back({++LastId, corner, std::move(image), savedView});
    return LastId;
  }
  // The top window, taken off the stack; nothing when it is empty.
  std::optional<SavedWindow> Pop() {
    if (Windows.empty()) return std::nullopt;
    SavedWindow top = std::move(Windows.back());
    Windows.pop_back();
    return top;
  }
  bool Contains(WindowId id) const {
    for (const SavedWindow& window : Windows) {
      if (window.Id == id) return true;
    }
    return false;
  }
  std::size_t Count() const { return Windows.size(); }
  bool Empty() const { return Windows.empty(); }
  const SavedWindow& Top() const { return Windows.back(); }

 private:
  std::vector<SavedWindow> Windows;
  WindowId LastId = 0;
};

}  // namespace velk
