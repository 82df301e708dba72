#include "print/screen_dump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/scratch_directory.h"
#include "ui/headless_app.h"

namespace velk {
namespace {

// The positions of the graphics lines ("ESC L WL WH") in a stream.
std::vector<std::size_t> GraphicsLines(const std::string& stream) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i + 1 < stream.size(); ++i) {
    if (stream[i] == 0x1B && stream[i + 1] == 'L') at.push_back(i);
  }
  return at;
}

// The W column bytes of graphics line `line`.
std::string Columns(const std::string& stream, std::size_t line, int width) {
  return stream.substr(GraphicsLines(stream)[line] + 4, static_cast<std::size_t>(width));
}

TEST(PrintedAsDot, TheInkRuleOfEachColour) {
  for (int colour = 0; colour < 16; ++colour) {
    const bool always = colour == 0 || colour == 4 || colour == 5 || (colour >= 8 && colour <= 14);
    for (int pass = 0; pass < 3; ++pass) {
      const bool expected = always || (colour == 2 && pass == 0);
      EXPECT_EQ(PrintedAsDot(colour, pass), expected) << "colour " << colour << " pass " << pass;
    }
  }
}

TEST(BuildScreenDump, AnEgaScreenHoldsThirtyNineBands) {
  Framebuffer screen(GraphicsMode::Ega);
  std::fill(screen.Pixels.begin(), screen.Pixels.end(), 7);
  const std::string stream = BuildScreenDump(screen, 7);
  ASSERT_EQ(GraphicsLines(stream).size(), 3u * 39u);
  const std::size_t first = GraphicsLines(stream)[0];
  EXPECT_EQ(static_cast<unsigned char>(stream[first + 2]), 128);  // 640 = 2 * 256 + 128
  EXPECT_EQ(static_cast<unsigned char>(stream[first + 3]), 2);
  EXPECT_EQ(stream.substr(0, 9), std::string("\x1B@\x1BP\x1B" "3\x02\r\n", 9));
  EXPECT_EQ(stream.substr(stream.size() - 6), std::string("\r\n\x1B@\r\n"));
  // The whole stream: per band its spacing, three lines and two line ends
  // between them, and the band's advance.
  const std::size_t band = 3 + 3 * (4 + 640) + 2 * 2 + 3 + 2;
  EXPECT_EQ(stream.size(), 9 + 39 * band + 6);
}

TEST(BuildScreenDump, BackgroundColoursPrintNoInk) {
  Framebuffer screen(GraphicsMode::Vga);
  const int colours[] = {1, 3, 7, 15};
  for (int y = 0; y < screen.Height; ++y)
    for (int x = 0; x < screen.Width; ++x) screen.At(x, y) = static_cast<std::uint8_t>(colours[(x + y) % 4]);
  const std::string stream = BuildScreenDump(screen, 7);
  for (std::size_t line = 0; line < GraphicsLines(stream).size(); ++line) {
    ASSERT_EQ(Columns(stream, line, 640), std::string(640, '\0')) << line;
  }
}

TEST(BuildScreenDump, ColourTwoPrintsInTheFirstPassOnly) {
  Framebuffer screen(GraphicsMode::Vga);
  std::fill(screen.Pixels.begin(), screen.Pixels.end(), 7);
  screen.At(10, 0) = 2;   // row 0 of band 0: pass 0, pin 1
  screen.At(20, 4) = 2;   // row 4: pass 1, pin 3 -- not printed
  screen.At(30, 4) = 0;   // the same row in black is
  screen.At(40, 17) = 12; // row 8 of band 0: pass 2, pin 5
  const std::string stream = BuildScreenDump(screen, 7);
  EXPECT_EQ(static_cast<unsigned char>(Columns(stream, 0, 640)[10]), 0x80);
  EXPECT_EQ(static_cast<unsigned char>(Columns(stream, 1, 640)[20]), 0);
  EXPECT_EQ(static_cast<unsigned char>(Columns(stream, 1, 640)[30]), 0x20);
  EXPECT_EQ(static_cast<unsigned char>(Columns(stream, 5, 640)[40]), 0x08);  // band 1, pass 2
}

TEST(BuildScreenDump, RowsBelowTheScreenCountAsTheScreenBackground) {
  Framebuffer screen(GraphicsMode::Ega);  // 350 rows: the last band holds rows 342 to 350
  std::fill(screen.Pixels.begin(), screen.Pixels.end(), 7);
  const std::string withBlackBack = BuildScreenDump(screen, 0);
  const std::size_t last = GraphicsLines(withBlackBack).size() - 1;  // pass 2: rows 344, 347, 350
  EXPECT_EQ(static_cast<unsigned char>(Columns(withBlackBack, last, 640)[0]), 0x08);
  EXPECT_EQ(static_cast<unsigned char>(Columns(BuildScreenDump(screen, 7), last, 640)[0]), 0);
}

TEST(PrintScreen, WritesTheStreamOrSaysThePrinterIsMissing) {
  App app = testing::MakeHeadlessApp(GraphicsMode::Vga);
  const testing::ScratchDirectory scratch("print");
  const std::filesystem::path& dir = scratch.Path();
  const std::filesystem::path file = dir / "dump.prn";
  PrintScreen(app, file);
  std::ifstream in(file, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, BuildScreenDump(app.Screen, app.Colours.ScreenBack));

  // A destination that cannot be opened: a hint in the status panel.
  const std::vector<std::uint8_t> before = app.Screen.Pixels;
  PrintScreen(app, dir / "no" / "such" / "printer");
  EXPECT_NE(app.Screen.Pixels, before);
}

}  // namespace
}  // namespace velk
