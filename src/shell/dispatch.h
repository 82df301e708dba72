#pragma once
// The dispatch table: for every command code its enable test, what happens
// to an open pull-down box before it runs (the Close column) and its handler.
// DispatchCommand runs a code from the menu bar, a hotkey, the toolbar or a
// click on a panel; the pull-down menus run theirs through the variant that
// knows the open box.

#include <cstdint>

#include "shell/command_code.h"
#include "shell/menu_facts.h"
#include "shell/menu_texts.h"
#include "ui/window_stack.h"

namespace velk {

class App;

// Before a command chosen in a pull-down runs: Yes closes the box and takes
// the highlight off its title; No leaves both on screen, so that a sub-list
// opens beside the box; Box closes the box and leaves the title highlighted.
enum class CloseBox : std::uint8_t { Yes, No, Box };

using FactsTest = bool (*)(const MenuFacts&);
// `pointer` is the last mouse position in screen pixels, which the click
// codes use.
using CommandHandler = void (*)(App& app, CommandCode code, IntPoint pointer);

struct CommandRow {
  CommandCode Code;
  FactsTest Enabled;  // enable::Always for the commands that always may run
  CloseBox Close;
  // Null while the command's handler is not part of the program yet; such
  // a command does nothing.
  CommandHandler Run;
};

// The row of a code, hotkeys and toolbar codes giving the row of their menu
// item (F4 that of "Nowy obiekt"). Null for codes that are no command.
const CommandRow* FindCommand(CommandCode code);

// The facts the enable tests read, gathered from the slots and the marked set.
MenuFacts MenuFactsOf(const App& app);

// Whether the command may be chosen now; codes that are no command may not.
bool IsCommandEnabled(const App& app, CommandCode code);

// Runs the command of `code` with the pointer at (x, y), when no pull-down is
// open. Codes that are no command do nothing.
void DispatchCommand(App& app, CommandCode code, int x, int y);

// The same for a command chosen in, or hotkeyed from, the pull-down whose
// box is the window `box`: the box is closed first as the command's Close
// column says.
void DispatchCommand(App& app, CommandCode code, int x, int y, WindowId box);

// BuildMainMenus with each item's enable test of the dispatch table.
MainMenus AttachedMainMenus();
}  // namespace velk
