/*
 * Saves and opens object files through the file chooser, in a scratch directory of each test's
 * own, and compares the bytes on disk with the App's slots and current file. A Session feeds the
 * key script to the chooser and counts the warning boxes that the command waits in. WriteSlots,
 * Read and Write prepare and inspect files without the chooser. Several tests run more than one
 * command on one script, so each command has to take exactly the keys meant for it.
 */
#include "objects/object_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app.h"
#include "model/workspace_file.h"
#include "model/yx_function.h"
#include "objects/object_fixtures.h"
#include "platform/cp852.h"
#include "support/scratch_directory.h"
#include "ui/headless_app.h"
#include "view/scale_status.h"

namespace velk {
namespace {

using testing::ScratchDirectory;

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testing::CountColourIn;
using testing::ObservedApp;
using testing::PutFunction;

std::string TextOf(const App& app, int slot) { return app.Slots.Object(slot)->Definition.Text.Str(); }

class ObjectFiles : public ::testing::Test {
 protected:

  // An App whose chooser shows the test's directory, reporting each
  // warning box it waits in.
  struct Session {
    // The callback captures this, so a Session must stay where it was built. A warning is
    // recognised by its corner, and its id is remembered because the App may wait several times in
    // one box, which must count once.
    Session(const std::string& script, const fs::path& dir) : Test(script) {
      Test.TheApp.FilePlace.Directory = dir;
      Test.OnWait = [this] {
        const App& app = Test.TheApp;
        if (!app.Windows.Empty() && app.Windows.Top().Corner == IntPoint{160, 12 * app.Layout.LineHeight} &&
            app.Windows.Top().Id != LastWarning) {
          LastWarning = app.Windows.Top().Id;
          ++Warnings;
        }
      };
    }
    App& app() { return Test.TheApp; }
    ObservedApp Test;
    WindowId LastWarning = 0;
    int Warnings = 0;
  };

  // A file of the given slots' functions.
  void WriteSlots(const fs::path& path, std::initializer_list<std::pair<int, const char*>> functions) const {
    // Builds the file from slots of its own, so no App takes part. Odd slots are stored marked and
    // even ones not, which lets a test see that the mark comes from the file.
    ObjectSlots slots;
    for (const auto& [slot, text] : functions) {
      auto object = std::make_unique<YxFunction>(testing::MakeFormula(text), testing::MakeFormula("-1"),
                                                 testing::MakeFormula("1"), ObjectSlots::SlotColour[slot - 1]);
      object->Marked = slot % 2 == 1;
      slots.Put(slot, std::move(object));
    }
    // A fatal assertion needs a function returning void, and it leaves just this helper, not the
    // test that called it.
    ASSERT_TRUE(WriteObjectFile(slots, path).Ok);
  }
  // A file that cannot be opened gives an empty vector, so a missing file shows up as a wrong size
  // or as different bytes.
  static Bytes Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
  }
  static void Write(const fs::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Counts the direct entries of the directory, subdirectories included but not what they hold.
  std::size_t FileCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()));
  }

  ScratchDirectory Scratch{"objects"};
  // Members are initialised in the order of declaration, so Scratch has to stand above Dir.
  fs::path Dir = Scratch.Path();
};

TEST_F(ObjectFiles, SaveAsksForANameWhenThereIsNoneAndWritesTheSlots) {
  Session s("Enter \"Lekcja.DSK\" Enter", Dir);
  PutFunction(s.app(), 2, "X");
  PutFunction(s.app(), 4, "X*X", true);
  SaveObjects(s.app(), SaveName::Current);

  const Bytes bytes = Read(Dir / "Lekcja.DSK");
  // A header of 12 bytes comes first, then one block for each filled slot: slots 2 and 4 give 12 +
  // 2 blocks, and the empty slots add none.
  ASSERT_EQ(bytes.size(), 12u + 2u * GraphObject::Block::kSize);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 12), (Bytes{0, 255, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0}));
  EXPECT_EQ(s.app().CurrentFilePath, Dir / "Lekcja.DSK");
  EXPECT_EQ(s.app().CurrentFileName.View(), (Dir / "Lekcja.DSK").string());
  EXPECT_EQ(s.Warnings, 0);
  EXPECT_EQ(FileCount(), 1u) << "no temporary file is left";
}

TEST_F(ObjectFiles, SaveWritesTheCurrentFileWithoutAskingAndSaveAsAlwaysAsks) {
  // Three saves share this script. The first must take no key; if it asked, it would use up the
  // Esc meant for the second, and the third would not find its name.
  Session s("Esc Enter \"other.dsk\" Enter", Dir);
  PutFunction(s.app(), 1, "X+1");
  SetCurrentFile(s.app(), Dir / "current.dsk");
  SaveObjects(s.app(), SaveName::Current);  // no key: it does not ask
  EXPECT_EQ(Read(Dir / "current.dsk").size(), 12u + GraphObject::Block::kSize);

  // With a second function in the slots, a write to current.dsk would make it one block longer, so
  // its unchanged size shows that nothing was written.
  PutFunction(s.app(), 2, "X+2");
  SaveObjects(s.app(), SaveName::Ask);  // Esc: nothing
  EXPECT_EQ(Read(Dir / "current.dsk").size(), 12u + GraphObject::Block::kSize);
  EXPECT_EQ(s.app().CurrentFilePath, Dir / "current.dsk");
  EXPECT_EQ(FileCount(), 1u);

  SaveObjects(s.app(), SaveName::Ask);
  EXPECT_EQ(Read(Dir / "other.dsk").size(), 12u + 2 * GraphObject::Block::kSize);
  EXPECT_EQ(Read(Dir / "current.dsk").size(), 12u + GraphObject::Block::kSize);
  EXPECT_EQ(s.app().CurrentFilePath, Dir / "other.dsk");
}

TEST_F(ObjectFiles, SaveAsOverAFileThereReplacesItOnlyOnT) {
  const Bytes theirs{'n', 'o', 't', 'e', 's'};
  const struct {
    const char* Answer;
    bool Replaced;
  } cases[] = {{"T", true}, {"t", true}, {"Esc Esc", false}, {"N Esc", false}, {"rclick:5,5 Esc", false}};
  for (const auto& c : cases) {
    Write(Dir / "lesson.dsk", theirs);
    Session s("Enter \"lesson.dsk\" Enter " + std::string(c.Answer), Dir);
    PutFunction(s.app(), 1, "X");
    // The current file is only named, never created, so its absence afterwards shows that the save
    // did not fall back to it.
    SetCurrentFile(s.app(), Dir / "current.dsk");
    SaveObjects(s.app(), SaveName::Ask);
    EXPECT_EQ(s.Warnings, 1) << c.Answer << ": the question, and nothing else";
    if (c.Replaced) {
      EXPECT_EQ(Read(Dir / "lesson.dsk").size(), 12u + GraphObject::Block::kSize) << c.Answer;
      EXPECT_EQ(s.app().CurrentFilePath, Dir / "lesson.dsk");
    } else {
      EXPECT_EQ(Read(Dir / "lesson.dsk"), theirs) << c.Answer << ": byte for byte";
      EXPECT_EQ(s.app().CurrentFilePath, Dir / "current.dsk");
    }
    EXPECT_FALSE(fs::exists(Dir / "current.dsk"));
    EXPECT_EQ(FileCount(), 1u) << "no temporary file is left";
  }
  // "Zapisz" without a current file chooses as "Zapisz jako" does, and asks.
  Write(Dir / "lesson.dsk", theirs);
  Session s("Enter \"lesson.dsk\" Enter Esc Esc", Dir);
  PutFunction(s.app(), 1, "X");
  SaveObjects(s.app(), SaveName::Current);
  EXPECT_EQ(Read(Dir / "lesson.dsk"), theirs);
  EXPECT_TRUE(s.app().CurrentFilePath.empty());
}

TEST_F(ObjectFiles, AFailedSaveSaysSoAndLeavesTheOldFileWhole) {
  // A directory under the chosen name cannot be replaced by a file.
  fs::create_directories(Dir / "taken" / "inside");
  Session s("Enter \"taken\" Enter Enter Enter \"no/such/place.dsk\" Enter Enter", Dir);
  PutFunction(s.app(), 1, "X");
  SaveObjects(s.app(), SaveName::Current);
  EXPECT_EQ(s.Warnings, 1);
  EXPECT_TRUE(fs::is_directory(Dir / "taken" / "inside"));
  // The name was taken before the writing; "Zapisz jako" asks again.
  EXPECT_EQ(s.app().CurrentFilePath, Dir / "taken");
  SaveObjects(s.app(), SaveName::Ask);
  EXPECT_EQ(s.Warnings, 2);
  // The one entry is the directory "taken" itself.
  EXPECT_EQ(FileCount(), 1u) << "no temporary file is left";
}

TEST_F(ObjectFiles, OpeningAFileOfSlotThreeReplacesSlotThreeAndKeepsSlotOne) {
  WriteSlots(Dir / "three.dsk", {{3, "X^3"}});
  Session s("Right Right Enter", Dir);  // "\..", then the file
  App& app = s.app();
  PutFunction(app, 1, "X+1");
  PutFunction(app, 3, "X+3");
  // Set so that the check below can tell the loaded object, which starts unplotted, from the one
  // it replaces.
  app.Slots.Object(3)->Plotted = true;
  // Comparing the address shows that slot 1 still holds the same object, not an equal copy.
  const GraphObject* slotOne = app.Slots.Object(1);
  OpenObjects(app);
  EXPECT_EQ(app.Slots.Object(1), slotOne);
  EXPECT_EQ(TextOf(app, 3), "X^3");
  EXPECT_TRUE(app.Slots.Object(3)->Marked) << "marked as stored";
  EXPECT_FALSE(app.Slots.Object(3)->Plotted);
  EXPECT_EQ(app.Slots.Object(3)->Colour, ObjectSlots::SlotColour[2]);
  EXPECT_EQ(app.CurrentFilePath, Dir / "three.dsk");
  EXPECT_EQ(s.Warnings, 0);
}

TEST_F(ObjectFiles, AFileThatIsNoObjectFileIsIgnoredSilently) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // chooser looks.
  std::ofstream(Dir / "notes.txt") << "no object file";
  Session s("Right Right Enter", Dir);
  PutFunction(s.app(), 1, "X+1");
  SetCurrentFile(s.app(), Dir / "before.dsk");
  OpenObjects(s.app());
  EXPECT_EQ(s.Warnings, 0);
  EXPECT_EQ(TextOf(s.app(), 1), "X+1");
  EXPECT_EQ(s.app().CurrentFilePath, Dir / "before.dsk");
  EXPECT_EQ(FileCount(), 1u) << "another program's file is not copied";
}

TEST_F(ObjectFiles, AFileThatCannotBeReadSaysSoAndChangesNothing) {
  // Opening a pipe for reading normally blocks until something opens it for writing, so a command
  // that simply opened it would hang here instead of warning.
  ASSERT_EQ(::mkfifo((Dir / "pipe").c_str(), 0600), 0);
  for (const char* typed : {"missing.dsk", "pipe"}) {
    Session s(std::string("Enter \"") + typed + "\" Enter Enter", Dir);
    PutFunction(s.app(), 1, "X+1");
    OpenObjects(s.app());
    EXPECT_EQ(s.Warnings, 1) << typed;
    EXPECT_EQ(TextOf(s.app(), 1), "X+1") << typed;
    EXPECT_TRUE(s.app().CurrentFilePath.empty()) << typed;
  }
}

TEST_F(ObjectFiles, ADamagedFileLeavesWhatItDidNotReachIsKeptAndIsNeverSavedOver) {
  // The file spells its functions X^1 and X^3, the App's slots hold X+1 and X+3, so the text in a
  // slot tells where it came from.
  WriteSlots(Dir / "good.dsk", {{1, "X^1"}, {3, "X^3"}});
  const Bytes good = Read(Dir / "good.dsk");
  const std::size_t block = GraphObject::Block::kSize;
  // A record counts only when it is whole. Cutting 100 bytes off the end spoils slot 3 but still
  // loads slot 1, while a cut at 12 + block / 2 falls inside the first record and loads neither.
  // Bytes left over after the last record spoil no slot, yet the file still counts as damaged.
  const struct {
    const char* Name;
    Bytes File;
    const char* Slot1;
    const char* Slot3;
  } cases[] = {
      {"second record cut short", Bytes(good.begin(), good.end() - 100), "X^1", "X+3"},
      {"first record cut short", Bytes(good.begin(), good.begin() + 12 + block / 2), "X+1", "X+3"},
      {"bytes after the last record", [&] { Bytes b = good; b.push_back(7); return b; }(), "X^1", "X^3"},
      {"a kind that cannot be read", [&] { Bytes b = good; b[6] = 5; return b; }(), "X^1", "X+3"},
  };
  for (const auto& c : cases) {
    // The damaged bytes are already in memory, so good.dsk can go. That leaves cut.dsk as the only
    // file, where the two Right keys expect it.
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    Write(Dir / "cut.dsk", c.File);
    // Open it; the warning; then "Zapisz" asks for a name, and Esc gives up.
    Session s("Right Right Enter Enter Esc", Dir);
    App& app = s.app();
    PutFunction(app, 1, "X+1");
    PutFunction(app, 3, "X+3");
    OpenObjects(app);
    EXPECT_EQ(s.Warnings, 1) << c.Name;
    EXPECT_EQ(TextOf(app, 1), c.Slot1) << c.Name;
    EXPECT_EQ(TextOf(app, 3), c.Slot3) << c.Name;
    // The empty path is what makes the save below ask for a name instead of writing over the
    // damaged file.
    EXPECT_TRUE(app.CurrentFilePath.empty()) << c.Name;
    EXPECT_EQ(Read(Dir / "cut.dsk.bak"), c.File) << c.Name << ": kept byte for byte";

    SaveObjects(app, SaveName::Current);
    EXPECT_EQ(Read(Dir / "cut.dsk"), c.File) << c.Name << ": not written over";
    // These are cut.dsk and its .bak copy.
    EXPECT_EQ(FileCount(), 2u) << c.Name;
  }
}

TEST_F(ObjectFiles, TheStatusPanelShowsTheCurrentFile) {
  Session s("Enter \"shown.dsk\" Enter", Dir);
  App& app = s.app();
  const int lh = app.Layout.LineHeight;
  // Text row 10 of the panel, one line high and clipped to the panel's lower edge.
  const IntRect nameRow{app.Layout.StatusView.X1, app.Layout.StatusView.Y1 + 10 * lh,
                        app.Layout.StatusView.X2, std::min(app.Layout.StatusView.Y2, app.Layout.StatusView.Y1 + 11 * lh - 1)};
  DrawScaleStatus(app, app.PlotWindow, app.CurrentFileName.View());
  EXPECT_EQ(CountColourIn(app.Screen, nameRow, app.Colours.BarInk), 0) << "no file yet";
  SaveObjects(app, SaveName::Current);
  // Nothing draws the panel between the two counts except the save, so SaveObjects has to redraw
  // it itself.
  EXPECT_GT(CountColourIn(app.Screen, nameRow, app.Colours.BarInk), 20);
}

}  // namespace
}  // namespace velk
