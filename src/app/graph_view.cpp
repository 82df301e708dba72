/*
 * Draws objects and markers through a short-lived GraphView, which selects the clipped graph
 * viewport and pairs a canvas with the world-to-pixel mapping.
 */
#include "app/graph_view.h"

#include "app/app.h"
#include "model/sample_object.h"

namespace velk {

GraphView::GraphView(App& app)
    : Saved(app.Graphics),
      Graphics(app.Graphics),
      Mapping(GraphMapping(app)),
      Canvas(app.Graphics, Mapping, app.Input, Pen{app.Colours.EditFrame}) {
  // Comes after Saved is built, so Saved sees the graphics before this viewport change.
  Graphics.SetViewport(app.Layout.GraphView, Clipping::On);
}

ScreenMapping GraphMapping(const App& app) { return {app.PlotWindow, ViewSizeOf(app.Layout.GraphView)}; }

void SelectGraphViewport(App& app) { app.Graphics.SetViewport(app.Layout.GraphView, Clipping::On); }

void PlotObject(App& app, GraphObject& object) {
  GraphView view(app);
  object.Plot(view.Canvas, app.Slots.NumberOfPoints);
}

void PlotMarkers(App& app, const GraphObject& object) {
  const auto* sample = dynamic_cast<const SampleObject*>(&object);
  // Other kinds give null from the cast; leaving here keeps the viewport unchanged.
  if (sample == nullptr || !sample->Plotted) return;
  GraphView view(app);
  sample->PlotMarkers(view.Canvas);
}

}  // namespace velk
