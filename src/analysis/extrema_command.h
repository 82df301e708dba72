#pragma once
// Alt-M: the local minima and maxima of the current y(x) function over its
// interval, then the points where the first two marked functions of x
// (y(x) functions and value tables) meet within both intervals. Each
// result is marked on the graph with a small circle and shown in a window
// with its x and y; Enter goes on to the next, Esc ends the command.

#include <vector>

#include "analysis/extrema.h"
#include "formula/real.h"

namespace velk {

class App;
class GraphObject;

struct PointResult {
  Real X = 0;
  Real Y = 0;
};

struct Extrema {
  // In the order found, minima and maxima mixed, for showing.
  std::vector<std::pair<bool, PointResult>> InOrder;  // true for a minimum
  // The minima, or the maxima, of InOrder in their order.
  std::vector<PointResult> Minima() const { return OfKind(true); }
  std::vector<PointResult> Maxima() const { return OfKind(false); }
  bool AnyDefined = false;
  bool Aborted = false;

 private:
  std::vector<PointResult> OfKind(bool minimum) const;
};

// The extrema of a y(x) function over [A, B] in `steps` samples.
Extrema FindExtrema(const GraphObject& function, int steps, const std::function<bool()>& abort);

struct Intersections {
  std::vector<PointResult> Points;
  bool AnyDefined = false;
  bool Aborted = false;
};

// Where two functions of x meet on the common part of their intervals.
Intersections FindIntersections(const GraphObject& first, const GraphObject& second, int steps,
                                const std::function<bool()>& abort);

void ExtremaCommand(App& app);

}  // namespace velk
