/*
 * Checks the printer byte stream built from a screen, and then the way to a destination.
 * BuildScreenDump cuts the screen into bands of nine rows and prints each band in three passes,
 * one graphics line a pass, and PrintedAsDot decides which colours leave ink. PrinterOfWord and
 * ChoosePrinter turn a word, the environment or a device into a destination, and PrintScreen sends
 * the stream there or changes the status panel. GraphicsLines and Columns take the stream apart
 * for the checks.
 */
#include "print/screen_dump.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ui/headless_app.h"

namespace velk {
namespace {

// The positions of the graphics lines ("ESC L WL WH") in a stream.
std::vector<std::size_t> GraphicsLines(const std::string& stream) {
  std::vector<std::size_t> at;
  // Writing the bound as i + 1 keeps an empty stream from wrapping the unsigned size. Column bytes
  // are not mistaken for a command, because the three pins of a pass set only the bits 0x80, 0x20
  // and 0x08.
  for (std::size_t i = 0; i + 1 < stream.size(); ++i) {
    if (stream[i] == 0x1B && stream[i + 1] == 'L') at.push_back(i);
  }
  return at;
}

// The W column bytes of graphics line `line`.
std::string Columns(const std::string& stream, std::size_t line, int width) {
  // The four bytes skipped are ESC, L and the two width bytes. The line number has to be below the
  // number of graphics lines, as it is not checked here.
  return stream.substr(GraphicsLines(stream)[line] + 4, static_cast<std::size_t>(width));
}

TEST(PrintedAsDot, TheInkRuleOfEachColour) {
  for (int colour = 0; colour < 16; ++colour) {
    // Colours 1, 3, 6, 7 and 15 are in neither rule and leave no ink in any pass.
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
  // 350 rows need 39 bands of 9, the last one partly below the screen, and each band has three
  // graphics lines.
  ASSERT_EQ(GraphicsLines(stream).size(), 3u * 39u);
  const std::size_t first = GraphicsLines(stream)[0];
  EXPECT_EQ(static_cast<unsigned char>(stream[first + 2]), 128);  // 640 = 2 * 256 + 128
  EXPECT_EQ(static_cast<unsigned char>(stream[first + 3]), 2);
  // The literal is split before the 3 because a hex escape would take that digit as part of its
  // number. The length is given so that all nine bytes are compared.
  EXPECT_EQ(stream.substr(0, 9), std::string("\x1B@\x1BP\x1B" "3\x02\r\n", 9));
  EXPECT_EQ(stream.substr(stream.size() - 6), std::string("\r\n\x1B@\r\n"));
  // The whole stream: per band its spacing, three lines and two line ends
  // between them, and the band's advance.
  const std::size_t band = 3 + 3 * (4 + 640) + 2 * 2 + 3 + 2;
  // One band is 3 + 1932 + 4 + 3 + 2 = 1944 bytes, so the stream is 9 + 39 * 1944 + 6 = 75831
  // bytes long.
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
  // In a band, row r belongs to pass r % 3 and sets the bit 0x80 >> (2 * (r / 3)). Row 0 gives
  // pass 0 and 0x80; row 4 gives pass 1 and 0x20.
  EXPECT_EQ(static_cast<unsigned char>(Columns(stream, 0, 640)[10]), 0x80);
  EXPECT_EQ(static_cast<unsigned char>(Columns(stream, 1, 640)[20]), 0);
  EXPECT_EQ(static_cast<unsigned char>(Columns(stream, 1, 640)[30]), 0x20);
  // Row 17 is 9 + 8, so it is row 8 of the second band: pass 2, bit 0x08. Its graphics line is 1 *
  // 3 + 2 = 5.
  EXPECT_EQ(static_cast<unsigned char>(Columns(stream, 5, 640)[40]), 0x08);  // band 1, pass 2
}

TEST(BuildScreenDump, RowsBelowTheScreenCountAsTheScreenBackground) {
  Framebuffer screen(GraphicsMode::Ega);  // 350 rows: the last band holds rows 342 to 350
  std::fill(screen.Pixels.begin(), screen.Pixels.end(), 7);
  const std::string withBlackBack = BuildScreenDump(screen, 0);
  const std::size_t last = GraphicsLines(withBlackBack).size() - 1;  // pass 2: rows 344, 347, 350
  // Rows 344 and 347 are on the screen and hold colour 7, which leaves no ink. Only row 350, past
  // the end, takes the background given, and as black it sets the third pin, 0x08.
  EXPECT_EQ(static_cast<unsigned char>(Columns(withBlackBack, last, 640)[0]), 0x08);
  EXPECT_EQ(static_cast<unsigned char>(Columns(BuildScreenDump(screen, 7), last, 640)[0]), 0);
}

// A directory of its own for each test.
struct PrintDirectory {
  // The process number and the test's name keep parallel runs and other tests apart. The name is
  // known only while a test runs, so the object has to be made inside one.
  PrintDirectory()
      : Path(std::filesystem::temp_directory_path() /
             ("velk-print-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // A directory left by an earlier process with the same number would add files to the listings
    // and old bytes to the dumps.
    std::filesystem::remove_all(Path);
    std::filesystem::create_directories(Path);
  }
  ~PrintDirectory() { std::filesystem::remove_all(Path); }
  // A file that cannot be opened reads as an empty string, so a missing dump fails the comparison
  // and throws nothing.
  std::string Read(const std::string& name) const {
    std::ifstream in(Path / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path Path;
};

// Whether the status panel differs from `before`.
bool HintShown(const App& app, const std::vector<std::uint8_t>& before) {
  const IntRect& status = app.Layout.StatusView;
  // Both corners of the view belong to it, hence the inclusive bounds.
  for (int y = status.Y1; y <= status.Y2; ++y) {
    for (int x = status.X1; x <= status.X2; ++x) {
      // The saved pixels are indexed row by row with the screen's width, so they must come from a
      // screen of the same size.
      if (app.Screen.At(x, y) != before[static_cast<std::size_t>(y) * app.Screen.Width + x]) return true;
    }
  }
  return false;
}

TEST(PrinterOfWord, ACommandAfterABarAnythingElseAPath) {
  using Way = PrinterDestination::Way;
  const struct {
    const char* Word;
    PrinterDestination Expected;
  } cases[] = {
      {"|lp -d office", {Way::Command, "lp -d office"}},
      {"|cat > dump.prn", {Way::Command, "cat > dump.prn"}},
      {"/dev/usb/lp1", {Way::Path, "/dev/usb/lp1"}},
      {"dump.prn", {Way::Path, "dump.prn"}},
      {"", {}},
      {"|", {}},
      {"|  ", {}},
  };
  // A bar with nothing but blanks after it names no command and gives the destination of a
  // default-constructed object.
  for (const auto& c : cases) EXPECT_EQ(PrinterOfWord(c.Word), c.Expected) << c.Word;
}

TEST(ChoosePrinter, TheCommandLineWinsThenTheEnvironmentThenADevice) {
  using Way = PrinterDestination::Way;
  // What is found without a word: a printer device only where this
  // machine has one.
  PrinterDestination device;
  for (const char* path : kPrinterDevices) {
    std::error_code error;
    // With an error code, a path that does not exist is just not a character device and throws
    // nothing. The first match in the list wins.
    if (std::filesystem::is_character_file(path, error)) {
      device = {Way::Path, path};
      break;
    }
  }
  // Both sources are given here, so the result shows which one goes first.
  EXPECT_EQ(ChoosePrinter(std::string("|lp"), "env.prn"), (PrinterDestination{Way::Command, "lp"}));
  EXPECT_EQ(ChoosePrinter(std::nullopt, "env.prn"), (PrinterDestination{Way::Path, "env.prn"}));
  EXPECT_EQ(ChoosePrinter(std::nullopt, "|lpr"), (PrinterDestination{Way::Command, "lpr"}));
  EXPECT_EQ(ChoosePrinter(std::nullopt, ""), device);
  // Null is what getenv returns for a variable that is not set.
  EXPECT_EQ(ChoosePrinter(std::nullopt, nullptr), device);
}

// Each destination gets the stream, or the status panel says why not and
// nothing is created: a missing device is never made, whoever runs us.
TEST(PrintScreen, TheStreamReachesEachKindOfDestinationOrTheHintSaysWhy) {
  using Way = PrinterDestination::Way;
  PrintDirectory dir;
  const std::string fifo = (dir.Path / "fifo").string();
  // Opening a FIFO for writing normally blocks until someone reads it, and nobody reads this one,
  // so a plain open would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directories(dir.Path / "folder");
  const std::string noDevice = "/dev/velk-no-such-printer-" + std::to_string(::getpid());
  const struct {
    const char* Name;
    PrinterDestination Printer;
    // For a command its exit status counts: the one that reads the whole stream and then exits
    // with 3 is not delivered.
    bool Delivered;
    const char* File;  // where the stream lands, in the directory
  } cases[] = {
      {"a new file", {Way::Path, (dir.Path / "new.prn").string()}, true, "new.prn"},
      {"a command", {Way::Command, "cat > '" + (dir.Path / "piped.prn").string() + "'"}, true, "piped.prn"},
      {"a character device", {Way::Path, "/dev/null"}, true, nullptr},
      {"a command that fails", {Way::Command, "cat > /dev/null; exit 3"}, false, nullptr},
      {"a command that cannot run", {Way::Command, "velk-no-such-command-here 2>/dev/null"}, false, nullptr},
      {"a missing device", {Way::Path, noDevice}, false, nullptr},
      {"a directory", {Way::Path, (dir.Path / "folder").string()}, false, nullptr},
      {"a FIFO", {Way::Path, fifo}, false, nullptr},
      {"a file in no directory", {Way::Path, (dir.Path / "no" / "dump.prn").string()}, false, nullptr},
      {"no destination", {}, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new app for each case, so that a hint from the case before is not in the panel already.
    App app = testing::MakeHeadlessApp(GraphicsMode::Vga);
    const std::vector<std::uint8_t> before = app.Screen.Pixels;
    PrintScreen(app, c.Printer);
    // This works both ways: a failure has to change the panel, and a delivery has to leave it
    // alone.
    EXPECT_EQ(HintShown(app, before), !c.Delivered);
    if (c.File != nullptr) {
      // The dump is built again after printing. It can match because a delivered print leaves the
      // screen's status panel as it was.
      EXPECT_EQ(dir.Read(c.File), BuildScreenDump(app.Screen, app.Colours.ScreenBack));
    }
    EXPECT_FALSE(std::filesystem::exists(noDevice));
  }
  // Nothing else came to be: the FIFO and the folder as they were.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path)) names.push_back(entry.path().filename());
  // Directory order is not fixed, so the names are sorted before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"fifo", "folder", "new.prn", "piped.prn"}));
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path / "folder"));
}

TEST(PrintScreen, AFileCollectsOneDumpAfterAnother) {
  PrintDirectory dir;
  App app = testing::MakeHeadlessApp(GraphicsMode::Ega);
  const PrinterDestination printer{PrinterDestination::Way::Path, (dir.Path / "dumps.prn").string()};
  PrintScreen(app, printer);
  PrintScreen(app, printer);
  const std::string one = BuildScreenDump(app.Screen, app.Colours.ScreenBack);
  // The second print is added to the file and does not replace the first. One dump built
  // afterwards stands for both, since neither print may change the screen.
  EXPECT_EQ(dir.Read("dumps.prn"), one + one);
}

}  // namespace
}  // namespace velk
