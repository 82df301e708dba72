#pragma once
// The program's life: start-up in its fixed order, the main loop in the
// menu bar, and the shutdown that stores the workspace.

#include <filesystem>

#include "app/app.h"
#include "shell/command_line.h"

namespace velk {

// The window (or, with --headless, none) and the input: the window's own
// events, a key script, or a script over the window.
PlatformFactory PlatformFor(const StartOptions& options, const KeyScript& script);

// Whether the title screen greets a start in a directory without a
// workspace file.
enum class TitleScreen { Skip, OnFirstStart };

// Loads the workspace and draws the main screen; on a first start in the
// directory, with OnFirstStart, shows the title screen with the picture from
// `pictureDirectory`.
void StartUp(App& app, TitleScreen title = TitleScreen::Skip, const std::filesystem::path& pictureDirectory = {});

// Waits in the menu bar and runs the commands until "Wyjście".
void RunMainLoop(App& app);

// Empties the type-ahead buffer and stores the workspace. The objects are
// destroyed with the App.
void ShutDown(App& app);

// The whole run: start-up, main loop, shutdown, also when the window is
// closed or the script ends in the middle of a dialog. Returns the exit
// code. Throws DisplayError when no window can be opened.
int RunProgram(const StartOptions& options);

}  // namespace velk
