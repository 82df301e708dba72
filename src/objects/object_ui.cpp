#include "objects/object_ui.h"

#include "app/app.h"
#include "model/canvas.h"
#include "model/sample_object.h"

namespace velk {

const KindUi& UiOfKind(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::ParamFunction: return kParamFunctionUi;
    case ObjectKind::ImplicitCurve: return kImplicitCurveUi;
    case ObjectKind::TableObject: return kTableObjectUi;
    case ObjectKind::PolylineObject: return kPolylineObjectUi;
    case ObjectKind::SampleObject: return kSampleObjectUi;
    case ObjectKind::YxFunction:
    case ObjectKind::PolarFunction: break;
  }
  return kFunctionUi;
}

namespace {

Canvas GraphCanvas(App& app) {
  return Canvas(app.Graphics, ScreenMapping{app.PlotWindow, app.Graphics.ViewportSize()}, app.Input,
                Pen{app.Colours.EditFrame});
}

}  // namespace

void PlotObject(App& app, GraphObject& object) {
  Canvas canvas = GraphCanvas(app);
  object.Plot(canvas, app.Slots.NumberOfPoints);
}

void PlotMarkers(App& app, const GraphObject& object) {
  const auto* sample = dynamic_cast<const SampleObject*>(&object);
  if (sample == nullptr || !sample->Plotted) return;
  Canvas canvas = GraphCanvas(app);
  sample->PlotMarkers(canvas);
}

}  // namespace velk
