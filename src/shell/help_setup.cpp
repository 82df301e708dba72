#include "shell/help_setup.h"

#include "app/app.h"
#include "shell/menus.h"

namespace velk {

int ContextHelpTopic(const UiContext& ui, int rowNumber, int topicCount) {
  return ui.HelpContext == kHelpContextMenuItem ? MenuItemHelpTopic(ui.Menus, rowNumber)
                                                : HelpTopicOfContext(ui.HelpContext, topicCount);
}

void InstallHelp(App& app, HelpViewer& viewer) {
  app.ShowContextHelp = [&viewer](UiContext& ui, int rowNumber) {
    viewer.ShowTopic(ui, ContextHelpTopic(ui, rowNumber, viewer.TopicCount()));
  };
  app.ShowHelpContents = [&viewer](UiContext& ui) { viewer.ShowContents(ui); };
}

}  // namespace velk
