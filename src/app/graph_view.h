#pragma once
// The graph window as the commands draw in it. Entering it saves the
// drawing state and selects the graph viewport with clipping; it hands out
// the graphics, the one mapping between the plot window and the viewport's
// pixels, and the canvas the objects plot on. Leaving it puts the drawing
// state back, the viewport included.

#include "model/canvas.h"
#include "model/graph_object.h"
#include "model/plot_window.h"
#include "platform/graphics.h"

namespace velk {

class App;

class GraphView {
 public:
  explicit GraphView(App& app);
  GraphView(const GraphView&) = delete;
  GraphView& operator=(const GraphView&) = delete;

 private:
  // Declared first: it saves the state before the viewport changes.
  GraphicsStateGuard Saved;

 public:
  velk::Graphics& Graphics;
  // The plot window as it was on entering.
  const ScreenMapping Mapping;
  // For the objects' plots: the mapping, the abort key, and the edit
  // frame's colour for auxiliary lines.
  velk::Canvas Canvas;
};

// The mapping between the plot window and the graph viewport, for code that
// converts points without drawing.
ScreenMapping GraphMapping(const App& app);

// Selects the graph viewport and leaves it so, for code whose callers go on
// drawing in the graph after it returns (the graph cursor).
void SelectGraphViewport(App& app);

// Plots the object in the graph view with the program's number of points.
void PlotObject(App& app, GraphObject& object);

// A plotted sample's markers of the mean and deviation drawn again in the
// graph view (SampleObject::PlotMarkers), over the corner labels drawn
// after the graphs; other kinds have none.
void PlotMarkers(App& app, const GraphObject& object);

}  // namespace velk
