// The polyline: its reader keeping the order, the closure choice, the
// caption, the extent, the segments it draws and its stored record.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/graph_view.h"
#include "model/plot_window.h"
#include "model/polyline_object.h"
#include "model/workspace_file.h"
#include "objects/object_ui.h"
#include "objects/table_fixtures.h"
#include "platform/cp852.h"
#include "ui/headless_app.h"
#include "view/graph_cursor.h"

namespace velk {
namespace {

using testing::InFreshDirectory;
using testing::MakeHeadlessApp;
using testing::MakePolyline;
using Points = std::vector<TablePoint>;

// Tests that build polylines in a headless App, change them through the text reader, the plot or
// the scripted input dialog, and then compare vertices, pixels or stored bytes. Vertices are
// copied out in stored order, so a comparison also fails when points are sorted or merged. Entry 0
// of Points is not a vertex: vertex i sits at Points[i], and the entry after the last one holds
// 1e100 in both coordinates. The tests that go through the dialog or write files run in a fresh
// directory.
Points VerticesOf(const PolylineObject& polyline) {
  return Points(polyline.Vertices().begin(), polyline.Vertices().end());
}

TEST(PolylineObject, ANewPolylineIsClosedWithFiftyZeroVertices) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  auto created = app.Slots.CreateObject(ObjectKind::Polyline);
  auto& polyline = static_cast<PolylineObject&>(*created);
  EXPECT_EQ(polyline.KindCode(), ObjectKind::Polyline);
  EXPECT_EQ(polyline.VarLetter, 'B');
  EXPECT_TRUE(polyline.IsClosed());
  EXPECT_EQ(polyline.PointCount, 50);
  EXPECT_FALSE(polyline.HasData);
  EXPECT_FALSE(polyline.IsFunctionOfX());
  EXPECT_EQ(std::filesystem::path(polyline.TempFileName.Str()).extension(), ".LOM");
  EXPECT_EQ(FromCp852(polyline.Caption()), "Łamana, 50 pkt.");
}

TEST(PolylineObject, TheReaderKeepsTheOrderAndRepeatedX) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  auto polyline = MakePolyline(app, {{9, 9}, {8, 8}});
  // Eleven numbers give five pairs and the lone 7 is dropped. X = 3 and X = 1 both come twice and
  // the X values go up and down, so sorting or removing repeats, as a table does, would show here.
  ASSERT_TRUE(polyline->ReadPolylineText("3 1  1 5  3 2  -2 0  1 5 7"));
  EXPECT_EQ(VerticesOf(*polyline), (Points{{3, 1}, {1, 5}, {3, 2}, {-2, 0}, {1, 5}}));
  // Five vertices fill Points[1] to Points[5]; the next entry must be the 1e100 filler, not
  // something left from before.
  EXPECT_EQ(polyline->Points[6], (TablePoint{1e100L, 1e100L}));
  EXPECT_EQ(FromCp852(polyline->Caption()), "Łamana, 5 pkt.");
  // Fewer than two pairs: refused, the polyline as it was.
  EXPECT_FALSE(polyline->ReadPolylineText("4 4 5"));
  EXPECT_EQ(polyline->PointCount, 5);
}

TEST(PolylineObject, TheExtentAndTheIntervalFollowTheVertices) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  // The smallest and largest X belong to the second and first vertex, so taking the interval from
  // the first and last vertex would give 3 to 2 instead of -1 to 3.
  auto polyline = MakePolyline(app, {{3, 1}, {-1, 5}, {2, -4}});
  EXPECT_EQ(polyline->MinX, -1);
  EXPECT_EQ(polyline->MaxX, 3);
  EXPECT_EQ(polyline->MinY, -4);
  EXPECT_EQ(polyline->MaxY, 5);
  EXPECT_EQ(polyline->IntervalStart.Value, -1);
  EXPECT_EQ(polyline->IntervalEnd.Value, 3);
}

TEST(PolylineObject, ATriangleIsThreeLinesClosedAndTwoOpen) {
  for (bool closed : {true, false}) {
    SCOPED_TRACE(closed);
    App app = MakeHeadlessApp(GraphicsMode::Vga);
    auto polyline = MakePolyline(app, {{0, 0}, {4, 0}, {4, 3}}, closed);
    // Clearing first makes sure that a pixel found in the polyline's colour was put there by
    // PlotObject.
    testing::ClearGraphViewport(app);
    PlotObject(app, *polyline);
    EXPECT_TRUE(polyline->Plotted);
    const ViewSize view = ViewSizeOf(app.Layout.GraphView);
    const IntRect g = app.Layout.GraphView;
    // The world-to-screen functions count from the corner of the graph view, so its X1 and Y1 are
    // added to reach a pixel of the whole screen.
    auto pixel = [&](Real x, Real y) {
      return testing::PixelAt(app, g.X1 + WorldToScreenX(app.PlotWindow, view, x),
                              g.Y1 + WorldToScreenY(app.PlotWindow, view, y));
    };
    const int ink = testing::Shown(app, polyline->Colour);
    // (2, 0) and (4, 1.5) are the middles of the two sides drawn with either closure.
    EXPECT_EQ(pixel(2, 0), ink);
    EXPECT_EQ(pixel(4, 1.5L), ink);
    // The middle of the closing side (0, 0)-(4, 3).
    EXPECT_EQ(pixel(2, 1.5L) == ink, closed);
  }
}

TEST(PolylineObject, AVerticalSegmentIsDrawn) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  // Both vertices have X = 1, so the interval has no width and drawing Y as a function of X could
  // not produce this segment.
  auto polyline = MakePolyline(app, {{1, -2}, {1, 2}}, false);
  testing::ClearGraphViewport(app);
  PlotObject(app, *polyline);
  const ViewSize view = ViewSizeOf(app.Layout.GraphView);
  const IntRect g = app.Layout.GraphView;
  const int column = g.X1 + WorldToScreenX(app.PlotWindow, view, 1);
  int ink = 0;
  for (int y = g.Y1; y <= g.Y2; ++y) ink += testing::PixelAt(app, column, y) == testing::Shown(app, polyline->Colour);
  // The inked rows of one column must exceed three tenths of the view height, for instance 90 rows
  // of 300. Dots at the two ends would not be enough, while the exact length is left open to
  // rounding.
  EXPECT_GT(ink, 3 * view.ViewH / 10);
}

class PolylineInput : public InFreshDirectory {};

// After the two menu choices the cursor starts in the centre of the view. Two steps right, four
// left and one up mark (+2, 0), (-2, 0) and (-2, -1) in pixels, with Y growing downwards; Esc then
// ends the input and keeps the three points.
TEST_F(PolylineInput, MarkedPointsComeInTheirOrderAndTheClosureIsChosen) {
  // "Łamana nie zamknięta", "Tablica z ekranu", three points, Esc.
  App app = MakeHeadlessApp(GraphicsMode::Vga,
                            "Down Enter Down Down Enter Right Right Enter Left Left Left Left Enter Up Enter Esc");
  auto polyline = MakePolyline(app, {{0, 0}, {1, 1}});
  ASSERT_TRUE(EditDefinition(app, *polyline));
  EXPECT_FALSE(polyline->IsClosed());
  EXPECT_EQ(polyline->Closure(), PolylineObject::kOpen);
  ASSERT_EQ(polyline->PointCount, 3);
  const ViewSize view = ViewSizeOf(app.Layout.GraphView);
  const IntPoint centre{view.ViewW / 2, view.ViewH / 2};
  const IntPoint marked[] = {{centre.X + 2, centre.Y}, {centre.X - 2, centre.Y}, {centre.X - 2, centre.Y - 1}};
  for (int i = 0; i < 3; ++i) {
    // The expected place comes from the same pixel-to-world conversion; the 1e-8 leaves room for
    // small differences in the stored coordinates. The index is shifted by one because vertices
    // start at Points[1].
    const WorldPoint w = CursorToWorld(app.PlotWindow, view, marked[i]);
    EXPECT_NEAR(static_cast<double>(polyline->Points[i + 1].X), static_cast<double>(w.X), 1e-8) << i;
    EXPECT_NEAR(static_cast<double>(polyline->Points[i + 1].Y), static_cast<double>(w.Y), 1e-8) << i;
  }
  EXPECT_EQ(app.Windows.Count(), 0u);
}

TEST_F(PolylineInput, ACancelledInputKeepsTheClosureAndTheVertices) {
  // "Łamana nie zamknięta", then Esc in the input list; then Esc at once.
  for (const char* script : {"Down Enter Esc", "Esc", "Down Enter Down Down Enter Esc"}) {
    SCOPED_TRACE(script);
    App app = MakeHeadlessApp(GraphicsMode::Vga, script);
    // It starts closed, so a choice of the open form that was applied before the input succeeded
    // would be seen in IsClosed below.
    auto polyline = MakePolyline(app, {{0, 0}, {1, 1}, {2, 0}}, true);
    EXPECT_FALSE(EditDefinition(app, *polyline));
    EXPECT_TRUE(polyline->IsClosed());
    EXPECT_EQ(polyline->PointCount, 3);
  }
}

TEST_F(PolylineInput, RecordRoundTripKeepsTheClosureAndTheReservedBytes) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  auto polyline = MakePolyline(app, {{0, 0}, {4, 0}, {4, 3}}, false);
  std::ostringstream out;
  polyline->Store(out);
  std::string bytes = out.str();
  // Three vertices are stored as five entries: entry 0, the vertices and the filler after them. An
  // entry takes 20 bytes, ten for each coordinate.
  ASSERT_EQ(bytes.size(), 3074u + 5 * 20);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[2472]) | static_cast<std::uint8_t>(bytes[2473]) << 8, 7834);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[2480]), 222);
  // Bytes a polyline does not use come back as they were found.
  for (int i = 0; i < 80; ++i) bytes[2481 + i] = static_cast<char>(0xA0 + i % 7);
  std::istringstream in(bytes);
  PolylineObject loaded(in);
  ASSERT_TRUE(in);
  EXPECT_FALSE(loaded.IsClosed());
  EXPECT_EQ(VerticesOf(loaded), VerticesOf(*polyline));
  std::ostringstream again;
  loaded.Store(again);
  // The 80 bytes were filled with a pattern that repeats every seven bytes, so a block that came
  // back shifted by a few bytes would differ, as would one that was cleared.
  EXPECT_EQ(again.str().substr(2481, 80), bytes.substr(2481, 80));
  EXPECT_EQ(again.str().substr(3074), bytes.substr(3074));

  // And through the workspace file, with a table beside it.
  app.Slots.Put(1, std::move(polyline));
  // The polyline now belongs to slot 1 and the local pointer must not be used any more. A table in
  // another slot makes the reader tell two kinds of record apart in one file.
  app.Slots.Put(4, testing::MakeTable(app, {{0, 1}, {2, 0}}, 1));
  ASSERT_TRUE(WriteObjectFile(app.Slots, "VELK1.DSK").Ok);
  ObjectSlots slots;
  ASSERT_EQ(ReadObjectFile(slots, "VELK1.DSK"), ObjectFileRead::Read);
  ASSERT_TRUE(slots.Object(1) && slots.Object(4));
  EXPECT_EQ(slots.Object(1)->KindCode(), ObjectKind::Polyline);
  EXPECT_EQ(slots.Object(4)->KindCode(), ObjectKind::Table);
  EXPECT_EQ(VerticesOf(static_cast<PolylineObject&>(*slots.Object(1))), (Points{{0, 0}, {4, 0}, {4, 3}}));
}

}  // namespace
}  // namespace velk
