#include "platform/safe_file.h"
#include "support/scratch_directory.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace velk {
namespace {

using testing::ScratchDirectory;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Gives an empty string for a file that cannot be opened, so a check for empty contents does not
// prove that the file exists.
std::string Contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The stream closes on return, so the bytes are in the file before the next step looks at it.
void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
}

// Uses lstat, so a link would report its own mode and not that of its target. The mask drops the
// file type and keeps the permission bits.
mode_t ModeOf(const fs::path& path) {
  struct stat info;
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// The names WriteFileReplacing may try beside `file`, as its header gives
// them.
std::vector<fs::path> TemporaryNames(const fs::path& file) {
  std::vector<fs::path> names;
  for (int i = 0; i < 8; ++i) {
    // For VELK1.DSK in process 1234 this runs from VELK1.DSK.new-1234-0 to VELK1.DSK.new-1234-7.
    // The process id is that of the caller, so the names fit only writes made by this same
    // process.
    names.push_back(file.string() + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(i));
  }
  return names;
}

// Runs `body` in a child process, so that what it changes for the whole
// process (a limit, a mount) stays there: the child's wait status, or -1
// (no exit) when there is no child.
int WaitStatusOfChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  EXPECT_GE(child, 0) << "cannot start a child";
  if (child < 0) return -1;
  if (child == 0) ::_exit(body());
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  return status;
}

// `write` in a child under a file-size limit, which makes it fail part way
// as a full disk does: the child exits with 0 when the write failed with
// the system's reason.
template <class WriteCall>
int WaitStatusOfWriteOnAFullDisk(WriteCall write) {
  return WaitStatusOfChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit = {1024, 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    const auto result = write();
    return !result.Ok && result.Error.find("File too large") != std::string::npos ? 0 : 1;
  });
}

class SafeFile : public ::testing::Test {
 protected:

  // Every entry of the directory, to see that nothing was left behind.
  std::vector<std::string> Entries(const fs::path& directory) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename());
    // directory_iterator promises no order, and the callers compare with a sorted list.
    std::sort(names.begin(), names.end());
    return names;
  }

  ScratchDirectory Scratch{"safe-file"};
  fs::path Dir = Scratch.Path();
};

TEST_F(SafeFile, WritesANewFileWithTheUsersModeAndLeavesNothingElse) {
  // A fixed mask makes the expected mode definite: 0666 without 022 is 0644. It is put back before
  // the first ASSERT, which would otherwise leave the test with the mask still changed.
  const mode_t mask = ::umask(022);
  // The length is given because the bytes contain a NUL, at which a plain C string would end.
  const FileWriteResult result = WriteFileReplacing(Dir / "new.dsk", std::string("a\0b", 3));
  ::umask(mask);
  ASSERT_TRUE(result.Ok) << result.Error;
  EXPECT_TRUE(result.Error.empty());
  EXPECT_EQ(Contents(Dir / "new.dsk"), std::string("a\0b", 3));
  EXPECT_EQ(ModeOf(Dir / "new.dsk"), 0644u);
  EXPECT_EQ(Entries(Dir), std::vector<std::string>{"new.dsk"});
}

TEST_F(SafeFile, AReplacedFileKeepsItsMode) {
  // 0444 shows that a read-only file is replaced too and stays read-only.
  for (const mode_t mode : {0600u, 0640u, 0444u, 0755u}) {
    const fs::path file = Dir / "kept.dsk";
    // Longer than the new contents, so a tail of old bytes would show up in the comparison.
    Write(file, "old contents, longer than the new");
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    const FileWriteResult result = WriteFileReplacing(file, "new");
    ASSERT_TRUE(result.Ok) << result.Error;
    EXPECT_EQ(Contents(file), "new");
    EXPECT_EQ(ModeOf(file), mode) << std::oct << mode;
    // The next round writes the file anew, which an ordinary user could not do over the one with
    // mode 0444.
    fs::remove(file);
  }
}

TEST_F(SafeFile, ASymlinkedTargetIsUpdatedThroughTheLink) {
  // The link lies in one directory and points, relatively, into another:
  // the file is replaced where it is, and the link stays a link.
  fs::create_directories(Dir / "elsewhere");
  fs::create_directories(Dir / "here");
  const fs::path real = Dir / "elsewhere" / "real.dsk";
  Write(real, "old");
  ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
  fs::create_symlink("../elsewhere/real.dsk", Dir / "here" / "VELK1.DSK");
  fs::create_symlink("VELK1.DSK", Dir / "here" / "second-link");

  const FileWriteResult result = WriteFileReplacing(Dir / "here" / "second-link", "new");
  ASSERT_TRUE(result.Ok) << result.Error;
  EXPECT_TRUE(fs::is_symlink(Dir / "here" / "VELK1.DSK"));
  EXPECT_TRUE(fs::is_symlink(Dir / "here" / "second-link"));
  EXPECT_EQ(Contents(real), "new");
  EXPECT_EQ(ModeOf(real), 0600u);
  EXPECT_EQ(Entries(Dir / "elsewhere"), std::vector<std::string>{"real.dsk"});
  EXPECT_EQ(Entries(Dir / "here"), (std::vector<std::string>{"VELK1.DSK", "second-link"}));

  // A link to a file not there yet makes no file elsewhere.
  fs::create_symlink("../elsewhere/later.dsk", Dir / "here" / "dangling");
  const FileWriteResult dangling = WriteFileReplacing(Dir / "here" / "dangling", "later");
  EXPECT_FALSE(dangling.Ok);
  EXPECT_NE(dangling.Error.find("not there"), std::string::npos) << dangling.Error;
  EXPECT_FALSE(fs::exists(Dir / "elsewhere" / "later.dsk"));
  EXPECT_TRUE(fs::is_symlink(Dir / "here" / "dangling"));
}

TEST_F(SafeFile, LinksAreFollowedOnlyToAFileOfTheirOwnOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link or a file to another user";
  constexpr uid_t kNobody = 65534;
  const fs::path real = Dir / "real.dsk";
  Write(real, "theirs");
  fs::create_symlink("real.dsk", Dir / "mine");
  fs::create_symlink("real.dsk", Dir / "planted");
  ASSERT_EQ(::lchown((Dir / "planted").c_str(), kNobody, kNobody), 0);
  fs::create_symlink("planted", Dir / "through-planted");
  fs::create_symlink("nothing.dsk", Dir / "dangling");
  fs::create_symlink("loop", Dir / "loop");
  const struct {
    const char* Name;
    LinkState State;
  } cases[] = {
      {"real.dsk", LinkState::NotALink},  {"absent.dsk", LinkState::NotALink},        {"mine", LinkState::Followed},
      {"planted", LinkState::OtherOwner}, {"through-planted", LinkState::OtherOwner}, {"dangling", LinkState::Dangling},
      {"loop", LinkState::Broken},
  };
  for (const auto& c : cases) EXPECT_EQ(ExamineLinks(Dir / c.Name), c.State) << c.Name;

  const FileWriteResult refused = WriteFileReplacing(Dir / "planted", "new");
  EXPECT_FALSE(refused.Ok);
  EXPECT_NE(refused.Error.find("different users"), std::string::npos) << refused.Error;
  EXPECT_FALSE(WriteFileReplacing(Dir / "through-planted", "new").Ok);
  EXPECT_EQ(Contents(real), "theirs");
  // The file given to the link's owner: the link leads to its owner's file.
  ASSERT_EQ(::chown(real.c_str(), kNobody, kNobody), 0);
  EXPECT_EQ(ExamineLinks(Dir / "planted"), LinkState::Followed);
  EXPECT_EQ(ExamineLinks(Dir / "mine"), LinkState::OtherOwner);
  ASSERT_TRUE(WriteFileReplacing(Dir / "planted", "new").Ok);
  EXPECT_EQ(Contents(real), "new");
}

TEST_F(SafeFile, LinksPlantedAtTheTemporaryNamesAreNeverFollowed) {
  const fs::path target = Dir / "VELK1.DSK";
  const fs::path victim = Dir / "victim";
  Write(target, "the user's workspace");
  Write(victim, "someone else's file");
  const std::vector<fs::path> names = TemporaryNames(target);
  // Takes all eight candidate names with links to the victim; a write that opened one of them in
  // the ordinary way would go into the victim.
  for (const fs::path& name : names) fs::create_symlink(victim, name);

  // Every name taken: the save fails, says so, and touches nothing.
  const FileWriteResult refused = WriteFileReplacing(target, "new");
  EXPECT_FALSE(refused.Ok);
  // The message must name the file the user asked to save.
  EXPECT_NE(refused.Error.find("VELK1.DSK"), std::string::npos) << refused.Error;
  EXPECT_EQ(Contents(target), "the user's workspace");
  EXPECT_EQ(Contents(victim), "someone else's file");
  for (const fs::path& name : names) EXPECT_TRUE(fs::is_symlink(name)) << name;

  // One name free, the last one tried: the save goes through it, and the
  // planted links still point at an untouched victim.
  fs::remove(names.back());
  const FileWriteResult saved = WriteFileReplacing(target, "new");
  ASSERT_TRUE(saved.Ok) << saved.Error;
  EXPECT_EQ(Contents(target), "new");
  // The target must be a file of its own, not a planted link moved into its place.
  EXPECT_FALSE(fs::is_symlink(target));
  EXPECT_EQ(Contents(victim), "someone else's file");
  for (std::size_t i = 0; i + 1 < names.size(); ++i) EXPECT_TRUE(fs::is_symlink(names[i]));
  // symlink_status looks at the name itself, so even a dangling link left there would count as
  // existing.
  EXPECT_FALSE(fs::exists(fs::symlink_status(names.back())));
}

TEST_F(SafeFile, FailuresLeaveTheOldFileAndNoTemporary) {
  const fs::path directory = Dir / "blocked.dsk";
  fs::create_directory(directory);
  // The error must give the reason, and the directory must still be one afterwards.
  const FileWriteResult overDirectory = WriteFileReplacing(directory, "x");
  EXPECT_FALSE(overDirectory.Ok);
  EXPECT_NE(overDirectory.Error.find("not a regular file"), std::string::npos) << overDirectory.Error;
  EXPECT_TRUE(fs::is_directory(directory));

  // Nothing reads from this FIFO, so an ordinary open for writing would hang the test instead of
  // failing.
  ASSERT_EQ(::mkfifo((Dir / "fifo.dsk").c_str(), 0600), 0);
  EXPECT_FALSE(WriteFileReplacing(Dir / "fifo.dsk", "x").Ok);
  EXPECT_TRUE(fs::is_fifo(Dir / "fifo.dsk"));

  const FileWriteResult noDirectory = WriteFileReplacing(Dir / "no-such-dir" / "x.dsk", "x");
  EXPECT_FALSE(noDirectory.Ok);
  EXPECT_NE(noDirectory.Error.find("No such file or directory"), std::string::npos) << noDirectory.Error;

  // The two links point at each other, so following them never reaches a file; the call has to
  // give up by itself.
  fs::create_symlink("loop-b", Dir / "loop-a");
  fs::create_symlink("loop-a", Dir / "loop-b");
  EXPECT_FALSE(WriteFileReplacing(Dir / "loop-a", "x").Ok);

  // Just the four entries made above: none of the failed calls added or removed a name.
  EXPECT_EQ(Entries(Dir), (std::vector<std::string>{"blocked.dsk", "fifo.dsk", "loop-a", "loop-b"}));
}

TEST_F(SafeFile, AWriteThatCannotFinishLeavesTheOldFile) {
  const fs::path target = Dir / "VELK1.DSK";
  Write(target, "the previous workspace");
  const int status =
      WaitStatusOfWriteOnAFullDisk([&] { return WriteFileReplacing(target, std::string(4096, 'n')); });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with the reason";
  EXPECT_EQ(Contents(target), "the previous workspace");
  EXPECT_EQ(Entries(Dir), std::vector<std::string>{"VELK1.DSK"});
}

TEST_F(SafeFile, WithoutProcTheSaveIsMadeAgainThroughANamedTemporary) {
  // An unnamed file gets its name through /proc. In a child with a mount
  // namespace of its own, /proc is covered by an empty file system, so
  // that the save must be made the other way; nothing else is different.
  const fs::path replaced = Dir / "VELK1.DSK";
  Write(replaced, "the previous workspace");
  ASSERT_EQ(::chmod(replaced.c_str(), 0640), 0);
  constexpr int kCannotHideProc = 77;
  const int status = WaitStatusOfChild([&] {
    const int unnamed = ::open(Dir.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0600);
    if (unnamed < 0) return kCannotHideProc;
    ::close(unnamed);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0 || fs::exists("/proc/self")) {
      return kCannotHideProc;
    }
    const bool saved = WriteFileReplacing(replaced, "new").Ok && WriteFileReplacing(Dir / "new.dsk", "fresh").Ok;
    return saved ? 0 : 1;
  });
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kCannotHideProc) GTEST_SKIP() << "no unnamed files or no mount namespace here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a save failed";
  EXPECT_EQ(Contents(replaced), "new");
  EXPECT_EQ(ModeOf(replaced), 0640u);
  EXPECT_EQ(Contents(Dir / "new.dsk"), "fresh");
  EXPECT_EQ(Entries(Dir), (std::vector<std::string>{"VELK1.DSK", "new.dsk"}));
}

TEST_F(SafeFile, AFileHoldsTheBytesOnlyWhenItIsThemExactly) {
  // A true answer lets a save be passed over, so anything short of the
  // very bytes, where a save would go, must be false.
  const std::string bytes = std::string("VELK\0\x01", 6) + "sin(x)";
  Write(Dir / "same", bytes);
  Write(Dir / "longer", bytes + "x");
  Write(Dir / "shorter", bytes.substr(0, bytes.size() - 1));
  Write(Dir / "changed", std::string("VELK\0\x02", 6) + "sin(x)");
  fs::create_symlink("same", Dir / "link");
  fs::create_symlink("nothing", Dir / "dangling");
  fs::create_directory(Dir / "directory");
  ASSERT_EQ(::mkfifo((Dir / "fifo").c_str(), 0600), 0);
  const struct {
    const char* Name;
    bool Holds;
  } cases[] = {
      {"same", true},      {"link", true},      {"longer", false},    {"shorter", false}, {"changed", false},
      {"missing", false},  {"dangling", false}, {"directory", false}, {"fifo", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FileHolds(Dir / c.Name, bytes), c.Holds) << c.Name;
  Write(Dir / "empty", "");
  EXPECT_TRUE(FileHolds(Dir / "empty", ""));
  EXPECT_FALSE(FileHolds(Dir / "missing", ""));
}

TEST_F(SafeFile, ReadsRegularFilesWithinTheLimit) {
  Write(Dir / "ten", "0123456789");
  // The limit is inclusive: ten bytes pass with a limit of 10, and with 9 the result is empty
  // rather than the first nine bytes.
  EXPECT_EQ(ReadRegularFile(Dir / "ten", 10), "0123456789");
  EXPECT_EQ(ReadRegularFile(Dir / "ten", 9), std::nullopt);
  Write(Dir / "empty", "");
  // An empty file gives an empty string, which is distinct from the nullopt of a failed read.
  EXPECT_EQ(ReadRegularFile(Dir / "empty", 10), "");
  fs::create_symlink("ten", Dir / "link");
  EXPECT_EQ(ReadRegularFile(Dir / "link", 100), "0123456789");
  EXPECT_EQ(ReadRegularFile(Dir / "missing", 100), std::nullopt);
}

TEST_F(SafeFile, AFifoADirectoryOrADeviceIsRefusedAtOnce) {
  const fs::path fifo = Dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(Dir / "directory");
  fs::create_symlink(fifo, Dir / "link-to-fifo");

  // Run where a blocking open could be seen: the FIFO has no writer, so an
  // open that waits for one would never return. Opening the writing end
  // afterwards frees such a reader, so the test ends either way.
  auto refused = std::async(std::launch::async, [&] {
    // The chain stops at the first call that is not refused, so a true result means that each of
    // them was.
    return !ReadRegularFile(fifo, 100) && !ReadRegularFile(Dir / "link-to-fifo", 100) &&
           !KeepDamagedCopy(fifo) && !ReadRegularFile(Dir / "directory", 100) &&
           !KeepDamagedCopy(Dir / "directory") && !ReadRegularFile("/dev/zero", 100) &&
           !KeepDamagedCopy("/dev/null");
  });
  const bool done = refused.wait_for(5s) == std::future_status::ready;
  if (!done) {
    // Each round can free one reader waiting on the FIFO, and three of the calls above reach it.
    // Without a reader the non-blocking open fails at once, so this loop cannot hang either.
    for (int i = 0; i < 4 && refused.wait_for(0s) != std::future_status::ready; ++i) {
      const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
      std::this_thread::sleep_for(100ms);
    }
  }
  EXPECT_TRUE(done) << "a read blocked on the FIFO";
  // get waits for the task to finish, so the checks after it see its final effect on the
  // directory.
  EXPECT_TRUE(refused.get());
  EXPECT_FALSE(fs::exists(Dir / "fifo.bak"));
  EXPECT_FALSE(fs::exists(Dir / "directory.bak"));
}

TEST_F(SafeFile, KeptCopiesAreWholeNumberedAndNeverOverwrite) {
  const fs::path damaged = Dir / "VELK1.DSK";
  // 4 + 100000 + 3 = 100007 bytes, with a NUL and a 0xFF at the start. The closing "end" shows
  // that the copy ran to the last byte.
  const std::string bytes = std::string("\0\xff\x03\x01", 4) + std::string(100000, '\x7f') + "end";
  Write(damaged, bytes);
  ASSERT_EQ(::chmod(damaged.c_str(), 0600), 0);

  const auto first = KeepDamagedCopy(damaged);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, Dir / "VELK1.DSK.bak");
  EXPECT_EQ(Contents(*first), bytes);
  // The copy takes over the restricted mode, so it is no more readable than the original.
  EXPECT_EQ(ModeOf(*first), 0600u);
  EXPECT_EQ(Contents(damaged), bytes) << "the original stays where it was";

  // The next keep takes the next number; a link planted at a free name is
  // passed over, and what it points at stays as it was.
  Write(Dir / "victim", "someone else's file");
  fs::create_symlink(Dir / "victim", Dir / "VELK1.DSK.bak1");
  Write(damaged, "second damage");
  const auto second = KeepDamagedCopy(damaged);
  ASSERT_TRUE(second);
  // .bak holds the first copy and .bak1 is the planted link, so the first free name is .bak2.
  EXPECT_EQ(*second, Dir / "VELK1.DSK.bak2");
  EXPECT_EQ(Contents(*second), "second damage");
  EXPECT_EQ(Contents(Dir / "VELK1.DSK.bak"), bytes);
  EXPECT_EQ(Contents(Dir / "victim"), "someone else's file");
  EXPECT_TRUE(fs::is_symlink(Dir / "VELK1.DSK.bak1"));

  // With no source to copy, the result is empty and there is no exception.
  EXPECT_EQ(KeepDamagedCopy(Dir / "missing"), std::nullopt);
  EXPECT_EQ(KeepDamagedCopy(Dir / "no-such-dir" / "x"), std::nullopt);
}

TEST_F(SafeFile, NumberedFilesTakeTheNextFreeNumberAndNeverReplace) {
  const NumberedFileResult first = WriteNumberedFile(Dir, "velk", ".png", "one");
  ASSERT_TRUE(first.Ok) << first.Error;
  EXPECT_EQ(first.Path, Dir / "velk001.png");

  // A decoy file and a dangling link at the next names are both passed over
  // and left as they were.
  Write(Dir / "velk002.png", "decoy");
  fs::create_symlink(Dir / "nowhere", Dir / "velk003.png");
  const NumberedFileResult second = WriteNumberedFile(Dir, "velk", ".png", "two");
  ASSERT_TRUE(second.Ok) << second.Error;
  EXPECT_EQ(second.Path, Dir / "velk004.png");

  EXPECT_EQ(Contents(Dir / "velk001.png"), "one");
  EXPECT_EQ(Contents(Dir / "velk002.png"), "decoy");
  EXPECT_EQ(Contents(Dir / "velk004.png"), "two");
  EXPECT_FALSE(fs::exists(Dir / "nowhere"));
  EXPECT_EQ(Entries(Dir),
            (std::vector<std::string>{"velk001.png", "velk002.png", "velk003.png", "velk004.png"}));
}

TEST_F(SafeFile, ANumberedFileThatCannotBeWrittenLeavesNothing) {
  const NumberedFileResult missing = WriteNumberedFile(Dir / "no-such-dir", "velk", ".svg", "x");
  EXPECT_FALSE(missing.Ok);
  EXPECT_NE(missing.Error.find("No such file or directory"), std::string::npos) << missing.Error;

  const int status =
      WaitStatusOfWriteOnAFullDisk([&] { return WriteNumberedFile(Dir, "velk", ".svg", std::string(4096, 'n')); });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with the reason";
  EXPECT_TRUE(Entries(Dir).empty());
}

}  // namespace
}  // namespace velk
