#pragma once
// The help viewer: a topic in the paged window "Pomoc", ten lines a page,
// and the contents page from which a topic is chosen. F1 shows the topic of
// the current help context, Ctrl-F1 the contents; inside help both do
// nothing.

#include <cstdint>
#include <optional>
#include <utility>

#include "ui/help_file.h"
#include "ui/ui_context.h"

namespace velk {

inline constexpr int kHelpLinesPerPage = 10;

// The file chooser's context: its topic is the last one, after the
// introduction, which the contents page (topics 1 to 45) does not list.
inline constexpr std::uint8_t kHelpContextFileChooser = 22;
// The contexts above this one name a topic directly: a command run from the
// menu, a hotkey or the toolbar sets the context of its menu item's topic,
// so that its lists and cursors without a context of their own show it.
inline constexpr std::uint8_t kHelpContextTopicBase = 100;
constexpr std::uint8_t HelpContextOfTopic(int topic) {
  return static_cast<std::uint8_t>(kHelpContextTopicBase + topic);
}

// The topic of a help context other than the pull-down menus' (whose topic
// follows the item, see the shell's menus), by the byte arithmetic on the
// topic count n: the data editor n - 4, the menu bar n - 3, the expression
// editor n - 2 (n - 1 is the introduction), the file chooser n, and for the
// lists and cursors of a command the topic of its menu item; 0 for a context
// that has none.
int HelpTopicOfContext(std::uint8_t context, int topicCount);

// The lines of page `page` of a topic of `lineCount` lines: from 10 page to
// at most 10 page + 9 (0-based), fewer on the last page and none on the
// page after a full last one. The last page is lineCount div 10.
std::pair<int, int> HelpPageLines(int lineCount, int page);

class HelpViewer {
 public:
  explicit HelpViewer(std::optional<HelpFile> file) : File(std::move(file)) {}

  bool HelpAvailable() const { return File.has_value(); }
  bool HelpIdle() const { return Idle; }
  int TopicCount() const { return File ? File->TopicCount() : 0; }

  // Topic t in the window "Pomoc", paged with PgUp/PgDn and the window's
  // buttons until Esc or the close button. Does nothing unless help is idle
  // and available and t is a topic of the file; a topic whose lines cannot
  // be read opens no window.
  void ShowTopic(UiContext& ui, int t);
  // The contents page "  Zawartość   " with the titles of topics 1 to 45
  // in three columns; Enter or a click shows the chosen topic.
  void ShowContents(UiContext& ui);

 private:
  std::optional<HelpFile> File;
  bool Idle = true;
};

}  // namespace velk
