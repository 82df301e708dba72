// The polar, parametric and implicit kinds in sessions of the program:
// made with their kind keys and F4, drawn, stored at the exit and restored
// at the next start.

#include <gtest/gtest.h>

#include "e2e/program_runner.h"
#include "platform/png_reader.h"
#include "ui/screen_layout.h"

namespace velk::testing {
namespace {

using namespace snapshot_checks;
using Bytes = std::vector<std::uint8_t>;

const char* const kThreeCurves =
    "Alt-F F4 \"1\" Enter \"0\" Enter \"2*pi\" Enter\n"
    "Alt-T F4 \"cos(t)/2\" Enter \"sin(t)/2\" Enter \"0\" Enter \"6.3\" Enter\n"
    "Alt-G F4 \"x*x/4+y*y-1\" Enter \"-3\" Enter \"3\" Enter \"-2\" Enter \"2\" Enter\n"
    "F5 snap:curves.png\n";

TEST(CurvesSession, ThreeKindsAreDrawnStoredAndRestored) {
  ProgramDirectory dir("curves");
  const ProgramRun run = dir.Run(kThreeCurves);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const PalettePng png = ReadPalettePng(dir.Path("curves.png").string());
  ASSERT_TRUE(png.Ok);
  // Each curve in its slot's colour: 11, 5 and 10.
  EXPECT_GT(CountColour(png, kVga.GraphView, 11), 200);
  EXPECT_GT(CountColour(png, kVga.GraphView, 5), 100);
  EXPECT_GT(CountColour(png, kVga.GraphView, 10), 300);

  const Bytes file = dir.ReadBytes("VELK1.DSK");
  ASSERT_EQ(file.size(), 12u + 2474u + 3277u + 4107u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 12), (Bytes{0, 255, 1, 1, 2, 2, 5, 3, 0, 0, 0, 0}));
  const std::size_t implicitAt = 12 + 2474 + 3277;
  EXPECT_EQ(std::string(file.begin() + implicitAt + 1, file.begin() + implicitAt + 1 + file[implicitAt]),
            "x*x/4+y*y-1");

  // The next start shows them in the slot row, not drawn; F5 draws them.
  const ProgramRun second = dir.Run("snap:start.png F5 snap:again.png\n");
  ASSERT_EQ(second.ExitCode, 0) << second.Stderr;
  const PalettePng start = ReadPalettePng(dir.Path("start.png").string());
  const PalettePng again = ReadPalettePng(dir.Path("again.png").string());
  for (int colour : {11, 5, 10}) {
    EXPECT_GT(CountColour(start, kVga.SlotRowRect, colour), 0) << colour;
    EXPECT_EQ(CountColour(start, kVga.GraphView, colour), 0) << colour;
    EXPECT_EQ(CountColour(again, kVga.GraphView, colour), CountColour(png, kVga.GraphView, colour)) << colour;
  }
  EXPECT_EQ(dir.ReadBytes("VELK1.DSK"), file);
}

}  // namespace
}  // namespace velk::testing
