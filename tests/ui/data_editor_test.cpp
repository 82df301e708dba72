/*
 * Drives the data editor without a display, by scripts of keys and clicks, and checks the lines,
 * the returned key, the screen and the files on disk. The script is the only input, so it must
 * also hold the key or click that ends the run. Expected texts go through the same padding to 31
 * characters as the starting ones, so whole lists can be compared. Click positions come from the
 * layout of a second context in the same graphics mode, made before the script is built. Tests
 * that write files get a directory of their own through a fixture.
 */
#include "ui/data_editor.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "case_names.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/scratch_directory.h"
#include "ui/headless_context.h"
#include "ui/windows.h"

namespace velk {
namespace {

using testing::ScratchDirectory;

namespace fs = std::filesystem;
using testing::CountColourIn;
using testing::MakeHeadlessContext;
using testing::ObservedContext;

// The text must have at most 31 characters: the subtraction is unsigned, so a longer one would ask
// for a huge number of blanks and std::string would throw.
std::string Padded(const std::string& text) { return text + std::string(31 - text.size(), ' '); }

DataLines PaddedLines(const std::vector<std::string>& texts) {
  DataLines lines;
  for (const std::string& text : texts) lines.push_back(Padded(text));
  return lines;
}

// Edits the lines with the script (which must leave the editor) and
// returns the editor's key.
std::uint8_t Edit(const std::string& script, DataLines& lines) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga, script);
  FileChooserPlace place = StartingPlace();
  return EditLines(app, place, lines);
}

IntPoint CentreOf(const IntRect& rect) { return {(rect.X1 + rect.X2) / 2, (rect.Y1 + rect.Y2) / 2}; }
// Takes screen pixels. The blanks at both ends let clicks be joined to one another and to quoted
// text without a separator.
std::string Click(IntPoint p) { return " click:" + std::to_string(p.X) + "," + std::to_string(p.Y) + " "; }

struct EditCase {
  // Written without the closing F2, which the test adds. It also gives the case its name.
  std::string Script;
  std::vector<std::string> Before;
  std::vector<std::string> After;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EditCase. Without it a failure would show the bytes of the struct instead of the script.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.Script; }

class EditingKeys : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditingKeys, ChangeTheLines) {
  const EditCase& c = GetParam();
  DataLines lines = PaddedLines(c.Before);
  EXPECT_EQ(Edit(c.Script + " F2", lines), kCharEnter) << c.Script;
  // The whole lists are compared, so a surplus blank line at the end fails as well as a wrong
  // character.
  EXPECT_EQ(lines, PaddedLines(c.After)) << c.Script;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditingKeys,
    ::testing::Values(
        // Only " " to "e" are typed: digits, signs, "E" and "e" of exponents.
        EditCase{"\"fx1E2e-3*/(4)\"", {}, {"1E2e-3*/(4)"}},
        // Insert mode is on at the start; Ins turns it off.
        EditCase{"\"9\"", {"123"}, {"9123"}},
        EditCase{"Ins \"9\"", {"123"}, {"923"}},
        // A line typed to its last column goes on below, in a new line.
        EditCase{"\"1234567890123456789012345678901AB\"", {}, {"1234567890123456789012345678901", "AB"}},
        EditCase{"Ins \"1234567890123456789012345678901AB\"", {}, {"1234567890123456789012345678901", "AB"}},
        EditCase{"\"1234567890123456789012345678901AB\"", {"", "next"}, {"1234567890123456789012345678901", "ABnext"}},
        // Enter splits the line in insert mode only.
        EditCase{"Right Right Enter", {"1 2 3"}, {"1 ", "2 3"}},
        EditCase{"Ins Right Right Enter \"7\"", {"1 2 3", "4"}, {"1 2 3", "7"}},
        // Backspace deletes before the cursor, not at column 0.
        EditCase{"Right Right Backspace Backspace Backspace", {"1 2 3"}, {"2 3"}},
        // Del deletes at the cursor; at the end of the text it joins the
        // next line there; a join that would not fit whole does nothing.
        EditCase{"Del", {"1 2 3"}, {" 2 3"}},
        EditCase{"Right Right Del", {"12", "34", "56"}, {"1234", "56"}},
        EditCase{"End Del", {"12", "34"}, {"12", "34"}},
        EditCase{"Right Del", {"1", "2345678901234567890123456789012"}, {"1", "2345678901234567890123456789012"}},
        EditCase{"Del", {"", "2345678901234567890123456789012"}, {"2345678901234567890123456789012"}},
        EditCase{"Down Down End Del", {"1", "2", "3"}, {"1", "2", "3"}},  // nothing follows
        // Ctrl-Y deletes the line; the last one leaves one blank line.
        EditCase{"Down Ctrl-Y", {"1", "2", "3"}, {"1", "3"}},
        EditCase{"Ctrl-Y Ctrl-Y", {"1", "2"}, {""}},
        EditCase{"Down Down Ctrl-Y \"9\"", {"1", "2", "3"}, {"1", "92"}},  // up a row when none is left
        // Insert into a full line would push a character off: nothing.
        EditCase{"\"9\"", {"1234567890123456789012345678901"}, {"1234567890123456789012345678901"}},
        EditCase{"Ins \"9\"", {"1234567890123456789012345678901"}, {"9234567890123456789012345678901"}},
        // The cursor: Home, End, ← past column 0 and → past column 30.
        EditCase{"Right Right Home \"9\"", {"123"}, {"9123"}},
        EditCase{"End \"9\"", {"1"}, {"1                             9", ""}},
        EditCase{"Down Left \"9\"", {"1", "2"}, {"1                             9", "2"}},
        EditCase{"End Right \"9\"", {"1", "2"}, {"1", "92"}},
        EditCase{"Up Up \"9\"", {"1", "2"}, {"91", "2"}},          // not above the first line
        EditCase{"Down Down Down \"9\"", {"1", "2"}, {"1", "92"}}  // nor below the last
        ),
    [](const auto& info) { return testing::CaseName(info.index, info.param.Script); });

TEST(DataEditor, ScrollsOverALongText) {
  const struct {
    std::string Script;
    int Line;  // where "Z" lands
  } cases[] = {
      {"PgDn", 9},                 // the cursor moves nine rows
      {"PgDn PgDn", 18},           // and past the window the text scrolls
      {"PgDn PgDn PgDn PgUp", 15},  // the last line at the bottom, then nine up
      {"PgDn PgDn PgDn PgUp PgUp PgUp PgUp", 0},
      {"Ctrl-PgDn", 24},
      {"Ctrl-PgDn Ctrl-PgUp", 0},
      {"Down Down Down Down Down Down Down Down Down Down Down Down", 12},
      {"Shift-Down", 9},           // Shift-↓ is PgDn
  };
  for (const auto& c : cases) {
    DataLines lines(25, Padded(""));
    Edit(c.Script + " \"Z\" F2", lines);
    ASSERT_EQ(lines.size(), 25u) << c.Script;
    // Comparing the two conditions checks both sides at once: "Z" starts the expected line and no
    // other.
    for (int i = 0; i < 25; ++i) EXPECT_EQ(lines[i][0] == 'Z', i == c.Line) << c.Script << " line " << i;
  }
}

TEST(DataEditor, TheTitleBarButtonsAct) {
  // Used for its layout alone. It must have the graphics mode that Edit uses, or the clicks would
  // miss the buttons, and it must outlive the reference taken from it below.
  UiContext probe = MakeHeadlessContext(GraphicsMode::Vga);
  const EditorButtonsLayout& b = probe.Layout.EditorWindow;
  const int lh = probe.Layout.LineHeight;
  const struct {
    std::string Script;
    int Line;
  } cases[] = {
      {Click(CentreOf(b.Down)) + Click(CentreOf(b.Down)), 2},
      {Click(CentreOf(b.PageDown)) + Click(CentreOf(b.Up)), 8},
      {Click(CentreOf(b.End)), 24},
      {Click(CentreOf(b.End)) + Click(CentreOf(b.PageUp)) + Click(CentreOf(b.Home)), 0},
      {Click(CentreOf(b.End)) + Click(CentreOf(b.PageUp)), 15},
      // A click in the text puts the cursor on the character under it.
      {Click({b.Inside.X1 + 8 * 3 + 2, b.Inside.Y1 + lh * 4 + 3}), 4},
  };
  for (const auto& c : cases) {
    DataLines lines(25, Padded(""));
    // The Save button ends the run here in place of F2 and must return the same key.
    EXPECT_EQ(Edit(c.Script + " \"Z\"" + Click(CentreOf(b.Save)), lines), kCharEnter) << c.Script;
    for (int i = 0; i < 25; ++i) EXPECT_EQ(lines[i].find('Z') != std::string::npos, i == c.Line) << c.Script << " " << i;
  }
  // A click beyond the end of the text is not pulled back to it: "1" fills column 0, the click
  // picks column 3, and columns 1 and 2 stay blank.
  DataLines lines = PaddedLines({"1"});
  EXPECT_EQ(Edit(Click({b.Inside.X1 + 8 * 3 + 2, b.Inside.Y1 + 2}) + "\"Z\" F2", lines), kCharEnter);
  EXPECT_EQ(lines, PaddedLines({"1  Z"}));
}

TEST(DataEditor, EscLeavesWithItsKeyAndThePlaceAsItWas) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga, "\"5\" Esc");
  FileChooserPlace place = StartingPlace();
  // A copy of the pixels from before the editor opens, for the comparison after it has closed.
  const std::vector<std::uint8_t> before = app.Screen.Pixels;
  DataLines lines;
  EXPECT_EQ(EditLines(app, place, lines), kCharEsc);
  EXPECT_EQ(lines, PaddedLines({"5"})) << "the lines are edited in place; the caller drops them";
  // The modes and the window stack must be back at their values outside the editor, whichever key
  // ended it.
  EXPECT_EQ(app.ClickMode, ClickMode::MainScreen);
  EXPECT_EQ(app.HelpContext, 1);
  EXPECT_TRUE(app.Windows.Empty());
  const IntRect status = app.Layout.StatusView;
  int changed = 0;
  // The status panel is left out, as its content may differ afterwards. The copy is indexed row by
  // row with 640 pixels a row, the width of the VGA screen used here.
  for (int y = 0; y < app.Screen.Height; ++y)
    for (int x = 0; x < app.Screen.Width; ++x)
      changed += !status.Contains(x, y) && app.Screen.At(x, y) != before[static_cast<std::size_t>(y) * 640 + x];
  EXPECT_EQ(changed, 0);
}

TEST(DataEditor, ShowsThePositionAndTheInsertMode) {
  ObservedContext test("Ins Down Right F2");
  UiContext& app = test.TheUi;
  FileChooserPlace place = StartingPlace();
  const EditorButtonsLayout& b = app.Layout.EditorWindow;
  std::vector<int> insertInk, positionInk;
  std::vector<std::vector<std::uint8_t>> positions;
  // Runs before each key is handed over, so entry i shows the screen after i keys: 0 at the start,
  // 1 after Ins, 2 after Down, 3 after Right. The four keys thus give four entries, and F2 leaves
  // before a fifth.
  test.OnWait = [&] {
    insertInk.push_back(CountColourIn(app.Screen, b.InsertMode, app.Colours.BarInk));
    std::vector<std::uint8_t> position;
    for (int y = b.Position.Y1; y <= b.Position.Y2; ++y)
      for (int x = b.Position.X1; x <= b.Position.X2; ++x) position.push_back(app.Screen.At(x, y));
    positions.push_back(position);
  };
  DataLines lines = PaddedLines({"1", "2"});
  EditLines(app, place, lines);
  ASSERT_EQ(insertInk.size(), 4u);
  EXPECT_GT(insertInk[0], 0) << "\"Ins\" at the start";
  EXPECT_EQ(insertInk[1], 0) << "three blanks after Ins";
  // "1:1", "1:1", "2:1", "2:2": the text changes with the cursor.
  EXPECT_EQ(positions[0], positions[1]);
  EXPECT_NE(positions[1], positions[2]);
  EXPECT_NE(positions[2], positions[3]);
}

TEST(DataEditor, AFullListTakesNoNewLine) {
  DataLines lines(kDataLineLimit, Padded("1"));
  // Two ways of adding a line are tried on a full list: Enter, which would split the first line,
  // and a character at column 30 of the last line, which would open a new one below. The character
  // itself must still be stored.
  Edit("Enter Ctrl-PgDn End \"2\" F2", lines);
  EXPECT_EQ(lines.size(), kDataLineLimit);
  EXPECT_EQ(lines.back(), Padded("1                             2")) << "the last line of a thousand is reached";
}

TEST(DataLines, FileTextAndLinesOfAText) {
  EXPECT_EQ(DataFileText(PaddedLines({"1 2", ""})), Padded("1 2") + "\r\n" + Padded("") + "\r\n");
  // Both CR LF and a bare LF end a line, an empty line counts, and the last line needs no line
  // end. Each result is padded to 31 characters.
  EXPECT_EQ(DataLinesOfText("1 2\r\n3\n\n4"), PaddedLines({"1 2", "3", "", "4"}));
  // 35 characters are cut to the first 31; the rest does not run on into a second line.
  EXPECT_EQ(DataLinesOfText("12345678901234567890123456789012345\r\n"), PaddedLines({"1234567890123456789012345678901"}));
  EXPECT_TRUE(DataLinesOfText("").empty());
  // 1500 line ends would make 1500 blank lines, so reading stops at the limit that the editor
  // keeps too.
  EXPECT_EQ(DataLinesOfText(std::string(1500, '\n')).size(), kDataLineLimit);
}

class DataFiles : public ::testing::Test {
 protected:
  // Opened as binary so that the CR of each line end reaches the comparison on any platform. A
  // file that cannot be opened reads as an empty string.
  static std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  // Must stay declared before Dir, which is initialised from it. The directory is removed when the
  // fixture is destroyed after each test.
  ScratchDirectory Scratch{"data"};
  fs::path Dir = Scratch.Path();
};

TEST_F(DataFiles, EditDataFileWritesThirtyOneCharactersAndCrLfALine) {
  std::ofstream(Dir / "sample.sta") << "old";
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga, "\"1.5\" Enter \"2\" F2");
  FileChooserPlace place = StartingPlace();
  DataLines lines;
  EXPECT_TRUE(EditDataFile(app, place, Dir / "sample.sta", lines));
  EXPECT_EQ(Read(Dir / "sample.sta"), Padded("1.5") + "\r\n" + Padded("2") + "\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1) << "no temporary file is left";
}

TEST_F(DataFiles, EscWritesNothing) {
  std::ofstream(Dir / "sample.sta") << "old";
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga, "\"1.5\" Esc");
  FileChooserPlace place = StartingPlace();
  DataLines lines;
  // False tells the caller that nothing was saved, although the lines passed in have been edited.
  EXPECT_FALSE(EditDataFile(app, place, Dir / "sample.sta", lines));
  EXPECT_EQ(Read(Dir / "sample.sta"), "old");
}

TEST_F(DataFiles, AFailedWriteWarnsAndEditsAgainLeavingTheOldFileWhole) {
  // A directory where the file should be: the rename over it fails.
  fs::create_directories(Dir / "sample.sta" / "inside");
  // Runs through both rounds: "1.5" and F2 try to save, Enter closes the warning, "7" goes into
  // the editor opened again, and Esc gives up.
  ObservedContext test("\"1.5\" F2 Enter \"7\" Esc");
  UiContext& app = test.TheUi;
  FileChooserPlace place = StartingPlace();
  int warnings = 0;
  int editorsOpen = 0;
  test.OnWait = [&] {
    // Windows are told apart by their left edge: 160 is the warning, the layout's own value the
    // editor. The counters count waits, not windows, so the warning gives 1 because a single Enter
    // closes it. The count of one window also shows that the editor is closed while the warning
    // stands.
    if (app.Windows.Count() == 1 && app.Windows.Top().Corner.X == 160) ++warnings;
    if (app.Windows.Count() == 1 && app.Windows.Top().Corner.X == app.Layout.EditorWindow.Window.X1) ++editorsOpen;
  };
  DataLines lines;
  EXPECT_FALSE(EditDataFile(app, place, Dir / "sample.sta", lines));
  EXPECT_EQ(warnings, 1);
  EXPECT_GE(editorsOpen, 2);
  // "7" lands before "1.5" because the new round starts with the cursor at column 0 and in insert
  // mode.
  EXPECT_EQ(lines, PaddedLines({"71.5"})) << "the editor came back on the same text";
  EXPECT_TRUE(fs::is_directory(Dir / "sample.sta" / "inside"));
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1) << "no temporary file is left";
}

TEST_F(DataFiles, PlikSavesTheLinesElsewhereThenLeavesAsF2) {
  UiContext probe = MakeHeadlessContext(GraphicsMode::Vga);
  const std::string script = "\"3\"" + Click(CentreOf(probe.Layout.EditorWindow.File)) + "Enter \"copy.txt\" Enter";
  // The button and F5 have to lead to the same result, so both scripts run through the same
  // checks.
  for (const std::string& how : {script, std::string("\"3\" F5 Enter \"copy.txt\" Enter")}) {
    // The copy of the first round must go, or the second would meet the question about replacing a
    // file and have no key for it.
    fs::remove(Dir / "copy.txt");
    UiContext app = MakeHeadlessContext(GraphicsMode::Vga, how);
    FileChooserPlace place = StartingPlace();
    place.Directory = Dir;
    DataLines lines;
    // The result is Enter here and also when the chooser is given up, so it does not tell whether
    // a file was written.
    EXPECT_EQ(EditLines(app, place, lines), kCharEnter);
    EXPECT_EQ(Read(Dir / "copy.txt"), Padded("3") + "\r\n") << how;
    EXPECT_TRUE(app.Windows.Empty());
  }
  // Given up in the chooser, the editor is left all the same, nothing written.
  fs::remove(Dir / "copy.txt");
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga, "F5 Esc");
  FileChooserPlace place = StartingPlace();
  place.Directory = Dir;
  DataLines lines;
  EXPECT_EQ(EditLines(app, place, lines), kCharEnter);
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 0);
}

TEST_F(DataFiles, PlikOverAFileThereReplacesItOnlyOnT) {
  const struct {
    const char* Answer;
    bool Replaced;
  } cases[] = {{"T", true}, {"Esc Esc", false}, {"N Esc", false}};
  for (const auto& c : cases) {
    // Written again for each case, since the round answered with "T" leaves the editor's text in
    // it.
    std::ofstream(Dir / "copy.txt") << "theirs";
    UiContext app =
        MakeHeadlessContext(GraphicsMode::Vga, "\"3\" F5 Enter \"copy.txt\" Enter " + std::string(c.Answer));
    FileChooserPlace place = StartingPlace();
    place.Directory = Dir;
    DataLines lines;
    EXPECT_EQ(EditLines(app, place, lines), kCharEnter);
    EXPECT_EQ(Read(Dir / "copy.txt"), c.Replaced ? Padded("3") + "\r\n" : "theirs") << c.Answer;
    EXPECT_TRUE(app.Windows.Empty());
  }
}

TEST_F(DataFiles, SaveLinesAsWarnsWhenTheFileCannotBeWritten) {
  ObservedContext test("Enter \"no/such/dir/x.txt\" Enter Enter");
  UiContext& app = test.TheUi;
  FileChooserPlace place = StartingPlace();
  place.Directory = Dir;
  bool warned = false;
  // Remembers a warning seen at any wait, as it is closed again before SaveLinesAs returns. The
  // last Enter of the script is there to close it.
  test.OnWait = [&] { warned = warned || (!app.Windows.Empty() && app.Windows.Top().Corner.X == 160); };
  EXPECT_FALSE(SaveLinesAs(app, place, PaddedLines({"1"})));
  EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace velk
