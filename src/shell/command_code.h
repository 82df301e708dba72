#pragma once
// Command codes: every menu item, hotkey, toolbar icon and clickable panel
// region ends as one byte naming its command. Hotkeys give their extended scan
// code, menu items 150 + 10 * menu + row, clicks the code of the region.

#include <cstdint>

#include "platform/keys.h"
#include "ui/key_set.h"
#include "ui/screen_layout.h"

namespace velk {

using CommandCode = std::uint8_t;

inline constexpr CommandCode kNoCommand = 0;
inline constexpr int kFirstMenuCommand = 150;

constexpr CommandCode MenuCommand(int menu, int row) {
  return static_cast<CommandCode>(kFirstMenuCommand + 10 * menu + row);
}

// The menu items the program names elsewhere (toolbar, hotkeys, tests).
inline constexpr CommandCode kCommandNewObject = MenuCommand(0, 0);
inline constexpr CommandCode kCommandChangeObject = MenuCommand(0, 1);
inline constexpr CommandCode kCommandChangeInterval = MenuCommand(0, 2);
inline constexpr CommandCode kCommandOpen = MenuCommand(0, 3);
inline constexpr CommandCode kCommandSave = MenuCommand(0, 4);
inline constexpr CommandCode kCommandSaveAs = MenuCommand(0, 5);
inline constexpr CommandCode kCommandDelete = MenuCommand(0, 6);
inline constexpr CommandCode kCommandChooseSlots = MenuCommand(0, 7);
inline constexpr CommandCode kCommandCircle = MenuCommand(0, 8);
inline constexpr CommandCode kCommandDrawGraphs = MenuCommand(1, 0);
inline constexpr CommandCode kCommandZoom = MenuCommand(1, 1);
inline constexpr CommandCode kCommandClearGraph = MenuCommand(1, 2);
inline constexpr CommandCode kCommandCoordinates = MenuCommand(1, 3);
inline constexpr CommandCode kCommandRegionArea = MenuCommand(3, 6);
inline constexpr CommandCode kCommandHelpContents = MenuCommand(6, 0);
inline constexpr CommandCode kCommandCalculator = MenuCommand(6, 1);
inline constexpr CommandCode kCommandExit = MenuCommand(6, 2);
inline constexpr CommandCode kCommandAbout = 213;

// The scan codes that are commands of their own (F10, Alt-F1.. and Alt-1..
// are kScanF10, kScanAltF1 and kScanAlt1 of keys.h).
namespace hotkey {
inline constexpr std::uint8_t AltT = LetterScanCode('T');  // 20
inline constexpr std::uint8_t AltU = LetterScanCode('U');  // 22
inline constexpr std::uint8_t AltP = LetterScanCode('P');  // 25
inline constexpr std::uint8_t AltA = LetterScanCode('A');  // 30
inline constexpr std::uint8_t AltS = LetterScanCode('S');  // 31
inline constexpr std::uint8_t AltF = LetterScanCode('F');  // 33
inline constexpr std::uint8_t AltG = LetterScanCode('G');  // 34
inline constexpr std::uint8_t AltX = LetterScanCode('X');  // 45
inline constexpr std::uint8_t AltC = LetterScanCode('C');  // 46
inline constexpr std::uint8_t AltB = LetterScanCode('B');  // 48
inline constexpr std::uint8_t F2 = kScanF1 + 1;
inline constexpr std::uint8_t F3 = kScanF1 + 2;
inline constexpr std::uint8_t F4 = kScanF1 + 3;
inline constexpr std::uint8_t F5 = kScanF1 + 4;
inline constexpr std::uint8_t F6 = kScanF1 + 5;
inline constexpr std::uint8_t F7 = kScanF1 + 6;
inline constexpr std::uint8_t F8 = kScanF1 + 7;
inline constexpr std::uint8_t F9 = kScanF1 + 8;
}  // namespace hotkey

// The click codes of the screen regions are in platform/screen_layout.h.

// The scan codes that end the menu bar and every pull-down menu: the Alt
// letters, F2 to F10, Alt-F1 to Alt-F5 and Alt-1 to Alt-5.
KeySet HotkeySet();

// The command of a key read in menu `menu` whose cursor is on `cursorRow`:
// Enter the menu's item, an extended key (key 0) its scan code, Esc nothing,
// anything else (a click code) itself.
CommandCode CommandFromKey(int menu, int cursorRow, std::uint8_t key, std::uint8_t scan);

}  // namespace velk
