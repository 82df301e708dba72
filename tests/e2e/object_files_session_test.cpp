// Object files as a user keeps them: saved with "Zapisz", opened with
// "Otwórz" in a later run, and the workspace beside them.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/program_runner.h"
#include "model/graph_object.h"
#include "platform/png_reader.h"
#include "ui/screen_layout.h"

namespace velk::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

const char* const kTwoFunctions =
    "F4 \"sin(x)\" Enter Enter Enter\n"
    "F4 \"x^2-1\" Enter \"-2\" Enter \"3\" Enter Alt-F1\n";

TEST(ObjectFilesSession, ASaveAnOpenAndARestartKeepEveryObjectByteForByte) {
  ProgramDirectory dir("object-files");
  // F2 asks for a name: the extra entry "--- Nowy --" and a typed name.
  ASSERT_EQ(dir.Run(std::string(kTwoFunctions) + "F2 Enter \"Lekcja.dsk\" Enter\n").ExitCode, 0);
  const Bytes saved = dir.ReadBytes("Lekcja.dsk");
  ASSERT_EQ(saved.size(), 12u + 2 * GraphObject::Block::kSize);
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 12), (Bytes{0, 255, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(dir.ReadBytes("VELK1.DSK"), saved) << "the workspace holds the same objects";

  // Both objects deleted, then opened from the file: "\.." comes first,
  // then Lekcja.dsk (the workspace's name sorts after it).
  const ProgramRun run = dir.Run("F8 Alt-1 F8 F3 Right Right Enter snap:opened.png\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_EQ(dir.ReadBytes("VELK1.DSK"), saved);
  EXPECT_EQ(dir.ReadBytes("Lekcja.dsk"), saved);

  // The status panel names the file.
  const ScreenLayout vga(639, 479);
  const PalettePng png = ReadPalettePng(dir.Path("opened.png").string());
  ASSERT_TRUE(png.Ok);
  int ink = 0;
  for (int y = vga.StatusView.Y1 + 10 * vga.LineHeight; y <= vga.StatusView.Y2; ++y)
    for (int x = vga.StatusView.X1; x <= vga.StatusView.X2; ++x) ink += png.At(x, y) == 0;
  EXPECT_GT(ink, 50);
}

TEST(ObjectFilesSession, SaveAsOverAFileAsksAndATypedDriveNameIsAPath) {
  ProgramDirectory dir("object-files-taken");
  const Bytes theirs{'n', 'o', 't', 'e', 's'};
  dir.WriteBytes("lekcja.dsk", theirs);
  // Esc in the question, then Esc in the chooser: nothing written.
  ASSERT_EQ(dir.Run(std::string(kTwoFunctions) + "F2 Enter \"lekcja.dsk\" Enter Esc Esc\n").ExitCode, 0);
  EXPECT_EQ(dir.ReadBytes("lekcja.dsk"), theirs);
  // T replaces it.
  ASSERT_EQ(dir.Run("F2 Enter \"lekcja.dsk\" Enter T\n").ExitCode, 0);
  EXPECT_EQ(dir.ReadBytes("lekcja.dsk"), dir.ReadBytes("VELK1.DSK"));

  // A name typed with the drive letter of the root and backslashes.
  const std::string name = "velk-typed-" + std::to_string(::getpid()) + ".dsk";
  const std::filesystem::path expected = std::filesystem::path("/tmp") / name;
  std::filesystem::remove(expected);
  ASSERT_EQ(dir.Run("F2 Enter \"C:\\\\tmp\\\\" + name + "\" Enter\n").ExitCode, 0);
  EXPECT_EQ(ProgramDirectory::ReadText(expected).size(), 12u + 2 * GraphObject::Block::kSize);
  std::filesystem::remove(expected);
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path(""))) {
    EXPECT_EQ(entry.path().filename().string().find('\\'), std::string::npos) << entry.path();
  }
}

TEST(ObjectFilesSession, TheMenuItemsRunFromThePullDown) {
  ProgramDirectory dir("object-menu");
  // " Obiekt ": row 5 "Zapisz jako...", then row 4 "Zapisz" writes the same
  // file again without asking, then row 3 "Otwórz" opens it (a menu opens
  // on the row last chosen in it).
  const ProgramRun run = dir.Run(std::string(kTwoFunctions) +
                                 "Enter Down Down Down Down Down Enter Enter \"menu.dsk\" Enter snap:after-save-as.png\n"
                                 "F8 Enter Up Enter\n"
                                 "Enter Up Enter Right Right Enter snap:after-open.png\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const Bytes file = dir.ReadBytes("menu.dsk");
  ASSERT_EQ(file.size(), 12u + GraphObject::Block::kSize) << "the second save had one object left";
  EXPECT_EQ(dir.ReadBytes("VELK1.DSK"), file);

  // The pull-down is gone from the screen after "Zapisz jako...".
  const PalettePng png = ReadPalettePng(dir.Path("after-save-as.png").string());
  ASSERT_TRUE(png.Ok);
  const ScreenLayout vga(639, 479);
  int barBack = 0;
  for (int y = vga.GraphView.Y1; y < vga.GraphView.Y1 + 40; ++y)
    for (int x = vga.GraphView.X1; x < vga.GraphView.X1 + 100; ++x) barBack += png.At(x, y) == 15;
  EXPECT_EQ(barBack, 0);
}

}  // namespace
}  // namespace velk::testing
