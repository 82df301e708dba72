#include "print/screen_picture.h"

#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "analysis/screen_text.h"
#include "platform/cp852.h"
#include "platform/png_reader.h"
#include "ui/headless_app.h"
#include "ui/windows.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

struct PictureDirectory {
  PictureDirectory()
      : Path(fs::temp_directory_path() / ("velk-picture-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(Path);
    fs::create_directories(Path);
  }
  ~PictureDirectory() { fs::remove_all(Path); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Path)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path Path;
};

// Whether the first line of the status panel reads `text`.
bool HintReads(const App& app, std::string_view text) {
  const IntRect& status = app.Layout.StatusView;
  return testing::ShowsText(app.Screen, {status.X1, status.Y1 + 2, status.X1, status.Y1 + 2}, ToCp852(text),
                            app.Graphics.PixelValueOf(app.Colours.BarInk), testing::TextMatch::Part);
}

// Two pictures in turn: the next free names, each the screen as it was
// when the key was pressed (the second shows the first one's hint); a file
// already under the next name is passed over and left as it is.
TEST(SaveScreenPicture, NumberedPicturesOfTheScreenNeverOverwriting) {
  PictureDirectory dir;
  App app = testing::MakeHeadlessApp(GraphicsMode::Ega);
  for (int i = 0; i < app.Screen.Width * app.Screen.Height; ++i)
    app.Screen.Pixels[i] = static_cast<std::uint8_t>(i % 13);
  const std::vector<std::uint8_t> first = app.Screen.Pixels;
  SaveScreenPicture(app, dir.Path);
  EXPECT_TRUE(HintReads(app, "Obraz ekranu zapisany:"));
  const std::vector<std::uint8_t> second = app.Screen.Pixels;
  std::ofstream(dir.Path / "velk003.png") << "a decoy";
  SaveScreenPicture(app, dir.Path);
  SaveScreenPicture(app, dir.Path);

  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"velk001.png", "velk002.png", "velk003.png", "velk004.png"}));
  const struct {
    const char* Name;
    const std::vector<std::uint8_t>& Screen;
  } shots[] = {{"velk001.png", first}, {"velk002.png", second}};
  for (const auto& shot : shots) {
    const auto png = testing::ReadPalettePng((dir.Path / shot.Name).string());
    ASSERT_TRUE(png.Ok) << shot.Name;
    EXPECT_EQ(png.Width, 640);
    EXPECT_EQ(png.Height, 350);
    EXPECT_EQ(png.Pixels, shot.Screen) << shot.Name;
  }
  std::ifstream decoy(dir.Path / "velk003.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(decoy), {}), "a decoy");
}

// Where no picture can be written the panel says why, nothing is left
// behind and the program goes on.
TEST(SaveScreenPicture, NoPlaceForThePictureIsSaidAndLeavesNothing) {
  PictureDirectory dir;
  App app = testing::MakeHeadlessApp(GraphicsMode::Vga);
  SaveScreenPicture(app, dir.Path / "missing");
  EXPECT_TRUE(HintReads(app, "Nie zapisano obrazu:"));
  EXPECT_FALSE(fs::exists(dir.Path / "missing"));

  // A disk too small for a picture: a filesystem of 8 KiB, where mounting
  // one is allowed.
  const fs::path tiny = dir.Path / "tiny";
  fs::create_directories(tiny);
  if (::mount("tmpfs", tiny.c_str(), "tmpfs", 0, "size=8k") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
  struct Unmount {
    const fs::path& Where;
    ~Unmount() { ::umount(Where.c_str()); }
  } unmount{tiny};
  // Noise, which no compression makes smaller than the disk.
  std::mt19937 noise(1);
  App fresh = testing::MakeHeadlessApp(GraphicsMode::Vga);
  for (auto& pixel : fresh.Screen.Pixels) pixel = static_cast<std::uint8_t>(noise() % 16);
  SaveScreenPicture(fresh, tiny);
  EXPECT_TRUE(HintReads(fresh, "Nie zapisano obrazu:"));
  const IntRect& status = fresh.Layout.StatusView;
  EXPECT_TRUE(testing::ShowsText(fresh.Screen, {status.X1, status.Y1 + 14 + 2, status.X1, status.Y1 + 14 + 2},
                                 ToCp852("brak miejsca na dysku"), fresh.Graphics.PixelValueOf(fresh.Colours.BarInk),
                                 testing::TextMatch::Part));
  EXPECT_TRUE(fs::is_empty(tiny));
}

}  // namespace
}  // namespace velk
