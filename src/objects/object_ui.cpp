#include "objects/object_ui.h"

#include "app/app.h"
#include "model/canvas.h"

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

void PlotObject(App& app, GraphObject& object) {
  Canvas canvas(app.Graphics, ScreenMapping{app.PlotWindow, app.Graphics.ViewportSize()}, app.Input,
                Pen{app.Colours.EditFrame});
  object.Plot(canvas, app.Slots.NumberOfPoints);
}

}  // namespace velk
