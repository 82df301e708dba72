#include "ui/file_chooser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_directory.h"
#include "ui/headless_context.h"
#include "ui/windows.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using testing::CountColourIn;
using testing::ScratchDirectory;
using testing::MakeHeadlessContext;
using testing::ObservedContext;

class FileChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Dir);
    fs::create_directories(Home);
  }

  void Touch(const fs::path& name) const { std::ofstream(Dir / name) << "x"; }

  // The chooser starts in `start` below the test's working directory,
  // which is W:; H: is the home beside it.
  FileChooserPlace PlaceIn(const fs::path& start = {}) const {
    FileChooserPlace place;
    place.Drives = MakeDriveList(Home, Dir);
    place.CurrentDrive = 'W';
    place.Directory = start.empty() ? Dir : Dir / start;
    return place;
  }

  fs::path Choose(std::string_view script, const fs::path& start = {}) const {
    UiContext app = MakeHeadlessContext(GraphicsMode::Vga, script);
    FileChooserPlace place = PlaceIn(start);
    return ChooseFile(app, place, kExtraEntryName);
  }

  // A directory of 45 entries: "\.." and the files f00 to f43.
  void FortyFiveEntries() const {
    for (int i = 0; i < 44; ++i) {
      std::ostringstream name;
      name << "f" << std::setw(2) << std::setfill('0') << i;
      Touch(name.str());
    }
  }

  ScratchDirectory Scratch{"chooser"};
  fs::path Root = Scratch.Path();
  fs::path Dir = Root / "work";
  fs::path Home = Root / "home";
};

// The screen point of a cell of the list, and of the chooser's other parts.
IntPoint CellPoint(const UiContext& app, int column, int row) {
  const FileChooserLayout layout = FileChooserLayoutFor(app.Layout.LineHeight);
  const IntRect list = layout.ListPanel.Translated(app.Layout.HelpWindow.Inside.X1, app.Layout.HelpWindow.Inside.Y1);
  return {list.X1 + kFileCellWidth * column + 50, list.Y1 + app.Layout.LineHeight * row + 5};
}
IntPoint OkPoint(const UiContext& app) {
  const FileChooserLayout layout = FileChooserLayoutFor(app.Layout.LineHeight);
  const IntRect ok = layout.OkButton.Translated(app.Layout.HelpWindow.Inside.X1, app.Layout.HelpWindow.Inside.Y1);
  return {(ok.X1 + ok.X2) / 2, (ok.Y1 + ok.Y2) / 2};
}
IntPoint DrivePoint(const UiContext& app, int index) {
  const IntRect& inside = app.Layout.HelpWindow.Inside;
  return {inside.X1 + 12 + kDriveCellWidth * index + 4, inside.Y1 + 4};
}
std::string Click(IntPoint p) { return " click:" + std::to_string(p.X) + "," + std::to_string(p.Y) + " "; }

TEST_F(FileChooser, PagesOfThirtyWithTheExtraEntryFirst) {
  FortyFiveEntries();
  const struct {
    const char* Script;
    const char* Chosen;  // nullptr: nothing chosen
  } cases[] = {
      {"Right Right Enter", "f00"},                  // after the extra entry and "\.."
      {"Up Left Enter", "f27"},                      // the last cell of page 1: 29 names there
      {"PgDn Enter", "f28"},
      {"PgDn PgDn Enter", "f28"},                    // PgDn on the last page does nothing
      {"PgDn Down Down Down Down Down Enter", "f43"},  // 16 names on page 2
      {"PgDn Down Down Down Down Down Right Enter Esc", nullptr},  // an empty cell
      {"PgDn PgUp Right Right Enter", "f00"},
      {"Shift-Down Enter", "f28"},                    // Shift-↓ is PgDn
      {"Esc", nullptr},
      {"rclick:300,300", nullptr},                    // the right button is Esc
  };
  for (const auto& c : cases) {
    const fs::path chosen = Choose(c.Script);
    EXPECT_EQ(chosen, c.Chosen ? Dir / c.Chosen : fs::path()) << c.Script;
  }
}

TEST_F(FileChooser, MouseMovesTheHighlightAndOkChooses) {
  FortyFiveEntries();
  UiContext probe = MakeHeadlessContext(GraphicsMode::Vga);
  const HelpWindowLayout& help = probe.Layout.HelpWindow;
  const IntPoint next{(help.NextPageButton.X1 + help.NextPageButton.X2) / 2, help.NextPageButton.Y1 + 3};
  const IntPoint previous{(help.PreviousPageButton.X1 + help.PreviousPageButton.X2) / 2,
                          help.PreviousPageButton.Y1 + 3};
  const IntPoint close{help.CloseButton.X1 + 5, help.CloseButton.Y1 + 3};
  const struct {
    std::string Script;
    const char* Chosen;
  } cases[] = {
      {Click(CellPoint(probe, 2, 1)) + Click(OkPoint(probe)), "f03"},  // a click only moves the highlight
      {Click(CellPoint(probe, 2, 1)) + "Enter", "f03"},
      {Click(next) + "Enter", "f28"},
      {Click(next) + Click(previous) + Click(CellPoint(probe, 1, 1)) + "Enter", "f02"},
      {Click(close), nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(Choose(c.Script), c.Chosen ? Dir / c.Chosen : fs::path()) << c.Script;
}

TEST_F(FileChooser, DirectoriesLeadDownAndTheParentEntryUp) {
  fs::create_directories(Dir / "sub" / "deeper");
  Touch("parent.txt");
  Touch("sub/deeper/inside.dat");
  // From sub: "\.." leads to the test's directory, whose entries are
  // "\..", "\sub", "parent.txt".
  EXPECT_EQ(Choose("Right Enter Down Enter", "sub"), Dir / "parent.txt");
  // And down again: "\sub", then "\deeper", then the file.
  EXPECT_EQ(Choose("Right Right Enter Right Right Enter Right Right Enter"), Dir / "sub" / "deeper" / "inside.dat");

  UiContext app = MakeHeadlessContext(GraphicsMode::Vga, "Right Enter Esc");
  FileChooserPlace place = PlaceIn("sub");
  const fs::path before = fs::current_path();
  EXPECT_EQ(ChooseFile(app, place, kExtraEntryName), fs::path());
  EXPECT_EQ(place.Directory, Dir) << "the next choice starts where this one ended";
  EXPECT_EQ(fs::current_path(), before) << "browsing never changes the program's directory";
}

TEST_F(FileChooser, DriveLettersInEitherCaseAndClicksOnTheDriveLine) {
  UiContext probe = MakeHeadlessContext(GraphicsMode::Vga);
  const struct {
    std::string Script;
    fs::path Directory;
    char Drive;
  } cases[] = {
      {"c Esc", "/", 'C'},
      {"C Esc", "/", 'C'},
      {"h Esc", Home, 'H'},
      {"c w Esc", Dir, 'W'},
      {"x Esc", Dir / "sub", 'W'},  // no drive X: nothing happens
      {Click(DrivePoint(probe, 0)) + "Esc", "/", 'C'},
      {Click(DrivePoint(probe, 1)) + "Esc", Home, 'H'},
      {std::string(1, 'c').append(Click(DrivePoint(probe, 2))).append("Esc"), Dir, 'W'},
  };
  fs::create_directory(Dir / "sub");
  for (const auto& c : cases) {
    UiContext app = MakeHeadlessContext(GraphicsMode::Vga, c.Script);
    FileChooserPlace place = PlaceIn("sub");
    EXPECT_EQ(ChooseFile(app, place, kExtraEntryName), fs::path()) << c.Script;
    EXPECT_EQ(place.Directory, c.Directory) << c.Script;
    EXPECT_EQ(place.CurrentDrive, c.Drive) << c.Script;
  }
}

TEST_F(FileChooser, LeavingADriveShowsTheDriveThatHoldsTheDirectory) {
  // Up from W: (the test's working directory) the chooser is on C:, which
  // holds every directory; into H:'s place beside it, it is on H:. The
  // directory above holds "\..", "\home" and "\work".
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga, "Right Enter Right Right Enter Esc");
  FileChooserPlace place = PlaceIn();
  ChooseFile(app, place, kExtraEntryName);
  EXPECT_EQ(place.Directory, Home);
  EXPECT_EQ(place.CurrentDrive, 'H');

  UiContext up = MakeHeadlessContext(GraphicsMode::Vga, "Right Enter Esc");
  FileChooserPlace upPlace = PlaceIn();
  ChooseFile(up, upPlace, kExtraEntryName);
  EXPECT_EQ(upPlace.Directory, Root);
  EXPECT_EQ(upPlace.CurrentDrive, 'C');
}

TEST_F(FileChooser, TheExtraEntryTakesANameAsTyped) {
  Touch("only.txt");
  const struct {
    const char* Script;
    fs::path Chosen;
  } cases[] = {
      {"Enter \"new.dat\" Enter", Dir / "new.dat"},
      {"Enter \"NEW.DAT\" Enter", Dir / "NEW.DAT"},      // the case as typed
      {"Enter \"../up/x.dat\" Enter", Dir / "../up/x.dat"},  // as typed, nothing more
      {"Enter \"abc\" Esc Right Right Enter", Dir / "only.txt"},  // Esc returns to the list
      {"Enter \"abc\" Esc Esc", {}},
      {"Enter Enter Esc", {}},                            // no name typed: back to the list
      {"Enter \"abd\" Backspace \"c\" Enter", Dir / "abc"},
      {"Enter \"ac\" Left \"b\" Enter", Dir / "abc"},
      {"Enter \"abxc\" Left Left Del Enter", Dir / "abc"},
      {"Enter \"a b\" Enter", Dir / "ab"},                // a blank is no character of a name
      {"Enter \"a-name-longer-than-the-field.dat\" Enter", Dir / "a-name-longer-than-the-field.dat"},
      {"Enter \"n.dat\" rclick:10,10 Esc", {}},          // the right button is Esc there too
  };
  for (const auto& c : cases) EXPECT_EQ(Choose(c.Script), c.Chosen) << c.Script;

  UiContext probe = MakeHeadlessContext(GraphicsMode::Vga);
  EXPECT_EQ(Choose("Enter \"typed\"" + Click(OkPoint(probe))), Dir / "typed") << "Ok accepts the name";
  EXPECT_EQ(Choose("Enter \"typed\"" + Click({5, 5}) + "Enter"), Dir / "typed") << "other clicks do nothing";
}

TEST_F(FileChooser, TypedDrivesAndBackslashesAreReadAsTheListingWritesThem) {
  const struct {
    const char* Script;
    fs::path Chosen;
  } cases[] = {
      {"Enter \"C:\\\\tmp\\\\x.dsk\" Enter", "/tmp/x.dsk"},
      {"Enter \"H:x.dsk\" Enter", Home / "x.dsk"},
      {"Enter \"\\\\..\\\\up.dsk\" Enter", Root / "up.dsk"},
      {"Enter \"\\\\..\\\\home\\\\x.dsk\" Enter", Home / "x.dsk"},
      // No drive Q: the field closes and the list is still there.
      {"Enter \"Q:x.dsk\" Enter Enter \"named\" Enter", Dir / "named"},
  };
  for (const auto& c : cases) EXPECT_EQ(Choose(c.Script), c.Chosen) << c.Script;
  // The list of the next choice is where the last one was, not where the
  // typed name led.
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga, "Enter \"C:\\\\tmp\\\\x.dsk\" Enter");
  FileChooserPlace place = PlaceIn();
  EXPECT_EQ(ChooseFile(app, place, kExtraEntryNew), "/tmp/x.dsk");
  EXPECT_EQ(place.Directory, Dir);
}

TEST_F(FileChooser, NamesAreOpenedAsTheyAreOnDisk) {
  // Each name alone in the directory with "\..", which it follows, or
  // precedes when its shown form begins with "?".
  const struct {
    const char* Name;
    const char* Script;
  } cases[] = {
      {"Data.TXT", "Right Right Enter"},                     // shown lower-cased
      {"a-rather-long-file-name.dat", "Right Right Enter"},  // shown cut at twelve
      {"dane-źródłowe.txt", "Right Right Enter"},
      {"数据.dat", "Right Enter"},                            // shown as "??.dat"
      {"\xff.dat", "Right Enter"},                           // no UTF-8 at all
  };
  for (const auto& c : cases) {
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    Touch(c.Name);
    EXPECT_EQ(Choose(c.Script), Dir / c.Name) << c.Name;
  }
}

TEST_F(FileChooser, AnUnreadableDirectoryListsOnlyTheExtraEntry) {
  ObservedContext test("Right Enter Down Enter Esc");
  UiContext& app = test.TheUi;
  FileChooserPlace place = PlaceIn("gone");
  const FileChooserLayout layout = FileChooserLayoutFor(app.Layout.LineHeight);
  const IntRect list = layout.ListPanel.Translated(app.Layout.HelpWindow.Inside.X1, app.Layout.HelpWindow.Inside.Y1);
  int inkOutsideFirstCell = -1;
  test.OnWait = [&] {
    if (inkOutsideFirstCell < 0) {
      inkOutsideFirstCell = CountColourIn(app.Screen, {list.X1 + kFileCellWidth + 1, list.Y1, list.X2, list.Y2}, 0) +
                            CountColourIn(app.Screen, {list.X1, list.Y1 + app.Layout.LineHeight + 1, list.X2, list.Y2}, 0);
    }
  };
  EXPECT_EQ(ChooseFile(app, place, kExtraEntryName), fs::path());
  EXPECT_EQ(inkOutsideFirstCell, 0);
}

TEST_F(FileChooser, TheHighlightStartsOnTheExtraEntryWhichStaysInItsCell) {
  Touch("b.txt");
  for (GraphicsMode mode : {GraphicsMode::Vga, GraphicsMode::Ega, GraphicsMode::Cga}) {
    ObservedContext test("Esc", mode);
    UiContext& app = test.TheUi;
    FileChooserPlace place = PlaceIn();
    const int lh = app.Layout.LineHeight;
    const FileChooserLayout layout = FileChooserLayoutFor(lh);
    const IntRect list = layout.ListPanel.Translated(app.Layout.HelpWindow.Inside.X1, app.Layout.HelpWindow.Inside.Y1);
    const int back = app.Graphics.PixelValueOf(app.Colours.BarBack);
    const int inverted = app.Graphics.MaxColour() - back;
    const std::vector<std::uint8_t> before = app.Screen.Pixels;
    test.OnWait = [&] {
      // The first cell is inverted: its background shows in the inverse.
      EXPECT_GT(CountColourIn(app.Screen, {list.X1, list.Y1, list.X1 + kFileCellWidth - 1, list.Y1 + lh - 1}, inverted),
                kFileCellWidth * lh / 2);
      // "---- Nazwa ---" is cut at twelve characters, so nothing of it runs
      // past them to the second cell: the rest of the inverted cell holds
      // no ink (which shows in the background colour there).
      const IntRect gap{list.X1 + 2 + 8 * 12, list.Y1, list.X1 + kFileCellWidth, list.Y1 + lh - 1};
      EXPECT_EQ(CountColourIn(app.Screen, gap, back), 0);
    };
    EXPECT_EQ(ChooseFile(app, place, kExtraEntryName), fs::path());
    // The window is gone; only the hint stays in the status panel.
    const IntRect status = app.Layout.StatusView;
    for (int y = 0; y < app.Screen.Height; ++y) {
      for (int x = 0; x < app.Screen.Width; ++x) {
        if (status.Contains(x, y)) continue;
        ASSERT_EQ(app.Screen.At(x, y), before[static_cast<std::size_t>(y) * app.Screen.Width + x]) << x << "," << y;
      }
    }
    EXPECT_EQ(app.ClickMode, ClickMode::MainScreen);
    EXPECT_TRUE(app.FileChooser.List.IsEmpty()) << "the regions go with the window";
  }
}

TEST_F(FileChooser, AThousandsOfEntriesDirectoryPagesToItsEnd) {
  for (int i = 0; i < 2999; ++i) Touch(std::string(1, 'n').append(std::to_string(10000 + i)));
  // With the extra entry and "\.." 3001 entries: 101 pages, the last
  // holding n12998 alone.
  std::string script;
  for (int i = 0; i < 120; ++i) script += "PgDn ";
  EXPECT_EQ(Choose(script + "Enter"), Dir / "n12998");
  EXPECT_EQ(Choose(script + "Right Enter Esc"), fs::path());
}

}  // namespace
}  // namespace velk
