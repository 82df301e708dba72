// Reads arbitrary bytes as a help file: every topic's lines, and the viewer
// paging through each topic and the contents on a headless screen.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/key_script.h"
#include "ui/help_file.h"
#include "ui/help_viewer.h"
#include "ui/ui_context.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velk;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto file = HelpFile::FromBytes(bytes);
  if (!file) {
    if (size >= kHelpHeaderSize) std::abort();
    return 0;
  }
  if (file->TopicCount() < 0 || file->TopicCount() > kHelpTopicCapacity) std::abort();
  for (int t = 1; t <= kHelpTopicCapacity; ++t) {
    if (const auto lines = file->TopicLines(t); lines && lines->size() > static_cast<std::size_t>(kHelpMaxTopicLines)) {
      std::abort();
    }
  }
  static const KeyScript script = ParseKeyScript("PgDn PgDn PgUp PgDn PgDn PgDn Esc Enter Esc Esc");
  UiContext ui(GraphicsMode::Vga, HeadlessPlatformFor(script));
  HelpViewer viewer(std::move(file));
  try {
    for (int t = 0; t <= kHelpTopicCapacity + 1; t += 7) viewer.ShowTopic(ui, t);
    viewer.ShowContents(ui);
  } catch (const QuitRequested&) {
    // The script ran out: the viewer's windows closed on the way out.
  }
  if (!ui.Windows.Empty() || !viewer.HelpIdle()) std::abort();
  return 0;
}
