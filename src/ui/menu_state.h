#pragma once
// What the menus keep between uses: the seven pull-down menus (their texts
// follow the current slot), the row each reopens on, and which one is open.

#include <array>
#include <optional>

#include "ui/cell_cursor.h"
#include "shell/menu_texts.h"

namespace velk {

struct MenuState {
  // The menus with their enable tests attached.
  MainMenus Menus = AttachedMainMenus();
  // Entry 0 is the menu bar's cursor (its column the highlighted title),
  // entry m + 1 that of menu m, so each pull-down reopens on its last row.
  std::array<CellCursor, kMenuCount + 1> MenuCursor{};
  // The pull-down on screen, while one is.
  std::optional<int> OpenMenu;

  // BuildMainMenus with each item's enable test of the dispatch table.
  static MainMenus AttachedMainMenus();
};

}  // namespace velk
