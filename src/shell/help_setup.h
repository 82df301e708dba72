#pragma once
// Where the program finds its help file, and how F1 and Ctrl-F1 reach the
// help viewer.

#include <filesystem>
#include <optional>

#include "ui/help_viewer.h"

namespace velk {

class App;

// "Velk1pol.Hlp" in the working directory at start, where a teacher may put
// a help file of their own; otherwise the one installed beside the program
// (its directory, then ../share/velk from it); nothing when there is none.
std::optional<std::filesystem::path> FindHelpFile(const std::filesystem::path& workingDirectory,
                                                  const std::filesystem::path& programDirectory);

// The directory of the running program; empty when it cannot be told.
std::filesystem::path ProgramDirectory();

// F1 shows the topic of the help context (for a pull-down menu the topic
// of its item), Ctrl-F1 the contents. The viewer must outlive the App's use
// of the hooks.
void InstallHelp(App& app, HelpViewer& viewer);

}  // namespace velk
