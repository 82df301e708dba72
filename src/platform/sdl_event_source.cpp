#include "platform/sdl_event_source.h"

#include "platform/sdl_library.h"
#include "platform/stop_signals.h"

namespace velk {
namespace {

std::optional<MouseButton> ButtonOf(Uint8 sdlButton) {
  if (sdlButton == SDL_BUTTON_LEFT) return MouseButton::Left;
  if (sdlButton == SDL_BUTTON_RIGHT) return MouseButton::Right;
  return std::nullopt;
}

}  // namespace

SdlEventSource::SdlEventSource(SdlDisplay& display, Clock& clock)
    : Window(display), Time(clock), LastPumpMs(clock.NowMs()), StopSignalsSeen(StopSignalCount()) {}

std::optional<InputEvent> SdlEventSource::NextEvent(EventRequest request) {
  if (PendingNext < Pending.size()) return Pending[PendingNext++];
  if (request == EventRequest::AbortPoll) {
    const std::int64_t now = Time.NowMs();
    // If the last look was at 100 ms, a poll at 103 returns at once and one at 104 looks again.
    // Events already translated are handed out above without this limit.
    if (now - LastPumpMs < kAbortPumpIntervalMs) return std::nullopt;
    LastPumpMs = now;
  }
  return Pump(request == EventRequest::Wait);
}

void SdlEventSource::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      Pending.push_back(InputEvent::Of(EventKind::Quit));
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          Pending.push_back(InputEvent::Of(EventKind::Quit));
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Window.Redraw();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      // F11 and Alt-Enter belong to the window, not to the program.
      if (IsFullscreenToggle(event.key.keysym.sym, event.key.keysym.mod)) {
        if (event.key.repeat == 0) Window.ToggleFullscreen();
        break;
      }
      if (auto key = Keys.KeyDown(event.key.keysym.sym, event.key.keysym.mod)) Pending.push_back(*key);
      break;
    case SDL_TEXTINPUT:
      for (const InputEvent& key : Keys.TextInput(event.text.text)) Pending.push_back(key);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (auto button = ButtonOf(event.button.button)) {
        const IntPoint at = Window.ToScreen(event.button.x, event.button.y);
        Pending.push_back(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::ButtonDown(*button, at)
                                                            : InputEvent::ButtonUp(*button, at));
      }
      break;
    case SDL_MOUSEMOTION:
      LastPointer = Window.ToScreen(event.motion.x, event.motion.y);
      Pending.push_back(InputEvent::Move(LastPointer));
      break;
    case SDL_MOUSEWHEEL: {
      // The wheel's event carries no position: it turns over the point the
      // pointer last moved to.
      const int sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
      const bool shift = (Window.Functions().GetModState() & KMOD_SHIFT) != 0;
      if (event.wheel.y != 0) {
        Pending.push_back(InputEvent::WheelTurn(sign * event.wheel.y, LastPointer, shift));
      } else if (event.wheel.x != 0) {
        // A sideways turn (a tilting wheel, or Shift with the wheel where
        // the system makes that one) moves the window as Shift with the
        // wheel does: to the right is a turn down.
        Pending.push_back(InputEvent::WheelTurn(-sign * event.wheel.x, LastPointer, true));
      }
      break;
    }
    default:
      break;
  }
}

std::optional<InputEvent> SdlEventSource::Pump(bool wait) {
  // Nothing is lost here: NextEvent calls Pump only after handing out the whole list.
  Pending.clear();
  PendingNext = 0;
  const SdlLibrary& sdl = Window.Functions();
  SDL_Event event;
  while (true) {
    while (sdl.PollEvent(&event) != 0) Translate(event);
    if (!Pending.empty() || !wait) break;
    // Nothing (a timeout) or an error of the event system, which has
    // nothing to report either: look for a stop signal and wait again.
    if (sdl.WaitEventTimeout(&event, kStopSignalLookIntervalMs) == 0) {
      const int signals = StopSignalCount();
      if (signals != StopSignalsSeen) {
        // Several signals between two looks give a single Quit: a count going from 0 to 2 is one
        // change.
        StopSignalsSeen = signals;
        Pending.push_back(InputEvent::Of(EventKind::Quit));
      }
      continue;
    }
    // The wait has already taken this event off the queue, so it must be translated here. If it
    // yields nothing for the program, such as a repaint, the loop goes on waiting.
    Translate(event);
  }
  if (Pending.empty()) return std::nullopt;
  return Pending[PendingNext++];
}

}  // namespace velk
