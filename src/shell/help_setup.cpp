#include "shell/help_setup.h"

#include <system_error>

#include "app/app.h"
#include "shell/menus.h"

namespace velk {

std::optional<std::filesystem::path> FindHelpFile(const std::filesystem::path& workingDirectory,
                                                  const std::filesystem::path& programDirectory) {
  std::vector<std::filesystem::path> places{workingDirectory / kHelpFileName};
  if (!programDirectory.empty()) {
    places.push_back(programDirectory / kHelpFileName);
    places.push_back(programDirectory / ".." / "share" / "velk" / kHelpFileName);
  }
  for (const std::filesystem::path& place : places) {
    std::error_code error;
    if (std::filesystem::is_regular_file(place, error)) return std::filesystem::absolute(place, error);
  }
  return std::nullopt;
}

std::filesystem::path ProgramDirectory() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

void InstallHelp(App& app, HelpViewer& viewer) {
  app.ShowContextHelp = [&viewer](UiContext& ui, int rowNumber) {
    const int topic = ui.HelpContext == kHelpContextMenuItem ? MenuItemHelpTopic(ui.Menus, rowNumber)
                                                             : HelpTopicOfContext(ui.HelpContext, viewer.TopicCount());
    viewer.ShowTopic(ui, topic);
  };
  app.ShowHelpContents = [&viewer](UiContext& ui) { viewer.ShowContents(ui); };
}

}  // namespace velk
