#pragma once
// The texts of the menu bar and its seven pull-down menus, as
// the program stores and draws them (code page 852, trailing blanks included),
// with their box widths and last items.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "app/menu_state.h"
#include "model/graph_object.h"

namespace velk {

// The seven titles of the menu bar; their tests are always true.
MenuList MenuBarTitles();

// The seven pull-down menus, without enable tests: the dispatch table
// attaches them (AttachedMainMenus), so the texts stay free of
// state.
MainMenus BuildMainMenus();

// Items 0 to 2 of menu 0 follow the kind chosen for new objects and the kind
// of the current slot's object (nullopt for an empty slot).
void UpdateMenuTexts(MainMenus& menus, ObjectKind newObjectKind,
                     std::optional<ObjectKind> currentKind);

}  // namespace velk
