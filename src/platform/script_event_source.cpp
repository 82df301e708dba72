#include "platform/script_event_source.h"

#include <algorithm>

#include "platform/snapshot.h"
#include "platform/stop_signals.h"

namespace velk {

ScriptEventSource::ScriptEventSource(KeyScript script, const Framebuffer& screen, Clock& clock,
                                     EventSource* live)
    : Steps(std::move(script)), Screen(screen), Time(clock), Live(live) {}

void ScriptEventSource::SetPointerVisible(bool visible) {
  if (Live != nullptr) Live->SetPointerVisible(visible);
}

std::optional<InputEvent> ScriptEventSource::LiveQuit(EventRequest request) {
  if (Live == nullptr) return std::nullopt;
  // The user's own keys and clicks would make the run differ from the
  // script; only closing the window counts.
  while (auto event = Live->NextEvent(request == EventRequest::Wait ? EventRequest::Poll : request)) {
    if (event->Kind == EventKind::Quit) return event;
  }
  return std::nullopt;
}

InputEvent ScriptEventSource::Checked(const ScriptStep& step) const {
  InputEvent event = std::get<InputEvent>(step.Action);
  const bool placed = event.Kind == EventKind::MouseDown || event.Kind == EventKind::MouseUp ||
                      event.Kind == EventKind::MouseMove || event.Kind == EventKind::Wheel;
  if (placed &&
      (event.Position.X >= Screen.Width || event.Position.Y >= Screen.Height)) {
    throw ScriptError(step.Line, std::string(event.Kind == EventKind::MouseDown ? "the click" : "the pointer") + " at " + std::to_string(event.Position.X) + "," +
                                     std::to_string(event.Position.Y) + " lies outside the " +
                                     std::to_string(Screen.Width) + "x" +
                                     std::to_string(Screen.Height) + " screen");
  }
  return event;
}

std::optional<InputEvent> ScriptEventSource::NextEvent(EventRequest request) {
  if (PendingRelease) {
    const InputEvent release = *PendingRelease;
    PendingRelease.reset();
    return release;
  }
  switch (request) {
    case EventRequest::Poll:
      return LiveQuit(request);
    case EventRequest::AbortPoll:
      return NextForAbortPoll();
    case EventRequest::Wait:
      return NextForWait();
  }
  return std::nullopt;
}

bool ScriptEventSource::AbortPollsStayIdle() const {
  // Only NextEvent moves these on.
  return Live == nullptr && !PendingRelease && HeldForAbort.empty() &&
         !(Next < Steps.size() && Steps[Next].ForAbortPoll);
}

std::optional<InputEvent> ScriptEventSource::NextForAbortPoll() {
  if (!HeldForAbort.empty()) {
    const InputEvent event = HeldForAbort.front();
    HeldForAbort.erase(HeldForAbort.begin());
    return Released(event);
  }
  if (Next < Steps.size() && Steps[Next].ForAbortPoll) {
    return Released(Checked(Steps[Next++]));
  }
  return LiveQuit(EventRequest::AbortPoll);
}

InputEvent ScriptEventSource::Released(const InputEvent& event) {
  if (event.Kind == EventKind::MouseDown) {
    PendingRelease = InputEvent::ButtonUp(event.Button, event.Position);
  }
  return event;
}

void ScriptEventSource::Pause(int ms) {
  if (Live == nullptr) {
    Time.Sleep(ms);
    return;
  }
  // Keep the window answering while the pause takes real time; a stop
  // signal cuts it short, and the wait that follows sees the signal.
  const std::int64_t end = Time.NowMs() + ms;
  const int signals = StopSignalCount();
  while (Time.NowMs() < end && !LiveQuitSeen && StopSignalCount() == signals) {
    if (LiveQuit(EventRequest::Poll)) LiveQuitSeen = true;
    Time.Sleep(static_cast<int>(std::min<std::int64_t>(10, end - Time.NowMs())));
  }
}

std::optional<InputEvent> ScriptEventSource::NextForWait() {
  if (LiveQuitSeen || LiveQuit(EventRequest::Wait)) {
    LiveQuitSeen = true;
    return InputEvent::Of(EventKind::Quit);
  }
  while (Next < Steps.size()) {
    const ScriptStep& step = Steps[Next++];
    if (const auto* wait = std::get_if<ScriptWait>(&step.Action)) {
      Pause(wait->Ms);
      if (LiveQuitSeen) return InputEvent::Of(EventKind::Quit);
      continue;
    }
    if (const auto* snap = std::get_if<ScriptSnap>(&step.Action)) {
      try {
        SaveSnapshotPng(Screen, snap->Path);
      } catch (const SnapshotError& error) {
        throw ScriptError(step.Line, EscapedForMessage(error.what()));
      }
      continue;
    }
    const InputEvent event = Checked(step);
    if (step.ForAbortPoll) {
      HeldForAbort.push_back(event);
      continue;
    }
    return step.HoldsButton ? event : Released(event);
  }
  return InputEvent::Of(EventKind::Quit);
}

}  // namespace velk
