#pragma once
// SDL keyboard events to key values. Keys that type a character come from
// SDL's text input (so AltGr and the keyboard layout give Polish letters),
// everything else (function and cursor keys, Ctrl and left-Alt
// combinations) from the key-down events.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/event_source.h"
#include "platform/keys.h"

namespace velk {

// The key of an SDL key code; nothing for keys the program has no use for.
// The keypad's keys are cursor keys when Num Lock is off; with it on they
// type digits, which arrive as text.
std::optional<KeyName> KeyNameOfSdl(std::int32_t sdlKeycode, bool numLock);
// Only the left Alt counts as Alt; the right one is AltGr.
KeyModifiers ModifiersOfSdl(std::uint16_t sdlKeymod);

// F11, and Enter with the left Alt: the keys that switch the window between
// its size and the whole screen.
bool IsFullscreenToggle(std::int32_t sdlKeycode, std::uint16_t sdlKeymod);

class SdlKeyTranslator {
 public:
  // A key press: its key event, or nothing when the key types a character
  // (which then arrives through TextInput) or has no value.
  std::optional<InputEvent> KeyDown(std::int32_t sdlKeycode, std::uint16_t sdlKeymod);
  // The characters typed, as key events; characters code page 852 does not
  // have are dropped. Text that follows a key press already given as an
  // Alt or Ctrl combination (X11 types "x" for Alt-X) is dropped too.
  std::vector<InputEvent> TextInput(std::string_view utf8);

 private:
  bool SwallowText = false;
  bool TextShift = false;
};

}  // namespace velk
