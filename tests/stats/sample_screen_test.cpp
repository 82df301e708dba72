// The sample on the screen: its four graphs in the graph window, the
// graph-type list, the characteristics window and the info panel.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formula/format_real.h"

#include "objects/object_panel.h"
#include "platform/cp852.h"
#include "stats/sample_commands.h"
#include "model/sample_fixtures.h"
#include "stats/screen_checks.h"
#include "ui/headless_app.h"
#include "view/view_commands.h"

namespace velk::testing {
namespace {

// An App whose script is `keys`, with a snapshot of the screen and the
// viewport at one of its waits (the first unless told).
struct ScreenFixture {
  explicit ScreenFixture(const std::string& keys, int shotAtWait = 0) : Observed(keys) {
    Observed.OnWait = [this, shotAtWait] {
      if (Waits++ != shotAtWait) return;
      Shot.Screen = Observed.TheApp.Screen;
      Shot.View = Observed.TheApp.Graphics.GetViewport().Rect;
      Shot.Taken = true;
    };
  }
  App& TheApp() { return Observed.TheApp; }
  SampleObject& Put(int slot, std::unique_ptr<SampleObject> sample) {
    SampleObject& s = *sample;
    s.Marked = true;
    TheApp().Slots.Put(slot, std::move(sample));
    TheApp().Slots.CurrentSlot = slot;
    UpdateMarkedSet(TheApp().Slots);
    return s;
  }

  ObservedApp Observed;
  WaitShot Shot;
  int Waits = 0;
  ScratchDirectory Dir{"screen"};
};

SampleInput RawContinuous() { return {.Text = "1 2 2 3 10", .Classes = 3, .A = 1, .B = 10}; }
SampleInput RawDiscrete() {
  return {.Nature = SampleNature::Discrete, .Text = "3 5 5 8 8 8", .GraphType = SampleGraphType::Polygon};
}

// Screen pixels of world points, by the window the graphs were drawn in.
struct GraphPixels {
  explicit GraphPixels(const App& app)
      : Origin{app.Layout.GraphView.X1, app.Layout.GraphView.Y1},
        Mapping{app.PlotWindow, ViewSizeOf(app.Layout.GraphView)} {}
  int X(Real x) const { return Origin.X + Mapping.X(x); }
  int Y(Real y) const { return Origin.Y + Mapping.Y(y); }
  IntPoint Origin;
  ScreenMapping Mapping;
};

int CountIn(const Framebuffer& screen, IntRect r, int colour) {
  int n = 0;
  for (int y = r.Y1; y <= r.Y2; ++y)
    for (int x = r.X1; x <= r.X2; ++x) n += screen.At(x, y) == colour;
  return n;
}

TEST(SamplePlot, TheHistogramDrawsBarTopsSolidAndTheLowerBoundaryPartsDotted) {
  ScreenFixture f("");
  App& app = f.TheApp();
  SampleObject& s = f.Put(1, MakeSample(f.Dir.Path(), RawContinuous()));
  DrawGraphs(app);
  ASSERT_TRUE(s.Plotted);
  const GraphPixels p(app);
  const Framebuffer& screen = app.Screen;
  const Real h1 = 4 / 5.0L / 3, h3 = 1 / 5.0L / 3;
  // The tops of the first and the last class, and the empty middle class
  // on the baseline, in the sample's colour.
  EXPECT_EQ(screen.At(p.X(2.5L), p.Y(h1)), 11);
  EXPECT_EQ(screen.At(p.X(8.5L), p.Y(h3)), 11);
  EXPECT_EQ(screen.At(p.X(5.5L), p.Y(0)), 11);
  // The boundary at 4 falls from the first bar to 0 in one solid line; the
  // boundary at 7 rises solid from 0 to the third bar; the boundary at 10
  // goes dotted from the third bar down to the baseline.
  EXPECT_EQ(screen.At(p.X(4), (p.Y(h1) + p.Y(0)) / 2), 11);
  EXPECT_EQ(screen.At(p.X(7), (p.Y(h3) + p.Y(0)) / 2), 11);
  const int x10 = p.X(10);
  const IntRect dotted{x10, p.Y(h3) + 1, x10, p.Y(0) - 1};
  const int dots = CountIn(screen, dotted, app.Colours.EditFrame);
  EXPECT_GT(dots, 0);
  EXPECT_LT(dots, dotted.Y2 - dotted.Y1 + 1) << "dotted, not solid";
  // The first boundary: dotted below the bar's height down to 0.
  EXPECT_GT(CountIn(screen, {p.X(1), p.Y(h1) + 1, p.X(1), p.Y(0) - 1}, app.Colours.EditFrame), 0);
}

TEST(SamplePlot, MarkersStandUnderTheMeanAndOneDeviationEitherSide) {
  ScreenFixture f("");
  App& app = f.TheApp();
  SampleObject& s = f.Put(1, MakeSample(f.Dir.Path(), RawContinuous()));
  DrawGraphs(app);
  const GraphPixels p(app);
  const int y = p.Y(0);
  // The glyphs' ink in the sample's colour where the text output puts them.
  auto inkAt = [&](int x, std::uint8_t code) {
    int ink = 0, matching = 0;
    const auto glyph = BitmapGlyph(code);
    for (int py = 0; py < 8; ++py)
      for (int px = 0; px < 8; ++px)
        if (glyph[py] & (0x80 >> px)) {
          ++ink;
          matching += app.Screen.At(x + px, y + py) == 11;
        }
    return ink > 0 && matching == ink;
  };
  EXPECT_TRUE(inkAt(p.X(s.Mean) - 3, '|'));
  EXPECT_TRUE(inkAt(p.X(s.Mean - s.StdDev) - 3, 127));
  EXPECT_TRUE(inkAt(p.X(s.Mean + s.StdDev) - 3, 127));
}

TEST(SamplePlot, TheDiscreteDistributionFunctionStepsAtTheVariants) {
  ScreenFixture f("");
  App& app = f.TheApp();
  SampleObject& s = f.Put(1, MakeSample(f.Dir.Path(), RawDiscrete()));
  s.GraphType = SampleGraphType::DiscreteCdf;
  s.ComputeSampleExtent();
  DrawGraphs(app);
  const GraphPixels p(app);
  // Steps 1/6 from 3 to 5, 1/2 from 5 to 8, 1 from 8 on; 0 left of 3.
  EXPECT_EQ(app.Screen.At(p.X(4), p.Y(1 / 6.0L)), 11);
  EXPECT_EQ(app.Screen.At(p.X(6.5L), p.Y(0.5L)), 11);
  EXPECT_EQ(app.Screen.At(p.X(8.4L), p.Y(1)), 11);
  EXPECT_EQ(app.Screen.At(p.X(2.5L), p.Y(0)), 11);
  // The rise at 5 is solid, the drop under the step at 8 dotted.
  EXPECT_EQ(app.Screen.At(p.X(5), (p.Y(1 / 6.0L) + p.Y(0.5L)) / 2), 11);
  EXPECT_GT(CountIn(app.Screen, {p.X(8), p.Y(0.5L) + 1, p.X(8), p.Y(0) - 1}, app.Colours.EditFrame), 0);
}

TEST(SamplePlot, TheContinuousDistributionFunctionJoinsTheCumulativeClassShares) {
  ScreenFixture f("");
  App& app = f.TheApp();
  SampleObject& s = f.Put(1, MakeSample(f.Dir.Path(), RawContinuous()));
  s.GraphType = SampleGraphType::ContinuousCdf;
  s.ComputeSampleExtent();
  DrawGraphs(app);
  const GraphPixels p(app);
  // From (1, 0) to (4, 0.8): its middle; flat 0.8 from 4 to 7; 1 right of 10.
  EXPECT_EQ(app.Screen.At(p.X(2.5L), p.Y(0.4L)), 11);
  EXPECT_EQ(app.Screen.At(p.X(5.5L), p.Y(0.8L)), 11);
  EXPECT_EQ(app.Screen.At(p.X(10.8L), p.Y(1)), 11);
}

TEST(SamplePlot, ThePolygonJoinsTheRelativeFrequencies) {
  ScreenFixture f("");
  App& app = f.TheApp();
  f.Put(1, MakeSample(f.Dir.Path(), RawDiscrete()));
  DrawGraphs(app);
  const GraphPixels p(app);
  // (5, 1/3) to (8, 1/2), and the dotted drop from (3, 1/6).
  EXPECT_EQ(app.Screen.At(p.X(6.5L), p.Y((1 / 3.0L + 0.5L) / 2)), 11);
  EXPECT_GT(CountIn(app.Screen, {p.X(3), p.Y(1 / 6.0L) + 1, p.X(3), p.Y(0) - 1}, app.Colours.EditFrame), 0);
}

TEST(GraphTypeCommand, ShowsTheListOfTheNatureAndTakesTheChoice) {
  ScreenFixture f("Down Enter");
  App& app = f.TheApp();
  SampleObject& s = f.Put(1, MakeSample(f.Dir.Path(), RawContinuous()));
  GraphTypeCommand(app);
  ASSERT_TRUE(f.Shot.Taken);
  const int lh = app.Layout.LineHeight;
  const IntRect inside = f.Shot.View;
  EXPECT_EQ(inside.X1, 440);
  EXPECT_EQ(inside.Y1, 3 * lh - 3);
  // The first row is highlighted at the first wait; the second is plain.
  EXPECT_TRUE(ShowsTextAt(f.Shot.Screen, inside.X1 + 5, inside.Y1 + lh + 1, ToCp852("F*(x) ciągła"), app.Colours.BarInk));
  EXPECT_EQ(s.GraphType, SampleGraphType::ContinuousCdf);
  // Without the margin of ComputeExtent, and MinY as it was.
  EXPECT_EQ(s.MaxY, 1);
  EXPECT_EQ(s.MinY, s.PlotBottom);
}

TEST(GraphTypeCommand, ADiscreteSampleChoosesBetweenThePolygonAndItsSteps) {
  ScreenFixture f("Down Up Enter", 1);
  App& app = f.TheApp();
  SampleObject& s = f.Put(1, MakeSample(f.Dir.Path(), RawDiscrete()));
  s.GraphType = SampleGraphType::DiscreteCdf;
  GraphTypeCommand(app);
  ASSERT_TRUE(f.Shot.Taken);
  EXPECT_TRUE(ShowsTextAt(f.Shot.Screen, f.Shot.View.X1 + 5, f.Shot.View.Y1 + 1, ToCp852("Liniowy"), app.Colours.BarInk));
  EXPECT_EQ(s.GraphType, SampleGraphType::Polygon);
  EXPECT_EQ(s.MaxY, 1.05L * s.PeakRelFrequency);
}

TEST(GraphTypeCommand, TheHistogramRangeTopHasNoMarginAndAPlottedSampleIsRedrawn) {
  ScreenFixture f("Down Enter Enter");
  App& app = f.TheApp();
  SampleObject& s = f.Put(1, MakeSample(f.Dir.Path(), RawContinuous()));
  DrawGraphs(app);
  GraphTypeCommand(app);  // the distribution function
  EXPECT_TRUE(s.Plotted);
  GraphTypeCommand(app);  // back to the histogram
  EXPECT_EQ(s.GraphType, SampleGraphType::Histogram);
  EXPECT_EQ(s.MaxY, s.PeakDensity);
  EXPECT_TRUE(s.Plotted);
}

TEST(GraphTypeCommand, EscAndObjectsOtherThanSamplesChangeNothing) {
  ScreenFixture f("Down Esc");
  App& app = f.TheApp();
  SampleObject& s = f.Put(1, MakeSample(f.Dir.Path(), RawContinuous()));
  const Real top = s.MaxY;
  GraphTypeCommand(app);
  EXPECT_EQ(s.GraphType, SampleGraphType::Histogram);
  EXPECT_EQ(s.MaxY, top);
  app.Slots.CurrentSlot = 2;
  const std::vector<std::uint8_t> before = app.Screen.Pixels;
  GraphTypeCommand(app);  // an empty slot: no list, no wait
  EXPECT_EQ(app.Screen.Pixels, before);
}

TEST(ShowCharacteristics, WritesTheTenRowsInTheResultWindow) {
  ScreenFixture f("Enter");
  App& app = f.TheApp();
  SampleObject& s = f.Put(1, MakeSample(f.Dir.Path(), {.Text = "2 4 4 4 5 5 7 9", .Classes = 3, .A = 2, .B = 9}));
  const Framebuffer before = app.Screen;
  ShowCharacteristics(app);
  ASSERT_TRUE(f.Shot.Taken);
  const int lh = app.Layout.LineHeight;
  const IntRect inside = f.Shot.View;
  EXPECT_EQ(inside.X1, 400);
  const std::string rows[] = {
      ToCp852("Zakres próby: 8"), ToCp852("Wielkość próby:"), "Min=2", "Max=9",
      "Moda=" + FormatReal(s.Mode), "Mediana=4.5", ToCp852("Śr. harm..=") + FormatReal(s.HarmonicMean),
      ToCp852("Śr. geom.=") + FormatReal(s.GeometricMean), ToCp852("Śr. arytm.=5"),
      ToCp852("Śr. kwadr.=") + FormatReal(s.QuadraticMean)};
  for (int r = 1; r <= 10; ++r) {
    EXPECT_TRUE(ShowsTextAt(f.Shot.Screen, inside.X1 + 8, inside.Y1 + lh * r + 2, rows[r - 1], app.Colours.ResultInk))
        << r;
  }
  // The means begin with "Ś" (151 in code page 852), the word "Średnia".
  EXPECT_EQ(static_cast<std::uint8_t>(rows[6][0]), 151);
  EXPECT_NEAR(s.QuadraticMean, std::sqrt(232.0L / 8), 1e-15L);
  // The window and its shadow are gone when the command returns.
  const int lh7 = 7 * lh, lh20 = 20 * lh;
  int changed = 0;
  for (int y = lh7 - 2; y <= lh20 + 7; ++y)
    for (int x = 398; x <= 627; ++x) changed += app.Screen.At(x, y) != before.At(x, y);
  EXPECT_EQ(changed, 0);
}

TEST(SampleInfo, ThePanelShowsTheSampleWithItsPlotBottomAndStatistics) {
  ScreenFixture f("");
  App& app = f.TheApp();
  SampleObject& s = f.Put(1, MakeSample(f.Dir.Path(), RawContinuous()));
  ShowObjectPanel(app);
  const IntRect panel = app.Layout.ObjectView;
  const int lh = app.Layout.LineHeight;
  auto row = [&](int r, const std::string& text) {
    return ShowsTextAt(app.Screen, panel.X1, panel.Y1 + lh * r + 2, text, 11);
  };
  EXPECT_TRUE(row(0, ToCp852("Próba stat.")));
  EXPECT_TRUE(row(2, "M=3.6"));
  EXPECT_TRUE(row(3, "s=" + FormatReal(s.StdDev)));
  EXPECT_TRUE(row(4, ToCp852("Znajdź odc. przedz.: 4")));
  EXPECT_TRUE(row(6, "A=1"));
  EXPECT_TRUE(row(7, "B=10"));
  EXPECT_TRUE(row(9, "MinY=" + FormatReal(s.PlotBottom)));
  EXPECT_TRUE(row(10, "MaxY=" + FormatReal(s.MaxY)));
}

}  // namespace
}  // namespace velk::testing
