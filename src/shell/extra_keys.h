#pragma once
// The keys of the menu bar beyond its menus: undo of "Usuń", the SVG
// picture, the table of values, extrema and intersections. Each key's
// command code is one that no menu item, hotkey, toolbar icon or click
// gives, and the menu bar alone reads them: in a pull-down or a dialog
// they do nothing.

#include <cstdint>

#include "platform/keys.h"
#include "ui/key_set.h"

namespace velk {

namespace extrakey {
// Ctrl-E, a character: the graph window as SVG.
inline constexpr std::uint8_t CtrlE = 5;
// Scan codes of extended keys: Alt-Backspace undoes F8, Alt-L lists the
// values, Alt-M finds extrema and intersections.
inline constexpr std::uint8_t AltBackspace = kScanBackspace;  // 14
inline constexpr std::uint8_t AltL = LetterScanCode('l');     // 38
inline constexpr std::uint8_t AltM = LetterScanCode('m');     // 50
}  // namespace extrakey

// The characters and the scan codes above.
KeySet ExtraKeyChars();
KeySet ExtraKeyScans();

}  // namespace velk
