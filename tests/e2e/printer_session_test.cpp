// The print-screen key as a user meets it: the printer stream going where
// --printer or VELK_PRINTER say, nothing created without a destination,
// numbered pictures with Shift, and no picture library loaded for them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/screen_text.h"
#include "e2e/program_runner.h"
#include "platform/cp852.h"
#include "platform/png_reader.h"
#include "print/screen_dump.h"

namespace velk::testing {
namespace {

using namespace snapshot_checks;

const char* const kGraph = "F4 \"x^2\" Enter Enter Enter F5 ";

Framebuffer ScreenOf(const PalettePng& png) {
  Framebuffer screen(GraphicsMode::Vga);
  screen.Pixels = png.Pixels;
  return screen;
}

std::vector<std::string> NamesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PrinterSession, WithoutADestinationPrtScSaysSoAndCreatesNothing) {
  for (const char* device : kPrinterDevices) {
    if (std::filesystem::exists(device)) GTEST_SKIP() << device << " is there on this machine";
  }
  ProgramDirectory dir("no-printer");
  ProgramDirectory::Options options;
  options.Prefix = "env -u VELK_PRINTER";
  const ProgramRun run = dir.Run(std::string(kGraph) + "PrtSc snap:shot.png\n", "", options);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_NE(run.Stderr.find("no printer"), std::string::npos) << run.Stderr;
  for (const char* device : kPrinterDevices) EXPECT_FALSE(std::filesystem::exists(device)) << device;
  EXPECT_EQ(NamesIn(dir.Path("")), (std::vector<std::string>{"VELK1.DSK", "script.txt", "shot.png", "stderr.txt"}));
  const Framebuffer screen = ScreenOf(Snapshot(dir, "shot.png"));
  const IntRect& status = kVga.StatusView;
  EXPECT_TRUE(ShowsText(screen, {status.X1, status.Y1 + 2, status.X1, status.Y1 + 2},
                        ToCp852("Brak drukarki /dev/lp0;"), 0, TextMatch::Part));
}

// The stream is the screen's dump at the moment of the key, whichever way
// it goes; the command line wins over the environment.
TEST(PrinterSession, TheStreamGoesWhereTheCommandLineOrTheEnvironmentSays) {
  const struct {
    const char* Name;
    std::string Words;
    std::string Environment;
  } cases[] = {
      {"a file", "--printer out.prn", "VELK_PRINTER=ignored.prn"},
      {"a command", "--printer '|cat > out.prn'", "VELK_PRINTER=ignored.prn"},
      {"the environment", "", "VELK_PRINTER=out.prn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ProgramDirectory dir("printer-stream");
    ProgramDirectory::Options options;
    options.Prefix = "env " + c.Environment;
    const ProgramRun run = dir.Run(std::string(kGraph) + "PrtSc snap:shot.png\n", c.Words, options);
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    const std::vector<std::uint8_t> stream = dir.ReadBytes("out.prn");
    const std::string expected = BuildScreenDump(ScreenOf(Snapshot(dir, "shot.png")), 7);
    EXPECT_EQ(std::string(stream.begin(), stream.end()), expected);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("ignored.prn")));
  }
}

// Shift-PrtSc twice: two numbered pictures of the screen as it was; a later
// start passes over a file already under the next name.
TEST(PrinterSession, ShiftPrtScWritesNumberedPicturesAndNeverOverwrites) {
  ProgramDirectory dir("pictures");
  const ProgramRun run = dir.Run(std::string(kGraph) + "snap:before.png Shift-PrtSc snap:between.png Shift-PrtSc\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_EQ(Snapshot(dir, "velk001.png").Pixels, Snapshot(dir, "before.png").Pixels);
  EXPECT_EQ(Snapshot(dir, "velk002.png").Pixels, Snapshot(dir, "between.png").Pixels);
  const Framebuffer between = ScreenOf(Snapshot(dir, "between.png"));
  const IntRect& status = kVga.StatusView;
  EXPECT_TRUE(ShowsText(between, {status.X1, status.Y1 + 14 + 2, status.X1, status.Y1 + 14 + 2}, ToCp852("velk001.png"),
                        0, TextMatch::Part));

  dir.WriteBytes("velk003.png", {'d', 'e', 'c', 'o', 'y'});
  const ProgramRun again = dir.Run("Shift-PrtSc\n");
  ASSERT_EQ(again.ExitCode, 0) << again.Stderr;
  EXPECT_EQ(dir.ReadBytes("velk003.png"), (std::vector<std::uint8_t>{'d', 'e', 'c', 'o', 'y'}));
  EXPECT_TRUE(Snapshot(dir, "velk004.png").Ok);
}

// The loader names every library it maps: the program writes its pictures
// itself, and no run loads a PNG or compression library.
TEST(PngFiles, NoRunLoadsAPictureLibrary) {
  for (const char* script : {"F4 \"sin(x)\" Enter Enter Enter F5\n",
                             "F4 \"sin(x)\" Enter Enter Enter F5 snap:plot.png\n", "Shift-PrtSc\n"}) {
    SCOPED_TRACE(script);
    ProgramDirectory dir("png-library");
    ProgramDirectory::Options options;
    options.Prefix = "LD_DEBUG=files";
    const ProgramRun run = dir.Run(script, "", options);
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    EXPECT_NE(run.Stderr.find("file=libc.so.6"), std::string::npos) << "no list of libraries";
    EXPECT_EQ(run.Stderr.find("file=libpng"), std::string::npos);
    EXPECT_EQ(run.Stderr.find("file=libz"), std::string::npos);
  }
}

}  // namespace
}  // namespace velk::testing
