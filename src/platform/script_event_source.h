#pragma once
// Input from a key script. Its events reach the program only when it waits
// for input, one step per wait, so a script means the same on every run; a
// step marked ! is held back for the next abort poll instead. When the
// script has run out, every wait gets Quit, as when the window is closed.
//
// With a window the script can wrap the window's own source: the window
// then stays responsive and closing it still ends the program, but the
// user's keys and clicks are ignored, and wait: pauses take real time.

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/event_source.h"
#include "platform/framebuffer.h"
#include "platform/key_script.h"

namespace velk {

class ScriptEventSource final : public EventSource {
 public:
  // `screen` is what snap: writes; `live`, when given, is the window's
  // source. All outlive this source.
  ScriptEventSource(KeyScript script, const Framebuffer& screen, Clock& clock,
                    EventSource* live = nullptr);

  // Throws ScriptError when a snapshot cannot be written or a click lies
  // outside the screen.
  std::optional<InputEvent> NextEvent(EventRequest request) override;
  bool AbortPollsStayIdle() const override;
  void SetPointerVisible(bool visible) override;

 private:
  std::optional<InputEvent> NextForWait();
  std::optional<InputEvent> NextForAbortPoll();
  std::optional<InputEvent> LiveQuit(EventRequest request);
  InputEvent Checked(const ScriptStep& step) const;
  // Hands out a press, and its release at the next request.
  InputEvent Released(const InputEvent& event);
  void Pause(int ms);

  KeyScript Steps;
  std::size_t Next = 0;
  std::vector<InputEvent> HeldForAbort;  // ! steps passed over by a wait
  std::optional<InputEvent> PendingRelease;
  bool LiveQuitSeen = false;
  const Framebuffer& Screen;
  Clock& Time;
  EventSource* Live;
};

}  // namespace velk
