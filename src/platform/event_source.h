#pragma once
// Where input events come from: the SDL window, a key script, or both.

#include <cstdint>
#include <optional>

#include "platform/geometry_types.h"
#include "platform/keys.h"

namespace velk {

enum class MouseButton : std::uint8_t { Left = 0, Right = 1 };

// The button-state bits: 1 the left button, 2 the right one.
constexpr int ButtonBit(MouseButton button) { return 1 << static_cast<int>(button); }

enum class EventKind : std::uint8_t {
  Key,          // Key, Shift
  MouseDown,    // Button, Position
  MouseUp,      // Button, Position
  MouseMove,    // Position
  Wheel,        // Steps, Shift, Position: the mouse wheel turned over a point
  PrintScreen,  // the print-screen key, which is no key value
  Quit,         // the window was closed or the script has ended
};

struct InputEvent {
  EventKind Kind = EventKind::Quit;
  KeyCode Key = 0;
  // Whether a Shift key was down when the key was pressed.
  bool Shift = false;
  MouseButton Button = MouseButton::Left;
  // Screen pixels of the logical screen.
  IntPoint Position;
  // Of a wheel: notches turned, away from the user (up) positive.
  int Steps = 0;

  static InputEvent KeyPress(KeyCode key, bool shift = false) {
    return {EventKind::Key, key, shift, MouseButton::Left, {}};
  }
  static InputEvent ButtonDown(MouseButton button, IntPoint position) {
    return {EventKind::MouseDown, 0, false, button, position};
  }
  static InputEvent ButtonUp(MouseButton button, IntPoint position) {
    return {EventKind::MouseUp, 0, false, button, position};
  }
  static InputEvent Move(IntPoint position) {
    return {EventKind::MouseMove, 0, false, MouseButton::Left, position};
  }
  static InputEvent WheelTurn(int steps, IntPoint position, bool shift = false) {
    return {EventKind::Wheel, 0, shift, MouseButton::Left, position, steps};
  }
  static InputEvent Of(EventKind kind) { return {kind, 0, false, MouseButton::Left, {}}; }
  // A move, a press or release of a button, or a turn of the wheel: the
  // events that happen at a point of the screen.
  bool IsPointer() const {
    return Kind == EventKind::MouseDown || Kind == EventKind::MouseUp || Kind == EventKind::MouseMove ||
           Kind == EventKind::Wheel;
  }
  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// How the program asks for an event.
enum class EventRequest : std::uint8_t {
  // The program waits for input: block until an event comes.
  Wait,
  // A look without waiting, as when testing for a waiting key.
  Poll,
  // A long computation's look for an abort, hundreds of thousands of times
  // a second: never blocks, and must cost next to nothing when there is
  // nothing to report.
  AbortPoll,
};

class EventSource {
 public:
  virtual ~EventSource() = default;
  // With Wait, always an event (a source that has nothing more to give
  // returns Quit, again and again); otherwise an event that is already
  // there, or nothing.
  virtual std::optional<InputEvent> NextEvent(EventRequest request) = 0;
  // True when abort polls would find nothing until the program next asks
  // with a wait or a poll, so that the input need not ask them: a script
  // whose next steps are not for abort polls. A source that learns of
  // events by itself (a window) says false.
  virtual bool AbortPollsStayIdle() const { return false; }
  // Whether a mouse is there.
  virtual bool HasMouse() const { return true; }
  // The pointer is shown over the screen or not.
  virtual void SetPointerVisible(bool /*visible*/) {}
  // The program waits in its menu bar for a command (no dialog or menu is
  // open), or no longer does.
  virtual void SetWaitingInMenuBar(bool /*waiting*/) {}
};

}  // namespace velk
