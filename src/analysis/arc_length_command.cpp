/*
 * Measures curve length by asking once for limits, then adding up the pieces of each marked object
 * whose kind has a length. For each piece the trace comes first and the measuring after it, so the
 * curve being worked on is already visible. One abort poll serves all the pieces, and the result
 * box appears only when every piece has come back defined.
 */
#include "analysis/arc_length_command.h"

#include <optional>

#include "analysis/arc_length_trace.h"
#include "analysis/integral_dialogs.h"
#include "analysis/integration_kernels.h"
#include "app/app.h"
#include "app/graph_view.h"
#include "model/object_slots.h"
#include "platform/cp852.h"
#include "ui/result_boxes.h"
#include "ui/windows.h"

namespace velk {
namespace {

bool HasArcLength(ObjectKind kind) {
  return kind == ObjectKind::YxFunction || kind == ObjectKind::PolarFunction || kind == ObjectKind::ParamFunction ||
         kind == ObjectKind::Table;
}

}  // namespace

void ArcLengthCommand(App& app) {
  ClosePullDownMenu(app);
  ObjectSlots& slots = app.Slots;
  UpdateMarkedSet(slots);
  const MarkedSet marked = slots.Marked;
  if (marked.MarkedCount == 0) return;

  // The proposed limits follow slot list order, not size: the first marked object's start and the
  // last one's end. Objects over [2, 5] and [0, 3] propose a = 2, b = 3.
  Real a = slots.Object(marked.MarkedList[0])->IntervalStart.Value;
  Real b = slots.Object(marked.MarkedList[marked.MarkedCount - 1])->IntervalEnd.Value;
  if (!ReadIncreasingLimits(app, ToCp852("Granice łuku"), a, b)) return;

  ShowHint(app, ToCp852("Trwa obliczanie..."));
  const GraphView graphView(app);
  InputAbortPoll abort(app);
  Real length = 0;
  for (int i = 0; i < marked.MarkedCount; ++i) {
    const GraphObject* object = slots.Object(marked.MarkedList[i]);
    if (object == nullptr || !HasArcLength(object->KindCode())) continue;
    if (object->Plotted) DrawArcTrace(app, a, b, *object);
    // Stopped before a first whole pass there is no length to show.
    const std::optional<Real> piece = ArcLength(a, b, *object, abort);
    // Stopping here also drops the lengths already added, since a partial sum would pass for the
    // whole.
    if (!piece) return;
    if (!IsDefined(*piece)) {
      WarnBadValue(app);
      return;
    }
    length += *piece;
  }
  // Defined pieces can still add up past the limit: 6e99 + 6e99 = 1.2e100, which counts as
  // undefined.
  if (!IsDefined(length)) {
    WarnBadValue(app);
    return;
  }
  ShowIntervalResult(app, kResultBoxX, ResultBoxY(app), ToCp852("Długość łuku"), a, b, 'L', length);
}

}  // namespace velk
