#pragma once
// A headless App for pixel tests of the commands: the toolkit's headless
// context (headless_context.h) with the program's menus, slots and plot
// window. When the script has run out, the next wait throws QuitRequested.

#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "app/app.h"
#include "shell/dispatch.h"
#include "ui/headless_context.h"

namespace velk::testing {

inline App MakeHeadlessApp(GraphicsMode mode, std::string_view script = {}) {
  return App(mode, HeadlessPlatformFor(ParseKeyScript(script)), AttachedMainMenus());
}

inline App MakeHeadlessApp(GraphicsMode mode, std::initializer_list<InputEvent> events) {
  return App(mode, HeadlessPlatformFor(ScriptOf(events)), AttachedMainMenus());
}

inline App MakeWatchedApp(GraphicsMode mode, std::vector<InputEvent> events,
                          WatchingEventSource::Watcher watcher) {
  return App(mode, WatchedPlatformFor(std::move(events), std::move(watcher)), AttachedMainMenus());
}

// Owns the App; OnWait may be set after construction, so that it can look
// at TheApp, and runs before every blocking wait.
struct ObservedApp {
  explicit ObservedApp(std::string_view script, GraphicsMode mode = GraphicsMode::Vga)
      : TheApp(mode, ObservingPlatformFor(script, OnWait), AttachedMainMenus()) {}

  std::function<void()> OnWait;
  App TheApp;
};

// The warning boxes the program waited in (see WarningBoxLog).
struct WarningLog : WarningBoxLog {
  explicit WarningLog(ObservedApp& test) : WarningBoxLog(test.OnWait, test.TheApp) {}
};

}  // namespace velk::testing
