#pragma once
// Command codes: every menu item, hotkey, toolbar icon and clickable panel
// region ends as one byte naming its command. Hotkeys give their extended scan
// code, menu items 150 + 10 * menu + row, clicks the code of the region.

#include <bitset>
#include <cstdint>

namespace velk {

using CommandCode = std::uint8_t;

// A 256-bit set of characters or scan codes, as the list widget takes them.
using CodeSet = std::bitset<256>;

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

// Scan codes that are commands of their own.
inline constexpr std::uint8_t kScanAltT = 20;
inline constexpr std::uint8_t kScanAltU = 22;
inline constexpr std::uint8_t kScanAltP = 25;
inline constexpr std::uint8_t kScanAltA = 30;
inline constexpr std::uint8_t kScanAltS = 31;
inline constexpr std::uint8_t kScanAltF = 33;
inline constexpr std::uint8_t kScanAltG = 34;
inline constexpr std::uint8_t kScanAltX = 45;
inline constexpr std::uint8_t kScanAltC = 46;
inline constexpr std::uint8_t kScanAltB = 48;
inline constexpr std::uint8_t kScanF2 = 60;
inline constexpr std::uint8_t kScanF3 = 61;
inline constexpr std::uint8_t kScanF4 = 62;
inline constexpr std::uint8_t kScanF5 = 63;
inline constexpr std::uint8_t kScanF6 = 64;
inline constexpr std::uint8_t kScanF7 = 65;
inline constexpr std::uint8_t kScanF8 = 66;
inline constexpr std::uint8_t kScanF9 = 67;
inline constexpr std::uint8_t kScanF10 = 68;
inline constexpr std::uint8_t kScanAltF1 = 104;  // to Alt-F5, 108
inline constexpr std::uint8_t kScanAlt1 = 120;   // to Alt-5, 124

// Click codes of the screen regions that are commands.
inline constexpr CommandCode kClickGraph = 17;
inline constexpr CommandCode kClickMarkRow = 18;
inline constexpr CommandCode kClickSlotRow = 19;
inline constexpr CommandCode kClickMenuBar = 20;
inline constexpr CommandCode kClickInterval = 24;
inline constexpr CommandCode kClickToolbar = 25;
inline constexpr CommandCode kClickObjectText = 26;
inline constexpr CommandCode kClickKindStrip = 29;
inline constexpr CommandCode kClickInList = 16;

// The scan codes that end the menu bar and every pull-down menu: the Alt
// letters, F2 to F10, Alt-F1 to Alt-F5 and Alt-1 to Alt-5.
CodeSet HotkeySet();

// The command of a key read in menu `menu` whose cursor is on `cursorRow`:
// Enter the menu's item, an extended key (key 0) its scan code, Esc nothing,
// anything else (a click code) itself.
CommandCode CommandFromKey(int menu, int cursorRow, std::uint8_t key, std::uint8_t scan);

}  // namespace velk
