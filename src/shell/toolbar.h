#pragma once
// The toolbar left of the graph: ten icons in cells 18 pixels high, each
// standing for the command of its hotkey or menu item.

#include <array>
#include <cstdint>

#include "shell/command_code.h"

namespace velk {

class App;

inline constexpr int kToolbarIconCount = 10;
inline constexpr int kToolbarIconWidth = 24;
inline constexpr int kToolbarIconHeight = 16;
inline constexpr int kToolbarCellHeight = 18;
inline constexpr int kToolbarFlashMs = 300;

// 16 rows of 3 bytes, leftmost pixel in bit 7.
using ToolbarIcon = std::array<std::uint8_t, 48>;

// New object, delete, user scale, draw, zoom, clear, region area,
// calculator, help contents, about box.
inline constexpr std::array<CommandCode, kToolbarIconCount> kToolbarCommands{
    hotkey::F4, hotkey::F8, hotkey::AltU, hotkey::F5, hotkey::F6, hotkey::F7,
    kCommandRegionArea, kCommandCalculator, kCommandHelpContents, kCommandAbout};

const ToolbarIcon& ToolbarIconImage(int icon);

// The icon a click at screen row y names; -1 outside the cells shown.
int ToolbarIconAt(const App& app, int y);

// Draws every cell that fits in the toolbar window: its frame and icon in
// BarInk on BarBack.
void DrawToolbar(App& app);
// Fills the cell black, waits, then draws it again, so the user sees the
// click taken.
void FlashToolbarIcon(App& app, int icon);

}  // namespace velk
