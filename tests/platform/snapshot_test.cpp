/*
 * Saves framebuffers as PNG files and checks both the picture and what happens to the file system
 * around it. Pictures are read back through the PNG reader or compared byte for byte with
 * EncodeSnapshotPng, which must therefore give the same bytes for the same frame. The failure
 * tests expect a SnapshotError and an untouched target. Each test works in the scratch directory
 * of its own fixture object, so a listing of that directory shows stray files.
 */
#include "platform/snapshot.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "png_reader.h"
#include "support/scratch_directory.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

struct SnapshotFixture : ::testing::Test {
  testing::ScratchDirectory Scratch{"snapshot"};
  // Members are initialised in the order they are declared, so Scratch has to stay above Dir.
  fs::path Dir = Scratch.Path();
};

TEST_F(SnapshotFixture, IndicesAreColourNumbersAndPaletteTheColours) {
  for (GraphicsMode mode : {GraphicsMode::Vga, GraphicsMode::Ega, GraphicsMode::Cga, GraphicsMode::Herc}) {
    Framebuffer frame(mode);
    // The codes run from 63 down to 63 - 15 * 3 = 18, a different one for each entry, so that
    // exchanged entries can show.
    for (int i = 0; i < 16; ++i) frame.Palette[i] = RgbOfEgaCode(static_cast<std::uint8_t>(63 - i * 3));
    const int colours = GeometryOf(mode).Colours;
    for (int y = 0; y < frame.Height; ++y) {
      // The remainder keeps each index below the mode's number of colours. For x = 20 and y = 1
      // the sum is 2 + 3 = 5, which is 5 with 16 colours and 1 with 4.
      for (int x = 0; x < frame.Width; ++x) frame.At(x, y) = static_cast<std::uint8_t>((x / 7 + y * 3) % colours);
    }
    const std::string path = (Dir / "shot.png").string();
    SaveSnapshotPng(frame, path);

    const auto png = testing::ReadPalettePng(path);
    ASSERT_TRUE(png.Ok);
    EXPECT_EQ(png.ColourType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(png.BitDepth, 4);
    ASSERT_EQ(png.Width, frame.Width);
    ASSERT_EQ(png.Height, frame.Height);
    // The whole palette is expected, including entries that no pixel of the mode uses.
    EXPECT_EQ(png.Palette, std::vector<Rgb>(frame.Palette.begin(), frame.Palette.end()));
    EXPECT_EQ(png.Pixels, frame.Pixels);
  }
}

TEST_F(SnapshotFixture, UnwritablePathsAreReportedByName) {
  const Framebuffer frame(GraphicsMode::Cga);
  // Three ways to fail: the parent directory is missing, the target is a directory, and the device
  // opens but reports a full disk on writing.
  const std::string paths[] = {(Dir / "missing" / "x.png").string(), Dir.string(), "/dev/full"};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    try {
      SaveSnapshotPng(frame, path);
      ADD_FAILURE() << "written";
    } catch (const SnapshotError& error) {
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
  }
  EXPECT_TRUE(fs::exists("/dev/full"));
  EXPECT_TRUE(fs::is_directory(Dir));
}

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  // The directory gives its entries in no fixed order, hence the sort before names are compared.
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A picture written again replaces the old one whole, keeps its mode and
// leaves nothing else beside it; through a link it is the linked file that
// changes.
TEST_F(SnapshotFixture, ReplacesTheOldPictureWholeAndKeepsItsMode) {
  Framebuffer frame(GraphicsMode::Ega);
  const fs::path path = Dir / "shot.png";
  SaveSnapshotPng(frame, path.string());
  ::chmod(path.c_str(), 0640);
  frame.At(3, 4) = 12;
  SaveSnapshotPng(frame, path.string());
  EXPECT_EQ(Contents(path), EncodeSnapshotPng(frame));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0640));
  EXPECT_EQ(Names(Dir), std::vector<std::string>{"shot.png"});

  fs::create_directory(Dir / "elsewhere");
  // The link's target does not exist yet, so the save has to create the file at the far end.
  fs::create_symlink(Dir / "elsewhere" / "real.png", Dir / "link.png");
  SaveSnapshotPng(frame, (Dir / "link.png").string());
  EXPECT_TRUE(fs::is_symlink(Dir / "link.png"));
  EXPECT_EQ(Contents(Dir / "elsewhere" / "real.png"), EncodeSnapshotPng(frame));
}

// A picture that does not fit (here a file size limit below its size)
// leaves the old picture as it was, and no temporary file.
TEST_F(SnapshotFixture, APictureThatCannotBeWrittenLeavesTheOldOneWhole) {
  Framebuffer frame(GraphicsMode::Vga);
  for (int x = 0; x < frame.Width; ++x) frame.At(x, x % frame.Height) = static_cast<std::uint8_t>(x % 16);
  const fs::path path = Dir / "shot.png";
  { std::ofstream(path, std::ios::binary) << "the old picture"; }
  struct sigaction ignore = {}, before = {};
  // Writing past the limit raises SIGXFSZ, which by default ends the process; when it is ignored,
  // the write fails with an error instead.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &before);
  rlimit limit{}, saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  limit = saved;
  // Only the soft limit is lowered, so it can be raised again without privileges.
  limit.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &limit);
  EXPECT_THROW(SaveSnapshotPng(frame, path.string()), SnapshotError);
  // The limit holds for the whole process, so it is lifted before the signal gets its old action
  // back.
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &before, nullptr);
  EXPECT_EQ(Contents(path), "the old picture");
  EXPECT_EQ(Names(Dir), std::vector<std::string>{"shot.png"});
}

}  // namespace
}  // namespace velk
