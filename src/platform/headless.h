#pragma once
// Everything a headless run needs, wired together: virtual time, no
// window, input from a key script. Tests build one around their screen.

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/input.h"
#include "platform/key_script.h"
#include "platform/script_event_source.h"

namespace velk {

struct HeadlessPlatform {
  HeadlessPlatform(const Framebuffer& screen, KeyScript script)
      : Events(std::move(script), screen, Time), In(Events, Shown, screen, Time) {}

  VirtualClock Time;
  NullDisplay Shown;
  ScriptEventSource Events;
  Input In;
};

}  // namespace velk
