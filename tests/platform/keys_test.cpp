/*
 * Checks the key codes the program works with, from three sides: named keys with modifiers, typed
 * characters, and SDL events. A code has the scan code in its high byte and the character in its
 * low byte, which is 0 for an extended key. The SDL tests feed the translator as SDL does, a key
 * down first and then any text it made, and expect one event for a press that means something,
 * whether it comes from the key or from the text.
 */
#include "platform/keys.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl_keys.h"

namespace velk {
namespace {

struct BiosCase {
  KeyName Key;
  KeyModifiers Modifiers;
  KeyCode Expected;
};

// Enter is 0x1C0D, scan code 28 and character 13, while F1 is 59 << 8 with no character. A
// modifier may change either half: Ctrl-F1 gets another scan code, 94, Shift-Tab loses its
// character, and Ctrl-Y keeps its scan code 0x15 but has character 25, Y being the 25th letter.
// The codes do not run on past F10: that is 68 and F12 is 134, so they can't be worked out from
// the number of the key.
TEST(BiosKeys, ValuesOfKeysAndCombinations) {
  // The three flags are Shift, Ctrl and Alt, in this order.
  const KeyModifiers none, shift{true, false, false}, ctrl{false, true, false}, alt{false, false, true};
  const BiosCase cases[] = {
      {KeyName::F1, none, 59 << 8},         {KeyName::F10, none, 68 << 8},
      {KeyName::F1, ctrl, 94 << 8},         {KeyName::F1, alt, 104 << 8},
      {KeyName::F5, alt, 108 << 8},         {KeyName::F2, shift, 85 << 8},
      {KeyName::F12, none, 134 << 8},       {KeyName::Digit1, alt, 120 << 8},
      {KeyName::Digit5, alt, 124 << 8},     {KeyName::Digit0, alt, 129 << 8},
      {KeyName::X, alt, 45 << 8},           {KeyName::F, alt, 33 << 8},
      {KeyName::T, alt, 20 << 8},           {KeyName::S, alt, 31 << 8},
      {KeyName::P, alt, 25 << 8},           {KeyName::G, alt, 34 << 8},
      {KeyName::B, alt, 48 << 8},           {KeyName::U, alt, 22 << 8},
      {KeyName::A, alt, 30 << 8},           {KeyName::C, alt, 46 << 8},
      {KeyName::Up, none, 72 << 8},         {KeyName::Down, none, 80 << 8},
      {KeyName::Left, none, 75 << 8},       {KeyName::Right, none, 77 << 8},
      {KeyName::Home, none, 71 << 8},       {KeyName::End, none, 79 << 8},
      {KeyName::PgUp, none, 73 << 8},       {KeyName::PgDn, none, 81 << 8},
      {KeyName::Ins, none, 82 << 8},        {KeyName::Del, none, 83 << 8},
      {KeyName::Left, ctrl, 115 << 8},      {KeyName::Right, ctrl, 116 << 8},
      {KeyName::PgDn, ctrl, 118 << 8},      {KeyName::PgUp, ctrl, 132 << 8},
      // Shift leaves the cursor keys as they are; the Shift state tells.
      {KeyName::Left, shift, 75 << 8},      {KeyName::Enter, none, 0x1C0D},
      {KeyName::Esc, none, 0x011B},         {KeyName::Backspace, none, 0x0E08},
      {KeyName::Tab, none, 0x0F09},         {KeyName::Tab, shift, 0x0F00},
      {KeyName::Space, none, 0x3920},       {KeyName::Y, ctrl, 0x1519},
      {KeyName::A, none, 0x1E61},           {KeyName::A, shift, 0x1E41},
      {KeyName::Digit1, none, 0x0231},      {KeyName::Digit1, shift, 0x0221},
      {KeyName::Digit0, none, 0x0B30},
  };
  for (const BiosCase& c : cases) {
    SCOPED_TRACE(std::string(KeyNameText(c.Key)));
    const auto value = BiosKeyOf(c.Key, c.Modifiers);
    // Ends the test before an empty result is dereferenced in the next check.
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, c.Expected);
  }
}

// No value is an answer of its own, different from a code of 0. PrtSc has none because it reaches
// the program as a PrintScreen event and not as a key press.
TEST(BiosKeys, CombinationsWithoutValueGiveNothing) {
  EXPECT_FALSE(BiosKeyOf(KeyName::X, {false, true, true}).has_value());
  EXPECT_FALSE(BiosKeyOf(KeyName::Digit1, {false, true, false}).has_value());
  EXPECT_FALSE(BiosKeyOf(KeyName::PrtSc, {}).has_value());
}

TEST(BiosKeys, ScanAndCharacterHalves) {
  EXPECT_EQ(ScanOf(kKeyEnter), 28);
  EXPECT_EQ(CharOf(kKeyEnter), 13);
  EXPECT_EQ(ScanOf(kKeyAltX), 45);
  EXPECT_TRUE(IsExtended(kKeyAltX));
  // Ctrl-Y is 0x1519: its low byte is 25, so it counts as a character although it can't be
  // printed.
  EXPECT_FALSE(IsExtended(kKeyCtrlY));
}

TEST(BiosKeys, NamesReadBackIgnoringCase) {
  // Goes through the names by number, so it relies on the enumerators having no gaps and on Digit9
  // being the last. A name added after Digit9 needs a new bound here to be checked.
  for (int i = 0; i <= static_cast<int>(KeyName::Digit9); ++i) {
    const auto key = static_cast<KeyName>(i);
    EXPECT_EQ(KeyNameFromText(KeyNameText(key)), key);
  }
  EXPECT_EQ(KeyNameFromText("pgdn"), KeyName::PgDn);
  EXPECT_FALSE(KeyNameFromText("F13").has_value());
  EXPECT_FALSE(KeyNameFromText("").has_value());
}

// The flag tells whether Shift is needed to type the character: s and S share scan code 0x1F and
// differ in the character, 0x73 or 0x53, and in the flag.
TEST(TypedKeys, CharactersGiveTheirKeys) {
  EXPECT_EQ(TypedKeyOf(U's'), (TypedKey{0x1F73, false}));
  EXPECT_EQ(TypedKeyOf(U'S'), (TypedKey{0x1F53, true}));
  EXPECT_EQ(TypedKeyOf(U'('), (TypedKey{0x0A28, true}));
  EXPECT_EQ(TypedKeyOf(U'*'), (TypedKey{0x092A, true}));
  EXPECT_EQ(TypedKeyOf(U'.'), (TypedKey{0x342E, false}));
  EXPECT_EQ(TypedKeyOf(U' '), (TypedKey{0x3920, false}));
  // Polish letters in code page 852, with no key of their own.
  EXPECT_EQ(TypedKeyOf(U'ą'), (TypedKey{0x00A5, false}));
  // A capital, but without the Shift flag: a letter with no key of its own has scan code 0 and
  // nothing to be shifted.
  EXPECT_EQ(TypedKeyOf(U'Ł'), (TypedKey{0x009D, false}));
  // A line end is not a typed character; Enter has its own key code, 0x1C0D.
  EXPECT_FALSE(TypedKeyOf(U'\n').has_value());
  EXPECT_FALSE(TypedKeyOf(U'€').has_value());
}

// SDL key events: key code, modifiers and the text SDL sends after them.
struct SdlCase {
  const char* Name;
  SDL_Keycode Sym;
  Uint16 Mod;
  const char* Text;  // what SDL's text input delivers, or nullptr
  std::vector<InputEvent> Expected;
};

// KeyDown and TextInput may both have something to say about one press, so their events are put
// together and compared as one list. That shows a press handled twice as well as one that got
// lost.
TEST(SdlKeys, TranslationTable) {
  const auto key = [](KeyCode value, bool shift = false) { return InputEvent::KeyPress(value, shift); };
  // Left Alt makes a key code and the text after it is dropped, as in Alt-X. The right Alt is
  // AltGr and not Alt: its letters come from the text, and F1 stays plain F1. Shift is taken from
  // the modifiers held, so Ł typed with AltGr-Shift carries it although the character alone would
  // not. Keypad 4 is Left without Num Lock; with it, the key gives nothing and the text gives
  // 0x0534.
  const SdlCase cases[] = {
      {"left Alt-X", SDLK_x, KMOD_LALT, "x", {key(45 << 8)}},
      {"left Alt-F", SDLK_f, KMOD_LALT, nullptr, {key(33 << 8)}},
      {"AltGr-a types a-ogonek", SDLK_a, KMOD_RALT, "ą", {key(0x00A5)}},
      {"AltGr-Shift-l types L-stroke", SDLK_l, KMOD_RALT | KMOD_LSHIFT, "Ł", {key(0x009D, true)}},
      {"AltGr-F1 is plain F1", SDLK_F1, KMOD_RALT, nullptr, {key(59 << 8)}},
      {"left Alt-F1", SDLK_F1, KMOD_LALT, nullptr, {key(104 << 8)}},
      {"Ctrl-F1", SDLK_F1, KMOD_LCTRL, nullptr, {key(94 << 8)}},
      {"left Alt-1", SDLK_1, KMOD_LALT, "1", {key(120 << 8)}},
      {"Ctrl-Y", SDLK_y, KMOD_RCTRL, nullptr, {key(0x1519)}},
      {"Shift-Left keeps Left, with Shift", SDLK_LEFT, KMOD_RSHIFT, nullptr, {key(75 << 8, true)}},
      {"Ctrl-Left", SDLK_LEFT, KMOD_LCTRL, nullptr, {key(115 << 8)}},
      {"Ctrl-PgUp", SDLK_PAGEUP, KMOD_LCTRL, nullptr, {key(132 << 8)}},
      {"a letter comes as text", SDLK_s, KMOD_NONE, "s", {key(0x1F73)}},
      {"a shifted letter", SDLK_s, KMOD_LSHIFT, "S", {key(0x1F53, true)}},
      {"Enter", SDLK_RETURN, KMOD_NONE, nullptr, {key(0x1C0D)}},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, nullptr, {key(0x1C0D)}},
      {"Esc", SDLK_ESCAPE, KMOD_NONE, nullptr, {key(0x011B)}},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, nullptr, {key(0x0E08)}},
      {"Space comes as text", SDLK_SPACE, KMOD_NONE, " ", {key(0x3920)}},
      {"keypad 4 without Num Lock", SDLK_KP_4, KMOD_NONE, nullptr, {key(75 << 8)}},
      {"keypad 4 with Num Lock", SDLK_KP_4, KMOD_NUM, "4", {key(0x0534)}},
      {"PrtSc", SDLK_PRINTSCREEN, KMOD_NONE, nullptr, {InputEvent::Of(EventKind::PrintScreen)}},
      {"Shift-PrtSc", SDLK_PRINTSCREEN, KMOD_LSHIFT, nullptr,
       {InputEvent{EventKind::PrintScreen, 0, true, MouseButton::Left, {}}}},
      {"a key of no use", SDLK_CAPSLOCK, KMOD_NONE, nullptr, {}},
      {"a character outside code page 852", SDLK_e, KMOD_RALT, "€", {}},
  };
  for (const SdlCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The translator remembers from a key down whether to drop the text that follows, so each case
    // starts with a new one and can't be changed by the case before it.
    SdlKeyTranslator translator;
    std::vector<InputEvent> events;
    if (auto event = translator.KeyDown(c.Sym, c.Mod)) events.push_back(*event);
    if (c.Text != nullptr) {
      for (const InputEvent& event : translator.TextInput(c.Text)) events.push_back(event);
    }
    EXPECT_EQ(events, c.Expected);
  }
}

TEST(SdlKeys, TextAfterAnAltKeyIsDroppedOnlyOnce) {
  SdlKeyTranslator translator;
  // This key down sets the translator to drop the text that follows, but here none comes.
  EXPECT_TRUE(translator.KeyDown(SDLK_x, KMOD_LALT).has_value());
  // Ctrl-X made no text; the next key's text must not be swallowed.
  EXPECT_TRUE(translator.KeyDown(SDLK_y, KMOD_LCTRL).has_value());
  // A plain letter gives nothing at its key down, as its text is still to come. The text b then
  // has to arrive as 0x3062, which shows that the drop left by Alt-X ended with the next key down.
  EXPECT_FALSE(translator.KeyDown(SDLK_b, KMOD_NONE).has_value());
  EXPECT_EQ(translator.TextInput("b"), std::vector<InputEvent>{InputEvent::KeyPress(0x3062)});
  // One text event may hold several characters; each becomes a press of its own, in order.
  EXPECT_EQ(translator.TextInput("sin"), (std::vector<InputEvent>{InputEvent::KeyPress(0x1F73),
                                                                   InputEvent::KeyPress(0x1769),
                                                                   InputEvent::KeyPress(0x316E)}));
}

}  // namespace
}  // namespace velk
