#pragma once
// The world coordinates under the pointer, live, in the caption of the
// desktop's window while the pointer moves over the graph window; the
// program's name alone elsewhere. The 640x480 screen itself is left alone.

#include <string>

#include "platform/input.h"
#include "platform/geometry_types.h"

namespace velk {

class App;

inline constexpr const char* kProgramTitle = "Velk";

// The caption for a pointer at `screen` pixels: "Velk  x=… y=…" with the
// numbers as the program writes them, over the graph window; "Velk" off it.
std::string PointerTitle(const App& app, IntPoint screen);

// Keeps the caption following the pointer for the life of the scope.
class PointerTitleReadout {
 public:
  explicit PointerTitleReadout(App& app);
  ~PointerTitleReadout();
  PointerTitleReadout(const PointerTitleReadout&) = delete;
  PointerTitleReadout& operator=(const PointerTitleReadout&) = delete;

 private:
  App& Program;
  Input::PointerObserver Previous;
  std::string Shown;
};

}  // namespace velk
