// The curve plot drawn into the graph viewport of a headless App.

#include <gtest/gtest.h>

#include <memory>

#include "app/app.h"
#include "app/graph_view.h"
#include "model/plot_window.h"
#include "model/yx_function.h"
#include "objects/object_fixtures.h"
#include "ui/headless_app.h"
#include "ui/windows.h"

namespace velk {
namespace {

using testing::MakeFormula;
using testing::MakeHeadlessApp;

constexpr std::uint8_t kInk = 11;

class GraphPlot : public ::testing::Test {
 protected:
  // Draws the function alone into the cleared graph viewport of the
  // initial -5..5 window.
  void Draw(const char* text, const char* a = "-5", const char* b = "5") {
    Object = std::make_unique<YxFunction>(MakeFormula(text), MakeFormula(a), MakeFormula(b), kInk);
    SetPanelViewport(App, App.Layout.GraphView);
    App.Graphics.SetFillStyle(FillStyle::Solid, App.Colours.GraphBack);
    App.Graphics.Bar(0, 0, App.Graphics.ViewportSize().ViewW, App.Graphics.ViewportSize().ViewH);
    PlotObject(App, *Object);
  }

  // Screen column of a world x, and whether any pixel of the column inside
  // the viewport has the ink.
  int Column(Real x) const { return App.Layout.GraphView.X1 + WorldToScreenX(App.PlotWindow, View(), x); }
  bool InkInColumn(int column) const {
    for (int y = App.Layout.GraphView.Y1; y <= App.Layout.GraphView.Y2; ++y) {
      if (App.Screen.At(column, y) == kInk) return true;
    }
    return false;
  }
  int InkColumns(int from, int to) const {
    int count = 0;
    for (int c = from; c <= to; ++c) count += InkInColumn(c) ? 1 : 0;
    return count;
  }
  ViewSize View() const { return ViewSizeOf(App.Layout.GraphView); }

  velk::App App = MakeHeadlessApp(GraphicsMode::Vga);
  std::unique_ptr<YxFunction> Object;
};

TEST_F(GraphPlot, APoleShowsAsAGapBetweenTwoBranches) {
  Draw("1/X");
  EXPECT_TRUE(Object->Plotted);
  // Both branches leave the window at |y| = 5, x = ±0.2; nothing of the
  // curve's colour lies between them.
  EXPECT_EQ(InkColumns(Column(-0.15L), Column(0.15L)), 0);
  const int left = InkColumns(App.Layout.GraphView.X1, Column(-0.2L));
  const int right = InkColumns(Column(0.2L), App.Layout.GraphView.X2);
  EXPECT_GT(left, 150);
  EXPECT_GT(right, 150);
}

TEST_F(GraphPlot, ARootStartsAtTheEdgeOfItsDomain) {
  Draw("SQRT(X)");
  // x = 0 lies on the border of columns 180 and 181 (rounded to 180); the
  // first defined point, within a thousandth of a step right of 0, is in 181.
  const int zero = Column(0);
  EXPECT_EQ(InkColumns(App.Layout.GraphView.X1, zero), 0);
  const int first = zero + 1;
  // The curve leaves the axis there: its lowest pixel lies at most one row
  // above that of y = 0 (y = 0.01 at the first point).
  const int row0 = App.Layout.GraphView.Y1 + WorldToScreenY(App.PlotWindow, View(), 0);
  EXPECT_TRUE(App.Screen.At(first, row0) == kInk || App.Screen.At(first, row0 - 1) == kInk);
  EXPECT_NE(App.Screen.At(first, row0 + 1), kInk);
  EXPECT_TRUE(InkInColumn(App.Layout.GraphView.X2));
}

TEST_F(GraphPlot, DrawingStaysInsideTheGraphViewport) {
  App.PlotWindow.MinX = -1;
  App.PlotWindow.MaxX = 1;
  Draw("X*X*X*100", "-50", "50");
  const IntRect& view = App.Layout.GraphView;
  for (int y = 0; y < App.Screen.Height; ++y) {
    for (int x = 0; x < App.Screen.Width; ++x) {
      if (!view.Contains(x, y)) {
        ASSERT_NE(App.Screen.At(x, y), kInk) << x << "," << y;
      }
    }
  }
}

TEST(GraphPlotAbort, EscDuringThePlotLeavesTheObjectNotPlotted) {
  velk::App app = MakeHeadlessApp(GraphicsMode::Vga, "!Esc");
  YxFunction f(MakeFormula("SIN(X)"), MakeFormula("-5"), MakeFormula("5"), kInk);
  SetPanelViewport(app, app.Layout.GraphView);
  PlotObject(app, f);
  EXPECT_FALSE(f.Plotted);
  PlotObject(app, f);  // the script has no second Esc
  EXPECT_TRUE(f.Plotted);
}

}  // namespace
}  // namespace velk
