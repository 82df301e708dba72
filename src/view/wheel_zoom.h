#pragma once
// The mouse over the graph window in the menu bar's wait: the wheel zooms
// by 2 about the point under the pointer, Shift with the wheel and a drag
// with the right button held pan the window. The new window is the user's
// scale and the picture is rebuilt in it as after "Określenie skali". While
// a dialog waits, or over any other part of the screen, nothing happens.

#include <optional>

#include "platform/event_source.h"
#include "platform/input.h"
#include "model/plot_window.h"

namespace velk {

class App;

inline constexpr Real kWheelZoomFactor = 2;
// A Shift-wheel notch moves the window by this part of its width.
inline constexpr Real kWheelPanPart = 0.1L;
// No window reaches this far: the bounds of every window stay below it.
inline constexpr Real kWidestWindowBound = 1e100L;

// Whether the window can be drawn: bounds of magnitude below 1e100, each
// minimum below its maximum, and a pixel of the viewport wider than a few
// steps between neighbouring numbers there, so every column and row still
// names a number of its own.
bool IsSaneWindow(const WorldRect& window, ViewSize view);

// The window after `steps` notches of the wheel at `pixel` (viewport
// pixels): each notch up halves both ranges, each down doubles them, and
// the world point under the pixel stays under it. A notch that would leave
// the sane windows is not taken: the result is the last sane window, or
// nullopt when not even the first notch could be taken.
std::optional<WorldRect> WheelZoomedWindow(const WorldRect& window, ViewSize view, IntPoint pixel, int steps);

// The window moved so that what lay at viewport pixel `from` lies at `to`;
// nullopt when the moved window would not be sane.
std::optional<WorldRect> DraggedWindow(const WorldRect& window, ViewSize view, IntPoint from, IntPoint to);

// The window after `steps` notches of the wheel with Shift: up moves it
// left, down right, each by a tenth of its width.
std::optional<WorldRect> ShiftWheelWindow(const WorldRect& window, int steps, ViewSize view);

// Makes `window` the user's scale and shows it: the plotted objects drawn
// again, or the empty window with its axes; the scale status follows.
void ShowUserWindow(App& app, const WorldRect& window);

// For the life of a scope (the menu bar's wait) the wheel and right-button
// drags over the graph window change the view. Windows opened meanwhile
// (help on F1) stop it until they close.
class GraphPointerControl {
 public:
  explicit GraphPointerControl(App& app);
  ~GraphPointerControl();
  GraphPointerControl(const GraphPointerControl&) = delete;
  GraphPointerControl& operator=(const GraphPointerControl&) = delete;

 private:
  void Observe(const InputEvent& event);

  App& Program;
  std::size_t WindowDepth;
  Input::PointerObserver Previous;
  std::optional<IntPoint> DragStart;  // screen pixels of the right button's press
  bool Busy = false;
};

}  // namespace velk
