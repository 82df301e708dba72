#pragma once
// Helpers for the tests of the curve kinds and of the commands built on
// them: a graph viewport cleared for one drawing, the pixels a drawing lit,
// and whether a text row of a panel shows a text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "model/graph_object.h"
#include "model/plot_window.h"
#include "platform/graphics.h"
#include "ui/windows.h"
#include "view/graph_cursor.h"

namespace velk::testing {

// The graph viewport set and filled with GraphBack, showing `window`.
inline void ClearGraphView(App& app, const WorldRect& window) {
  static_cast<WorldRect&>(app.PlotWindow) = window;
  SetPanelViewport(app, app.Layout.GraphView);
  const GraphicsStateGuard guard(app.Graphics);
  app.Graphics.SetFillStyle(FillStyle::Solid, app.Colours.GraphBack);
  app.Graphics.Bar(0, 0, app.Graphics.ViewportSize().ViewW, app.Graphics.ViewportSize().ViewH);
}

inline ViewSize GraphViewSize(const App& app) { return ViewSizeOf(app.Layout.GraphView); }

// Pixels of the colour in the graph viewport, in viewport coordinates.
inline std::vector<IntPoint> LitPixels(const App& app, int colour) {
  std::vector<IntPoint> lit;
  const IntRect& view = app.Layout.GraphView;
  for (int y = view.Y1; y <= view.Y2; ++y) {
    for (int x = view.X1; x <= view.X2; ++x) {
      if (app.Screen.At(x, y) == colour) lit.push_back({x - view.X1, y - view.Y1});
    }
  }
  return lit;
}

// The world point of a viewport pixel of the graph.
inline WorldPoint WorldOf(const App& app, IntPoint pixel) {
  const ViewSize view = GraphViewSize(app);
  return {ScreenToWorldX(app.PlotWindow, view, pixel.X), ScreenToWorldY(app.PlotWindow, view, pixel.Y)};
}

// The width of one pixel of the graph in the world.
inline Real PixelWidth(const App& app) {
  return (app.PlotWindow.MaxX - app.PlotWindow.MinX) / GraphViewSize(app).ViewW;
}

// Whether any pixel of the colour lies within `reach` pixels (in both
// directions) of the viewport pixel.
inline bool LitNear(const App& app, IntPoint pixel, int colour, int reach = 1) {
  const IntRect& view = app.Layout.GraphView;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const int x = view.X1 + pixel.X + dx, y = view.Y1 + pixel.Y + dy;
      if (view.Contains(x, y) && app.Screen.At(x, y) == colour) return true;
    }
  }
  return false;
}

// Whether text row `row` of a viewport shows `text` (code page 852) in the
// colour: its ink pixels are those WriteText draws there, and no others.
inline bool RowShows(const App& app, const IntRect& view, int row, std::string_view text, int colour) {
  Framebuffer expected(app.Screen.Mode);
  Graphics g(expected);
  // A value no colour leaves, so that black ink shows too.
  std::fill(expected.Pixels.begin(), expected.Pixels.end(), 0xFF);
  g.SetViewport(view);
  g.SetColour(colour);
  const int lh = app.Layout.LineHeight;
  g.DrawText(0, lh * row + 2, text);
  for (int y = view.Y1 + lh * row + 2; y < view.Y1 + lh * row + 10 && y <= view.Y2; ++y) {
    for (int x = view.X1; x <= view.X2; ++x) {
      const bool want = expected.At(x, y) == app.Graphics.PixelValueOf(colour);
      const bool have = app.Screen.At(x, y) == app.Graphics.PixelValueOf(colour);
      if (want != have) return false;
    }
  }
  return true;
}

// Whether two screens agree outside the "Status" panel, whose hints the
// main loop rewrites after every command.
inline bool SameOutsideStatus(const App& app, const Framebuffer& a, const Framebuffer& b) {
  const IntRect& status = app.Layout.StatusView;
  for (int y = 0; y < a.Height; ++y) {
    for (int x = 0; x < a.Width; ++x) {
      if (!status.Contains(x, y) && a.At(x, y) != b.At(x, y)) return false;
    }
  }
  return true;
}

}  // namespace velk::testing
