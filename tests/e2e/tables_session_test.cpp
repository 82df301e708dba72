// Value tables and polylines as a user makes them: Alt-P and Alt-B with F4,
// points marked on the graph, the pictures, and the workspace that keeps
// them for the next start.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/program_runner.h"
#include "model/table_object.h"
#include "platform/png_reader.h"
#include "ui/screen_layout.h"

namespace velk::testing {
namespace {

using namespace snapshot_checks;

using Bytes = std::vector<std::uint8_t>;

// Three points clicked on the graph, then Esc.
const char* const kThreePoints = "click:150,300 click:230,200 click:330,260 Esc\n";

TEST(TableSession, AltPMakesATableFromPointsOnTheScreenAndTheNextStartKeepsIt) {
  ProgramDirectory dir("table");
  // The input list: "Tablica z ekranu"; then the degree offered, 2.
  const ProgramRun run = dir.Run(std::string("Alt-P F4 Down Down Enter\n") + kThreePoints +
                                 "Enter F5 snap:plot.png\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const PalettePng png = Snapshot(dir, "plot.png");
  EXPECT_GT(CountColour(png, kVga.GraphView, 11), 300);

  const Bytes file = dir.ReadBytes("VELK1.DSK");
  ASSERT_EQ(file.size(), 12u + TableObject::Record::kSize + 5 * 20);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{0, 255, 4, 1}));
  const std::uint8_t* record = file.data() + 12;
  EXPECT_EQ(record[TableObject::Record::kPointCount], 3);
  EXPECT_EQ(record[TableObject::Record::kDegree], 2);
  EXPECT_EQ(record[TableObject::Record::kHasData], 1);
  EXPECT_EQ(record[GraphObject::Block::kVarLetter], 'P');
  // The caption is the polynomial.
  const std::string text(record + 1, record + 1 + record[0]);
  EXPECT_NE(text.find("x^2"), std::string::npos) << text;

  // The next start reads it back and draws the same picture.
  const ProgramRun second = dir.Run("F5 snap:again.png\n");
  ASSERT_EQ(second.ExitCode, 0) << second.Stderr;
  const PalettePng again = Snapshot(dir, "again.png");
  EXPECT_EQ(CountColour(again, kVga.GraphView, 11), CountColour(png, kVga.GraphView, 11));
  const Bytes stored = dir.ReadBytes("VELK1.DSK");
  ASSERT_EQ(stored.size(), file.size());
  // Everything but the name of the temporary file, which each start makes
  // anew, comes back as it was.
  const std::size_t temp = 12 + TableObject::Record::kTempFileName;
  EXPECT_TRUE(std::equal(file.begin(), file.begin() + temp, stored.begin()));
  EXPECT_TRUE(std::equal(file.begin() + temp + 256, file.end(), stored.begin() + temp + 256));
  // No temporary file is left behind.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path("."))) {
    EXPECT_NE(entry.path().extension(), ".APR") << entry.path();
  }
}

TEST(TableSession, AltBMakesAClosedPolylineWhoseAreaIsHatched) {
  ProgramDirectory dir("polyline");
  // "Łamana zamknięta", "Tablica z ekranu"; the menu "  Całki", row 7.
  const ProgramRun run = dir.Run(std::string("Alt-B F4 Enter Down Down Enter\n") + kThreePoints +
                                 "F5 snap:plot.png\n"
                                 "Right Right Right Enter Down Down Down Down Down Down Down Enter snap:area.png Enter\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const PalettePng plot = Snapshot(dir, "plot.png");
  const PalettePng area = Snapshot(dir, "area.png");
  EXPECT_GT(CountColour(plot, kVga.GraphView, 11), 100);
  // White strokes in exclusive-or over the graph's background (colour 1).
  EXPECT_GT(CountColour(area, kVga.GraphView, 1 ^ 15), CountColour(plot, kVga.GraphView, 1 ^ 15) + 500);
  // The result box in ResultBack at (440, 14 lines).
  EXPECT_EQ(area.At(600, 17 * kVga.LineHeight - 2), 7);

  const Bytes file = dir.ReadBytes("VELK1.DSK");
  ASSERT_EQ(file.size(), 12u + TableObject::Record::kSize + 5 * 20);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{0, 255, 6, 1}));
  EXPECT_EQ(file[12 + TableObject::Record::kDegree], 111);
  EXPECT_EQ(file[12 + GraphObject::Block::kVarLetter], 'B');
}

TEST(TableSession, APolylineTypedInTheEditorAndItsMirrorImage) {
  ProgramDirectory dir("mirror");
  // "Łamana zamknięta", "Tablica z klawiatury", three vertices, F2; then
  // "Działania", row 6, "Deformacja" with dx = -1, dy = 1.
  const ProgramRun run = dir.Run(
      "Alt-B F4 Enter Enter \"0 0\" Enter \"4 0\" Enter \"4 3\" F2\n"
      "Right Right Enter Up Enter Enter \"-1\" Enter Enter F5 snap:both.png\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const PalettePng png = Snapshot(dir, "both.png");
  EXPECT_GT(CountColour(png, kVga.GraphView, 11), 100);  // slot 1
  EXPECT_GT(CountColour(png, kVga.GraphView, 5), 100);   // slot 2, the mirror image

  const Bytes file = dir.ReadBytes("VELK1.DSK");
  const std::size_t size = TableObject::Record::kSize + 5 * 20;
  ASSERT_EQ(file.size(), 12u + 2 * size);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 6), (Bytes{0, 255, 6, 1, 6, 2}));
  const std::uint8_t* mirror = file.data() + 12 + size;
  EXPECT_EQ(mirror[TableObject::Record::kDegree], 111);
  const std::uint8_t* points = mirror + TableObject::Record::kSize;
  EXPECT_EQ(UnpackReal(points + 20 * 2), -4);  // vertex 2 is (-4, 0)
  EXPECT_EQ(UnpackReal(points + 20 * 3 + 10), 3);  // vertex 3 is (-4, 3)
  EXPECT_EQ(UnpackReal(points + 20 * 3), -4);
}

TEST(TableSession, ASolidInAWindowZoomedOnItsPolylineIsDrawnAtOnceAndStopsAtOneEsc) {
  // The polyline (0, 0), (4, 3), (8, 0) in the user scale 1.99 ... 2.01 x
  // 1.49 ... 1.51: each segment has 10,000 cross-sections, ellipses up to
  // 60,000 pixels across. About Ox the solid is drawn whole; about Oy one
  // Esc stops it before anything shows, and the box still comes. A solid
  // that walked every ellipse whole would take minutes and meet the
  // timeout.
  ProgramDirectory dir("zoomed-solid");
  std::string scale = "Alt-U";
  for (const char* value : {"1.99", "2.01", "1.49", "1.51"}) {
    for (int i = 0; i < 20; ++i) scale += " Del";
    scale += std::string(" \"") + value + "\" Enter";
  }
  ProgramDirectory::Options options;
  options.Prefix = "timeout 20";
  const ProgramRun run = dir.Run(
      "Alt-B F4 Down Enter Enter \"0 0\" Enter \"4 3\" Enter \"8 0\" F2\n" + scale +
          "\nF5 snap:plain.png\n"
          "Right Right Right Enter Down Down Down Down Down Down Down Down Enter snap:ox.png Enter\n"
          "F5 Enter Down Enter !Esc snap:oy.png Enter\n",
      "", options);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const PalettePng plain = Snapshot(dir, "plain.png");
  const PalettePng ox = Snapshot(dir, "ox.png");
  const PalettePng oy = Snapshot(dir, "oy.png");
  // The window shows the upper arcs of the sections, 300° to 110°, drawn
  // in SolidInk2 (7).
  EXPECT_GT(CountColour(ox, kVga.GraphView, 7), CountColour(plain, kVga.GraphView, 7) + 10000);
  for (const int ink : {14, 7}) {
    EXPECT_EQ(CountColour(oy, kVga.GraphView, ink), CountColour(plain, kVga.GraphView, ink)) << ink;
  }
  // Both boxes "Obrót łamanej" in ResultBack at (440, 14 lines).
  EXPECT_EQ(ox.At(590, 17 * kVga.LineHeight), 7);
  EXPECT_EQ(oy.At(590, 17 * kVga.LineHeight), 7);
}

}  // namespace
}  // namespace velk::testing
