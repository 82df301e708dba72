#include "platform/snapshot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "png_reader.h"
#include "support/scratch_directory.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

struct SnapshotFixture : ::testing::Test {
  testing::ScratchDirectory Scratch{"snapshot"};
  fs::path Dir = Scratch.Path();
};

TEST_F(SnapshotFixture, IndicesAreColourNumbersAndPaletteTheColours) {
  for (GraphicsMode mode : {GraphicsMode::Vga, GraphicsMode::Ega, GraphicsMode::Cga, GraphicsMode::Herc}) {
    Framebuffer frame(mode);
    for (int i = 0; i < 16; ++i) frame.Palette[i] = RgbOfEgaCode(static_cast<std::uint8_t>(63 - i * 3));
    const int colours = GeometryOf(mode).Colours;
    for (int y = 0; y < frame.Height; ++y) {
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
    EXPECT_EQ(png.Palette, std::vector<Rgb>(frame.Palette.begin(), frame.Palette.end()));
    EXPECT_EQ(png.Pixels, frame.Pixels);
  }
}

TEST_F(SnapshotFixture, UnwritablePathsAreReportedByName) {
  const Framebuffer frame(GraphicsMode::Cga);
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

}  // namespace
}  // namespace velk
