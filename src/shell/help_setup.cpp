#include "shell/help_setup.h"

#include "app/app.h"
#include "shell/menus.h"

namespace velk {

void InstallHelp(App& app, HelpViewer& viewer) {
  app.ShowContextHelp = [&viewer, &app](UiContext& ui, int rowNumber) {
    const int topic = ui.HelpContext == kHelpContextMenuItem ? MenuItemHelpTopic(app.Menus, rowNumber)
                                                             : HelpTopicOfContext(ui.HelpContext, viewer.TopicCount());
    viewer.ShowTopic(ui, topic);
  };
  app.ShowHelpContents = [&viewer](UiContext& ui) { viewer.ShowContents(ui); };
}

}  // namespace velk
