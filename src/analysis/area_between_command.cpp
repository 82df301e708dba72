#include "analysis/area_between_command.h"

#include <array>
#include <cmath>
#include <optional>

#include "analysis/hatching.h"
#include "analysis/integral_dialogs.h"
#include "analysis/integration_kernels.h"
#include "app/app.h"
#include "app/graph_view.h"
#include "model/object_slots.h"
#include "platform/cp852.h"
#include "ui/result_boxes.h"
#include "ui/windows.h"
#include "view/axes.h"

namespace velk {

void AreaBetweenCommand(App& app) {
  ClosePullDownMenu(app);
  ObjectSlots& slots = app.Slots;
  UpdateMarkedSet(slots);
  const MarkedSet marked = slots.Marked;
  if (marked.MarkedFx != 2) {
    Warning(app, ToCp852("      Zaznacz 2 funkcje         "), ToCp852("Funkcja typu y(x), próba, wielomian"));
    return;
  }
  // The two marked functions of x, in slot order; other marked objects
  // (a polar curve, a polyline) have no area under them.
  std::array<const GraphObject*, 2> pair{};
  int found = 0;
  for (int i = 0; i < marked.MarkedCount && found < 2; ++i) {
    const GraphObject* object = slots.Object(marked.MarkedList[i]);
    if (object != nullptr && object->IsFunctionOfX()) pair[found++] = object;
  }
  if (found != 2) return;
  const GraphObject& first = *pair[0];
  const GraphObject& second = *pair[1];

  Real a = std::fmin(first.IntervalStart.Value, second.IntervalStart.Value);
  Real b = std::fmax(first.IntervalEnd.Value, second.IntervalEnd.Value);
  if (!ReadIncreasingLimits(app, ToCp852("Granice całkowania:"), a, b)) return;

  ShowHint(app, ToCp852("Trwa obliczanie..."));
  const GraphView graphView(app);
  if (first.Plotted && second.Plotted) {
    DrawIntegralHatching(app, a, b, IntegralMode::Integral, first);
    DrawIntegralHatching(app, a, b, IntegralMode::Integral, second);
    DrawCornerLabels(app, app.PlotWindow);
  }
  InputAbortPoll abort(app);
  // Stopped before a first whole pass, an integral has no value and the
  // command ends without a box.
  const std::optional<Real> firstIntegral = SimpsonIntegral(a, b, IntegralMode::Integral, first, abort);
  if (!firstIntegral) return;
  const std::optional<Real> secondIntegral = SimpsonIntegral(a, b, IntegralMode::Integral, second, abort);
  if (!secondIntegral) return;
  // A kernel's 1e100 says it has no result; an area computed from it would
  // be a number that means nothing.
  const Real area = std::fabs(*firstIntegral - *secondIntegral);
  if (!IsDefined(*firstIntegral) || !IsDefined(*secondIntegral) || !IsDefined(area)) {
    WarnBadValue(app);
    return;
  }
  ShowIntervalResult(app, kResultBoxX, ResultBoxY(app), ToCp852("Pole powierzchni"), a, b, 'S', area);
}

}  // namespace velk
