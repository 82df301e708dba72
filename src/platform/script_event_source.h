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
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/event_source.h"
#include "platform/framebuffer.h"
#include "platform/key_script.h"

namespace velk {

// What a script must do beyond its own steps. A test that drives one
// dialog ends its script inside it; the program's own run of a script must
// end with the program back in the menu bar, and its texts must reach a
// field.
enum class ScriptChecks : std::uint8_t { StepsOnly, WholeSession };

class ScriptEventSource final : public EventSource {
 public:
  // `screen` is what snap: writes; `live`, when given, is the window's
  // source. All outlive this source.
  ScriptEventSource(KeyScript script, const Framebuffer& screen, Clock& clock,
                    EventSource* live = nullptr, ScriptChecks checks = ScriptChecks::StepsOnly);
  // The same script shared, not copied, by the sources made from it.
  ScriptEventSource(std::shared_ptr<const KeyScript> script, const Framebuffer& screen, Clock& clock,
                    EventSource* live = nullptr, ScriptChecks checks = ScriptChecks::StepsOnly);

  // Throws ScriptError when a snapshot cannot be written or a click lies
  // outside the screen; with ScriptChecks::WholeSession also when a text
  // is to be typed while the program waits in the menu bar, and when the
  // script runs out while it waits anywhere else (once: the waits after
  // that get Quit).
  std::optional<InputEvent> NextEvent(EventRequest request) override;
  bool AbortPollsStayIdle() const override;
  void SetPointerVisible(bool visible) override;
  void SetWaitingInMenuBar(bool waiting) override { InMenuBar = waiting; }

 private:
  // A step held for the abort polls, and how far into it they are.
  struct HeldStep {
    std::size_t Index;
    std::size_t At;
  };
  std::optional<InputEvent> NextForWait();
  std::optional<InputEvent> NextForAbortPoll();
  std::optional<InputEvent> LiveQuit(EventRequest request);
  InputEvent Checked(const ScriptStep& step) const;
  // The event of the step at `index` (for a text its character at byte
  // `at`, for keys in a row the one at `at`; `at` moves on); true in
  // `done` once the step is used up.
  InputEvent EventOf(std::size_t index, std::size_t& at, bool& done) const;
  // Hands out a press, and its release at the next request.
  InputEvent Released(const InputEvent& event);
  void Pause(int ms);
  InputEvent RanOut();

  std::shared_ptr<const KeyScript> Script;
  const KeyScript& Steps;
  std::size_t Next = 0;
  std::size_t NextAt = 0;  // how far into Steps[Next] (a text or keys) the play is
  std::deque<HeldStep> HeldForAbort;  // ! steps passed over by a wait
  std::optional<InputEvent> PendingRelease;
  ScriptChecks Checks;
  bool InMenuBar = false;
  bool RanOutBefore = false;
  bool LiveQuitSeen = false;
  const Framebuffer& Screen;
  Clock& Time;
  EventSource* Live;
};

}  // namespace velk
