/*
 * Maps key names and typed characters to 16-bit key values. BiosKeyOf starts from a key and its
 * modifiers: it builds or looks up a row of four values and lets Pick choose one. TypedKeyOf
 * starts from a character and finds the US-layout key and Shift state that type it. The name
 * table, the editing-key table and the range tests all depend on the order of KeyName, so they
 * must change together with the enum.
 */
#include "platform/keys.h"

#include <array>
#include <cctype>
#include <iterator>

#include "platform/cp852.h"

namespace velk {
namespace {

// In KeyName order: KeyNameText indexes it by the enum value and KeyNameFromText casts the index
// back.
constexpr std::string_view kNames[] = {
    "F1",    "F2",    "F3",   "F4",   "F5",        "F6",  "F7",  "F8",   "F9",   "F10",
    "F11",   "F12",   "Enter", "Esc", "Space",     "Tab", "Backspace", "Del", "Ins", "Home",
    "End",   "PgUp",  "PgDn", "Up",   "Down",      "Left", "Right", "PrtSc",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(std::size(kNames) == static_cast<std::size_t>(KeyName::Digit9) + 1);

// The values of a key alone, with Shift, with Ctrl and with Alt; 0 where
// the BIOS has none.
struct KeyRow {
  KeyCode Plain, Shifted, Ctrl, Alt;
};

constexpr KeyCode Ext(int scan) { return MakeKey(static_cast<std::uint8_t>(scan), 0); }

// Indexed by the key's distance from Enter, so Home, seven places on, is row 7. Of these keys only
// Tab gets another value with Shift.
constexpr KeyRow kEditingKeys[] = {
    // Enter, Esc, Space, Tab, Backspace in KeyName order.
    {kKeyEnter, kKeyEnter, MakeKey(kScanEnter, 10), Ext(kScanEnter)},
    {kKeyEsc, kKeyEsc, kKeyEsc, Ext(kScanEsc)},
    {kKeySpace, kKeySpace, kKeySpace, kKeySpace},
    {kKeyTab, Ext(kScanTab), Ext(148), Ext(165)},
    {kKeyBackspace, kKeyBackspace, MakeKey(kScanBackspace, 127), Ext(kScanBackspace)},
    // Del, Ins, Home, End, PgUp, PgDn, Up, Down, Left, Right.
    {kKeyDel, kKeyDel, Ext(kScanCtrlDel), Ext(163)},
    {kKeyIns, kKeyIns, Ext(kScanCtrlIns), Ext(162)},
    {kKeyHome, kKeyHome, Ext(kScanCtrlHome), Ext(151)},
    {kKeyEnd, kKeyEnd, Ext(kScanCtrlEnd), Ext(159)},
    {kKeyPgUp, kKeyPgUp, kKeyCtrlPgUp, Ext(153)},
    {kKeyPgDn, kKeyPgDn, kKeyCtrlPgDn, Ext(161)},
    {kKeyUp, kKeyUp, Ext(kScanCtrlUp), Ext(152)},
    {kKeyDown, kKeyDown, Ext(kScanCtrlDown), Ext(160)},
    {kKeyLeft, kKeyLeft, kKeyCtrlLeft, Ext(155)},
    {kKeyRight, kKeyRight, kKeyCtrlRight, Ext(157)},
};

// The position is the digit: '@' at index 2 is Shift-2. TypedKeyOf searches it the other way
// round.
constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";

// The US-layout keys of the printable ASCII characters other than letters
// and digits: unshifted character, shifted character, scan code.
struct PunctuationKey {
  char Plain, Shifted;
  std::uint8_t Scan;
};
constexpr PunctuationKey kPunctuation[] = {
    {'`', '~', 41}, {'-', '_', 12}, {'=', '+', 13}, {'[', '{', 26}, {']', '}', 27},
    {'\\', '|', 43}, {';', ':', 39}, {'\'', '"', 40}, {',', '<', 51}, {'.', '>', 52},
    {'/', '?', 53}, {' ', ' ', kScanSpace},
};

// Alt wins over Ctrl and Ctrl over Shift, so Ctrl-Shift-F1 gives the value of Ctrl-F1. Alt with
// Ctrl does not get here, as BiosKeyOf refuses it first.
KeyCode Pick(const KeyRow& row, KeyModifiers modifiers) {
  if (modifiers.Alt) return row.Alt;
  if (modifiers.Ctrl) return row.Ctrl;
  return modifiers.Shift ? row.Shifted : row.Plain;
}

}  // namespace

std::optional<KeyCode> BiosKeyOf(KeyName key, KeyModifiers modifiers) {
  if (modifiers.Alt && modifiers.Ctrl) return std::nullopt;
  const int index = static_cast<int>(key);
  KeyCode value = 0;
  // Each test relies on the ones before it having taken the lower keys. PrtSc lies between Right
  // and A, so it must be caught before the letters.
  if (key <= KeyName::F10) {
    const int n = index;  // 0 for F1
    // The ten keys have consecutive codes in each group: for Shift-F3 n is 2 and the scan code 84
    // + 2 = 86.
    value = Pick({Ext(kScanF1 + n), Ext(kScanShiftF1 + n), Ext(kScanCtrlF1 + n), Ext(kScanAltF1 + n)},
                 modifiers);
  } else if (key <= KeyName::F12) {
    // F11 and F12 need their own base because their codes do not follow F10's 68. Ctrl-F12 has n =
    // 1 and gives 137 + 1 = 138.
    const int n = index - static_cast<int>(KeyName::F11);
    value = Pick({Ext(kScanF11 + n), Ext(kScanShiftF11 + n), Ext(kScanCtrlF11 + n), Ext(kScanAltF11 + n)},
                 modifiers);
  } else if (key <= KeyName::Right) {
    value = Pick(kEditingKeys[index - static_cast<int>(KeyName::Enter)], modifiers);
  } else if (key == KeyName::PrtSc) {
    return std::nullopt;
  } else if (key <= KeyName::Z) {
    const char lower = static_cast<char>('a' + index - static_cast<int>(KeyName::A));
    const std::uint8_t scan = LetterScanCode(lower);
    // With Ctrl a letter's character is its place in the alphabet: Ctrl-C is 3 with scan code 46,
    // so 0x2E03.
    value = Pick({MakeKey(scan, lower), MakeKey(scan, static_cast<std::uint8_t>(lower - 'a' + 'A')),
                  MakeKey(scan, static_cast<std::uint8_t>(lower - 'a' + 1)), Ext(scan)},
                 modifiers);
  } else {
    const int digit = index - static_cast<int>(KeyName::Digit0);
    const char plain = static_cast<char>('0' + digit);
    const std::uint8_t scan = DigitScanCode(plain);
    // Among the digits only 2 and 6 have a Ctrl value; the 0 of the others turns into no value
    // below.
    const KeyCode ctrl = digit == 2 ? Ext(3) : digit == 6 ? MakeKey(7, 30) : 0;
    // Alt-0 comes after Alt-9, as on the keyboard's digit row: Alt-7 is 120 + 6 = 126, Alt-0 is
    // 120 + 9 = 129.
    const int altScan = digit == 0 ? kScanAlt1 + 9 : kScanAlt1 + digit - 1;
    value = Pick({MakeKey(scan, plain), MakeKey(scan, kShiftedDigits[digit]), ctrl, Ext(altScan)},
                 modifiers);
  }
  // 0 can mark a missing value because no real key has both scan code and character 0.
  if (value == 0) return std::nullopt;
  return value;
}

std::string_view KeyNameText(KeyName key) { return kNames[static_cast<std::size_t>(key)]; }

std::optional<KeyName> KeyNameFromText(std::string_view text) {
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    const std::string_view name = kNames[i];
    // Equal lengths keep text[k] in range and stop "F1" from matching "F10".
    if (name.size() != text.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < name.size() && same; ++k) {
      same = std::tolower(static_cast<unsigned char>(name[k])) ==
             std::tolower(static_cast<unsigned char>(text[k]));
    }
    if (same) return static_cast<KeyName>(i);
  }
  return std::nullopt;
}

std::optional<TypedKey> TypedKeyOf(char32_t character) {
  if (character >= 'a' && character <= 'z') {
    const auto c = static_cast<char>(character);
    return TypedKey{MakeKey(LetterScanCode(c), static_cast<std::uint8_t>(c)), false};
  }
  if (character >= 'A' && character <= 'Z') {
    const auto c = static_cast<char>(character);
    return TypedKey{MakeKey(LetterScanCode(c), static_cast<std::uint8_t>(c)), true};
  }
  if (character >= '0' && character <= '9') {
    const auto c = static_cast<char>(character);
    return TypedKey{MakeKey(DigitScanCode(c), static_cast<std::uint8_t>(c)), false};
  }
  // '%' is found at index 5, so it takes the scan code of the 5 key, 6, and gives 0x0625 with
  // Shift.
  for (std::size_t digit = 0; digit < kShiftedDigits.size(); ++digit) {
    if (character == static_cast<char32_t>(kShiftedDigits[digit])) {
      const auto scan = DigitScanCode(static_cast<char>('0' + digit));
      return TypedKey{MakeKey(scan, static_cast<std::uint8_t>(character)), true};
    }
  }
  for (const PunctuationKey& key : kPunctuation) {
    // Plain is tested first, so the space, which is the same in both columns, is reported without
    // Shift.
    if (character == static_cast<char32_t>(key.Plain)) {
      return TypedKey{MakeKey(key.Scan, static_cast<std::uint8_t>(key.Plain)), false};
    }
    if (character == static_cast<char32_t>(key.Shifted)) {
      return TypedKey{MakeKey(key.Scan, static_cast<std::uint8_t>(key.Shifted)), true};
    }
  }
  // The branches above cover all 95 printable ASCII characters, so only control characters are
  // left below 0x80.
  if (character < 0x80) return std::nullopt;  // control characters
  const std::uint8_t code = Cp852Of(character);
  if (code < 0x80) return std::nullopt;  // '?' for the unknown, or a graphic below 32
  // No US-layout key types these, hence scan code 0 and no Shift, even for capitals: U+0105 is
  // 0xA5 in code page 852 and gives 0x00A5.
  return TypedKey{MakeKey(0, code), false};
}

}  // namespace velk
