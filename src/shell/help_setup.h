#pragma once
// How F1 and Ctrl-F1 reach the help viewer.

#include "app/menu_state.h"
#include "ui/help_viewer.h"

namespace velk {

class App;

// The topic F1 shows for the help context of `ui`, with the highlighted row
// of the open menu of `menus` numbered from 1, in a help file of
// `topicCount` topics.
int ContextHelpTopic(const MenuState& menus, const UiContext& ui, int rowNumber, int topicCount);

// F1 shows the topic of the help context (for a pull-down menu the topic
// of its item), Ctrl-F1 the contents. The viewer must outlive the App's use
// of the hooks.
void InstallHelp(App& app, HelpViewer& viewer);

}  // namespace velk
