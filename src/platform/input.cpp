#include "platform/input.h"

namespace velk {

Input::Input(EventSource& source, Display& display, const Framebuffer& screen, Clock& clock)
    : Source(source),
      Shown(display),
      Screen(screen),
      Time(clock),
      StillTime(dynamic_cast<const VirtualClock*>(&clock)),
      StopSignalsSeen(StopSignalCount()),
      HasMouse(source.HasMouse()),
      LastPresentMs(clock.NowMs()) {}

void Input::Process(const InputEvent& event) {
  switch (event.Kind) {
    case EventKind::Key:
      if (TypeAhead.size() < kTypeAheadCapacity) TypeAhead.push_back(event);
      break;
    case EventKind::MouseDown: {
      if (!HasMouse) break;
      ButtonPresses& presses = Presses[static_cast<int>(event.Button)];
      ++presses.Count;
      presses.LastPosition = event.Position;
      Mouse.Buttons |= ButtonBit(event.Button);
      Mouse.Position = event.Position;
      break;
    }
    case EventKind::MouseUp:
      if (!HasMouse) break;
      Mouse.Buttons &= ~ButtonBit(event.Button);
      Mouse.Position = event.Position;
      break;
    case EventKind::MouseMove:
      if (HasMouse) Mouse.Position = event.Position;
      break;
    case EventKind::Wheel:
      // A turn of the wheel moves no pointer: only the observer hears of it.
      break;
    case EventKind::PrintScreen:
      if (PrintScreen) PrintScreen(event.Shift ? ScreenCopy::Picture : ScreenCopy::Printer);
      break;
    case EventKind::Quit:
      Quit = true;
      break;
  }
  if (event.IsPointer() && HasMouse && Observer) {
    // A copy: the observer may replace itself while it runs.
    const PointerObserver observer = Observer;
    observer(event);
  }
}

void Input::NoteStopSignals() {
  const int count = StopSignalCount();
  if (count == StopSignalsSeen) return;
  StopSignalsSeen = count;
  Quit = true;
}

void Input::ForgetQuit() {
  NoteStopSignals();
  Quit = false;
}

void Input::Drain(EventRequest request) {
  AbortPollsIdle = false;
  while (auto event = Source.NextEvent(request)) Process(*event);
  NoteStopSignals();
}

void Input::Present() {
  Shown.Present(Screen);
  LastPresentMs = Time.NowMs();
}

void Input::PresentIfDue() {
  if (Time.NowMs() - LastPresentMs >= kPollPresentIntervalMs) Present();
}

bool Input::TakeKey(KeyCode& key) {
  if (TypeAhead.empty()) return false;
  key = TypeAhead.front().Key;
  LastKeyShift = TypeAhead.front().Shift;
  TypeAhead.pop_front();
  return true;
}

bool Input::KeyPressed() {
  Drain(EventRequest::Poll);
  PresentIfDue();
  // A pending end reads as a waiting key, so that the ReadKey which follows
  // ends the program instead of a loop polling for ever.
  return !TypeAhead.empty() || Quit;
}

KeyCode Input::ReadKey() {
  Drain(EventRequest::Poll);
  KeyCode key = 0;
  if (TakeKey(key)) return key;
  Present();
  while (true) {
    NoteStopSignals();
    if (Quit) ThrowQuit();
    if (TakeKey(key)) return key;
    AbortPollsIdle = false;
    if (auto event = Source.NextEvent(EventRequest::Wait)) Process(*event);
  }
}

void Input::Delay(int ms) {
  Present();
  Time.Sleep(ms);
}

bool Input::ResetMouse() {
  Presses[0] = {};
  Presses[1] = {};
  Mouse.Buttons = 0;
  if (HasMouse && VisibleLevel == 0) Source.SetPointerVisible(false);
  VisibleLevel = -1;
  return HasMouse;
}

void Input::ShowMouse() {
  if (!HasMouse || VisibleLevel == 0) return;
  if (++VisibleLevel == 0) Source.SetPointerVisible(true);
}

void Input::HideMouse() {
  if (!HasMouse) return;
  if (VisibleLevel-- == 0) Source.SetPointerVisible(false);
}

MouseStatus Input::GetMouseStatus() {
  if (!HasMouse) return {};
  Drain(EventRequest::Poll);
  // A loop that follows the pointer is a wait of its own.
  PresentIfDue();
  return Mouse;
}

ButtonPresses Input::TakeButtonPresses(MouseButton button) {
  if (!HasMouse) return {};
  Drain(EventRequest::Poll);
  PresentIfDue();
  ButtonPresses& presses = Presses[static_cast<int>(button)];
  const ButtonPresses result = presses;
  presses.Count = 0;
  return result;
}

WaitResult Input::WaitEvent() {
  // Keys the program has already taken in while it was busy go; those still
  // queued by the window system count as typed from now on. Taking those in
  // as well would lose keys typed quickly (a paste, xdotool) while a frame
  // is being presented.
  EmptyTypeAhead();
  Presses[0].Count = 0;
  Present();
  while (true) {
    NoteStopSignals();
    if (Quit) ThrowQuit();
    KeyCode key = 0;
    if (TakeKey(key)) return {key, false, Mouse.Position};
    for (MouseButton button : {MouseButton::Left, MouseButton::Right}) {
      ButtonPresses& presses = Presses[static_cast<int>(button)];
      if (presses.Count > 0) {
        presses.Count = 0;
        return {static_cast<KeyCode>(ButtonBit(button)), true, presses.LastPosition};
      }
    }
    AbortPollsIdle = false;
    if (auto event = Source.NextEvent(EventRequest::Wait)) Process(*event);
  }
}

std::uint8_t Input::PollAbortFully() {
  // The usual case, without asking the source: what the full poll below
  // would do when the source has nothing and no signal, key or press came.
  if (NothingToReport()) {
    PresentIfDue();
    return 0;
  }
  // One event a poll: a script's ! steps go to one poll each, and the
  // sources hand out what they have gathered one by one anyway.
  if (auto event = Source.NextEvent(EventRequest::AbortPoll)) {
    AbortPollsIdle = false;
    Process(*event);
  } else {
    AbortPollsIdle = Source.AbortPollsStayIdle();
  }
  NoteStopSignals();
  if (Quit) return kCharEsc;
  KeyCode key = 0;
  if (TakeKey(key)) return CharOf(key);
  if (Presses[1].Count > 0) {
    Presses[1].Count = 0;
    return kCharEsc;
  }
  PresentIfDue();
  return 0;
}

}  // namespace velk
