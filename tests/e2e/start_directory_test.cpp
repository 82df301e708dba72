// A directory word that names no directory, and a directory that cannot be
// written, are said at start on standard error and in the status panel;
// the program works on in the current directory.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>
#include <string>

#include "e2e/program_runner.h"
#include "platform/png_reader.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using testing::ProgramDirectory;
using testing::ProgramRun;
using testing::Contains;

// The status panel's top lines on VGA, where the start hints are written.
std::vector<int> StatusTop(const ProgramDirectory& dir, const std::string& snapshot) {
  const testing::PalettePng png = testing::ReadPalettePng(dir.Path(snapshot).string());
  std::vector<int> pixels;
  if (png.Width == 0) return pixels;
  for (int y = 314; y < 340; ++y)
    for (int x = 432; x < 620; ++x) pixels.push_back(png.At(x, y));
  return pixels;
}

TEST(StartDirectory, AMissingDirectoryIsSaidAndTheWorkGoesOnHere) {
  const ProgramDirectory plain("start-plain");
  ASSERT_EQ(plain.Run("snap:start.png\n").ExitCode, 0);

  const ProgramDirectory dir("start-missing");
  const ProgramRun run = dir.Run("snap:start.png F4 \"x\" Enter Enter Enter\n", "/no/such/lesson/dir");
  EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_TRUE(Contains(run.Stderr, "cannot work in /no/such/lesson/dir")) << run.Stderr;
  EXPECT_TRUE(fs::is_regular_file(dir.Path("VELK1.DSK")));
  EXPECT_NE(StatusTop(dir, "start.png"), StatusTop(plain, "start.png"));
}

TEST(StartDirectory, ADirectoryThatCannotBeWrittenIsSaid) {
  const std::string asNobody = "setpriv --reuid=nobody --regid=nogroup --clear-groups";
  const std::string probe = asNobody + " '" + std::string(VELK_BINARY_DIR) + "/velk' --help >/dev/null 2>&1";
  if (std::system(probe.c_str()) != 0) GTEST_SKIP() << "no unprivileged user can run the program here";
  const ProgramDirectory dir("start-read-only");
  fs::permissions(dir.Path(""), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
  ProgramDirectory::Options options;
  options.Prefix = asNobody;
  const ProgramRun run = dir.Run("", "", options);
  EXPECT_TRUE(Contains(run.Stderr, "cannot be written")) << run.Stderr;
}

}  // namespace
}  // namespace velk
