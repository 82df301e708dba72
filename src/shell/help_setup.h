#pragma once
// How F1 and Ctrl-F1 reach the help viewer.

#include "ui/help_viewer.h"

namespace velk {

class App;

// F1 shows the topic of the help context (for a pull-down menu the topic
// of its item), Ctrl-F1 the contents. The viewer must outlive the App's use
// of the hooks.
void InstallHelp(App& app, HelpViewer& viewer);

}  // namespace velk
