#pragma once
// Key values as the program reads them: 16 bits, the keyboard scan code in
// the high byte and the character in the low byte. Extended keys (function
// keys, cursor keys, Alt combinations) have character 0, so the scan code
// alone names them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace velk {

using KeyCode = std::uint16_t;

constexpr KeyCode MakeKey(std::uint8_t scan, std::uint8_t character) {
  return static_cast<KeyCode>((scan << 8) | character);
}
constexpr std::uint8_t ScanOf(KeyCode key) { return static_cast<std::uint8_t>(key >> 8); }
constexpr std::uint8_t CharOf(KeyCode key) { return static_cast<std::uint8_t>(key & 0xFF); }
constexpr bool IsExtended(KeyCode key) { return CharOf(key) == 0; }

// Scan codes of the keys themselves.
inline constexpr std::uint8_t kScanEsc = 1;
inline constexpr std::uint8_t kScanBackspace = 14;
inline constexpr std::uint8_t kScanTab = 15;
inline constexpr std::uint8_t kScanEnter = 28;
inline constexpr std::uint8_t kScanSpace = 57;
inline constexpr std::uint8_t kScanF1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t kScanF10 = 68;
inline constexpr std::uint8_t kScanHome = 71;
inline constexpr std::uint8_t kScanUp = 72;
inline constexpr std::uint8_t kScanPgUp = 73;
inline constexpr std::uint8_t kScanLeft = 75;
inline constexpr std::uint8_t kScanRight = 77;
inline constexpr std::uint8_t kScanEnd = 79;
inline constexpr std::uint8_t kScanDown = 80;
inline constexpr std::uint8_t kScanPgDn = 81;
inline constexpr std::uint8_t kScanIns = 82;
inline constexpr std::uint8_t kScanDel = 83;
inline constexpr std::uint8_t kScanF11 = 133;
inline constexpr std::uint8_t kScanF12 = 134;

// Scan codes that only combinations produce.
inline constexpr std::uint8_t kScanShiftF1 = 84;  // Shift-F1..F10: 84..93
inline constexpr std::uint8_t kScanCtrlF1 = 94;   // Ctrl-F1..F10: 94..103
inline constexpr std::uint8_t kScanAltF1 = 104;   // Alt-F1..F10: 104..113
inline constexpr std::uint8_t kScanCtrlLeft = 115;
inline constexpr std::uint8_t kScanCtrlRight = 116;
inline constexpr std::uint8_t kScanCtrlEnd = 117;
inline constexpr std::uint8_t kScanCtrlPgDn = 118;
inline constexpr std::uint8_t kScanCtrlHome = 119;
inline constexpr std::uint8_t kScanAlt1 = 120;  // Alt-1..Alt-9: 120..128, Alt-0: 129
inline constexpr std::uint8_t kScanCtrlPgUp = 132;
inline constexpr std::uint8_t kScanShiftF11 = 135;
inline constexpr std::uint8_t kScanCtrlF11 = 137;
inline constexpr std::uint8_t kScanAltF11 = 139;
inline constexpr std::uint8_t kScanCtrlUp = 141;
inline constexpr std::uint8_t kScanCtrlDown = 145;
inline constexpr std::uint8_t kScanCtrlIns = 146;
inline constexpr std::uint8_t kScanCtrlDel = 147;

// Characters with a meaning of their own.
inline constexpr std::uint8_t kCharBackspace = 8;
inline constexpr std::uint8_t kCharTab = 9;
inline constexpr std::uint8_t kCharEnter = 13;
inline constexpr std::uint8_t kCharEsc = 27;
inline constexpr std::uint8_t kCharSpace = 32;

// The scan code of a letter key (either case), of a digit key, 0 otherwise.
constexpr std::uint8_t LetterScanCode(char letter) {
  constexpr std::uint8_t kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                         49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (letter >= 'a' && letter <= 'z') return kLetters[letter - 'a'];
  if (letter >= 'A' && letter <= 'Z') return kLetters[letter - 'A'];
  return 0;
}
constexpr std::uint8_t DigitScanCode(char digit) {
  if (digit == '0') return 11;
  if (digit >= '1' && digit <= '9') return static_cast<std::uint8_t>(digit - '1' + 2);
  return 0;
}

// Whole key values.
inline constexpr KeyCode kKeyEsc = MakeKey(kScanEsc, kCharEsc);
inline constexpr KeyCode kKeyBackspace = MakeKey(kScanBackspace, kCharBackspace);
inline constexpr KeyCode kKeyTab = MakeKey(kScanTab, kCharTab);
inline constexpr KeyCode kKeyEnter = MakeKey(kScanEnter, kCharEnter);
inline constexpr KeyCode kKeySpace = MakeKey(kScanSpace, kCharSpace);
inline constexpr KeyCode kKeyF1 = MakeKey(kScanF1, 0);
inline constexpr KeyCode kKeyF2 = MakeKey(kScanF1 + 1, 0);
inline constexpr KeyCode kKeyF3 = MakeKey(kScanF1 + 2, 0);
inline constexpr KeyCode kKeyF4 = MakeKey(kScanF1 + 3, 0);
inline constexpr KeyCode kKeyF5 = MakeKey(kScanF1 + 4, 0);
inline constexpr KeyCode kKeyF6 = MakeKey(kScanF1 + 5, 0);
inline constexpr KeyCode kKeyF7 = MakeKey(kScanF1 + 6, 0);
inline constexpr KeyCode kKeyF8 = MakeKey(kScanF1 + 7, 0);
inline constexpr KeyCode kKeyF9 = MakeKey(kScanF1 + 8, 0);
inline constexpr KeyCode kKeyF10 = MakeKey(kScanF10, 0);
inline constexpr KeyCode kKeyCtrlF1 = MakeKey(kScanCtrlF1, 0);
inline constexpr KeyCode kKeyAltF1 = MakeKey(kScanAltF1, 0);
inline constexpr KeyCode kKeyHome = MakeKey(kScanHome, 0);
inline constexpr KeyCode kKeyUp = MakeKey(kScanUp, 0);
inline constexpr KeyCode kKeyPgUp = MakeKey(kScanPgUp, 0);
inline constexpr KeyCode kKeyLeft = MakeKey(kScanLeft, 0);
inline constexpr KeyCode kKeyRight = MakeKey(kScanRight, 0);
inline constexpr KeyCode kKeyEnd = MakeKey(kScanEnd, 0);
inline constexpr KeyCode kKeyDown = MakeKey(kScanDown, 0);
inline constexpr KeyCode kKeyPgDn = MakeKey(kScanPgDn, 0);
inline constexpr KeyCode kKeyIns = MakeKey(kScanIns, 0);
inline constexpr KeyCode kKeyDel = MakeKey(kScanDel, 0);
inline constexpr KeyCode kKeyCtrlLeft = MakeKey(kScanCtrlLeft, 0);
inline constexpr KeyCode kKeyCtrlRight = MakeKey(kScanCtrlRight, 0);
inline constexpr KeyCode kKeyCtrlPgDn = MakeKey(kScanCtrlPgDn, 0);
inline constexpr KeyCode kKeyCtrlPgUp = MakeKey(kScanCtrlPgUp, 0);
inline constexpr KeyCode kKeyCtrlY = MakeKey(LetterScanCode('Y'), 25);
constexpr KeyCode AltLetterKey(char letter) { return MakeKey(LetterScanCode(letter), 0); }
inline constexpr KeyCode kKeyAltX = AltLetterKey('X');

// The keys of the keyboard by what is printed on them, the same for the
// SDL backend and for key scripts.
enum class KeyName : std::uint8_t {
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Enter, Esc, Space, Tab, Backspace, Del, Ins, Home, End, PgUp, PgDn,
  Up, Down, Left, Right, PrtSc,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
};

// Alt means the left Alt key: the right one is AltGr, which types
// characters (Polish letters) and never makes Alt combinations.
struct KeyModifiers {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  friend bool operator==(const KeyModifiers&, const KeyModifiers&) = default;
};

// The value a key gives with these modifiers, as the PC keyboard BIOS
// reports it: Alt-X 45 << 8, Ctrl-F1 94 << 8, Shift-Left the plain Left
// (75 << 8; the Shift state tells them apart), Ctrl-Y 0x1519, Shift-A 'A'.
// Letters and digits without Ctrl or Alt give their US-layout characters.
// Combinations the BIOS has no value for (Ctrl-Alt-X, Ctrl-1, PrtSc, which
// is no key value at all) give nothing.
std::optional<KeyCode> BiosKeyOf(KeyName key, KeyModifiers modifiers);

// The name as key scripts write it ("F1", "PgDn", "A", "7"), and back;
// reading ignores letter case.
std::string_view KeyNameText(KeyName key);
std::optional<KeyName> KeyNameFromText(std::string_view text);

// A typed character: the key value (code page 852 character; the scan code
// of its US-layout key for ASCII, 0 for other characters) and whether that
// key needs Shift.
struct TypedKey {
  KeyCode Key = 0;
  bool Shift = false;
  friend bool operator==(const TypedKey&, const TypedKey&) = default;
};
// Nothing for a character code page 852 cannot show or a control character.
std::optional<TypedKey> TypedKeyOf(char32_t character);

}  // namespace velk
