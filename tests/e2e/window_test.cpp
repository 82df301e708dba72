// The window library: a run without a window never loads it, and a run in a
// real window (under a virtual X server) loads it and shows what a headless
// run shows.

#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e/program_runner.h"
#include "platform/png_reader.h"

namespace velk::testing {
namespace {

const char* const kRequest = "F4 \"sin(x)\" Enter Enter Enter F5 snap:plot.png\n";

TEST(WindowLibrary, AHeadlessRunNeverLoadsIt) {
  ProgramDirectory dir("no-window-library");
  // The loader names every library it maps on standard error.
  ProgramDirectory::Options options;
  options.Prefix = "LD_DEBUG=files";
  const ProgramRun run = dir.Run(kRequest, "", options);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_NE(run.Stderr.find("file=libc.so.6"), std::string::npos) << "no list of libraries: " << run.Stderr;
  EXPECT_EQ(run.Stderr.find("libSDL2"), std::string::npos);
  EXPECT_EQ(run.Stderr.find("libX11"), std::string::npos);
}

TEST(WindowLibrary, AScriptInARealWindowShowsWhatAHeadlessRunShows) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  ProgramDirectory headless("window-headless");
  const ProgramRun reference = headless.Run(kRequest);
  ASSERT_EQ(reference.ExitCode, 0) << reference.Stderr;

  ProgramDirectory window("window-x11");
  // SDL picks its X11 driver on the virtual server's display. In a build
  // with the sanitizers the window system's libraries (D-Bus, X11) keep
  // allocations to the end of the process, which the leak checker would
  // report; our own code's leaks are checked by the headless runs.
  ProgramDirectory::Options options;
  options.Prefix =
      "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" "
      "xvfb-run -a -s '-screen 0 1024x768x24'";
  options.Headless = false;
  const ProgramRun run = window.Run(kRequest, "", options);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const PalettePng shown = ReadPalettePng(window.Path("plot.png").string());
  const PalettePng expected = ReadPalettePng(headless.Path("plot.png").string());
  ASSERT_TRUE(shown.Ok && expected.Ok);
  EXPECT_EQ(shown.Width, expected.Width);
  EXPECT_EQ(shown.Height, expected.Height);
  EXPECT_EQ(shown.Pixels, expected.Pixels);
}

}  // namespace
}  // namespace velk::testing
