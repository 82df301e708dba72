// "Styczna" and "Ukł. nierówn. y(x)>=0" chosen from the menu "Działania"
// of the running program, as a user reaches them.

#include <gtest/gtest.h>

#include <string>

#include "e2e/program_runner.h"
#include "platform/cp852.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/png_reader.h"
#include "ui/screen_layout.h"

namespace velk::testing {
namespace {

using namespace snapshot_checks;

// Every ink pixel of the UTF-8 text in the bitmap font at (x, y) has the
// colour in the snapshot.
bool TextShown(const PalettePng& png, int x, int y, std::string_view utf8, int colour) {
  Framebuffer blank(GraphicsMode::Vga);
  Graphics g(blank);
  g.SetColour(15);
  g.DrawText(x, y, ToCp852(utf8));
  int ink = 0;
  for (int py = 0; py < blank.Height; ++py) {
    for (int px = 0; px < blank.Width; ++px) {
      if (blank.At(px, py) == 0) continue;
      ++ink;
      if (png.At(px, py) != colour) return false;
    }
  }
  return ink > 0;
}

// "Działania" is the third title; its rows 1 and 3 are the two commands.
const char* const kPlotParabola = "F4 \"x*x\" Enter Enter Enter F5\n";
const char* const kTangentItem = "Right Right Enter Down Enter\n";
const char* const kRootsItem = "Right Right Enter Down Down Down Enter\n";

TEST(AnalysisSession, TheTangentFromTheMenuShowsTheDerivativeAndDrawsTheTangent) {
  ProgramDirectory dir("tangent");
  const ProgramRun run = dir.Run(std::string(kPlotParabola) + kTangentItem +
                                 "\"1\" Enter Down Enter snap:derivative.png Enter Esc snap:after.png\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const PalettePng shown = ReadPalettePng(dir.Path("derivative.png").string());
  ASSERT_TRUE(shown.Ok);
  const int lh = kVga.LineHeight;
  // The window "Pochodna" at (400, 11 lh): row 1 below its title bar.
  EXPECT_TRUE(TextShown(shown, 408, 11 * lh + 13 + lh + 2, "Y'(X)=2", 0));
  const PalettePng after = ReadPalettePng(dir.Path("after.png").string());
  ASSERT_TRUE(after.Ok);
  // The tangent in colour 2 stays after the command.
  EXPECT_GT(CountColour(after, kVga.GraphView, 2), 100);
}

TEST(AnalysisSession, TheRootsFromTheMenuCircleTheAxisAndShowBothRoots) {
  ProgramDirectory dir("roots");
  const ProgramRun run = dir.Run("F4 \"x*x-1\" Enter Enter Enter F5\n" + std::string(kRootsItem) +
                                 "snap:root.png Enter Enter snap:circles.png\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const PalettePng root = ReadPalettePng(dir.Path("root.png").string());
  ASSERT_TRUE(root.Ok);
  const int lh = kVga.LineHeight;
  EXPECT_TRUE(TextShown(root, 408, 11 * lh + 13 + lh + 2, "x=-0.99", 0));
  const PalettePng circles = ReadPalettePng(dir.Path("circles.png").string());
  ASSERT_TRUE(circles.Ok);
  EXPECT_GT(CountColour(circles, kVga.GraphView, 4), 200);
}

}  // namespace
}  // namespace velk::testing
