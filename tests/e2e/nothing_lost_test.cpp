// The program as an adversary, a full disk or a closed terminal meets it:
// the user's workspace survives whatever it finds at start, every save
// that cannot be made is said, and a stop signal saves like "Wyjście".

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "e2e/program_runner.h"
#include "model/graph_object.h"
#include "objects/object_fixtures.h"
#include "platform/png_reader.h"
#include "ui/screen_layout.h"

namespace velk::testing {
namespace {

using namespace snapshot_checks;

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// Every workspace checked here holds plain functions, so its expected size is the 12-byte header
// plus one kRecord per function: 12 + 3 * kRecord for three.
constexpr std::size_t kRecord = GraphObject::Block::kSize;
// Three functions in slots 1, 2, 3, in the slots' colours 11, 5, 10.
const char* const kThreeObjects =
    "F4 \"x+1\" Enter Enter Enter F4 \"x+2\" Enter Enter Enter F4 \"x+3\" Enter Enter Enter\n";
// From the menu bar: "Inne", down to "Wyjście".
const char* const kExit = "Left Enter Down Down Enter\n";

// Compares palette numbers, not RGB values, over a rectangle whose edges are both included, and
// stops at the first pixel that differs.
bool SameArea(const PalettePng& a, const PalettePng& b, const IntRect& rect) {
  for (int y = rect.Y1; y <= rect.Y2; ++y)
    for (int x = rect.X1; x <= rect.X2; ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

// lstat does not follow a link, so for a link this gives the link's own mode; a test that wants
// the target's mode must name the target. The mask drops the file type bits, leaving a value such
// as 0600.
mode_t ModeOf(const fs::path& path) {
  struct stat info;
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// The workspace of three functions the program itself writes.
Bytes ThreeObjectWorkspace() {
  // The directory is erased on return, so only the bytes leave this function and each caller
  // writes them into a directory of its own.
  ProgramDirectory source("three-objects");
  const ProgramRun run = source.Run(kThreeObjects);
  // The ASSERT macros return without a value and cannot be used in a function that returns one.
  // EXPECT lets a bad image through, so a caller that depends on the layout must check the size
  // again.
  EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
  const Bytes image = source.ReadBytes("VELK1.DSK");
  EXPECT_EQ(image.size(), 12 + 3 * kRecord);
  return image;
}

TEST(NothingLost, ADamagedWorkspaceIsKeptAndWhatWasReadLoads) {
  const Bytes good = ThreeObjectWorkspace();
  ASSERT_EQ(good.size(), 12 + 3 * kRecord);
  const auto refused = RefusedKindFor(Bytes(good.begin() + 12 + kRecord, good.end()));
  ASSERT_TRUE(refused);
  auto with = [&](auto change) {
    Bytes bytes = good;
    change(bytes);
    return bytes;
  };
  Bytes random(4000);
  std::mt19937 generator(1717);
  for (auto& byte : random) byte = static_cast<std::uint8_t>(generator());
  random[1] = 17;

  // The status panel of a clean start once its first words are gone (a
  // run as root is told so at start).
  ProgramDirectory clean("clean-start");
  ASSERT_EQ(clean.Run("F7 snap:start.png\n").ExitCode, 0);
  const PalettePng cleanStart = Snapshot(clean, "start.png");

  const struct {
    const char* name;
    Bytes file;
    std::vector<int> readSlots;
  } cases[] = {
      {"short by one byte", Bytes(good.begin(), good.end() - 1), {1, 2}},
      {"a refused kind in the middle", with([&](Bytes& b) { b[4] = static_cast<std::uint8_t>(*refused); }), {1}},
      {"junk appended", with([](Bytes& b) { b.insert(b.end(), 100, 0xEE); }), {1, 2, 3}},
      {"random bytes", random, {}},
      {"empty", {}, {}},
  };
  const int colours[] = {11, 5, 10};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramDirectory dir("damaged");
    dir.WriteBytes("VELK1.DSK", c.file);
    const ProgramRun run = dir.Run("snap:start.png F5 snap:plot.png\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    EXPECT_TRUE(Contains(run.Stderr, "kept as VELK1.DSK.bak")) << run.Stderr;

    // The original bytes, whole, in the kept file after exit.
    ASSERT_TRUE(fs::exists(dir.Path("VELK1.DSK.bak")));
    EXPECT_EQ(dir.ReadBytes("VELK1.DSK.bak"), c.file);
    // What was readable was loaded, drawn, and stored again.
    const PalettePng plot = Snapshot(dir, "plot.png");
    const Bytes saved = dir.ReadBytes("VELK1.DSK");
    ASSERT_EQ(saved.size(), 12 + c.readSlots.size() * kRecord);
    for (int slot = 1; slot <= 3; ++slot) {
      const bool read = std::find(c.readSlots.begin(), c.readSlots.end(), slot) != c.readSlots.end();
      EXPECT_EQ(CountColour(plot, kVga.GraphView, colours[slot - 1]) > 0, read) << "slot " << slot;
      EXPECT_EQ(saved[3 + 2 * (slot - 1)], read ? slot : 0) << "slot " << slot;
    }
    // The status panel says so at start, and only then.
    EXPECT_FALSE(SameArea(Snapshot(dir, "start.png"), cleanStart, kVga.StatusView));
    EXPECT_TRUE(SameArea(plot, cleanStart, kVga.StatusView));
  }
}

TEST(NothingLost, AnEarlierKeepIsNeverOverwrittenNorALinkFollowed) {
  const Bytes good = ThreeObjectWorkspace();
  ProgramDirectory dir("numbered-keeps");
  dir.WriteBytes("victim", {'m', 'i', 'n', 'e'});
  // The link takes the first name a copy would get. The program must pass over it to .bak1;
  // writing through it would change "victim".
  fs::create_symlink(dir.Path("victim"), dir.Path("VELK1.DSK.bak"));

  // Ten bytes short here and one byte too long below: both files count as damaged, and their
  // contents differ, so a mix-up of the two copies would show.
  const Bytes first(good.begin(), good.end() - 10);
  dir.WriteBytes("VELK1.DSK", first);
  const ProgramRun run1 = dir.Run("");
  ASSERT_EQ(run1.ExitCode, 0) << run1.Stderr;
  EXPECT_TRUE(Contains(run1.Stderr, "VELK1.DSK.bak1")) << run1.Stderr;

  Bytes second = good;
  second.push_back(1);
  dir.WriteBytes("VELK1.DSK", second);
  ASSERT_EQ(dir.Run("").ExitCode, 0);

  // A start with a whole file keeps nothing.
  ASSERT_EQ(dir.Run("").ExitCode, 0);
  EXPECT_EQ(dir.ReadBytes("VELK1.DSK.bak1"), first);
  EXPECT_EQ(dir.ReadBytes("VELK1.DSK.bak2"), second);
  // The third start found the whole file saved by the second run, so a .bak3 would mean a copy was
  // made without need.
  EXPECT_FALSE(fs::exists(dir.Path("VELK1.DSK.bak3")));
  EXPECT_EQ(dir.ReadBytes("victim"), (Bytes{'m', 'i', 'n', 'e'}));
  EXPECT_TRUE(fs::is_symlink(dir.Path("VELK1.DSK.bak")));
}

TEST(NothingLost, ASaveKeepsTheModeAndWritesThroughALink) {
  ProgramDirectory dir("mode-and-link");
  // An empty script is enough to make the program write a workspace at exit, which gives chmod a
  // file to work on.
  ASSERT_EQ(dir.Run("").ExitCode, 0);
  ASSERT_EQ(::chmod(dir.Path("VELK1.DSK").c_str(), 0600), 0);
  ASSERT_EQ(dir.Run(kThreeObjects).ExitCode, 0);
  EXPECT_EQ(dir.ReadBytes("VELK1.DSK").size(), 12 + 3 * kRecord);
  EXPECT_EQ(ModeOf(dir.Path("VELK1.DSK")), 0600u);

  // The workspace kept elsewhere, the name in the directory a link to it.
  fs::create_directory(dir.Path("store"));
  fs::rename(dir.Path("VELK1.DSK"), dir.Path("store/work.dsk"));
  // A relative link target is resolved from the link's own directory, so this one leads to
  // store/work.dsk inside the test directory.
  fs::create_symlink("store/work.dsk", dir.Path("VELK1.DSK"));
  const ProgramRun run = dir.Run("F4 \"x^2\" Enter Enter Enter\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_TRUE(fs::is_symlink(dir.Path("VELK1.DSK")));
  EXPECT_EQ(ModeOf(dir.Path("store/work.dsk")), 0600u);
  // Four records show both halves of the work: the three functions were read through the link, and
  // the new one was saved through it.
  EXPECT_EQ(dir.ReadBytes("store/work.dsk").size(), 12 + 4 * kRecord);
  for (const auto& entry : fs::directory_iterator(dir.Path("store"))) {
    EXPECT_EQ(entry.path().filename(), "work.dsk") << "no temporary file is left";
  }
}

// A user without the privilege to ignore permissions: root writes
// everywhere, so the failed save is seen only as someone else.
std::optional<std::string> UnprivilegedPrefix() {
  const std::string prefix = "setpriv --reuid=nobody --regid=nogroup --clear-groups";
  // Running the real binary with --help tries everything at once: setpriv must exist, the change
  // of user must be allowed, and that user must be able to reach and run the program. A failure of
  // any of these gives nullopt, and the tests skip.
  const std::string probe = prefix + " '" + std::string(VELK_BINARY_DIR) + "/velk' --help >/dev/null 2>&1";
  if (std::system(probe.c_str()) != 0) return std::nullopt;
  return prefix;
}

TEST(NothingLost, ASaveInAReadOnlyDirectoryFailsWithAMessage) {
  const auto asNobody = UnprivilegedPrefix();
  if (!asNobody) GTEST_SKIP() << "no unprivileged user can run the program here";
  const Bytes good = ThreeObjectWorkspace();
  ProgramDirectory dir("read-only");
  dir.WriteBytes("VELK1.DSK", good);
  // Readable by everyone, writable by root alone.
  fs::permissions(dir.Path(""), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir.Path("VELK1.DSK"), fs::perms::owner_read | fs::perms::owner_write |
                                             fs::perms::group_read | fs::perms::others_read);

  ProgramDirectory::Options options;
  // The prefix covers the program alone. The shell still opens stderr.txt as the test's own user,
  // so the messages can be captured in a directory the program cannot write to.
  options.Prefix = *asNobody;
  const ProgramRun run = dir.Run("F4 \"x^2\" Enter Enter Enter\n", "", options);
  EXPECT_EQ(run.ExitCode, 1) << run.Stderr;
  EXPECT_TRUE(Contains(run.Stderr, "the workspace was not saved")) << run.Stderr;
  EXPECT_TRUE(Contains(run.Stderr, "Permission denied")) << run.Stderr;
  EXPECT_EQ(dir.ReadBytes("VELK1.DSK"), good) << "the file stays as it was";
}

TEST(NothingLost, ASaveCutShortAsOnAFullDiskFailsWithAMessage) {
  const Bytes good = ThreeObjectWorkspace();
  // Files of at most 4 kB: the workspace of four functions no longer fits.
  // With the signal of the limit ignored by the shell already, and with it
  // as the system sends it, which the program itself must turn into a
  // failed write instead of its death.
  for (const char* prefix :
       {"sh -c 'trap \"\" XFSZ; ulimit -f 8; exec \"$0\" \"$@\"'", "sh -c 'ulimit -f 8; exec \"$0\" \"$@\"'"}) {
    SCOPED_TRACE(prefix);
    ProgramDirectory dir("full-disk");
    dir.WriteBytes("VELK1.DSK", good);
    ProgramDirectory::Options options;
    options.Prefix = prefix;
    const ProgramRun run = dir.Run("F4 \"x^2\" Enter Enter Enter\n", "", options);
    EXPECT_EQ(run.ExitCode, 1) << run.Stderr;
    EXPECT_TRUE(Contains(run.Stderr, "the workspace was not saved")) << run.Stderr;
    EXPECT_TRUE(Contains(run.Stderr, "File too large")) << run.Stderr;
    EXPECT_EQ(dir.ReadBytes("VELK1.DSK"), good);
    for (const auto& entry : fs::directory_iterator(dir.Path(""))) {
      EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos) << entry.path();
    }
  }
}

TEST(NothingLost, TheBoxOfAFailedSaveShowsUnderAFileSizeLimit) {
  const Bytes good = ThreeObjectWorkspace();
  ProgramDirectory dir("full-disk-box");
  dir.WriteBytes("VELK1.DSK", good);
  ProgramDirectory::Options options;
  // Files of at most 10 kB (20 blocks), no trap: five functions do not fit,
  // while the two-colour screen's pictures do.
  options.Prefix = "sh -c 'ulimit -f 20; exec \"$0\" \"$@\"'";
  const ProgramRun run =
      dir.Run(std::string("F4 \"x^2\" Enter Enter Enter F4 \"x^3\" Enter Enter Enter snap:before.png ") + kExit +
                  "snap:box.png Enter\n",
              "CGA", options);
  EXPECT_EQ(run.ExitCode, 1) << run.Stderr;
  EXPECT_TRUE(Contains(run.Stderr, "File too large")) << run.Stderr;
  const int lh = ScreenLayout(639, 199).LineHeight;
  const IntRect box{164, 12 * lh + 14, 440, 17 * lh - 2};
  EXPECT_FALSE(SameArea(Snapshot(dir, "before.png"), Snapshot(dir, "box.png"), box)) << "the box is there";
  EXPECT_EQ(dir.ReadBytes("VELK1.DSK"), good);
  for (const auto& entry : fs::directory_iterator(dir.Path(""))) {
    EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos) << entry.path();
  }
}

// A process id that no process has now: a child that has ended.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(NothingLost, TemporariesOfKilledRunsGoAtStartAndARunningCopysStay) {
  const Bytes good = ThreeObjectWorkspace();
  ProgramDirectory dir("stale");
  dir.WriteBytes("VELK1.DSK", good);
  const std::string dead = std::to_string(EndedProcess());
  const std::string living = std::to_string(::getpid());
  const std::vector<std::string> stale = {"VELK1.DSK.new-" + dead + "-0", "VELK1.DSK.new-" + dead + "-7",
                                          "lekcja.dsk.new-" + dead + "-2", "WYKRES.new-" + dead + "-n"};
  // A running copy's, and names of the user's own that only look alike.
  const std::vector<std::string> kept = {"VELK1.DSK.new-" + living + "-0", "VELK1.DSK.new-" + dead + "-x",
                                         "VELK1.DSK.new-" + dead + "-8",   "VELK1.DSK.new-" + dead + "-12",
                                         "notes.new-" + dead + ".txt",     "report.new-" + dead};
  for (const auto& name : stale) dir.WriteBytes(name, {1});
  for (const auto& name : kept) dir.WriteBytes(name, {2});
  // A link of that name is no temporary of this program's.
  fs::create_symlink("VELK1.DSK", dir.Path("link.new-" + dead + "-0"));
  const ProgramRun run = dir.Run("");
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir.Path(name))) << name;
  for (const auto& name : kept) EXPECT_EQ(dir.ReadBytes(name), Bytes{2}) << name;
  EXPECT_TRUE(fs::is_symlink(dir.Path("link.new-" + dead + "-0")));
  EXPECT_EQ(dir.ReadBytes("VELK1.DSK"), good);
}

TEST(NothingLost, DataTypedInAReadOnlyDirectoryStayInMemory) {
  const auto asNobody = UnprivilegedPrefix();
  if (!asNobody) GTEST_SKIP() << "no unprivileged user can run the program here";
  const struct {
    const char* Name;
    const char* Script;  // EDITOR and RESULT stand for the snapshots' paths
  } cases[] = {
      {"a sample",
       "Alt-S F4 Down Enter Enter \"1\" Enter \"2\" Enter \"2\" Enter \"3\" snap:EDITOR Enter \"4\" Enter \"7\" F2 "
       "\"3\" Enter Enter Enter F5 snap:RESULT\n"},
      {"a polyline", "Alt-B F4 Enter \"1 2\" Enter \"2 3\" Enter \"3 5\" snap:EDITOR F2 F5 snap:RESULT\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ProgramDirectory shots("typed-shots");
    ::chmod(shots.Path("").c_str(), 0777);
    auto script = [&](const std::string& prefix) {
      std::string text = c.Script;
      text.replace(text.find("EDITOR"), 6, shots.Path(prefix + "-editor.png").string());
      text.replace(text.find("RESULT"), 6, shots.Path(prefix + "-result.png").string());
      return text;
    };
    ProgramDirectory writable("typed-writable");
    ::chmod(writable.Path("").c_str(), 0777);
    ProgramDirectory::Options options;
    options.Prefix = *asNobody;
    ASSERT_EQ(writable.Run(script("writable"), "", options).ExitCode, 0);

    ProgramDirectory readOnly("typed-read-only");
    const ProgramRun run = readOnly.Run(script("read-only"), "", options);
    EXPECT_EQ(run.ExitCode, 1) << "the workspace cannot be stored there either: " << run.Stderr;
    // The same object as where its file could be made, drawn the same.
    const PalettePng result = Snapshot(shots, "read-only-result.png");
    const PalettePng expected = Snapshot(shots, "writable-result.png");
    EXPECT_TRUE(SameArea(result, expected, kVga.GraphView));
    EXPECT_TRUE(SameArea(result, expected, kVga.ObjectView));
    EXPECT_GT(CountColour(result, kVga.GraphView, 11), 20);
    // The editor's status panel says that the data are kept in memory only.
    EXPECT_FALSE(
        SameArea(Snapshot(shots, "read-only-editor.png"), Snapshot(shots, "writable-editor.png"), kVga.StatusView));
    EXPECT_EQ(std::distance(fs::directory_iterator(readOnly.Path("")), fs::directory_iterator()), 2)
        << "the script and standard error, which the test wrote there";
  }
}

TEST(NothingLost, AWorkspaceThatCannotBeReadIsNotSavedOver) {
  const auto asNobody = UnprivilegedPrefix();
  if (!asNobody) GTEST_SKIP() << "no unprivileged user can run the program here";
  const Bytes good = ThreeObjectWorkspace();
  ProgramDirectory dir("unreadable");
  dir.WriteBytes("VELK1.DSK", good);
  // The user's own directory and file, which the user cannot read: a save
  // could replace the file, and it must not, since no copy can be kept.
  const struct passwd* nobody = ::getpwnam("nobody");
  // The pointer is dereferenced for both chown calls, so the test has to stop here if the account
  // does not exist.
  ASSERT_NE(nobody, nullptr);
  ASSERT_EQ(::chown(dir.Path("").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  ASSERT_EQ(::chown(dir.Path("VELK1.DSK").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  ASSERT_EQ(::chmod(dir.Path("VELK1.DSK").c_str(), 0), 0);

  ProgramDirectory::Options options;
  options.Prefix = *asNobody;
  const ProgramRun run = dir.Run("F4 \"x^2\" Enter Enter Enter\n", "", options);
  EXPECT_EQ(run.ExitCode, 1) << run.Stderr;
  EXPECT_TRUE(Contains(run.Stderr, "no copy of it was kept")) << run.Stderr;
  // Gives the owner back the right to read, after the run, so that the comparison does not rest on
  // the test's user being able to ignore permissions.
  ASSERT_EQ(::chmod(dir.Path("VELK1.DSK").c_str(), 0600), 0);
  EXPECT_EQ(dir.ReadBytes("VELK1.DSK"), good);
}

TEST(NothingLost, AFifoWorkspaceStartsAtOnceAndIsNotReplaced) {
  ProgramDirectory dir("fifo");
  ASSERT_EQ(::mkfifo(dir.Path("VELK1.DSK").c_str(), 0600), 0);
  ProgramDirectory::Options options;
  // An open that waited for a writer would never return; timeout's own
  // exit status 124 tells it.
  options.Prefix = "timeout 20";
  const ProgramRun run = dir.Run("snap:start.png F4 \"x\" Enter Enter Enter\n", "", options);
  // A status of 1 is the program's own report of a save not made, so it got past the FIFO and ran
  // the script to its end.
  EXPECT_EQ(run.ExitCode, 1) << run.Stderr;
  EXPECT_TRUE(Contains(run.Stderr, "the workspace was not saved")) << run.Stderr;
  EXPECT_TRUE(fs::is_fifo(dir.Path("VELK1.DSK")));
  EXPECT_FALSE(fs::exists(dir.Path("VELK1.DSK.bak")));
  ProgramDirectory clean("fifo-clean");
  ASSERT_EQ(clean.Run("snap:start.png\n").ExitCode, 0);
  EXPECT_FALSE(SameArea(Snapshot(dir, "start.png"), Snapshot(clean, "start.png"), kVga.StatusView))
      << "the status panel says the file will not be saved";
}

TEST(NothingLost, AWithheldSaveIsShownInABoxBeforeTheEnd) {
  for (const bool headless : {true, false}) {
    SCOPED_TRACE(headless ? "headless" : "window");
    ProgramDirectory dir("box");
    // A directory under the workspace's name can be neither read nor replaced as a file, even by
    // root, so this test needs no change of user.
    fs::create_directory(dir.Path("VELK1.DSK"));
    ProgramDirectory::Options options;
    options.Headless = headless;
    // The last Enter answers the box. The snapshot before it is taken while the box is still
    // waiting, and the earlier one before the menu is opened.
    const ProgramRun run =
        dir.Run(std::string("F4 \"x\" Enter Enter Enter snap:before.png ") + kExit + "snap:box.png Enter\n", "",
                options);
    EXPECT_EQ(run.ExitCode, 1) << run.Stderr;
    EXPECT_TRUE(Contains(run.Stderr, "the workspace was not saved")) << run.Stderr;
    EXPECT_TRUE(fs::is_directory(dir.Path("VELK1.DSK")));
    // The red "Uwaga!" box over the graph window.
    const IntRect box{160, 12 * kVga.LineHeight, 400, 17 * kVga.LineHeight};
    const int warningBack = ColourRoles::Initial().WarningBack;
    // With none of the warning colour there beforehand, the pixels counted next can only come from
    // the box.
    EXPECT_EQ(CountColour(Snapshot(dir, "before.png"), box, warningBack), 0);
    EXPECT_GT(CountColour(Snapshot(dir, "box.png"), box, warningBack), 3000);
  }
}

TEST(NothingLost, AStopSignalToARunningProgramSavesTheWorkspace) {
  const Bytes good = ThreeObjectWorkspace();
  for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    ProgramDirectory dir("signal");
    // Bytes after the last record: the copy kept at start shows the
    // program has come that far, and the save at the end leaves them out.
    Bytes damaged = good;
    damaged.insert(damaged.end(), {1, 2, 3});
    dir.WriteBytes("VELK1.DSK", damaged);
    const pid_t pid = StartWindowRun(dir);
    ASSERT_GT(pid, 0);
    const auto end = std::chrono::steady_clock::now() + 20s;
    // The deadline keeps a program that makes no copy from hanging the test; the checks after the
    // kill then report it.
    while (!fs::exists(dir.Path("VELK1.DSK.bak")) && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(10ms);
    }
    // Still running: waiting for input that never comes.
    std::this_thread::sleep_for(200ms);
    int status = 0;
    // With WNOHANG, 0 means the child has not ended. It also makes sure the pid still belongs to
    // this child before a signal is sent to it.
    ASSERT_EQ(::waitpid(pid, &status, WNOHANG), 0) << ProgramDirectory::ReadText(dir.Path("stderr.txt"));
    ASSERT_EQ(::kill(pid, signal), 0);
    const auto ended = ExitStatusWithin(pid, 20s);
    ASSERT_TRUE(ended) << "the program did not end";
    // 0 means the program caught the signal and ended normally; the default action would show here
    // as 129, 130 or 143.
    EXPECT_EQ(*ended, 0) << ProgramDirectory::ReadText(dir.Path("stderr.txt"));
    EXPECT_EQ(dir.ReadBytes("VELK1.DSK"), good);
    EXPECT_EQ(dir.ReadBytes("VELK1.DSK.bak"), damaged);
  }
}

TEST(NothingLost, AScriptThatIsNoRegularFileIsAnError) {
  ProgramDirectory dir("script-path");
  fs::create_directory(dir.Path("scripts"));
  ASSERT_EQ(::mkfifo(dir.Path("fifo").c_str(), 0600), 0);
  for (const char* path : {"scripts", "fifo", "missing"}) {
    SCOPED_TRACE(path);
    ProgramDirectory::Options options;
    // Opening a FIFO nobody writes to could block for good. The limit turns that into status 124,
    // which fails the check for 1.
    options.Prefix = "timeout 20";
    options.ScriptPath = path;
    const ProgramRun run = dir.Run("", "", options);
    EXPECT_EQ(run.ExitCode, 1) << run.Stderr;
    EXPECT_TRUE(Contains(run.Stderr, std::string("the key script ") + path)) << run.Stderr;
  }
  EXPECT_FALSE(fs::exists(dir.Path("VELK1.DSK"))) << "the program never started";
}

TEST(NothingLost, AScriptErrorQuotesLittleOfAToken) {
  ProgramDirectory dir("script-token");
  const std::string huge(1 << 20, 'z');
  const ProgramRun run = dir.Run("F4 Esc\n\x1b]0;title\x07" + huge + "\n");
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_TRUE(Contains(run.Stderr, "line 2")) << run.Stderr;
  EXPECT_TRUE(Contains(run.Stderr, "\\x1b]0;title\\x07zzz")) << run.Stderr;
  EXPECT_TRUE(Contains(run.Stderr, "(1048586 bytes)")) << run.Stderr;
  EXPECT_LT(run.Stderr.size(), 300u);
  // Control bytes may appear only in their written form, \x1b; a raw one would be acted on by the
  // terminal showing the message.
  EXPECT_EQ(run.Stderr.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace velk::testing
