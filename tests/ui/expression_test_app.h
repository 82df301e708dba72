#pragma once
// A headless App driven by a key script that lets the test look at the
// program each time it waits for input, while a dialog is still open.

#include <functional>
#include <memory>
#include <string_view>

#include "ui/app.h"
#include "ui/platform/clock.h"
#include "ui/platform/display.h"
#include "ui/platform/key_script.h"
#include "ui/platform/script_event_source.h"

namespace velk::testing {

class ObservingSource final : public EventSource {
 public:
  ObservingSource(KeyScript script, const Framebuffer& screen, Clock& clock, std::function<void()>& onWait)
      : Script(std::move(script), screen, clock), OnWait(onWait) {}
  std::optional<InputEvent> NextEvent(EventRequest request) override {
    if (request == EventRequest::Wait && OnWait) OnWait();
    return Script.NextEvent(request);
  }

 private:
  ScriptEventSource Script;
  std::function<void()>& OnWait;
};

// Owns the App; OnWait runs before every blocking wait.
struct ExpressionTestApp {
  explicit ExpressionTestApp(std::string_view script, GraphicsMode mode = GraphicsMode::Vga)
      : TheApp(mode, [this, parsed = ParseKeyScript(script)](const Framebuffer& screen) {
          PlatformParts parts;
          parts.Time = std::make_unique<VirtualClock>();
          parts.Shown = std::make_unique<NullDisplay>();
          parts.Events = std::make_unique<ObservingSource>(parsed, screen, *parts.Time, OnWait);
          return parts;
        }) {}

  std::function<void()> OnWait;
  App TheApp;
};

}  // namespace velk::testing
