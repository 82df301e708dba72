/*
 * Picks the row of dialog operations for an object's kind by a plain switch; a value outside the
 * listed kinds also gets the function row.
 */
#include "objects/object_ui.h"

namespace velk {

const KindUi& UiOfKind(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::ParamFunction: return kParamFunctionUi;
    case ObjectKind::ImplicitCurve: return kImplicitCurveUi;
    case ObjectKind::Table: return kTableObjectUi;
    case ObjectKind::Polyline: return kPolylineObjectUi;
    case ObjectKind::Sample: return kSampleObjectUi;
    case ObjectKind::YxFunction:
    case ObjectKind::PolarFunction: break;
  }
  return kFunctionUi;
}

}  // namespace velk
