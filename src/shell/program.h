#pragma once
// The program's life: start-up in its fixed order, the main loop in the
// menu bar, and the shutdown that stores the workspace.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/app.h"
#include "model/workspace_file.h"
#include "shell/command_line.h"
#include "shell/workspace_claim.h"

namespace velk {

// The window (or, with --headless, none) and the input: the window's own
// events, a key script, or a script over the window.
PlatformFactory PlatformFor(const StartOptions& options, KeyScript script);

// Whether the title screen greets a start in a directory without a
// workspace file.
enum class TitleScreen { Skip, OnFirstStart };

// Loads the workspace (keeping a copy of a file that could not be read
// whole) and draws the main screen; on a first start in the directory, with
// OnFirstStart, shows the title screen with the picture from
// `pictureDirectory`.
// A workspace that is a link not followed (LinkRefused) is not read.
ObjectFileLoad StartUp(App& app, TitleScreen title = TitleScreen::Skip,
                       const std::filesystem::path& pictureDirectory = {}, WorkspaceUse use = WorkspaceUse::Own);

// What the status panel says at start about a workspace file that could
// not be read whole (code page 852 lines); empty when all is well.
std::string WorkspaceHint(const ObjectFileLoad& workspace);

// Waits in the menu bar and runs the commands until "Wyjście". The first
// pass shows `firstHint` above the menu bar's own hint.
void RunMainLoop(App& app, std::string_view firstHint = {});

// Empties the type-ahead buffer and stores the workspace, unless the file
// found at start was not read whole and no copy of it could be kept (or
// start-up never loaded it). A save that fails, or is withheld, is said on
// standard error and in a message box, which waits for a key unless the
// input has nothing more to give. Returns whether the workspace was
// stored. A copy that does not own the workspace (`claim`) keeps its
// objects, when they changed since start-up, beside it under a new name
// instead, says where, and returns whether they were kept. The objects are
// destroyed with the App.
bool ShutDown(App& app, const std::optional<ObjectFileLoad>& workspace, WorkspaceClaim* claim = nullptr);

// The whole run: start-up, main loop, shutdown, also when the window is
// closed, a stop signal comes (SIGHUP, SIGINT, SIGTERM) or the script ends
// in the middle of a dialog. Returns the exit code: 1 when the workspace
// could not be stored. Throws DisplayError when no window can be opened.
int RunProgram(const StartOptions& options);

}  // namespace velk
