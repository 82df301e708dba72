/*
 * Turns the steps of a key script into input events, handed out one per request. NextEvent gives
 * out a pending button release first, then sends waits through NextForWait and abort polls through
 * NextForAbortPoll; a plain poll never advances the script. Both paths share the position Next and
 * NextAt, which EventOf turns into an event. On its way to the next event a wait works off pauses
 * and snapshots, and sets steps meant for abort polls aside in HeldForAbort. LiveQuitSeen
 * remembers a closed window, so NextForWait answers Quit from then on.
 */
#include "platform/script_event_source.h"

#include <algorithm>

#include "platform/snapshot.h"
#include "platform/stop_signals.h"
#include "platform/utf8.h"

namespace velk {

ScriptEventSource::ScriptEventSource(KeyScript script, const Framebuffer& screen, Clock& clock,
                                     EventSource* live, ScriptChecks checks)
    : ScriptEventSource(std::make_shared<const KeyScript>(std::move(script)), screen, clock, live, checks) {}

// The pointer must not be null: Steps is bound to what it points to, which works because Script is
// declared, and so initialised, before Steps.
ScriptEventSource::ScriptEventSource(std::shared_ptr<const KeyScript> script, const Framebuffer& screen,
                                     Clock& clock, EventSource* live, ScriptChecks checks)
    : Script(std::move(script)), Steps(*Script), Checks(checks), Screen(screen), Time(clock), Live(live) {}

void ScriptEventSource::SetPointerVisible(bool visible) {
  if (Live != nullptr) Live->SetPointerVisible(visible);
}

// Drains the live source until it finds a Quit or nothing is left. A Wait is passed on as a Poll,
// so that an idle window cannot hold up the script.
std::optional<InputEvent> ScriptEventSource::LiveQuit(EventRequest request) {
  if (Live == nullptr) return std::nullopt;
  // The user's own keys and clicks would make the run differ from the
  // script; only closing the window counts.
  while (auto event = Live->NextEvent(request == EventRequest::Wait ? EventRequest::Poll : request)) {
    if (event->Kind == EventKind::Quit) return event;
  }
  return std::nullopt;
}

// Coordinates count from 0, so on a 640 pixel wide screen X = 639 passes and X = 640 throws. The
// step must hold an InputEvent, or std::get throws.
InputEvent ScriptEventSource::Checked(const ScriptStep& step) const {
  InputEvent event = std::get<InputEvent>(step.Action);
  if (event.IsPointer() && (event.Position.X >= Screen.Width || event.Position.Y >= Screen.Height)) {
    throw ScriptError(step.Line, std::string(event.Kind == EventKind::MouseDown ? "the click" : "the pointer") + " at " + std::to_string(event.Position.X) + "," +
                                     std::to_string(event.Position.Y) + " lies outside the " +
                                     std::to_string(Screen.Width) + "x" +
                                     std::to_string(Screen.Height) + " screen");
  }
  return event;
}

InputEvent ScriptEventSource::EventOf(std::size_t index, std::size_t& at, bool& done) const {
  const ScriptStep& step = Steps[index];
  if (const auto* keys = std::get_if<ScriptKeys>(&step.Action)) {
    const InputEvent event = keys->Events[at++];
    done = at >= keys->Events.size();
    // Back to 0 for the step that follows, as NextAt is shared by successive steps: three keys
    // leave `at` at 1, 2 and then 0.
    if (done) at = 0;
    return event;
  }
  const auto* text = std::get_if<ScriptText>(&step.Action);
  if (text == nullptr) {
    done = true;
    return Checked(step);
  }
  // The parser let only characters through that can be typed.
  const std::optional<char32_t> character = DecodeUtf8Char(text->Utf8, at);
  const std::optional<TypedKey> typed = character ? TypedKeyOf(*character) : std::nullopt;
  done = at >= text->Utf8.size();
  if (done) at = 0;
  return typed ? InputEvent::KeyPress(typed->Key, typed->Shift) : InputEvent::KeyPress(0);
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

// A live source rules this out, since its window may be closed at any moment.
bool ScriptEventSource::AbortPollsStayIdle() const {
  // Only NextEvent moves these on.
  return Live == nullptr && !PendingRelease && HeldForAbort.empty() &&
         !(Next < Steps.size() && Steps[Next].ForAbortPoll);
}

std::optional<InputEvent> ScriptEventSource::NextForAbortPoll() {
  // Held steps stand earlier in the script than Steps[Next], so they go first to keep the script's
  // order.
  if (!HeldForAbort.empty()) {
    HeldStep& held = HeldForAbort.front();
    bool done = false;
    const InputEvent event = EventOf(held.Index, held.At, done);
    if (done) HeldForAbort.pop_front();
    return Released(event);
  }
  if (Next < Steps.size() && Steps[Next].ForAbortPoll) {
    bool done = false;
    const InputEvent event = EventOf(Next, NextAt, done);
    if (done) ++Next;
    return Released(event);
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
  // The count is compared with its value at the start, so a signal that came before the pause does
  // not cut it short.
  const int signals = StopSignalCount();
  while (Time.NowMs() < end && !LiveQuitSeen && StopSignalCount() == signals) {
    if (LiveQuit(EventRequest::Poll)) LiveQuitSeen = true;
    // Slices of at most 10 ms keep the window polled: 25 ms left are slept as about 10, 10 and 5.
    Time.Sleep(static_cast<int>(std::min<std::int64_t>(10, end - Time.NowMs())));
  }
}

InputEvent ScriptEventSource::RanOut() {
  const bool first = !RanOutBefore;
  // Set before the throw below, so that the next wait gets Quit instead of the same error.
  RanOutBefore = true;
  if (first && Checks == ScriptChecks::WholeSession && !InMenuBar && !Steps.empty()) {
    const ScriptStep& last = Steps.back();
    const auto* keys = std::get_if<ScriptKeys>(&last.Action);
    throw ScriptError(keys != nullptr ? keys->LastLine : last.Line,
                      "the script ended while a menu or dialog was still open (end it with Esc "
                      "until the program waits in the menu bar)");
  }
  return InputEvent::Of(EventKind::Quit);
}

std::optional<InputEvent> ScriptEventSource::NextForWait() {
  if (LiveQuitSeen || LiveQuit(EventRequest::Wait)) {
    LiveQuitSeen = true;
    return InputEvent::Of(EventKind::Quit);
  }
  while (Next < Steps.size()) {
    const ScriptStep& step = Steps[Next];
    if (const auto* wait = std::get_if<ScriptWait>(&step.Action)) {
      ++Next;
      Pause(wait->Ms);
      if (LiveQuitSeen) return InputEvent::Of(EventKind::Quit);
      continue;
    }
    if (const auto* snap = std::get_if<ScriptSnap>(&step.Action)) {
      // Moved on before the save, so a snapshot that fails is not tried again by the next wait.
      ++Next;
      try {
        SaveSnapshotPng(Screen, snap->Path);
      } catch (const SnapshotError& error) {
        throw ScriptError(step.Line, EscapedForMessage(error.what()));
      }
      continue;
    }
    if (step.ForAbortPoll) {
      // NextAt goes along because abort polls may have played part of the step: with two bytes of
      // "abc" typed, the held step resumes at "c".
      HeldForAbort.push_back({Next++, NextAt});
      NextAt = 0;
      continue;
    }
    // Tested at every character, not just the first: if the "a" of "ab" leads back to the menu
    // bar, the "b" is refused.
    if (const auto* text = std::get_if<ScriptText>(&step.Action);
        text != nullptr && InMenuBar && Checks == ScriptChecks::WholeSession) {
      // The rest of the script is not played: the waits of the shutdown
      // that follows get Quit.
      const int line = step.Line;
      const std::string quoted = QuotedForMessage(text->Utf8);
      Next = Steps.size();
      RanOutBefore = true;
      throw ScriptError(line, "the text " + quoted + " reached no field: the program waits in the menu bar");
    }
    bool done = false;
    const InputEvent event = EventOf(Next, NextAt, done);
    if (done) ++Next;
    // `step` still refers to the step just played, even where Next has moved on. A press that
    // holds the button queues no release.
    return step.HoldsButton ? event : Released(event);
  }
  return RanOut();
}

}  // namespace velk
