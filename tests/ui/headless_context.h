#pragma once
// A headless context of the toolkit for pixel tests: virtual time, no
// window, no menus, no objects, input from a key script (the text form, or
// events one by one). When the script has run out, the next wait throws
// QuitRequested. The watched and observed forms let the test look at the
// screen each time the toolkit waits for input, while a window is still
// open. headless_app.h builds the program's App the same way.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/key_script.h"
#include "platform/script_event_source.h"
#include "ui/ui_context.h"

namespace velk::testing {

inline KeyScript ScriptOf(std::initializer_list<InputEvent> events) {
  KeyScript steps;
  for (const InputEvent& event : events) steps.push_back({event, false, 0});
  return steps;
}

inline UiContext MakeHeadlessContext(GraphicsMode mode, std::string_view script = {}) {
  return UiContext(mode, HeadlessPlatformFor(ParseKeyScript(script)));
}

inline UiContext MakeHeadlessContext(GraphicsMode mode, std::initializer_list<InputEvent> events) {
  return UiContext(mode, HeadlessPlatformFor(ScriptOf(events)));
}

// Hands out events one by one and lets the test look at the screen each
// time the toolkit waits, before the event is given; then Quit.
class WatchingEventSource final : public EventSource {
 public:
  using Watcher = std::function<void(const Framebuffer&, std::size_t waitIndex)>;
  WatchingEventSource(const Framebuffer& screen, std::vector<InputEvent> events, Watcher watcher)
      : Screen(screen), Events(std::move(events)), Watch(std::move(watcher)) {}

  std::optional<InputEvent> NextEvent(EventRequest request) override {
    if (request != EventRequest::Wait) return std::nullopt;
    if (Next >= Events.size()) return InputEvent::Of(EventKind::Quit);
    if (Watch) Watch(Screen, Next);
    return Events[Next++];
  }

 private:
  const Framebuffer& Screen;
  std::vector<InputEvent> Events;
  Watcher Watch;
  std::size_t Next = 0;
};

inline PlatformFactory WatchedPlatformFor(std::vector<InputEvent> events, WatchingEventSource::Watcher watcher) {
  return [events = std::move(events), watcher = std::move(watcher)](const Framebuffer& screen) {
    PlatformParts parts;
    parts.Time = std::make_unique<VirtualClock>();
    parts.Shown = std::make_unique<NullDisplay>();
    parts.Events = std::make_unique<WatchingEventSource>(screen, events, watcher);
    return parts;
  };
}

inline UiContext MakeWatchedContext(GraphicsMode mode, std::vector<InputEvent> events,
                                    WatchingEventSource::Watcher watcher) {
  return UiContext(mode, WatchedPlatformFor(std::move(events), std::move(watcher)));
}

// A key script source (! steps, clicks and snapshots as the program meets
// them) that runs a hook before every blocking wait.
class ObservingEventSource final : public EventSource {
 public:
  ObservingEventSource(KeyScript script, const Framebuffer& screen, Clock& clock, std::function<void()>& onWait)
      : Script(std::move(script), screen, clock), OnWait(onWait) {}
  std::optional<InputEvent> NextEvent(EventRequest request) override {
    if (request == EventRequest::Wait && OnWait) OnWait();
    return Script.NextEvent(request);
  }

 private:
  ScriptEventSource Script;
  std::function<void()>& OnWait;
};

// The platform of a key script that runs `onWait` before every blocking
// wait; `onWait` may be set after the context is made.
inline PlatformFactory ObservingPlatformFor(std::string_view script, std::function<void()>& onWait) {
  return [&onWait, parsed = ParseKeyScript(script)](const Framebuffer& screen) {
    PlatformParts parts;
    parts.Time = std::make_unique<VirtualClock>();
    parts.Shown = std::make_unique<NullDisplay>();
    parts.Events = std::make_unique<ObservingEventSource>(parsed, screen, *parts.Time, onWait);
    return parts;
  };
}

// Owns the context; OnWait may be set after construction, so that it can
// look at TheUi, and runs before every blocking wait.
struct ObservedContext {
  explicit ObservedContext(std::string_view script, GraphicsMode mode = GraphicsMode::Vga)
      : TheUi(mode, ObservingPlatformFor(script, OnWait)) {}

  std::function<void()> OnWait;
  UiContext TheUi;
};

// The first-line lengths of the warning boxes the toolkit waited in, in
// order: the box opens at (160, 12 lh) and is as wide as its first line.
struct WarningBoxLog {
  WarningBoxLog(std::function<void()>& onWait, const UiContext& ui) {
    onWait = [this, &ui] {
      if (ui.Windows.Empty()) return;
      const SavedWindow& top = ui.Windows.Top();
      if (top.Corner.X != 160 || top.Corner.Y != 12 * ui.Layout.LineHeight) return;
      Lengths.push_back((top.Image.Width - 10 - 16) / 8);
    };
  }
  std::vector<int> Lengths;
};

// Fills the screen with a pattern in which neighbouring pixels differ, so
// that a pixel put back in the wrong place shows.
inline void FillWithPattern(UiContext& app) {
  Framebuffer& screen = app.Screen;
  const int colours = GeometryOf(screen.Mode).Colours;
  for (int y = 0; y < screen.Height; ++y) {
    for (int x = 0; x < screen.Width; ++x) {
      screen.At(x, y) = static_cast<std::uint8_t>((x * 7 + y * 3 + x / 5) % colours);
    }
  }
}

inline int PixelAt(const UiContext& app, int x, int y) { return app.Screen.At(x, y); }

// Pixels of a colour within an inclusive rectangle of the screen.
inline int CountColourIn(const Framebuffer& screen, const IntRect& rect, int colour) {
  int n = 0;
  for (int y = rect.Y1; y <= rect.Y2; ++y) {
    for (int x = rect.X1; x <= rect.X2; ++x) n += screen.At(x, y) == colour;
  }
  return n;
}

// The value a colour leaves in the framebuffer of the context's mode.
inline int Shown(const UiContext& app, int colour) { return app.Graphics.PixelValueOf(colour); }

}  // namespace velk::testing
