/*
 * Turns SDL key codes and typed text into input events, sharing the work so that one key press
 * does not give two events. KeyDown names the key and either returns its event or leaves the
 * character to TextInput, which decodes the text that follows. The two share the swallow flag and
 * the Shift state of the latest press, so each press must reach KeyDown before its text reaches
 * TextInput.
 */
#include "platform/sdl_keys.h"

#include <SDL.h>

#include "platform/utf8.h"

namespace velk {

std::optional<KeyName> KeyNameOfSdl(std::int32_t sdlKeycode, bool numLock) {
  if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) {
    // Needs the letters of KeyName to be consecutive, as SDL's are: SDLK_c is 2 past SDLK_a, so it
    // gives A + 2. The digits and F1 to F12 below work the same way.
    return static_cast<KeyName>(static_cast<int>(KeyName::A) + (sdlKeycode - SDLK_a));
  }
  if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) {
    return static_cast<KeyName>(static_cast<int>(KeyName::Digit0) + (sdlKeycode - SDLK_0));
  }
  if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) {
    return static_cast<KeyName>(static_cast<int>(KeyName::F1) + (sdlKeycode - SDLK_F1));
  }
  switch (sdlKeycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyName::Enter;
    case SDLK_ESCAPE: return KeyName::Esc;
    case SDLK_SPACE: return KeyName::Space;
    case SDLK_TAB: return KeyName::Tab;
    case SDLK_BACKSPACE: return KeyName::Backspace;
    case SDLK_DELETE: return KeyName::Del;
    case SDLK_INSERT: return KeyName::Ins;
    case SDLK_HOME: return KeyName::Home;
    case SDLK_END: return KeyName::End;
    case SDLK_PAGEUP: return KeyName::PgUp;
    case SDLK_PAGEDOWN: return KeyName::PgDn;
    case SDLK_UP: return KeyName::Up;
    case SDLK_DOWN: return KeyName::Down;
    case SDLK_LEFT: return KeyName::Left;
    case SDLK_RIGHT: return KeyName::Right;
    case SDLK_PRINTSCREEN: return KeyName::PrtSc;
    default: break;
  }
  // With Num Lock on, the keypad digits have no name here, so KeyDown returns nothing and the
  // digit comes once, as text.
  if (numLock) return std::nullopt;
  switch (sdlKeycode) {
    case SDLK_KP_8: return KeyName::Up;
    case SDLK_KP_2: return KeyName::Down;
    case SDLK_KP_4: return KeyName::Left;
    case SDLK_KP_6: return KeyName::Right;
    case SDLK_KP_7: return KeyName::Home;
    case SDLK_KP_1: return KeyName::End;
    case SDLK_KP_9: return KeyName::PgUp;
    case SDLK_KP_3: return KeyName::PgDn;
    case SDLK_KP_0: return KeyName::Ins;
    case SDLK_KP_PERIOD: return KeyName::Del;
    default: return std::nullopt;
  }
}

KeyModifiers ModifiersOfSdl(std::uint16_t sdlKeymod) {
  return {(sdlKeymod & KMOD_SHIFT) != 0, (sdlKeymod & KMOD_CTRL) != 0, (sdlKeymod & KMOD_LALT) != 0};
}

bool IsFullscreenToggle(std::int32_t sdlKeycode, std::uint16_t sdlKeymod) {
  const KeyModifiers modifiers = ModifiersOfSdl(sdlKeymod);
  if (sdlKeycode == SDLK_F11) return !modifiers.Alt && !modifiers.Ctrl && !modifiers.Shift;
  const bool enter = sdlKeycode == SDLK_RETURN || sdlKeycode == SDLK_KP_ENTER;
  // Shift is not looked at here, so Alt-Shift-Enter switches too, while F11 must come without
  // modifiers.
  return enter && modifiers.Alt && !modifiers.Ctrl;
}

std::optional<InputEvent> SdlKeyTranslator::KeyDown(std::int32_t sdlKeycode, std::uint16_t sdlKeymod) {
  // A swallow left over from an earlier combination that produced no text must not eat this key's
  // character.
  SwallowText = false;
  const KeyModifiers modifiers = ModifiersOfSdl(sdlKeymod);
  // Kept before the early returns, since the text event carries no modifiers of its own.
  TextShift = modifiers.Shift;
  const auto name = KeyNameOfSdl(sdlKeycode, (sdlKeymod & KMOD_NUM) != 0);
  if (!name) return std::nullopt;
  if (*name == KeyName::PrtSc) {
    InputEvent press = InputEvent::Of(EventKind::PrintScreen);
    press.Shift = modifiers.Shift;  // Shift-PrtSc: a picture of the screen
    return press;
  }
  // Relies on the order of KeyName: whatever stands from A onwards counts as typing a character.
  const bool typesCharacter = *name == KeyName::Space || *name >= KeyName::A;
  // AltGr with Ctrl is how some systems report AltGr alone; either way the
  // character comes as text.
  const bool altGr = (sdlKeymod & (KMOD_RALT | KMOD_MODE)) != 0;
  if (typesCharacter && (altGr || (!modifiers.Ctrl && !modifiers.Alt))) return std::nullopt;
  const auto key = BiosKeyOf(*name, modifiers);
  if (!key) return std::nullopt;
  // Set only once an event is certain; a combination without a key value still lets its text
  // through.
  SwallowText = modifiers.Ctrl || modifiers.Alt;
  return InputEvent::KeyPress(*key, modifiers.Shift);
}

std::vector<InputEvent> SdlKeyTranslator::TextInput(std::string_view utf8) {
  std::vector<InputEvent> events;
  if (SwallowText) {
    SwallowText = false;
    return events;
  }
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto character = DecodeUtf8Char(utf8, pos);
    if (!character) {
      // A failed decode leaves pos where it was, so skipping one byte keeps the loop from running
      // forever.
      ++pos;
      continue;
    }
    if (const auto typed = TypedKeyOf(*character)) events.push_back(InputEvent::KeyPress(typed->Key, TextShift));
  }
  return events;
}

}  // namespace velk
