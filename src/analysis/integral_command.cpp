#include "analysis/integral_command.h"

#include <numbers>
#include <optional>
#include <string>

#include "analysis/hatching.h"
#include "analysis/integral_dialogs.h"
#include "app/app.h"
#include "app/graph_view.h"
#include "model/object_slots.h"
#include "platform/cp852.h"
#include "ui/result_boxes.h"
#include "ui/windows.h"
#include "view/axes.h"

namespace velk {
namespace {

// What the mode makes of the kernels' ∫ F dx, and how the box names it.
struct ModeResult {
  Real Factor = 1;
  const char* Title = "Całka";
  char Letter = 'I';
};

ModeResult ResultOf(IntegralMode mode) {
  constexpr Real kPi = std::numbers::pi_v<Real>;
  switch (mode) {
    case IntegralMode::Integral: return {1, "Całka", 'I'};
    case IntegralMode::RevolveOx: return {kPi, "Objętość", 'V'};
    case IntegralMode::RevolveOy: return {2 * kPi, "Objętość", 'V'};
  }
  return {};
}

}  // namespace

void IntegralCommand(App& app, IntegralMode mode) {
  ClosePullDownMenu(app);
  ObjectSlots& slots = app.Slots;
  UpdateMarkedSet(slots);
  const MarkedSet marked = slots.Marked;
  if (marked.MarkedFx == 0 || marked.MarkedCount == 0) return;

  Real a = slots.Object(marked.MarkedList[0])->IntervalStart.Value;
  Real b = slots.Object(marked.MarkedList[marked.MarkedCount - 1])->IntervalEnd.Value;
  if (!ReadIncreasingLimits(app, ToCp852("Granice całkowania:"), a, b)) return;
  const ModeResult result = ResultOf(mode);

  ShowHint(app, ToCp852("Trwa obliczanie..."));
  const GraphView graphView(app);
  InputAbortPoll abort(app);
  const bool solid = mode != IntegralMode::Integral;
  Real volume = 0;
  Real surface = 0;
  for (int i = 0; i < marked.MarkedCount; ++i) {
    const GraphObject* object = slots.Object(marked.MarkedList[i]);
    if (object == nullptr || !object->IsFunctionOfX()) continue;
    if (object->Plotted) {
      DrawIntegralHatching(app, a, b, mode, *object);
      // The hatching stays on the graph; the bounds stay readable over it.
      DrawCornerLabels(app, app.PlotWindow);
    }
    // Stopped before a first whole pass there is nothing to show: the
    // command ends without a box.
    const std::optional<Real> integral = SimpsonIntegral(a, b, mode, *object, abort);
    if (!integral) return;
    if (!IsDefined(*integral)) {
      WarnBadValue(app);
      return;
    }
    volume += result.Factor * *integral;
    if (solid) {
      const std::optional<Real> side = RevolutionSurface(a, b, mode, *object, abort);
      if (!side) return;
      if (!IsDefined(*side)) {
        WarnBadValue(app);
        return;
      }
      surface += *side;
    }
  }
  // Sums of several defined results may still reach 1e100, on either side.
  if (!IsDefined(volume) || (solid && !IsDefined(surface))) {
    WarnBadValue(app);
    return;
  }

  const std::string title = ToCp852(result.Title);
  if (solid) {
    ShowIntervalAreaResult(app, kResultBoxX, ResultBoxY(app), title, a, b, surface, result.Letter, volume);
  } else {
    ShowIntervalResult(app, kResultBoxX, ResultBoxY(app), title, a, b, result.Letter, volume);
  }
}

}  // namespace velk
