#pragma once
// The one object that owns the running program's state: the toolkit's
// context (screen, input, layout, windows) and, above it, the menu bar's
// state, the five object slots, the plot window and the view settings. Commands and the
// shell take it by reference; main builds one with a window, every test its
// own headless one.

#include <filesystem>
#include <string>

#include "app/cursor_settings.h"
#include "app/menu_state.h"
#include "app/menu_titles.h"
#include "formula/pstring.h"
#include "model/deleted_object.h"
#include "model/object_slots.h"
#include "model/plot_window.h"
#include "ui/file_chooser.h"
#include "ui/ui_context.h"

namespace velk {

class App : public UiContext {
 public:
  // The menu bar gets `menus`: the shell's menus with their enable tests
  // (AttachedMainMenus) for the program, none for tests of the toolkit.
  App(GraphicsMode mode, const PlatformFactory& makePlatform, const MainMenus& menus = {});

  // The menu bar's menus, cursors and open menu (the shell fills the
  // menus), and the title cells as drawn.
  MenuState Menus;
  TitleImages MenuTitles;

  // Set by "Wyjście"; the main loop ends when it sees it.
  bool ExitRequested = false;

  // The five object slots and the settings for new objects.
  ObjectSlots Slots;
  // The world rectangle of the graph window and its scale mode.
  velk::PlotWindow PlotWindow;
  // How the graph cursor reads out and draws its guide lines.
  velk::CoordinateType CoordinateType = velk::CoordinateType::Rectangular;
  velk::CursorLineMode CursorLineMode = velk::CursorLineMode::Plain;
  // Where the file chooser browses, from one choice to the next.
  FileChooserPlace FilePlace = StartingPlace();
  // The object file last opened or saved under a chosen name; empty at
  // start. The name as the status panel shows it (code page 852), and the
  // path on disk, byte for byte, that "Zapisz" writes to; SetCurrentFile
  // sets both.
  PString<255> CurrentFileName;
  std::filesystem::path CurrentFilePath;
  // Lines (code page 852) that the menu bar shows once in the "Status"
  // panel above its own hint, the next time it waits: what a command that
  // returns to it at once has to say.
  std::string PendingHint;
  // The object "Usuń" took out last, while it can still be put back.
  DeletedObject LastDeleted;
  // The operator list's item chosen last in "Działania arytmetyczne".
  int LastFunctionOperation = 0;
};

}  // namespace velk
