#pragma once
// A headless App for pixel tests: virtual time, no window, input from a key
// script (the text form, or events one by one). When the script has run
// out, the next wait throws QuitRequested.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/app.h"
#include "ui/platform/key_script.h"

namespace velk::testing {

inline App MakeHeadlessApp(GraphicsMode mode, std::string_view script = {}) {
  return App(mode, HeadlessPlatformFor(ParseKeyScript(script)));
}

inline App MakeHeadlessApp(GraphicsMode mode, std::initializer_list<InputEvent> events) {
  KeyScript steps;
  for (const InputEvent& event : events) steps.push_back({event, false, 0});
  return App(mode, HeadlessPlatformFor(std::move(steps)));
}

// Hands out events one by one and lets the test look at the screen each
// time the program waits, before the event is given; then Quit.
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

inline App MakeWatchedApp(GraphicsMode mode, std::vector<InputEvent> events,
                          WatchingEventSource::Watcher watcher) {
  return App(mode, [events = std::move(events), watcher = std::move(watcher)](const Framebuffer& screen) {
    PlatformParts parts;
    parts.Time = std::make_unique<VirtualClock>();
    parts.Shown = std::make_unique<NullDisplay>();
    parts.Events = std::make_unique<WatchingEventSource>(screen, events, watcher);
    return parts;
  });
}

// Fills the screen with a pattern in which neighbouring pixels differ, so
// that a pixel put back in the wrong place shows.
inline void FillWithPattern(App& app) {
  Framebuffer& screen = app.Screen;
  const int colours = GeometryOf(screen.Mode).Colours;
  for (int y = 0; y < screen.Height; ++y) {
    for (int x = 0; x < screen.Width; ++x) {
      screen.At(x, y) = static_cast<std::uint8_t>((x * 7 + y * 3 + x / 5) % colours);
    }
  }
}

inline int PixelAt(const App& app, int x, int y) { return app.Screen.At(x, y); }

// The value a colour leaves in the framebuffer of the App's mode.
inline int Shown(const App& app, int colour) { return app.Graphics.PixelValueOf(colour); }

}  // namespace velk::testing
