/*
 * Connects the help viewer to the App's two help hooks; the F1 topic is worked out at each call,
 * from the menus and context of that moment.
 */
#include "shell/help_setup.h"

#include "app/app.h"
#include "shell/menus.h"

namespace velk {

int ContextHelpTopic(const MenuState& menus, const UiContext& ui, int rowNumber, int topicCount) {
  // Only a menu item's topic needs the row; topicCount serves the other contexts.
  return ui.HelpContext == kHelpContextMenuItem ? MenuItemHelpTopic(menus, rowNumber)
                                                : HelpTopicOfContext(ui.HelpContext, topicCount);
}

void InstallHelp(App& app, HelpViewer& viewer) {
  app.ShowContextHelp = [&viewer, &app](UiContext& ui, int rowNumber) {
    viewer.ShowTopic(ui, ContextHelpTopic(app.Menus, ui, rowNumber, viewer.TopicCount()));
  };
  app.ShowHelpContents = [&viewer](UiContext& ui) { viewer.ShowContents(ui); };
}

}  // namespace velk
