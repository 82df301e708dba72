// The graph window written as SVG, the table of values and its CSV, and
// the pointer's coordinates in the window's caption.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/kernel_fixtures.h"
#include "formula/format_real.h"
#include "support/scratch_directory.h"
#include "objects/table_fixtures.h"
#include "platform/cp852.h"
#include "stats/screen_checks.h"
#include "ui/headless_app.h"
#include "view/pointer_title.h"
#include "view/svg_export.h"
#include "view/value_table.h"
#include "view/view_commands.h"

namespace velk {
namespace {

using testing::MakeFunction;

// y = x*x in slot 1, drawn over the default window -5..5.
App& ParabolaOverTheDefaultWindow(App& app) {
  app.Slots.Put(1, MakeFunction("X*X", "-5", "5"));
  // The SVG test checks Plotted on this same object after the export, so the object must be drawn
  // here first.
  app.Slots.Object(1)->Marked = true;
  app.Slots.Object(1)->ComputeExtent(app.Slots.NumberOfPoints);
  // With automatic scaling off the window stays at -5..5, which the expected corner labels and
  // pixel positions depend on. The parabola reaches y = 25 at its ends and so runs out of the top.
  app.PlotWindow.AutoScale = false;
  DrawGraphs(app);
  return app;
}

// Stroke holds the colour as "#rrggbb". Points are the path's vertices in document units, which
// count from the corner of the graph viewport.
struct SvgPath {
  std::string Stroke;
  std::vector<std::pair<double, double>> Points;
};

// The stroked paths of "M x y L x y ..." of a document.
std::vector<SvgPath> StrokedPaths(const std::string& svg) {
  std::vector<SvgPath> paths;
  const std::string opening = "<path d=\"M ";
  const std::string strokeOnly = "\" fill=\"none\" stroke=\"";
  for (std::size_t at = svg.find(opening); at != std::string::npos; at = svg.find(opening, at + 1)) {
    // Stepping back two characters from the end of the opening lands on the "M", so that every
    // vertex, the first included, reads as a command followed by two numbers.
    const std::size_t dStart = at + opening.size() - 2;
    const std::size_t dEnd = svg.find('"', dStart);
    // Only a path whose data is followed directly by these attributes counts. Paths with a fill or
    // another attribute order are passed over, not reported.
    if (dEnd == std::string::npos || svg.compare(dEnd, strokeOnly.size(), strokeOnly) != 0) continue;
    const std::size_t colourStart = dEnd + strokeOnly.size();
    const std::size_t colourEnd = svg.find('"', colourStart);
    // Seven characters are a "#" and six hex digits; a colour name or a short form is skipped.
    if (colourEnd == std::string::npos || colourEnd - colourStart != 7) continue;
    SvgPath path{svg.substr(colourStart, 7), {}};
    std::istringstream d(svg.substr(dStart, dEnd - dStart));
    std::string command;
    double x = 0, y = 0;
    while (d >> command >> x >> y) path.Points.push_back({x, y});
    paths.push_back(path);
  }
  return paths;
}

TEST(SvgExport, TheCurvesPathRunsThroughThePlotsPixels) {
  App app = testing::MakeHeadlessApp(GraphicsMode::Vga);
  ParabolaOverTheDefaultWindow(app);
  // A full copy, taken before the export, so that anything the export leaves on the screen shows
  // up as a difference.
  const Framebuffer before = app.Screen;
  const std::string svg = GraphWindowSvg(app);
  // The screen, the plotted flag and the window are as they were.
  EXPECT_EQ(app.Screen.Pixels, before.Pixels);
  EXPECT_TRUE(app.Slots.Object(1)->Plotted);
  // The cast compares the four bounds alone, without the other settings the plot window carries,
  // such as AutoScale.
  EXPECT_EQ(static_cast<const WorldRect&>(app.PlotWindow), (WorldRect{-5, 5, -5, 5}));

  // Palette entry 11 is the colour index the curve's pixels are expected to have further down. The
  // document names colours by RGB, so the index is translated to find the curve among the other
  // strokes.
  const Rgb cyan = app.Screen.Palette[11];
  char colour[8];
  std::snprintf(colour, sizeof colour, "#%02x%02x%02x", cyan.R, cyan.G, cyan.B);
  const IntRect& view = app.Layout.GraphView;
  // The width is counted in CP852, where each arrow is one byte, while UTF-8 takes three. The 18
  // characters give 8 * 18 + 2 = 146 pixels.
  const int topWidth = 8 * static_cast<int>(ToCp852("◄◄MinX=-5  ↑MaxY=5").size()) + 2;
  const int bottomWidth = 8 * static_cast<int>(ToCp852("MinY=-5↓  MaxX=5►►").size()) + 2;
  const int viewW = view.X2 - view.X1, viewH = view.Y2 - view.Y1;
  const IntRect topLabel{0, 0, topWidth, 10};
  const IntRect bottomLabel{viewW - bottomWidth, viewH - 10, viewW, viewH};
  // Counts the vertices really compared, because the loop would also pass if no path had the
  // curve's colour.
  std::size_t points = 0;
  for (const SvgPath& path : StrokedPaths(svg)) {
    if (path.Stroke != colour) continue;
    for (const auto& [x, y] : path.Points) {
      // Pixel centres, at half units.
      const int column = static_cast<int>(x - 0.5), row = static_cast<int>(y - 0.5);
      // Halves are exact in a double, so equality is meant. 12.5 gives column 12 and passes; 12.25
      // gives column 11 and fails.
      ASSERT_EQ(column + 0.5, x);
      ASSERT_EQ(row + 0.5, y);
      // The viewport is moved to the origin first, as the path's points are relative to its corner
      // and not to the screen's.
      if (!view.Translated(-view.X1, -view.Y1).Contains(column, row)) continue;  // clipped away
      // The corner labels are drawn over the curves, on the screen as in
      // the picture.
      if (topLabel.Contains(column, row) || bottomLabel.Contains(column, row)) continue;
      EXPECT_EQ(app.Screen.At(view.X1 + column, view.Y1 + row), 11) << column << "," << row;
      ++points;
    }
  }
  // The parabola leaves the window at |x| = sqrt(5): about half of the
  // hundred steps and more lie inside it.
  EXPECT_GT(points, 40u);
  // A document that parses: one root, every element closed.
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
  // The cast keeps the UTF-8 bytes above 127 from counting as negative where char is signed.
  for (char c : svg) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 32) << int(c);
  // The axes' labels are texts.
  EXPECT_NE(svg.find("<text"), std::string::npos);
  // Establishes that the path searched for below comes from the mark and was not in the picture
  // already.
  EXPECT_EQ(svg.find("M30 40h1v1h-1z"), std::string::npos) << "no pixel of its own there";

  // A mark a command leaves on the graph comes on top as its pixel.
  app.Graphics.SetViewport(view);
  app.Graphics.PutPixel(30, 40, 14);
  const std::string marked = GraphWindowSvg(app);
  const std::size_t pixel = marked.rfind("M30 40h1v1h-1z");
  ASSERT_NE(pixel, std::string::npos);
  const Rgb yellow = app.Screen.Palette[14];
  char fill[40];
  std::snprintf(fill, sizeof fill, "fill=\"#%02x%02x%02x\"", yellow.R, yellow.G, yellow.B);
  // The fill must end exactly where the element closes, which ties the colour to this pixel and
  // not to a later element.
  EXPECT_EQ(marked.find(fill, pixel), marked.find("/>", pixel) - std::strlen(fill));
}

// The test changes the working directory and lists what is left in it, so it needs a directory of
// its own.
class ExportFailure : public testing::InFreshDirectory {};

TEST_F(ExportFailure, AWorkingDirectoryThatIsGoneLeavesAMessageAndNoFile) {
  struct Case {
    const char* Keys;  // what the export's own window reads
    void (*Export)(App&);
    const char* Message;
  };
  const Case cases[] = {
      {"", ExportGraphSvg, "Nie zapisano pliku SVG!"},
      {"PgDn Enter", ValueTableCommand, "Nie zapisano pliku CSV!"},
  };
  for (const Case& c : cases) {
    App app = testing::MakeHeadlessApp(GraphicsMode::Vga, c.Keys);
    ParabolaOverTheDefaultWindow(app);
    std::filesystem::create_directory("gone");
    // A process whose working directory has been removed cannot create files by relative names,
    // which makes the export fail. The path is asked for before the removal, while it can still be
    // resolved.
    std::filesystem::current_path("gone");
    std::filesystem::remove(std::filesystem::current_path());
    c.Export(app);
    EXPECT_NE(app.PendingHint.find(c.Message), std::string::npos) << app.PendingHint;
    // Going back up lets FilesHere list the surrounding directory and lets the next round create
    // "gone" again.
    std::filesystem::current_path("..");
    EXPECT_TRUE(FilesHere().empty()) << c.Message;
  }
}

TEST(ValueTable, ATableListsItsPolynomialAtItsPointsAndTheCsvReadsBack) {
  App app = testing::MakeHeadlessApp(GraphicsMode::Vga);
  const auto table = testing::MakeTable(app, {{0, 1}, {1, 2}, {2, 5}, {3, 10}}, 2);
  const auto values = ValueTableOf(*table, app.Slots.NumberOfPoints);
  ASSERT_TRUE(values);
  EXPECT_FALSE(values->HasParameter);
  // A table of points gives one row per point, whatever NumberOfPoints says.
  ASSERT_EQ(values->Rows.size(), 4u);
  const std::string csv = ValueTableCsv(*values);
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "x,y");
  for (const ValueRow& row : values->Rows) {
    ASSERT_TRUE(row.X && row.Y);
    // x*x + 1 through the points.
    EXPECT_NEAR(static_cast<double>(*row.Y), static_cast<double>(*row.X * *row.X + 1), 1e-12);
    ASSERT_TRUE(std::getline(lines, line));
    const std::size_t comma = line.find(',');
    ASSERT_NE(comma, std::string::npos) << line;
    // Compared without a tolerance: the CSV must carry enough digits to restore the same long
    // double.
    EXPECT_EQ(std::strtold(line.substr(0, comma).c_str(), nullptr), *row.X) << line;
    EXPECT_EQ(std::strtold(line.substr(comma + 1).c_str(), nullptr), *row.Y) << line;
  }
  EXPECT_FALSE(std::getline(lines, line)) << "one point a line, nothing after";
}

TEST(ValueTable, SamplesOfTheIntervalWithUndefinedValuesBlank) {
  App app = testing::MakeHeadlessApp(GraphicsMode::Vga);
  // Four steps over -1..1 give five rows: -1, -0.5, 0, 0.5 and 1. The root is undefined at the
  // first two.
  app.Slots.NumberOfPoints = 4;
  const auto root = MakeFunction("SQRT(X)", "-1", "1");
  const auto values = ValueTableOf(*root, app.Slots.NumberOfPoints);
  ASSERT_TRUE(values);
  ASSERT_EQ(values->Rows.size(), 5u);
  const std::string csv = ValueTableCsv(*values);
  EXPECT_EQ(csv.substr(0, 22), "x,y\n-1,\n-0.5,\n0,0\n0.5,");
  // The 22 characters compared above end just after "0.5,", so the number parsed here is the y of
  // that row, and parsing stops at the line's end.
  EXPECT_EQ(std::strtold(csv.c_str() + 22, nullptr), root->YAt(0.5L));
  EXPECT_EQ(csv.substr(csv.size() - 5), "\n1,1\n");
  // The x column is padded to a fixed width, so a row without a y ends in blanks and the y values
  // line up.
  EXPECT_EQ(ValueTableLine(*values, values->Rows[0]), "-1            ");
  EXPECT_EQ(ValueTableLine(*values, values->Rows[4]), "1             1");
  // A curve with a parameter lists it first.
  const testing::UnitCircle circle("0", "3.2");
  const auto around = ValueTableOf(circle, 4);
  ASSERT_TRUE(around);
  EXPECT_TRUE(around->HasParameter);
  // At t = 0 the circle is at (1, 0), hence the row 0,1,0.
  EXPECT_EQ(ValueTableCsv(*around).substr(0, 12), "t,x,y\n0,1,0\n");
}

TEST(ValueTable, PgDnAndPgUpTurnThePagesOfNineRows) {
  testing::ObservedApp observed("PgDn PgDn PgUp Esc");
  App& app = observed.TheApp;
  std::vector<Framebuffer> shots;
  // Each wait is photographed before its key is handled, so the four keys give four shots and the
  // first shows the page as opened.
  observed.OnWait = [&] { shots.push_back(app.Screen); };
  app.Slots.Put(1, MakeFunction("X", "-5", "5"));
  ValueTableCommand(app);
  ASSERT_EQ(shots.size(), 4u);
  const IntRect inside = app.Layout.HelpWindow.Inside;
  // The first row of each page: x = -5, -4.1, -3.2, then -4.1 again.
  const char* const first[] = {"-5 ", "-4.1 ", "-3.2 ", "-4.1 "};
  for (std::size_t i = 0; i < shots.size(); ++i) {
    EXPECT_TRUE(testing::FindsText(shots[i], inside, first[i], app.Colours.ResultInk)) << i;
  }
  // The second page must replace the first, not be drawn over it.
  EXPECT_FALSE(testing::FindsText(shots[1], inside, "-5 ", app.Colours.ResultInk));
  EXPECT_TRUE(app.Windows.Empty()) << "Esc closes the window";
}

// Records the captions the input sets.
class CaptionDisplay final : public Display {
 public:
  void Present(const Framebuffer&) override {}
  void SetTitle(const std::string& utf8) override { Titles.push_back(utf8); }
  std::vector<std::string> Titles;
};

TEST(PointerTitle, TheCaptionFollowsThePointerOverTheGraphOnly) {
  // A borrowed pointer: the display is owned by the parts handed to the App. The callback sets it,
  // so it is read only after the App exists.
  CaptionDisplay* shown = nullptr;
  App app(GraphicsMode::Vga, [&shown](const Framebuffer& screen) {
    PlatformParts parts;
    // The clock comes first because the event source is built with a reference to it. Moving the
    // parts later moves only the pointer, so the reference stays valid.
    parts.Time = std::make_unique<VirtualClock>();
    auto display = std::make_unique<CaptionDisplay>();
    shown = display.get();
    parts.Shown = std::move(display);
    parts.Events = std::make_unique<ScriptEventSource>(ParseKeyScript("move:100,100 move:101,100 move:5,5 Enter"),
                                                       screen, *parts.Time);
    return parts;
  });
  // A named object lives through the wait below and, being declared after the App, is destroyed
  // before it.
  const PointerTitleReadout readout(app);
  app.Input.ResetMouse();
  // One call works through all three moves and returns at Enter; the captions expected at the end
  // are those set on the way.
  app.Input.WaitEvent();
  const IntRect& view = app.Layout.GraphView;
  const ViewSize size = ViewSizeOf(view);
  // Builds the expected caption from screen coordinates, taking off the viewport's corner before
  // converting to world coordinates.
  auto over = [&](int x, int y) {
    return "Velk  x=" + FormatReal(ScreenToWorldX(app.PlotWindow, size, x - view.X1)) +
           " y=" + FormatReal(ScreenToWorldY(app.PlotWindow, size, y - view.Y1));
  };
  EXPECT_EQ(PointerTitle(app, {100, 100}), over(100, 100));
  EXPECT_EQ(PointerTitle(app, {5, 5}), "Velk");
  ASSERT_NE(shown, nullptr);
  // The whole list is compared, so a missing, repeated or additional caption fails too. The move
  // to (5, 5) leaves the graph and brings back the bare name.
  EXPECT_EQ(shown->Titles, (std::vector<std::string>{over(100, 100), over(101, 100), "Velk"}));
}

}  // namespace
}  // namespace velk
