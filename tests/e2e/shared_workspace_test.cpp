// Two copies of the program in one directory, and workspace names that are
// links: whatever is there, no copy saves over a file that is not its own,
// and every copy's objects are kept.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/program_runner.h"
#include "model/graph_object.h"
#include "platform/directory_lock.h"
#include "platform/png_reader.h"

namespace velk::testing {
namespace {

using namespace snapshot_checks;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

constexpr std::size_t kRecord = GraphObject::Block::kSize;
const char* const kTwoObjects = "F4 \"x+1\" Enter Enter Enter F4 \"x+2\" Enter Enter Enter\n";
const char* const kOneMore = "snap:start.png F4 \"x^2\" Enter Enter Enter\n";

Bytes TwoObjectWorkspace() {
  ProgramDirectory source("two-objects");
  EXPECT_EQ(source.Run(kTwoObjects).ExitCode, 0);
  return source.ReadBytes("VELK1.DSK");
}

bool SameArea(const PalettePng& a, const PalettePng& b, const IntRect& rect) {
  for (int y = rect.Y1; y <= rect.Y2; ++y)
    for (int x = rect.X1; x <= rect.X2; ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

// The first copy, running in a window until it is told to end; it has read
// the workspace once its title screen could have been shown.
class FirstCopy {
 public:
  explicit FirstCopy(const ProgramDirectory& dir) : Dir(dir), Pid(StartWindowRun(dir, "first-stderr.txt")) {
    // Up once it holds the directory's lock, which it takes before it
    // reads the workspace.
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (Running() && std::chrono::steady_clock::now() < end &&
           DirectoryLock(dir.Path("")).Outcome() != LockOutcome::HeldByOther) {
      std::this_thread::sleep_for(10ms);
    }
  }
  ~FirstCopy() {
    if (Pid > 0) End();
  }
  bool Running() const {
    int status = 0;
    return Pid > 0 && ::waitpid(Pid, &status, WNOHANG) == 0;
  }
  std::optional<int> End() {
    ::kill(Pid, SIGTERM);
    const std::optional<int> status = ExitStatusWithin(Pid, 20s);
    Pid = -1;
    return status;
  }
  std::string Stderr() const { return ProgramDirectory::ReadText(Dir.Path("first-stderr.txt")); }

 private:
  const ProgramDirectory& Dir;
  pid_t Pid;
};

TEST(SharedWorkspace, TwoCopiesInOneDirectoryKeepBothCopiesObjects) {
  const Bytes two = TwoObjectWorkspace();
  ASSERT_EQ(two.size(), 12 + 2 * kRecord);
  ProgramDirectory dir("two-copies");
  dir.WriteBytes("VELK1.DSK", two);
  FirstCopy first(dir);
  ASSERT_TRUE(first.Running()) << first.Stderr();

  // The second copy starts with the first copy's objects, adds one and
  // ends before the first.
  const ProgramRun second = dir.Run(kOneMore);
  EXPECT_EQ(second.ExitCode, 0) << second.Stderr;
  EXPECT_TRUE(Contains(second.Stderr, "VELK1.DSK is in use by another copy")) << second.Stderr;
  EXPECT_TRUE(Contains(second.Stderr, "kept in " + dir.Path("VELK1-001.DSK").string())) << second.Stderr;
  EXPECT_EQ(dir.ReadBytes("VELK1.DSK"), two) << "the first copy's workspace is untouched";
  EXPECT_EQ(dir.ReadBytes("VELK1-001.DSK").size(), 12 + 3 * kRecord);

  // The status panel said so at start.
  ProgramDirectory alone("alone");
  alone.WriteBytes("VELK1.DSK", two);
  ASSERT_EQ(alone.Run(kOneMore).ExitCode, 0);
  EXPECT_FALSE(SameArea(Snapshot(dir, "start.png"), Snapshot(alone, "start.png"), kVga.StatusView));

  // A second copy that changes nothing keeps nothing.
  const ProgramRun idle = dir.Run("F5\n");
  EXPECT_EQ(idle.ExitCode, 0) << idle.Stderr;
  EXPECT_TRUE(Contains(idle.Stderr, "nothing is kept")) << idle.Stderr;
  EXPECT_FALSE(fs::exists(dir.Path("VELK1-002.DSK")));

  // The first copy ends later and saves its own objects, as it always has.
  const std::optional<int> ended = first.End();
  ASSERT_TRUE(ended);
  EXPECT_EQ(*ended, 0) << first.Stderr();
  EXPECT_EQ(dir.ReadBytes("VELK1.DSK"), two);
  EXPECT_EQ(dir.ReadBytes("VELK1-001.DSK").size(), 12 + 3 * kRecord);

  // Alone again, a copy owns the workspace.
  const ProgramRun later = dir.Run(kOneMore);
  EXPECT_EQ(later.ExitCode, 0);
  EXPECT_EQ(WithoutAccountWarning(later.Stderr), "");
  EXPECT_EQ(dir.ReadBytes("VELK1.DSK").size(), 12 + 3 * kRecord);
}

TEST(SharedWorkspace, AFreshRunBesideACopyLeavesTheWorkspaceAndTheLockAlone) {
  const Bytes two = TwoObjectWorkspace();
  ProgramDirectory dir("fresh-beside");
  dir.WriteBytes("VELK1.DSK", two);
  FirstCopy first(dir);
  ASSERT_TRUE(first.Running()) << first.Stderr();
  const ProgramRun fresh = dir.Run(kOneMore, "--fresh");
  EXPECT_EQ(fresh.ExitCode, 0) << fresh.Stderr;
  EXPECT_EQ(WithoutAccountWarning(fresh.Stderr), "");
  EXPECT_FALSE(fs::exists(dir.Path("VELK1-001.DSK"))) << "a --fresh run keeps nothing";
  const std::optional<int> ended = first.End();
  ASSERT_TRUE(ended);
  EXPECT_EQ(*ended, 0) << first.Stderr();
  EXPECT_EQ(dir.ReadBytes("VELK1.DSK"), two);
}

TEST(SharedWorkspace, ASecondCopyThatCannotKeepItsObjectsSaysSoAndTouchesNothing) {
  const Bytes two = TwoObjectWorkspace();
  ProgramDirectory dir("no-new-name");
  dir.WriteBytes("VELK1.DSK", two);
  // Every new name taken, by files and by links to nowhere alike.
  for (int i = 1; i <= 999; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "VELK1-%03d.DSK", i);
    if (i % 2 == 0) {
      fs::create_symlink("nowhere", dir.Path(name));
    } else {
      dir.WriteBytes(name, {'x'});
    }
  }
  FirstCopy first(dir);
  ASSERT_TRUE(first.Running()) << first.Stderr();
  const ProgramRun second = dir.Run(kOneMore);
  EXPECT_EQ(second.ExitCode, 1) << second.Stderr;
  EXPECT_TRUE(Contains(second.Stderr, "the objects could not be kept")) << second.Stderr;
  EXPECT_EQ(dir.ReadBytes("VELK1.DSK"), two);
  EXPECT_EQ(dir.ReadBytes("VELK1-001.DSK"), Bytes{'x'});
  EXPECT_FALSE(fs::exists(dir.Path("nowhere")));
  for (const auto& entry : fs::directory_iterator(dir.Path(""))) {
    EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos) << entry.path();
  }
  const std::optional<int> ended = first.End();
  ASSERT_TRUE(ended);
  EXPECT_EQ(*ended, 0) << first.Stderr();
  EXPECT_EQ(dir.ReadBytes("VELK1.DSK"), two);
}

// The user "nobody", to own a planted link; only root can give one away.
constexpr uid_t kNobody = 65534;

TEST(SharedWorkspace, AWorkspaceLinkIsFollowedOnlyToItsOwnersFile) {
  const Bytes two = TwoObjectWorkspace();
  const struct {
    const char* Name;
    bool Dangling;
    bool OthersLink;
  } cases[] = {
      {"a link to nothing", true, false},
      {"a link of another user", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ProgramDirectory dir("workspace-link");
    fs::create_directory(dir.Path("store"));
    if (!c.Dangling) dir.WriteBytes("store/work.dsk", two);
    fs::create_symlink("store/work.dsk", dir.Path("VELK1.DSK"));
    if (c.OthersLink && (::geteuid() != 0 || ::lchown(dir.Path("VELK1.DSK").c_str(), kNobody, kNobody) != 0)) {
      GTEST_SKIP() << "the link cannot be given to another user here";
    }
    const ProgramRun run = dir.Run(kOneMore);
    EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
    EXPECT_TRUE(Contains(run.Stderr, "VELK1.DSK is a link")) << run.Stderr;
    EXPECT_TRUE(fs::is_symlink(dir.Path("VELK1.DSK")));
    if (c.Dangling) {
      EXPECT_FALSE(fs::exists(dir.Path("store/work.dsk"))) << "nothing is made through the link";
    } else {
      EXPECT_EQ(dir.ReadBytes("store/work.dsk"), two) << "nothing is written through the link";
    }
    // Not read through the link either: the kept objects are the one made.
    EXPECT_EQ(dir.ReadBytes("VELK1-001.DSK").size(), 12 + kRecord);
    ProgramDirectory clean("workspace-link-clean");
    ASSERT_EQ(clean.Run(kOneMore).ExitCode, 0);
    EXPECT_FALSE(SameArea(Snapshot(dir, "start.png"), Snapshot(clean, "start.png"), kVga.StatusView));
  }
}

}  // namespace
}  // namespace velk::testing
