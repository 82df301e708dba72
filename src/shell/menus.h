#pragma once
// The pull-down menus under the menu bar: opening one under its title,
// choosing an item with the list widget (greyed items ignore Enter), hotkeys
// while it is open, ← and → to the neighbouring menus, and running the
// chosen command through the dispatcher.
//
// The main loop uses it like this, once a pass:
//
//   UpdateMenuTexts(app);
//   ... SelectCell on the bar with MenuCursor[0], ending on Enter, the click
//       codes and HotkeySet() ...
//   if (Enter or a click on the bar) {
//     while (PullDown(app, app.Menus.MenuCursor[0].Column) == AfterPullDown::OpenUnderCursor)
//       ... highlight the title under the cursor again ...
//   } else {
//     DispatchCommand(app, CommandFromKey(0, 0, key, scan), x, y);
//   }

#include <cstdint>

#include "app/menu_state.h"
#include "shell/command_code.h"
#include "platform/geometry_types.h"

namespace velk {

class App;

// The help context of the pull-down menus' items.
inline constexpr std::uint8_t kHelpContextMenuItem = 2;

// The help topic of the item numbered `rowNumber` (1 for the first row, as
// the list widget's F1 hands it on) of the open pull-down: the items of all
// menus are numbered 1 to 41 from the left; 0 when no menu is open.
int MenuItemHelpTopic(const MenuState& menus, int rowNumber);
// The help topic of the menu item whose command code is `code`, numbered as
// above; 0 for a code that is no item of the menus.
int CommandHelpTopic(const MenuState& menus, CommandCode code);

// Items 0 to 2 of the object menu from the kind for new objects and the
// current slot's object.
void UpdateMenuTexts(App& app);

// What the menu bar does when a pull-down has closed: wait for the next
// key, or open the menu whose title the bar cursor is on now (after ← or
// →, which move the cursor and wrap it at the ends).
enum class AfterPullDown { WaitInBar, OpenUnderCursor };

// Runs menu `menu` (0 to 6): opens its box under the title, lets the user
// choose from the row it was left on, and runs the chosen item or a hotkey
// pressed meanwhile. A click on the menu bar moves the bar cursor to the
// title under the pointer and closes the menu. On return the box is closed
// and the title's highlight removed.
AfterPullDown PullDown(App& app, int menu);

// The box's top-left corner on the screen: under its title, or right-aligned
// with the title's cell when it would pass the screen's right edge.
IntPoint PullDownCorner(const App& app, int menu);

}  // namespace velk
