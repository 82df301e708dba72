#include "objects/object_ui.h"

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

}  // namespace velk
