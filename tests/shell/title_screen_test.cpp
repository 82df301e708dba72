#include "shell/title_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "model/workspace_file.h"
#include "platform/pcx_picture.h"
#include "shell/program.h"
#include "ui/headless_app.h"

namespace velk {
namespace {

using testing::ObservedApp;

// A directory of its own for the test, current while it lives.
class ScratchDirectory {
 public:
  ScratchDirectory()
      : Path(std::filesystem::temp_directory_path() /
             ("velk-title-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        Previous(std::filesystem::current_path()) {
    std::filesystem::create_directories(Path);
    std::filesystem::current_path(Path);
  }
  ~ScratchDirectory() {
    std::filesystem::current_path(Previous);
    std::filesystem::remove_all(Path);
  }
  std::filesystem::path Path;

 private:
  std::filesystem::path Previous;
};

void WritePicture(const std::filesystem::path& dir, int planes, int width = 320, int height = 132) {
  PcxPicture picture;
  picture.Width = width;
  picture.Height = height;
  picture.Pixels.assign(static_cast<std::size_t>(width) * height, 10);
  std::string bytes = EncodePcx(picture);
  bytes[65] = static_cast<char>(planes);
  std::ofstream(dir / std::string(kTitlePictureName), std::ios::binary) << bytes;
}

// The screen while the title waits for its key.
std::vector<std::uint8_t> TitleShown(const std::filesystem::path& pictureDirectory, GraphicsMode mode = GraphicsMode::Vga) {
  ObservedApp test("Enter", mode);
  std::vector<std::uint8_t> shown;
  test.OnWait = [&] { shown = test.TheApp.Screen.Pixels; };
  const std::vector<std::uint8_t> before = test.TheApp.Screen.Pixels;
  ShowTitle(test.TheApp, pictureDirectory);
  EXPECT_TRUE(test.TheApp.Windows.Empty());
  // The window's place is as it was (the status panel keeps its prompt).
  const Framebuffer& screen = test.TheApp.Screen;
  int changed = 0;
  for (int y = 0; y < 300 && y < screen.Height; ++y)
    for (int x = 60; x < 420; ++x) changed += screen.At(x, y) != before[static_cast<std::size_t>(y) * screen.Width + x];
  EXPECT_EQ(changed, 0);
  return shown;
}

TEST(ShowTitle, ThePictureOrTheTextTitle) {
  const ScratchDirectory dir;
  const std::vector<std::uint8_t> text = TitleShown({});
  WritePicture(dir.Path, 4);
  const std::vector<std::uint8_t> pictured = TitleShown(dir.Path);
  // The picture lies at (80, 9 lh) with lh = 14 on VGA.
  EXPECT_EQ(pictured[(9 * 14 + 50) * 640 + 200], 10);
  EXPECT_NE(text, pictured);
  // A picture of one plane is refused: the text title instead.
  WritePicture(dir.Path, 1);
  EXPECT_EQ(TitleShown(dir.Path), text);
}

// A user's own V.PCX as large as the screen: it fills the window and stops
// at its edges, and nothing of it is left on the main screen afterwards
// (TitleShown checks the window's place; here the rest of the screen).
TEST(ShowTitle, APictureLargerThanTheWindowIsClippedToIt) {
  const ScratchDirectory dir;
  WritePicture(dir.Path, 4, 640, 480);
  ObservedApp test("Enter");
  const Framebuffer& screen = test.TheApp.Screen;
  const std::vector<std::uint8_t> before = screen.Pixels;
  const IntRect inside{80, 9 * 14, 400, 12 * 14 + 132};
  int outsideTheWindow = 0, insideTheWindow = 0;
  test.OnWait = [&] {
    for (int y = 0; y < screen.Height; ++y) {
      for (int x = 0; x < screen.Width; ++x) {
        if (inside.Contains(x, y)) insideTheWindow += screen.At(x, y) == 10;
        else if (x > inside.X2 + 7 || y > inside.Y2 + 7) outsideTheWindow += screen.At(x, y) == 10 && before[static_cast<std::size_t>(y) * screen.Width + x] != 10;
      }
    }
  };
  ShowTitle(test.TheApp, dir.Path);
  EXPECT_EQ(outsideTheWindow, 0);
  // The picture shows in the window, under the two text lines.
  EXPECT_GT(insideTheWindow, 300 * 120);
  const IntRect status = test.TheApp.Layout.StatusWindow;
  int left = 0;
  for (int y = 0; y < screen.Height; ++y) {
    for (int x = 0; x < screen.Width; ++x) {
      if (!status.Contains(x, y)) left += screen.At(x, y) != before[static_cast<std::size_t>(y) * screen.Width + x];
    }
  }
  EXPECT_EQ(left, 0);
}

TEST(ShowTitle, TwoColourScreensShowTheTextTitle) {
  const ScratchDirectory dir;
  WritePicture(dir.Path, 4);
  EXPECT_EQ(TitleShown(dir.Path, GraphicsMode::Cga), TitleShown({}, GraphicsMode::Cga));
}

TEST(StartUp, TheTitleGreetsOnlyAStartWithoutAWorkspace) {
  const ScratchDirectory dir;
  {
    ObservedApp first("Enter");
    int waits = 0;
    first.OnWait = [&] { ++waits; };
    StartUp(first.TheApp, TitleScreen::OnFirstStart);
    EXPECT_EQ(waits, 1);
    SaveWorkspace(first.TheApp.Slots);
  }
  ObservedApp again("");
  StartUp(again.TheApp, TitleScreen::OnFirstStart);  // no wait: the script is empty
  EXPECT_TRUE(again.TheApp.Windows.Empty());
}

}  // namespace
}  // namespace velk
