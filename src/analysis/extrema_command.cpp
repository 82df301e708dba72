/*
 * Turns sign changes into points the user steps through. Extrema come from the sign changes of the
 * current function's slope, intersections from those of the difference of two marked functions,
 * both found by the same scan. The command shows all extrema before it starts looking for
 * intersections, so Esc in any box, or during either scan, ends everything that would follow.
 * Drawing uses the graph first and the window after it, one point at a time.
 */
#include "analysis/extrema_command.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "analysis/derivative.h"
#include "app/app.h"
#include "app/graph_view.h"
#include "formula/format_real.h"
#include "model/graph_object.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/windows.h"
#include "model/plot_window.h"

namespace velk {
namespace {

// As the roots of a system of inequalities are marked.
constexpr int kMarkRadius = 2;
constexpr int kMarkColour = 4;

// Being marked matters only for intersections; extrema are taken from the current object whether
// it is marked or not.
bool TakesPart(const GraphObject* object) {
  return object != nullptr && object->Marked &&
         (object->KindCode() == ObjectKind::YxFunction || object->KindCode() == ObjectKind::Table);
}

// The first two marked functions of x, in slot order.
std::optional<std::pair<const GraphObject*, const GraphObject*>> MarkedPair(const ObjectSlots& slots) {
  const GraphObject* first = nullptr;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const GraphObject* object = slots.Object(slot);
    if (!TakesPart(object)) continue;
    if (first == nullptr) {
      first = object;
    } else {
      // The search ends at the second match, so further marked functions are ignored.
      return std::make_pair(first, object);
    }
  }
  return std::nullopt;
}

enum class Shown { Next, Ended };

// The circle on the graph and the window with the point; Esc ends.
Shown ShowPoint(App& app, std::string_view title, const PointResult& point) {
  {
    // The inner block ends the graph view before the window is opened, so the box and its text are
    // not drawn through it.
    const GraphView graphView(app);
    const ScreenMapping& mapping = graphView.Mapping;
    graphView.Graphics.SetColour(kMarkColour);
    graphView.Graphics.SetWriteMode(WriteMode::Copy);
    graphView.Graphics.Circle(mapping.X(point.X), mapping.Y(point.Y), kMarkRadius);
  }
  const int lh = app.Layout.LineHeight;
  ScopedWindow box(app, {400, 11 * lh, 580, 16 * lh}, app.Colours.ResultBack, ToCp852(title));
  const int savedColour = app.Graphics.Colour();
  app.Graphics.SetColour(app.Colours.ResultInk);
  WriteText(app, 1, 1, "x=" + FormatReal(point.X));
  WriteText(app, 1, 2, "y=" + FormatReal(point.Y));
  app.Graphics.SetColour(savedColour);
  ShowHint(app, JoinLines({"Enter - następny punkt", "Esc - wyjście"}));
  ShownMouse pointer(app.Input);
  const WaitResult key = app.Input.WaitEvent();
  // Only Esc or the right button alone ends the showing; any other key or button goes on, not just
  // Enter.
  const bool esc = key.FromMouse ? key.Code == ButtonBit(MouseButton::Right) : CharOf(key.Code) == kCharEsc;
  return esc ? Shown::Ended : Shown::Next;
}

}  // namespace

std::vector<PointResult> Extrema::OfKind(bool minimum) const {
  std::vector<PointResult> points;
  for (const auto& [isMinimum, point] : InOrder) {
    if (isMinimum == minimum) points.push_back(point);
  }
  return points;
}

Extrema FindExtrema(const GraphObject& function, int steps, const std::function<bool()>& abort) {
  // An undefined slope comes back as 1e100, which the scan treats as a gap, so no extremum is
  // bracketed across it.
  const auto derivative = [&function](Real x) { return CentralDifference(function.Definition, x); };
  const SignChangeScan scan =
      FindSignChanges(derivative, function.IntervalStart.Value, function.IntervalEnd.Value, steps, abort);
  Extrema extrema;
  extrema.AnyDefined = scan.AnyDefined;
  extrema.Aborted = scan.Aborted;
  for (const SignChange& change : scan.Changes) {
    // A slope going from negative to positive marks a minimum: x*x has slope -2 at -1 and 2 at 1,
    // so its change at 0 is stored as true.
    extrema.InOrder.push_back({change.Rising, {change.X, function.YAt(change.X)}});
  }
  return extrema;
}

Intersections FindIntersections(const GraphObject& first, const GraphObject& second, int steps,
                                const std::function<bool()>& abort) {
  // Intervals [0, 5] and [3, 8] give [3, 5]. Separate ones such as [0, 1] and [2, 3] give a = 2, b
  // = 1, and the scan returns at once with nothing found.
  const Real a = std::max(first.IntervalStart.Value, second.IntervalStart.Value);
  const Real b = std::min(first.IntervalEnd.Value, second.IntervalEnd.Value);
  const auto difference = [&first, &second](Real x) {
    const Real f = first.YAt(x), g = second.YAt(x);
    // Without this test two undefined values would subtract to 0 and count as a defined meeting
    // point. The negated comparison also catches a NaN, for which every comparison is false.
    if (!(std::fabs(f) < ResultLimit && std::fabs(g) < ResultLimit)) return UndefinedValue;
    return f - g;
  };
  // Only crossings are found. Curves that touch without changing sides, or that coincide
  // throughout, give no sign change and so no point.
  const SignChangeScan scan = FindSignChanges(difference, a, b, steps, abort);
  Intersections found;
  found.AnyDefined = scan.AnyDefined;
  found.Aborted = scan.Aborted;
  // The height is read from the first function; at the refined x the second may differ from it
  // slightly.
  for (const SignChange& change : scan.Changes) found.Points.push_back({change.X, first.YAt(change.X)});
  return found;
}

void ExtremaCommand(App& app) {
  const GraphObject* current = app.Slots.Current();
  const bool extremaWanted = current != nullptr && current->KindCode() == ObjectKind::YxFunction;
  const auto pair = MarkedPair(app.Slots);
  if (!extremaWanted && !pair) {
    Warning(app, ToCp852("Potrzebna funkcja y(x)"), "");
    return;
  }
  const int steps = app.Slots.NumberOfPoints;
  // The scan calls this after every sample and every halving step, so Esc takes effect in the
  // middle of a search.
  const auto abort = [&app] { return app.Input.PollAbort() == kCharEsc; };
  // Whether the user has been told anything: a point, or why there is none.
  bool anyShown = false;
  if (extremaWanted) {
    const Extrema extrema = FindExtrema(*current, steps, abort);
    // An aborted scan may already hold some points; they are dropped unshown, and the
    // intersections are not searched.
    if (extrema.Aborted) return;
    if (!extrema.AnyDefined) {
      Warning(app, ToCp852("Funkcja nieokreślona"), ToCp852("w całym przedziale"));
      // Said already: there is nothing to find for this function.
      anyShown = true;
    }
    for (const auto& [minimum, point] : extrema.InOrder) {
      anyShown = true;
      if (ShowPoint(app, minimum ? "Minimum:" : "Maksimum:", point) == Shown::Ended) return;
    }
  }
  if (pair) {
    const Intersections found = FindIntersections(*pair->first, *pair->second, steps, abort);
    if (found.Aborted) return;
    for (const PointResult& point : found.Points) {
      anyShown = true;
      if (ShowPoint(app, "Punkt wspólny:", point) == Shown::Ended) return;
    }
  }
  // Reached with nothing shown also when the two functions have no common interval or no defined
  // difference on it, as AnyDefined is consulted only for the extrema.
  if (!anyShown) Warning(app, ToCp852("Nie znaleziono ekstremów"), ToCp852("ani punktów wspólnych"));
}

}  // namespace velk
