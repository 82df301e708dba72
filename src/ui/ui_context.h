#pragma once
// What the toolkit works with: the screen and its graphics kernel, the
// input, the screen layout and colours, the window stack, and the settings
// that windows, lists and editors share (click mode, help context, the
// hooks through which the program adds help and what a closing list does).
// The program's App is one of these with the menus, the objects and the
// view added, so a window or a list knows nothing of menus, object slots or
// the plot window.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/event_source.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/key_script.h"
#include "platform/script_event_source.h"
#include "ui/screen_layout.h"
#include "ui/window_stack.h"

namespace velk {

// Which screen regions a click may name (see RegionOfClick). Every dialog
// sets it on entry and restores it on exit.
enum class ClickMode : std::uint8_t {
  MainScreen = 0,
  List = 1,        // a list or menu: a click inside the viewport gives kClickInList
  Expression = 2,  // the expression window: its edit line and keypad
  HelpOrFile = 3,  // the help or file window: their buttons
};

// The light and the dark edge of a window frame on one background colour.
struct EdgePair {
  std::uint8_t Light = 0;
  std::uint8_t Dark = 0;
  friend bool operator==(const EdgePair&, const EdgePair&) = default;
};
using EdgeColourTable = std::array<EdgePair, 16>;

// Frames on backgrounds 0, 1, 3, 6, 7 and 8 are white above and `darkEdge`
// below; on 4 white and 13; on 15 colour 13 and `darkEdge`; on any other
// background both edges are 0.
EdgeColourTable MakeEdgeColours(std::uint8_t darkEdge);

// The hit regions of the file chooser's window while it is open; empty
// otherwise. The file chooser sets them.
struct FileChooserRegions {
  IntRect DriveLine;  // kClickFileDrive
  IntRect List;       // kClickFileList
  IntRect OkButton;   // kClickFileOk
};

// What the program reads its input from and shows its screen on. The parts
// are made for the context's screen, which snapshots and presenting read.
struct PlatformParts {
  std::unique_ptr<Clock> Time;
  std::unique_ptr<Display> Shown;
  std::unique_ptr<EventSource> Events;
};
using PlatformFactory = std::function<PlatformParts(const Framebuffer& screen)>;

// No window, virtual time, input from the script; when the script has run
// out every wait ends the program (QuitRequested). The program's own run
// asks for ScriptChecks::WholeSession.
PlatformFactory HeadlessPlatformFor(KeyScript script, ScriptChecks checks = ScriptChecks::StepsOnly);

class UiContext {
 public:
  // Opens the mode: a cleared screen, the line height for its size, and on
  // sixteen-colour displays the palette, on two-colour ones the two-colour
  // values of the colour roles.
  UiContext(GraphicsMode mode, const PlatformFactory& makePlatform);
  UiContext(const UiContext&) = delete;
  UiContext& operator=(const UiContext&) = delete;

  // Declared before everything that refers to them.
  Framebuffer Screen;
  velk::Graphics Graphics;

 private:
  PlatformParts Platform;

 public:
  velk::Input Input;

  ScreenLayout Layout;
  ColourRoles Colours;
  // Set once from the initial DarkEdge, whatever the display.
  EdgeColourTable EdgeColours;

  WindowStack Windows;

  velk::ClickMode ClickMode = velk::ClickMode::MainScreen;
  std::uint8_t HelpContext = 1;
  // How far Ctrl-← / Ctrl-→ move a list's column and PgUp / PgDn its row.
  std::uint8_t PageStepX = 8;
  std::uint8_t PageStepY = 9;
  FileChooserRegions FileChooser;

  // What F1 and Ctrl-F1 show in a list; the help viewer fills them. F1 gets
  // the list's row + 1, which the help context turns into a topic. Empty
  // hooks do nothing.
  std::function<void(UiContext&, int row)> ShowContextHelp;
  std::function<void(UiContext&)> ShowHelpContents;
  // What a list chosen from does once it has closed; the program takes the
  // highlight off the menu-bar title it was opened under. Empty: nothing.
  std::function<void(UiContext&)> ListClosed;
};

// Sets a value for the life of a scope: dialogs set ClickMode, HelpContext
// and the like on entry and restore them on exit, also when the program
// is asked to end in the middle of the dialog.
template <typename T>
class ScopedValue {
 public:
  ScopedValue(T& target, T value) : Target(target), Saved(target) { Target = value; }
  ~ScopedValue() { Target = Saved; }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& Target;
  T Saved;
};

}  // namespace velk
