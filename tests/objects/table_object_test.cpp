// The value table: its data-file reader, the fit and its text, the extent,
// the degree dialog, the pointing input, the plot and the stored record.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/graph_view.h"
#include "formula/format_real.h"
#include "model/plot_window.h"
#include "model/table_object.h"
#include "model/table_object_files.h"
#include "model/workspace_file.h"
#include "objects/object_fixtures.h"
#include "objects/object_ui.h"
#include "objects/table_fixtures.h"
#include "objects/table_object_ui.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/headless_app.h"
#include "view/graph_cursor.h"

namespace velk {
namespace {

using testing::InFreshDirectory;
using testing::MakeHeadlessApp;
using testing::MakeTable;
using Points = std::vector<TablePoint>;

// Tests that follow a table from text to its stored record: numbers are paired, sorted by X with
// repeats removed, fitted with a polynomial, then plotted or stored. The fit depends on the
// points, since N points allow a degree of at most N - 1, and the caption and extent follow from
// the fit. A refused input must leave the whole object unchanged, which is checked by comparing
// stored records. Objects that write temporary files run in a fresh directory and must erase just
// the files they wrote themselves.
TEST(ReadNumberPairs, PairsTheAcceptedNumbersAndDropsALoneLastX) {
  // Items are evaluated, not merely read: 1/4 becomes 0.25 and 2*3 becomes the X of the pair (6,
  // -1). Commas, semicolons, spaces and line ends all separate them.
  const struct {
    const char* Text;
    Points Expected;
  } cases[] = {
      {"0, 1, 1, 3, 2, 5, 3", {{0, 1}, {1, 3}, {2, 5}}},
      // Texts, undefined values and numbers of 1e100 or more are skipped;
      // the pairing follows the numbers that remain.
      {"x=1 y=2\n1/0 3 abc 4 1e+200 5 6", {{1, 2}, {3, 4}, {5, 6}}},
      {"1/4;-2E-1\r\n2*3 -1", {{0.25L, -0.2L}, {6, -1}}},
      {"7", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadNumberPairs(c.Text), c.Expected) << c.Text;
}

TEST(ReadNumberPairs, StopsAfterTwoThousandNumbers) {
  std::string text;
  // Pair i, counted from 0, is (2i, 2i + 1). Reading stops at 2000 numbers, so the last of the
  // 1000 pairs is i = 999, which is (1998, 1999), and the other 101 numbers are ignored.
  for (int i = 0; i < 2101; ++i) text += std::to_string(i) + " ";
  const Points pairs = ReadNumberPairs(text);
  ASSERT_EQ(pairs.size(), 1000u);
  EXPECT_EQ(pairs.back(), (TablePoint{1998, 1999}));
}

TEST(SortedDistinctX, SortsAndKeepsTheFirstPointOfEachX) {
  // X = 3 comes with Y = 1, 2 and 3 and keeps 1; X = 1 comes with 5 and 7 and keeps 5. Points of
  // equal X must therefore stay in input order while sorting, or an arbitrary one would survive.
  const Points sorted = SortedDistinctX({{3, 1}, {1, 5}, {3, 2}, {2, 0}, {1, 7}, {3, 3}});
  EXPECT_EQ(sorted, (Points{{1, 5}, {2, 0}, {3, 1}}));
}

class TableInput : public InFreshDirectory {
 protected:
  // The one Enter can answer a single message, should a reader show one.
  App TheApp = MakeHeadlessApp(GraphicsMode::Vga, "Enter");
};

TEST_F(TableInput, ThreePairsOfSevenNumbersSortedWithTheRestEmpty) {
  auto table = MakeTable(TheApp, {{9, 9}, {8, 8}});
  ASSERT_TRUE(ReadTableText(TheApp, *table, "2 5\n0 1\n1 3\n3"));
  EXPECT_EQ(table->PointCount, 3);
  EXPECT_EQ(Points(table->TablePoints().begin(), table->TablePoints().end()), (Points{{0, 1}, {1, 3}, {2, 5}}));
  EXPECT_EQ(table->IntervalStart.Value, 0);
  EXPECT_EQ(table->IntervalEnd.Value, 2);
  // Entries behind the last point must hold the filler up to the end of the array, so no point of
  // an earlier, longer table can be taken for data.
  for (int i = 4; i <= TableObject::kMaxPoints; ++i) {
    ASSERT_EQ(table->Points[i], (TablePoint{1e100L, 1e100L})) << i;
  }
}

TEST_F(TableInput, RepeatedXLeaveOnePointAndTheDegreeFollows) {
  auto table = MakeTable(TheApp, {{0, 0}, {1, 1}, {2, 4}, {3, 9}}, 3);
  // Makes sure the fit really kept degree 3; otherwise the drop to 1 below would prove nothing.
  ASSERT_EQ(table->Degree, 3);
  // Five pairs hold two different X values, leaving (1, 1) and (5, 0). Two points allow degree 1
  // at most, so the old degree 3 is lowered to 1.
  ASSERT_TRUE(ReadTableText(TheApp, *table, "1 1  1 2  5 0  1 3  5 7"));
  EXPECT_EQ(table->PointCount, 2);
  EXPECT_EQ(table->Points[1], (TablePoint{1, 1}));
  EXPECT_EQ(table->Points[2], (TablePoint{5, 0}));
  EXPECT_EQ(table->Degree, 1);
}

TEST_F(TableInput, RefusedTablesLeaveTheObjectAsItWas) {
  // Fewer than two complete pairs are refused silently. The message is for input with enough pairs
  // whose X values all coincide, so that one point remains after the repeats are removed.
  const struct {
    const char* Text;
    bool Message;
  } cases[] = {
      {"", false},
      {"1 2 3", false},           // one complete pair
      {"a b c 1/0 1e+300", false},  // no number at all
      {"4 1 4 2 4 3", true},      // every X equal: "Niedopuszczalna tablica wartości"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    // The message waits for a key; the watcher counts the waits.
    int waits = 0;
    App app = testing::MakeWatchedApp(GraphicsMode::Vga, {InputEvent::KeyPress(kKeyEnter)},
                                      [&waits](const Framebuffer&, std::size_t) { ++waits; });
    auto table = MakeTable(app, {{0, 1}, {1, 3}, {2, 5}}, 2);
    // Comparing the stored bytes covers points, degree, coefficients and file names at once, so a
    // partial change before the refusal is caught too.
    std::ostringstream before;
    table->Store(before);
    EXPECT_FALSE(ReadTableText(app, *table, c.Text));
    EXPECT_EQ(waits, c.Message ? 1 : 0);
    std::ostringstream after;
    table->Store(after);
    EXPECT_EQ(after.str(), before.str());
  }
}

TEST(TableFit, TwoPointsAllowALineThroughBoth) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  // The slope is (-5 - 3) / (3 + 1) = -2 and the constant 3 - 2 = 1. Both values are exact, hence
  // the comparison without a tolerance.
  auto table = MakeTable(app, {{-1, 3}, {3, -5}}, 1);
  EXPECT_EQ(table->Degree, 1);
  EXPECT_EQ(table->YAt(-1), 3);
  EXPECT_EQ(table->YAt(3), -5);
  EXPECT_EQ(table->Caption(), "Y(x)=-2x+1");
  // A degree above N - 1 is brought down to it.
  table->Degree = 5;
  table->FitPolynomial(app.Slots.NumberOfPoints);
  EXPECT_EQ(table->Degree, 1);
}

TEST(TableFit, TheTextShowsThePolynomialWithoutTheFitsRoundingNoise) {
  // Points of x^2 - 4.4x + 5.1 fitted with degree 2 and 3: the fit leaves
  // coefficients next to 1 and next to 0 behind; the text shows the
  // parabola, the coefficients stay as computed.
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  std::vector<TablePoint> points;
  for (int i = 0; i <= 5; ++i) points.push_back({Real(i), Real(i) * i - 4.4L * i + 5.1L});
  for (int degree : {2, 3}) {
    auto table = MakeTable(app, points, degree);
    // In the second round the degree stays 3 although the text shows no cubic term: tidying the
    // text must not alter the fit itself.
    EXPECT_EQ(table->Degree, degree);
    EXPECT_EQ(table->Caption(), "Y(x)=x^2-4.4x+5.1") << degree;
    EXPECT_NEAR(static_cast<double>(table->Coefficients[2]), 1, 1e-15);
    EXPECT_NEAR(static_cast<double>(table->YAt(2)), 0.3, 1e-12);
  }
}

TEST(TableFit, DegreeZeroIsTheMeanAndTheExtentHoldsEveryPoint) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  auto table = MakeTable(app, {{0, 0}, {1, 10}, {2, -1}, {4, 3}}, 0);
  // The mean of 0, 10, -1 and 3 is 3. An argument far outside the points shows that the polynomial
  // is constant.
  EXPECT_EQ(table->YAt(123), 3);
  EXPECT_EQ(table->Caption(), "Y(x)=3");
  // The polynomial alone stays at 3; the points reach 10 and -1.
  EXPECT_EQ(table->MinY, -1);
  EXPECT_EQ(table->MaxY, 10);
  EXPECT_EQ(table->MinX, 0);
  EXPECT_NEAR(static_cast<double>(table->MaxX), 4, 1e-12);
}

TEST(TableFit, AFitTheArithmeticCannotHoldFallsBackToALowerDegree) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  // X 1e-12 apart: the normal equations of degree 1 and 2 lose everything
  // to rounding; the mean remains.
  auto table = MakeTable(app, {{1, 0}, {1 + 1e-12L, 1}, {1 + 2e-12L, 3}}, 2);
  // The fit steps down from 2 through 1 to 0, where the coefficient is the mean (0 + 1 + 3) / 3 =
  // 4/3.
  EXPECT_EQ(table->Degree, 0);
  EXPECT_NEAR(static_cast<double>(table->Coefficients[0]), 4.0 / 3, 1e-15);
  EXPECT_EQ(table->Caption(), "Y(x)=" + FormatReal(table->Coefficients[0]));
}

// For a table, EditInterval asks for the degree. Its result tells whether the degree differs
// afterwards, not whether the dialog was confirmed: entering the 0 it already had returns false,
// just as Esc does.
TEST(AskDegree, OffersZeroToNMinusOneAndSaysWhetherItChanged) {
  const struct {
    const char* Script;
    bool Changed;
    int Degree;
  } cases[] = {
      {R"s(Ctrl-Y "1" Enter)s", true, 1},
      {R"s(Enter)s", true, 2},                                   // starts at min(7, N - 1)
      {R"s(Ctrl-Y "0" Enter)s", false, 0},                       // the degree it had
      {R"s(Ctrl-Y "3" Enter Enter Ctrl-Y "1.5" Enter)s", true, 2},  // 3 refused; 1.5 rounds to even
      {R"s(Esc)s", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Script);
    // With three points the highest degree is 2. In the fourth script 3 is above it, the extra
    // Enter answers the refusal, and the retyped 1.5 is taken as 2.
    App app = MakeHeadlessApp(GraphicsMode::Vga, c.Script);
    auto table = MakeTable(app, {{0, 1}, {1, 3}, {2, 2}}, 0);
    EXPECT_EQ(EditInterval(app, *table), c.Changed);
    EXPECT_EQ(table->Degree, c.Degree);
    EXPECT_EQ(app.Windows.Count(), 0u);
  }
}

TEST_F(TableInput, PointsMarkedOnTheGraphAreSortedByX) {
  // This App has its own script; the fixture serves here for its directory. Two steps down in the
  // menu choose the input from the screen, and the closing Esc ends the marking without giving up
  // the points.
  App app = MakeHeadlessApp(GraphicsMode::Vga,
                            "Down Down Enter Left Left Left Enter Right Right Right Right Right Up Enter "
                            "Left Left Down Down Enter Esc");
  auto table = MakeTable(app, {{0, 0}, {1, 1}});
  const ViewSize view = ViewSizeOf(app.Layout.GraphView);
  const IntPoint centre{view.ViewW / 2, view.ViewH / 2};
  ASSERT_TRUE(EditDefinition(app, *table));
  // The count must stop the test if it is wrong, because the loop below reads entries 1 to 3.
  ASSERT_EQ(table->PointCount, 3);
  // Marked at (-3, 0), (+2, -1), (0, +1) from the centre; kept in the
  // order of X.
  const IntPoint marked[] = {{centre.X - 3, centre.Y}, {centre.X, centre.Y + 1}, {centre.X + 2, centre.Y - 1}};
  for (int i = 0; i < 3; ++i) {
    const WorldPoint w = CursorToWorld(app.PlotWindow, view, marked[i]);
    EXPECT_NEAR(static_cast<double>(table->Points[i + 1].X), static_cast<double>(w.X), 1e-8) << i;
    EXPECT_NEAR(static_cast<double>(table->Points[i + 1].Y), static_cast<double>(w.Y), 1e-8) << i;
  }
  EXPECT_EQ(table->SourceFileName, table->TempFileName);
  // The temporary file holds the points in the order they were marked, and
  // goes with the object.
  const std::optional<std::string> text = ReadDataText(table->TempFileName.Str());
  ASSERT_TRUE(text);
  const Points inFile = ReadNumberPairs(*text);
  ASSERT_EQ(inFile.size(), 3u);
  // In marking order the X offsets are -3, +2, 0, so the second X is greater than the third. A
  // file written after sorting would fail this.
  EXPECT_GT(inFile[1].X, inFile[2].X);
  // The name is copied because it is still needed after the object, which erases its file when
  // destroyed, is gone.
  const std::string temp = table->TempFileName.Str();
  table.reset();
  EXPECT_FALSE(std::filesystem::exists(temp));
}

// Esc ends the marking, but with no point marked there is no table to accept, so it counts as a
// cancel.
TEST_F(TableInput, EscAtTheFirstPointIsRefused) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, "Down Down Enter Esc");
  auto table = MakeTable(app, {{0, 1}, {1, 3}});
  EXPECT_FALSE(EditDefinition(app, *table));
  EXPECT_EQ(table->PointCount, 2);
  EXPECT_TRUE(table->SourceFileName.empty());
}

TEST_F(TableInput, AnObjectNeverTakesOrErasesAFileItDidNotWrite) {
  auto table = MakeTable(TheApp, {{0, 1}, {1, 3}});
  const std::string name = table->TempFileName.Str();
  EXPECT_EQ(std::filesystem::path(name).parent_path(), std::filesystem::current_path());
  EXPECT_EQ(std::filesystem::path(name).extension(), ".APR");
  // A user's file of that name appears before the object writes.
  WriteText(name, "mine");
  // Two marked points are the fewest that make a table, enough to have the object write its file.
  App app = MakeHeadlessApp(GraphicsMode::Vga, "Down Down Enter Enter Right Enter Esc");
  ASSERT_TRUE(EditDefinition(app, *table));
  // The name picked at creation was free then but is taken now, so writing must move on to another
  // name instead of overwriting the file.
  EXPECT_NE(table->TempFileName.Str(), name);
  table.reset();
  EXPECT_EQ(ReadDataText(name), "mine");
  // A loaded or new object that wrote nothing erases nothing.
  auto other = MakeTable(TheApp, {{0, 1}, {1, 3}});
  // The file appears under the object's own temporary name, yet the object never wrote it. Erasing
  // by name alone would destroy it here.
  WriteText(other->TempFileName.Str(), "also mine");
  const std::string otherName = other->TempFileName.Str();
  other.reset();
  EXPECT_TRUE(std::filesystem::exists(otherName));
}

TEST(TablePlot, DrawsTheCurveAndACircleAroundEachPoint) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  // The mean of -3, 3 and -3 is -1, so the curve passes through none of the points and their
  // pixels can be tested apart from it.
  auto table = MakeTable(app, {{-3, -3}, {0, 3}, {3, -3}}, 0);  // the curve y = -1
  testing::ClearGraphViewport(app);
  PlotObject(app, *table);
  EXPECT_TRUE(table->Plotted);
  const ViewSize view = ViewSizeOf(app.Layout.GraphView);
  const IntRect g = app.Layout.GraphView;
  const int colour = testing::Shown(app, table->Colour);
  for (const TablePoint& p : table->TablePoints()) {
    const int x = g.X1 + WorldToScreenX(app.PlotWindow, view, p.X);
    const int y = g.Y1 + WorldToScreenY(app.PlotWindow, view, p.Y);
    EXPECT_EQ(testing::PixelAt(app, x, y), colour);      // the point itself
    EXPECT_EQ(testing::PixelAt(app, x + 3, y), colour);  // the circle's right edge
    EXPECT_EQ(testing::PixelAt(app, x - 3, y), colour);
    EXPECT_NE(testing::PixelAt(app, x + 1, y + 1), colour);  // inside it, nothing
  }
  const int curveRow = g.Y1 + WorldToScreenY(app.PlotWindow, view, -1);
  // X = 1.5 lies halfway between two points and clear of their circles, so ink here comes from the
  // curve.
  EXPECT_EQ(testing::PixelAt(app, g.X1 + WorldToScreenX(app.PlotWindow, view, 1.5L), curveRow), colour);
}

TEST(TableRecord, SizeOffsetsAndRoundTrip) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  auto table = MakeTable(app, {{0, 1}, {1, 3}, {2, 2}}, 2);
  table->SourceFileName.Assign("DANE.TXT");
  std::ostringstream out;
  table->Store(out);
  const std::string bytes = out.str();
  ASSERT_EQ(bytes.size(), 3074u + 5 * 20);
  // The bytes are made unsigned before they are combined; a plain char may be negative from 128 up
  // and would spoil the two-byte values, which are stored low byte first.
  auto byte = [&bytes](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  EXPECT_EQ(byte(2472) | byte(2473) << 8, 7758);
  EXPECT_EQ(byte(2478) | byte(2479) << 8, 3);
  EXPECT_EQ(byte(2480), 2);
  // Coefficients start at offset 2481 and take ten bytes each, so the one of x^2 is 20 bytes
  // further on.
  EXPECT_EQ(UnpackReal(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 2481 + 20), table->Coefficients[2]);
  EXPECT_EQ(byte(2561), 1);
  // The file name is stored as a length byte followed by its characters. With room for 255
  // characters it fills 256 bytes, which puts the length of the temporary name at 2562 + 256 =
  // 2818 and the end of the record at 3074.
  EXPECT_EQ(byte(2562), 8);
  EXPECT_EQ(bytes.substr(2563, 8), "DANE.TXT");
  EXPECT_EQ(byte(2818), table->TempFileName.size());
  // Point 1 (0, 1) follows entry 0 right after the record.
  EXPECT_EQ(UnpackReal(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 3074 + 20 + 10), 1);

  std::istringstream in(bytes);
  TableObject loaded(in);
  ASSERT_TRUE(in);
  EXPECT_EQ(loaded.PointCount, 3);
  EXPECT_EQ(loaded.Degree, 2);
  EXPECT_EQ(loaded.Coefficients, table->Coefficients);
  EXPECT_EQ(loaded.Caption(), table->Caption());
  EXPECT_EQ(loaded.SourceFileName, table->SourceFileName);
  // The entry after the third point has to hold the filler after loading too.
  EXPECT_EQ(loaded.Points[4], (TablePoint{1e100L, 1e100L}));
  EXPECT_EQ(loaded.YAt(1.5L), table->YAt(1.5L));
  // A loaded table takes a temporary name of its own.
  EXPECT_EQ(std::filesystem::path(loaded.TempFileName.Str()).extension(), ".APR");
}

TEST(TableRecord, RecordsNoTableCanHoldAreRefused) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  auto table = MakeTable(app, {{0, 1}, {1, 3}}, 1);
  std::ostringstream out;
  table->Store(out);
  const std::string good = out.str();
  // The count is stored in two bytes: 0xE9 + 3 * 256 = 1001, one more than a table can hold.
  // Degree 8 would need nine coefficients where the record has room for eight.
  const struct {
    std::size_t Offset;
    std::uint8_t Value;
    std::uint8_t Next;
  } damage[] = {
      {TableObject::Record::kPointCount, 0xE9, 3},  // 1001 points
      {TableObject::Record::kDegree, 8, 0},         // degree 8
  };
  for (const auto& d : damage) {
    // The padding makes the data long enough for 1001 points, which would take 1003 entries or
    // 20060 bytes. The refusal must thus come from checking the count, not from running out of
    // file.
    std::string bytes = good + std::string(20000, '\0');
    bytes[d.Offset] = static_cast<char>(d.Value);
    // The second byte belongs to the count alone; after the degree it would overwrite part of the
    // first coefficient.
    if (d.Offset == TableObject::Record::kPointCount) bytes[d.Offset + 1] = static_cast<char>(d.Next);
    std::istringstream in(bytes);
    TableObject loaded(in);
    // The constructor reports a bad record through the state of the stream, so callers have to
    // test the stream before using the object.
    EXPECT_FALSE(in) << d.Offset;
  }
  // A file that ends in the points.
  std::istringstream shortFile(good.substr(0, good.size() - 1));
  TableObject cut(shortFile);
  EXPECT_FALSE(shortFile);
}

TEST_F(TableInput, TablesSurviveTheWorkspaceFile) {
  ObjectSlots& slots = TheApp.Slots;
  slots.Put(2, MakeTable(TheApp, {{0, 1}, {1, 3}, {2, 2}, {5, 0}}, 3));
  // Marked is set to see that it travels through the file as well.
  slots.Object(2)->Marked = true;
  ASSERT_TRUE(WriteObjectFile(slots, "objects.dat").Ok);
  ObjectSlots loaded;
  ASSERT_EQ(ReadObjectFile(loaded, "objects.dat"), ObjectFileRead::Read);
  ASSERT_TRUE(loaded.Object(2));
  EXPECT_EQ(loaded.Object(2)->KindCode(), ObjectKind::Table);
  EXPECT_TRUE(loaded.Object(2)->Marked);
  auto& table = static_cast<TableObject&>(*loaded.Object(2));
  EXPECT_EQ(table.PointCount, 4);
  EXPECT_EQ(table.Degree, 3);
  // The loaded copy is compared with the object still in its slot, so caption and largest Y must
  // match exactly.
  EXPECT_EQ(table.Caption(), slots.Object(2)->Caption());
  EXPECT_EQ(table.MaxY, slots.Object(2)->MaxY);
  // Four points take six entries, with entry 0 and the filler at the end. The file adds 12 bytes
  // to the object's own, 3206 in all.
  EXPECT_EQ(std::filesystem::file_size("objects.dat"), 12u + 3074 + 6 * 20);
}

}  // namespace
}  // namespace velk
