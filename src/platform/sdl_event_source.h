#pragma once
// Events of the SDL window: keys, the mouse mapped to screen pixels, and
// closing the window as Quit.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/event_source.h"
#include "platform/sdl_display.h"
#include "platform/sdl_keys.h"

union SDL_Event;

namespace velk {

// How often an abort poll looks at SDL's queue: often enough for Esc to
// feel immediate, rarely enough to cost nothing per poll.
inline constexpr int kAbortPumpIntervalMs = 4;
// How long a wait blocks in SDL before it looks for a stop signal, which
// does not wake SDL's wait.
inline constexpr int kStopSignalLookIntervalMs = 50;

class SdlEventSource final : public EventSource {
 public:
  SdlEventSource(SdlDisplay& display, Clock& clock);

  std::optional<InputEvent> NextEvent(EventRequest request) override;
  void SetPointerVisible(bool visible) override { Window.SetPointerVisible(visible); }

 private:
  std::optional<InputEvent> Pump(bool wait);
  void Translate(const SDL_Event& event);

  SdlDisplay& Window;
  Clock& Time;
  SdlKeyTranslator Keys;
  std::vector<InputEvent> Pending;  // translated, not yet handed out
  std::size_t PendingNext = 0;
  IntPoint LastPointer;  // where the pointer last moved to, screen pixels
  std::int64_t LastPumpMs;
  int StopSignalsSeen;
};

}  // namespace velk
