#pragma once
// "Ukł. nierówn. G(x,y)>=0": dots, five pixels apart along diagonal lines,
// over the part of the graph window where the formula of every marked and
// plotted implicit curve is non-negative. The same two-level grid scan as
// the curves' drawing finds the region; the dots stay until the graph is
// redrawn.

#include <vector>

#include "analysis/system_class.h"
#include "model/implicit_curve_scan.h"
#include "model/object_slots.h"
#include "platform/geometry_types.h"

namespace velk {

class App;

// Slot numbers of the marked and plotted implicit curves, in slot order.
std::vector<int> InequalitySlots(const ObjectSlots& slots);

// The window narrowed by every listed curve's domain.
ScanRegion InequalityRegion(const ObjectSlots& slots, const std::vector<int>& list, const WorldRect& window);

// The client of the grid scan that shades the system: a coarse cell is
// refined when a corner holds the system; a fine point holding it gets a
// dot when its pixel lies on one of the diagonals, unless it or its right
// or lower neighbour is undefined.
//
// The Sink sets a dot (`void Dot(int column, int row)`) and is asked for
// the abort (`bool AbortRequested()`, and where it has one `bool
// AbortRequestedIn(std::size_t polls)` for a run of polls); a template
// parameter, so that the polls are inline.
template <typename Sink>
class InequalityShadingScan final : public GridScanClient {
 public:
  // The dots lie where column + row is a multiple of this.
  static constexpr int kDotSpacing = 5;

  InequalityShadingScan(InequalitySystem system, const ScanGrid& grid, Sink& sink)
      : System(system), Offset(grid.DrawOffset()), Out(sink) {}

  void ClassifyRow(std::span<const Real> x, Real y, std::span<std::int8_t> classes) override {
    System.Classify(x, y, classes);
  }
  bool RefineCell(int c00, int c10, int c01, int c11) const override {
    return c00 == kSystemHolds || c10 == kSystemHolds || c01 == kSystemHolds || c11 == kSystemHolds;
  }
  // The point holds the system and no neighbour is undefined (& rather
  // than &&: the scan tests whole rows, without branches).
  bool FineCandidate(std::int8_t t00, std::int8_t t10, std::int8_t t01) const override {
    return (t00 == kSystemHolds) & (t10 != kSystemUndefined) & (t01 != kSystemUndefined);
  }
  // A candidate gets a dot where its pixel lies on a diagonal.
  bool FineDrawn(const FineGridPoint& point) const override {
    return (point.Column + point.Row) % kDotSpacing == 0;
  }
  void FinePoint(const FineGridPoint& point) override { Out.Dot(point.Column + Offset, point.Row + Offset); }
  bool AbortRequested() override { return Out.AbortRequested(); }
  bool AbortRequestedIn(std::size_t polls) override { return SinkAbortRequestedIn(Out, polls); }

 private:
  SystemRowClassifier System;
  int Offset;
  Sink& Out;
};

// The command. Nothing happens without a marked, plotted implicit curve;
// Esc stops the shading, the dots already set staying.
void ShadeInequalitySystem(App& app);

}  // namespace velk
