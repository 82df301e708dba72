// Batch runs as a new user makes them: --fresh pictures that do not depend
// on the runs before, paths taken from where the command is typed, the
// words of a script that goes wrong, and of a start as root.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/program_runner.h"
#include "platform/png_reader.h"

namespace velk::testing {
namespace {

namespace fs = std::filesystem;
using namespace snapshot_checks;

const char* const kRequest = "F4 \"sin(x)*x\" Enter Enter Enter F5 snap:plot.png\n";
// The colours of slots 1 and 2.
constexpr int kSlot1 = 11;
constexpr int kSlot2 = 5;

TEST(BatchRun, FreshRunsDrawTheSamePictureAndLeaveTheWorkspaceAlone) {
  ProgramDirectory dir("fresh");
  std::vector<std::vector<std::uint8_t>> pictures;
  for (int run = 0; run < 3; ++run) {
    const ProgramRun result = dir.Run(kRequest, "--fresh");
    ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
    pictures.push_back(dir.ReadBytes("plot.png"));
  }
  EXPECT_EQ(pictures[0], pictures[1]);
  EXPECT_EQ(pictures[0], pictures[2]);
  EXPECT_GT(CountColour(Snapshot(dir, "plot.png"), kVga.GraphView, kSlot1), 300);
  EXPECT_FALSE(fs::exists(dir.Path("VELK1.DSK"))) << "no workspace is stored";

  // A workspace that is there is neither read nor written nor removed.
  const std::vector<std::uint8_t> workspace = {0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 42};
  dir.WriteBytes("VELK1.DSK", workspace);
  const auto written = fs::last_write_time(dir.Path("VELK1.DSK"));
  const ProgramRun over = dir.Run(kRequest, "--fresh");
  ASSERT_EQ(over.ExitCode, 0) << over.Stderr;
  EXPECT_EQ(dir.ReadBytes("plot.png"), pictures[0]);
  EXPECT_EQ(dir.ReadBytes("VELK1.DSK"), workspace);
  EXPECT_EQ(fs::last_write_time(dir.Path("VELK1.DSK")), written);
  EXPECT_FALSE(fs::exists(dir.Path("VELK1.DSK.bak"))) << "the damaged file was never looked at";
}

TEST(BatchRun, WithoutFreshTheNextRunKeepsTheObjectsOfTheLast) {
  // The second run finds slot 1 taken: its curve is drawn in slot 2's
  // colour beside the first one's.
  ProgramDirectory dir("not-fresh");
  ASSERT_EQ(dir.Run(kRequest).ExitCode, 0);
  const ProgramRun second = dir.Run(kRequest);
  ASSERT_EQ(second.ExitCode, 0) << second.Stderr;
  const PalettePng png = Snapshot(dir, "plot.png");
  EXPECT_GT(CountColour(png, kVga.GraphView, kSlot2), 300);
}

TEST(BatchRun, ScriptAndSnapshotsAreWhereTheCommandWasTyped) {
  ProgramDirectory dir("typed-here");
  fs::create_directories(dir.Path("lesson"));
  fs::create_directories(dir.Path("pictures"));
  const ProgramRun run = dir.Run("F4 \"x\" Enter Enter Enter snap:first.png snap:pictures/second.png\n", "lesson");
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_TRUE(fs::is_regular_file(dir.Path("first.png")));
  EXPECT_TRUE(fs::is_regular_file(dir.Path("pictures/second.png")));
  EXPECT_FALSE(fs::exists(dir.Path("lesson/first.png")));
  // The workspace lives in the directory worked in.
  EXPECT_TRUE(fs::is_regular_file(dir.Path("lesson/VELK1.DSK")));
  EXPECT_FALSE(fs::exists(dir.Path("VELK1.DSK")));
}

TEST(BatchRun, AScriptThatGoesWrongNamesItsLineAndFails) {
  const struct {
    const char* Name;
    const char* Script;
    const char* Said;
    bool WorkspaceStored;
  } cases[] = {
      {"ends in a dialog", "F4 \"x\" Enter\nEnter\n", "line 2: the script ended while a menu or dialog", true},
      {"ends in a pull-down menu", "F4 \"x\" Enter Enter Enter\nEnter\n", "line 2: the script ended", true},
      {"types into the menu bar", "Alt-X\nF4 \"x\" Enter Enter Enter \"cos(x)\" Enter\n",
       "line 2: the text \"cos(x)\" reached no field", true},
      {"a snapshot in a missing directory", "F4 \"x\" Enter Enter Enter\nF5 snap:no/such/dir/plot.png\n",
       "line 2: the snapshot \"no/such/dir/plot.png\" cannot be written", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ProgramDirectory dir("goes-wrong");
    const ProgramRun run = dir.Run(c.Script);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(Contains(run.Stderr, c.Said)) << run.Stderr;
    // What was done before the fault is stored as after "Wyjście"; a
    // script refused before it runs changes nothing.
    EXPECT_EQ(fs::exists(dir.Path("VELK1.DSK")), c.WorkspaceStored);
  }
}

TEST(BatchRun, ALenientRunPlaysWhatAChildAtTheKeyboardWouldType) {
  // Texts into the menu bar and an end in a dialog: played, no error.
  ProgramDirectory dir("lenient");
  const ProgramRun run = dir.Run("\"sin\" F4 \"x\" Enter Enter Enter \"abc\" F4 \"cos(x)\" Enter\n", "--fresh --lenient");
  EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_EQ(run.Stderr.find("key script"), std::string::npos) << run.Stderr;
}

TEST(BatchRun, RootIsToldOnceThatItNeedNotBeRoot) {
  ProgramDirectory dir("as-root");
  const std::string asNobody = "setpriv --reuid=nobody --regid=nogroup --clear-groups";
  fs::permissions(dir.Path(""), fs::perms::all);
  const ProgramRun mine = dir.Run("F7\n", "--fresh");
  ASSERT_EQ(mine.ExitCode, 0) << mine.Stderr;
  const std::string warning = "running as root";
  const std::size_t first = mine.Stderr.find(warning);
  EXPECT_EQ(first != std::string::npos, ::geteuid() == 0) << mine.Stderr;
  if (first != std::string::npos) {
    EXPECT_EQ(mine.Stderr.find(warning, first + 1), std::string::npos);
  }
  if (::geteuid() != 0) return;
  ProgramDirectory::Options options;
  options.Prefix = asNobody;
  const ProgramRun nobody = dir.Run("F7\n", "--fresh", options);
  if (nobody.ExitCode != 0) GTEST_SKIP() << "no unprivileged user can run the program here";
  EXPECT_FALSE(Contains(nobody.Stderr, warning)) << nobody.Stderr;
}

}  // namespace
}  // namespace velk::testing
