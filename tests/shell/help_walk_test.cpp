// F1 wherever the program waits for a choice, with the help file the build
// makes: the menu bar, the pull-downs' items, the lists, cursors and editors
// of the commands, and the file chooser each show the topic that describes
// them or their command.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "support/scratch_directory.h"
#include "platform/cp852.h"
#include "platform/key_script.h"
#include "shell/dispatch.h"
#include "shell/help_setup.h"
#include "shell/program.h"
#include "ui/headless_app.h"
#include "ui/help_file.h"

namespace velk {
namespace {

// A sample of twenty observations typed in the data editor, grouped into
// five classes over the range offered.
constexpr std::string_view kTypedSample =
    "Alt-S F4 Down Enter Enter "
    "\"-1.2\" Enter \"0.3\" Enter \"0.8\" Enter \"-0.4\" Enter \"1.9\" Enter \"0.1\" Enter \"-0.7\" Enter "
    "\"0.5\" Enter \"-1.6\" Enter \"0.2\" Enter \"1.1\" Enter \"-0.2\" Enter \"0.6\" Enter \"-0.9\" Enter "
    "\"0.0\" Enter \"1.4\" Enter \"-0.5\" Enter \"0.9\" Enter \"-0.1\" Enter \"0.4\" Enter "
    "F2 \"5\" Enter Enter Enter ";

// A function y = x drawn with the offered interval.
constexpr std::string_view kDrawnLine = "F4 \"x\" Enter Enter Enter F5 ";
// The unit circle as G(x,y)=0 over the offered domain.
constexpr std::string_view kImplicitCircle = "Alt-G F4 \"x*x+y*y-1\" Enter Enter Enter Enter Enter ";
// A closed polyline typed in the data editor.
constexpr std::string_view kTypedPolyline = "Alt-B F4 Enter Enter \"0 0\" Enter \"1 0\" Enter \"1 1\" Enter F2 ";

struct WalkCase {
  const char* Place;
  std::string Script;  // ends where F1 is pressed
  const char* Title;   // UTF-8
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.Place; }

class HelpWalk : public testing::InFreshDirectory, public ::testing::WithParamInterface<WalkCase> {
 protected:
  // Runs the program on the script to its end and returns the titles of the
  // topics F1 asked for, in order, as the viewer would show them.
  std::vector<std::string> TitlesAskedFor(const std::string& script) {
    std::vector<InputEvent> events = ScriptInputEvents(ParseKeyScript(script));
    App app(GraphicsMode::Vga, testing::WatchedPlatformFor(std::move(events), [](const Framebuffer&, std::size_t) {}),
            AttachedMainMenus());
    std::vector<std::string> titles;
    app.ShowContextHelp = [&](UiContext& ui, int rowNumber) {
      const int topic = ContextHelpTopic(app.Menus, ui, rowNumber, Help->TopicCount());
      titles.push_back(topic >= 1 && topic <= Help->TopicCount() ? Help->Entry(topic).Title.Str() : "?");
    };
    StartUp(app);
    EXPECT_THROW(RunMainLoop(app), QuitRequested);
    return titles;
  }

  std::optional<HelpFile> Help = OpenHelp(std::string(VELK_BINARY_DIR) + "/" + std::string(kHelpFileName));
};

TEST_P(HelpWalk, F1ShowsTheTopicOfWhatWaits) {
  ASSERT_TRUE(Help.has_value());
  const WalkCase& c = GetParam();
  EXPECT_EQ(TitlesAskedFor(c.Script + " F1"), std::vector<std::string>{ToCp852(c.Title)}) << c.Place;
}

std::string After(std::string_view setup, std::string_view keys) { return std::string(setup) + std::string(keys); }

INSTANTIATE_TEST_SUITE_P(
    Places, HelpWalk,
    ::testing::Values(
        // The menus.
        WalkCase{"menu bar", "", "Menu główne"},
        WalkCase{"first item", "Enter", "Nowy obiekt"},
        WalkCase{"item Otwórz", "Enter Down Down Down", "Otwórz"},
        WalkCase{"item of the last menu", "Left Enter Down", "Kalkulator"},
        // The file chooser, from every command that opens it.
        WalkCase{"chooser of F3", "F3", "Wybór pliku"},
        WalkCase{"chooser of Otwórz", "Enter Down Down Down Enter", "Wybór pliku"},
        WalkCase{"chooser of Zapisz jako", "Enter Down Down Down Down Down Enter", "Wybór pliku"},
        WalkCase{"chooser of a sample file", "Alt-S F4 Enter Down Down Down Enter", "Wybór pliku"},
        WalkCase{"chooser of a table file", "Alt-P F4 Down Enter", "Wybór pliku"},
        WalkCase{"chooser of the editor's Plik", "Alt-S F4 Enter Enter F5", "Wybór pliku"},
        // The editors.
        WalkCase{"expression editor", "F4", "Edytor wyrażeń"},
        WalkCase{"data editor of a sample", "Alt-S F4 Enter Enter", "Edytor danych"},
        WalkCase{"data editor of a table", "Alt-P F4 Enter", "Edytor danych"},
        // The lists and cursors of the commands.
        WalkCase{"new sample's nature", "Alt-S F4", "Nowy obiekt"},
        WalkCase{"new sample's source", "Alt-S F4 Enter", "Nowy obiekt"},
        WalkCase{"table points on the graph", "Alt-P F4 Down Down Enter", "Nowy obiekt"},
        WalkCase{"object list", "Enter Down Down Down Down Down Down Down Enter", "Wybór"},
        WalkCase{"circle's ways", "Enter Up Enter", "Okrąg"},
        WalkCase{"circle's point on the graph", "Enter Up Enter Enter", "Okrąg"},
        WalkCase{"zoom", "F6", "Powiększ"},
        WalkCase{"coordinates", "F9", "Współrzędne"},
        WalkCase{"distance's point", "Right Right Enter Down Down Down Down Down Enter", "Odległość do punktu"},
        WalkCase{"region area's rectangle", "Right Right Right Enter Down Down Down Down Down Down Enter",
                 "Pole p.p."},
        WalkCase{"kind list", "Right Right Right Right Enter Enter", "Ustanowić typ"},
        WalkCase{"scale list", "Right Right Right Right Enter Down Enter", "Ustanowić skalę"},
        WalkCase{"scale list's first row", "Right Right Right Right Enter Down Enter Up", "Ustanowić skalę"},
        WalkCase{"user scale's field", "Right Right Right Right Enter Down Enter Up Enter", "Edytor wyrażeń"},
        WalkCase{"coordinate type list", "Right Right Right Right Enter Down Down Down Enter", "Typ współrzędnych"},
        WalkCase{"new polyline's closure", "Alt-B F4", "Nowy obiekt"},
        WalkCase{"implicit curve's value", After(kImplicitCircle, "Right Right Enter Down Down Down Down Enter"),
                 "Wartość G(x,y)"},
        WalkCase{"transformation's kinds", After(kTypedPolyline, "Right Right Enter Up Enter"), "Przekształcenie"},
        WalkCase{"translation's source", After(kTypedPolyline, "Right Right Enter Up Enter Down Enter"),
                 "Przekształcenie"},
        WalkCase{"translation's point", After(kTypedPolyline, "Right Right Enter Up Enter Down Enter Enter"),
                 "Przekształcenie"},
        WalkCase{"distance's second point", "Right Right Enter Down Down Down Down Down Enter Enter Enter",
                 "Odległość do punktu"},
        WalkCase{"changed sample's nature", After(kTypedSample, "Enter Down Enter"), "Zmień obiekt"},
        WalkCase{"operations between functions",
                 "F4 \"x\" Enter Enter Enter F4 \"x*x\" Enter Enter Enter Right Right Enter Enter",
                 "Działania arytm."},
        WalkCase{"number of points' field", "Right Right Right Right Enter Down Down Enter", "Edytor wyrażeń"},
        WalkCase{"calculator's field", "Alt-C", "Edytor wyrażeń"},
        WalkCase{"tangent's options", After(kDrawnLine, "Right Right Enter Down Enter Enter"), "Styczna"},
        WalkCase{"graph type list", After(kTypedSample, "Right Right Right Right Right Enter Enter"), "Typ wykresu"},
        WalkCase{"frequency table's list", After(kTypedSample, "Right Right Right Right Right Enter Down Enter"),
                 "Tabl. częstości"},
        WalkCase{"frequency table's editor",
                 After(kTypedSample, "Right Right Right Right Right Enter Down Enter Enter"), "Edytor danych"}),
    [](const auto& info) {
      std::string name;
      for (const char ch : std::string(info.param.Place)) {
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) name += ch;
        else if (ch == ' ') name += '_';
      }
      return name;
    });

}  // namespace
}  // namespace velk
