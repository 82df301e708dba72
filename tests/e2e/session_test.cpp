// The program as a user runs it: typical sessions driven by key scripts,
// checked through their snapshots and the workspace file they leave.

#include <gtest/gtest.h>

#include "analysis/screen_text.h"
#include "e2e/program_runner.h"
#include "formula/formula.h"
#include "model/graph_object.h"
#include "platform/cp852.h"
#include "platform/png_reader.h"
#include "ui/screen_layout.h"

namespace velk::testing {
namespace {

using namespace snapshot_checks;

using Bytes = std::vector<std::uint8_t>;

// The trailing newline matters, because the zoom test appends further script lines straight after
// this text.
const char* const kTypicalRequest = "F4 \"sin(x)\" Enter Enter Enter F5 snap:plot.png\n";

TEST(Session, TypicalRequestPlotsTheCurveAndStoresTheWorkspace) {
  ProgramDirectory dir("typical");
  const ProgramRun run = dir.Run(kTypicalRequest);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;

  const PalettePng png = Snapshot(dir, "plot.png");
  ASSERT_EQ(png.Width, 640);
  ASSERT_EQ(png.Height, 480);
  // The curve in the first slot's colour, inside the graph's drawing area
  // and nowhere else in the graph window.
  EXPECT_GT(CountColour(png, kVga.GraphView, 11), 300);
  const IntRect& window = kVga.GraphWindow;
  // Rectangles include both corners, so the strip above the view has to end at GraphView.Y1 - 1.
  // Ending it at Y1 would count the curve's pixels in the view's first row.
  EXPECT_EQ(CountColour(png, {window.X1, window.Y1, window.X2, kVga.GraphView.Y1 - 1}, 11), 0);

  const Bytes file = dir.ReadBytes("VELK1.DSK");
  // One stored object makes the file a 12-byte header plus a single block. The size is asserted
  // first because the checks below index into the bytes directly.
  ASSERT_EQ(file.size(), 12u + GraphObject::Block::kSize);
  // After the leading 0, 255 the header holds a kind and a slot byte for each object. Here kind 0
  // sits in slot 1, and the remaining bytes stay zero.
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 12), (Bytes{0, 255, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  const std::uint8_t* block = file.data() + 12;
  // The caption is stored with its length in front: block[0] is 6 for "sin(x)" and the characters
  // are block[1] to block[6], in the case the user typed.
  EXPECT_EQ(std::string(block + 1, block + 1 + block[0]), "sin(x)");
  Formula expected;
  ASSERT_TRUE(TranslateText("SIN(X)", expected));
  // The caption field takes bytes 0 to 255, so the code's length is at 256 and its bytes start at
  // 257. The expected code comes from the upper-case spelling, so typing in lower case must store
  // the same code.
  ASSERT_EQ(block[256], expected.Code.size());
  EXPECT_TRUE(std::equal(expected.Code.Chars.begin(), expected.Code.Chars.begin() + expected.Code.size(),
                         block + 257));
  EXPECT_EQ(block[GraphObject::Block::kMarked], 1);
  EXPECT_EQ(block[GraphObject::Block::kColour], 11);
}

// The snapshot as a screen of colour numbers, for reading texts back.
Framebuffer ScreenOf(const PalettePng& png) {
  // Only the pixels are replaced and the dimensions stay those of VGA, so the snapshot must be a
  // VGA one. The caller asserts its width before coming here.
  Framebuffer screen(GraphicsMode::Vga);
  screen.Pixels = png.Pixels;
  return screen;
}

// The bounds in the corners stay readable over what the window shows: the
// parabola runs through both corners of its own window, the hatching of an
// integral up to the top one, and the x axis through the bottom one. Each label is its text in ResultInk (0) on
// ResultBack (7) and nothing else.
TEST(Session, TheCornerLabelsAreReadableOverTheGraphs) {
  const struct {
    const char* Script;
    const char* TopLeft;
    const char* BottomRight;
  } cases[] = {
      {"F4 \"x^2\" Enter Enter Enter F5 snap:shot.png\n", "◄◄MinX=-5.140422495  ↑MaxY=25.311720698",
       "MinY=-0.31560749↓  MaxX=5.138504155►►"},
      {"F4 \"sin(x)+1.5\" Enter Enter Enter F5 F10 \"-2\" Enter \"3\" Enter snap:shot.png Enter\n",
       "◄◄MinX=-5.140422495  ↑MaxY=2.524859", "MinY=0.474830081↓  MaxX=5.138504155►►"},
      // Emptied by F8, the parabola's window keeps its x axis on the bottom label's rows.
      {"F4 \"x^2\" Enter Enter Enter F5 F8 snap:shot.png\n", "◄◄MinX=-5.140422495  ↑MaxY=25.311720698",
       "MinY=-0.31560749↓  MaxX=5.138504155►►"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Script);
    ProgramDirectory dir("corner-labels");
    const ProgramRun run = dir.Run(test.Script);
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    const PalettePng png = Snapshot(dir, "shot.png");
    ASSERT_EQ(png.Width, 640);
    const Framebuffer screen = ScreenOf(png);
    const IntRect& view = kVga.GraphView;
    // In CP852 each character is one byte, so size() gives the number of character cells. In UTF-8
    // each arrow takes three bytes and the boxes would come out too wide.
    const std::string topLeft = ToCp852(test.TopLeft);
    const std::string bottomRight = ToCp852(test.BottomRight);
    // Each character is 8 pixels wide, with one pixel of margin on either side. The 35 characters
    // of the sine's top label give X2 = X1 + 282, which is 283 columns by 11 rows.
    const IntRect topBox{view.X1, view.Y1, view.X1 + 8 * static_cast<int>(topLeft.size()) + 2, view.Y1 + 10};
    const IntRect bottomBox{view.X2 - 8 * static_cast<int>(bottomRight.size()) - 2, view.Y2 - 10, view.X2, view.Y2};
    for (const IntRect& box : {topBox, bottomBox}) {
      const int area = (box.X2 - box.X1 + 1) * (box.Y2 - box.Y1 + 1);
      // The two counts add up to the whole area only if no pixel has a third colour, so a curve,
      // hatching or axis showing through makes the sum too small.
      EXPECT_EQ(CountColour(png, box, 0) + CountColour(png, box, 7), area);
    }
    EXPECT_TRUE(ShowsText(screen, {topBox.X1 + 1, topBox.Y1 + 1, topBox.X1 + 1, topBox.Y1 + 1}, topLeft, 0,
                          TextMatch::Part));
    EXPECT_TRUE(ShowsText(screen, {bottomBox.X1 + 1, view.Y2 - 9, bottomBox.X1 + 1, view.Y2 - 9}, bottomRight, 0,
                          TextMatch::Part));
  }
}

TEST(Session, TheNextStartRestoresTheObjectMarkedButNotPlotted) {
  ProgramDirectory dir("restart");
  ASSERT_EQ(dir.Run(kTypicalRequest).ExitCode, 0);
  // The second run uses the same directory and so finds the workspace the first one saved. Its
  // script has no F5, so a curve in the picture could only come from the restore itself.
  const ProgramRun second = dir.Run("snap:start.png\n");
  ASSERT_EQ(second.ExitCode, 0) << second.Stderr;

  const PalettePng png = Snapshot(dir, "start.png");
  EXPECT_EQ(CountColour(png, kVga.GraphView, 11), 0) << "restored objects are not drawn";
  // The slot row shows the object in its colour.
  EXPECT_GT(CountColour(png, kVga.SlotRowRect, 11), 0);
  const Bytes file = dir.ReadBytes("VELK1.DSK");
  ASSERT_EQ(file.size(), 12u + GraphObject::Block::kSize);
  EXPECT_EQ(file[12 + GraphObject::Block::kMarked], 1);
  EXPECT_EQ(file[12 + GraphObject::Block::kPlotted], 0);
}

TEST(Session, ZoomTakesTwoCornersAndEscLeavesThePicture) {
  ProgramDirectory dir("zoom");
  // All three pictures come from one session, so they differ only by the keys between them. The
  // second F6 also shows that zooming can be started again after Esc.
  const ProgramRun run = dir.Run(std::string(kTypicalRequest) +
                                 "F6 Esc snap:after-esc.png\n"
                                 "F6 click:100,200 click:300,300 Enter snap:zoomed.png\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const PalettePng before = Snapshot(dir, "plot.png");
  const PalettePng afterEsc = Snapshot(dir, "after-esc.png");
  const PalettePng zoomed = Snapshot(dir, "zoomed.png");
  EXPECT_EQ(CountColour(afterEsc, kVga.GraphView, 11), CountColour(before, kVga.GraphView, 11));
  EXPECT_TRUE(std::equal(before.Pixels.begin(), before.Pixels.end(), afterEsc.Pixels.begin()))
      << "Esc at the first corner changes nothing on the screen";
  EXPECT_NE(CountColour(zoomed, kVga.GraphView, 11), CountColour(before, kVga.GraphView, 11));
}

TEST(Session, EveryModeStartsAndTheLastModeWordWins) {
  const struct {
    const char* words;
    int width, height;
    bool statusPanel;
  } cases[] = {{"", 640, 480, true},     {"ega", 640, 350, true}, {"CGA", 640, 200, false},
               {"herc", 720, 348, true}, {"vga ega", 640, 350, true}};
  for (const auto& c : cases) {
    ProgramDirectory dir("modes");
    const ProgramRun run = dir.Run("snap:screen.png\n", c.words);
    ASSERT_EQ(run.ExitCode, 0) << c.words << ": " << run.Stderr;
    const PalettePng png = Snapshot(dir, "screen.png");
    EXPECT_EQ(png.Width, c.width) << c.words;
    EXPECT_EQ(png.Height, c.height) << c.words;
    // The layout takes the largest coordinates, not the sizes: 640 by 480 is passed as 639 and
    // 479.
    const ScreenLayout layout(c.width - 1, c.height - 1);
    EXPECT_EQ(layout.HasStatusPanel, c.statusPanel) << c.words;
  }
}

TEST(Session, ACorruptWorkspaceNeverStopsTheProgram) {
  ProgramDirectory source("corrupt-source");
  ASSERT_EQ(source.Run(kTypicalRequest).ExitCode, 0);
  const Bytes good = source.ReadBytes("VELK1.DSK");
  // Each call works on its own copy of the good file, so one case's damage does not carry over
  // into the next.
  auto changed = [&](auto change) {
    Bytes bytes = good;
    change(bytes);
    return bytes;
  };
  // The truncated case keeps the 12 header bytes and 988 bytes of the record, so its header still
  // announces an object that the file does not hold in full.
  const struct {
    const char* name;
    Bytes file;
    bool objectRead;
  } cases[] = {
      {"bad header", changed([](Bytes& b) { b[0] = 7; }), false},
      {"truncated record", Bytes(good.begin(), good.begin() + 1000), false},
      {"bogus slot", changed([](Bytes& b) { b[3] = 9; }), false},
      {"short file", Bytes{0, 255, 0}, false},
      {"intact", good, true},
  };
  for (const auto& c : cases) {
    ProgramDirectory dir("corrupt");
    dir.WriteBytes("VELK1.DSK", c.file);
    // F5 plots whatever was restored, which makes the curve's colour the sign that the object was
    // read.
    const ProgramRun run = dir.Run("F5 snap:screen.png\n");
    EXPECT_EQ(run.ExitCode, 0) << c.name << ": " << run.Stderr;
    const PalettePng png = Snapshot(dir, "screen.png");
    // The intact case keeps this check honest: without it, a script that never drew anything would
    // pass every damaged case.
    EXPECT_EQ(CountColour(png, kVga.GraphView, 11) > 0, c.objectRead) << c.name;
  }
}

TEST(Session, BadScriptsAndOptionsEndWithAMessageAndAFailure) {
  ProgramDirectory dir("bad-script");
  // The unknown word is on the script's second line, so the message has to count lines from 1 and
  // name the right one.
  const ProgramRun badToken = dir.Run("F4\nF5 Frobnicate\n");
  EXPECT_NE(badToken.ExitCode, 0);
  EXPECT_NE(badToken.Stderr.find("line 2"), std::string::npos) << badToken.Stderr;

  // This token is well formed and fails only when the picture is written, since its directory does
  // not exist.
  const ProgramRun badSnapshot = dir.Run("snap:/no/such/dir/x.png\n");
  EXPECT_NE(badSnapshot.ExitCode, 0);
  EXPECT_FALSE(badSnapshot.Stderr.empty());

  // The option goes in as a command-line word beside an empty script, so the failure cannot come
  // from a key. It has its own exit code, 2, whereas the script errors above need only be
  // non-zero.
  const ProgramRun badOption = dir.Run("", "--frobnicate");
  EXPECT_EQ(badOption.ExitCode, 2);
  EXPECT_NE(badOption.Stderr.find("usage"), std::string::npos);
}

}  // namespace
}  // namespace velk::testing
