#pragma once
// What the menus keep between uses: the seven pull-down menus under the menu
// bar (their texts follow the current slot), the row each reopens on, and
// which one is open. The shell puts the menus in; the commands close the
// pull-down they were chosen from.

#include <array>
#include <optional>

#include "ui/cell_cursor.h"
#include "ui/menu_item.h"

namespace velk {

inline constexpr int kMenuCount = 7;
using MainMenus = std::array<MenuList, kMenuCount>;

struct MenuState {
  // The menus with their enable tests attached.
  MainMenus Menus{};
  // Entry 0 is the menu bar's cursor (its column the highlighted title),
  // entry m + 1 that of menu m, so each pull-down reopens on its last row.
  std::array<CellCursor, kMenuCount + 1> MenuCursor{};
  // The pull-down on screen, while one is.
  std::optional<int> OpenMenu;
};

}  // namespace velk
