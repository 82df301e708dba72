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
class InequalityShadingScan final : public GridScanClient {
 public:
  class DotSink {
   public:
    virtual ~DotSink() = default;
    virtual void Dot(int column, int row) = 0;
    virtual bool AbortRequested() = 0;
  };

  InequalityShadingScan(InequalitySystem system, const ScanGrid& grid, DotSink& sink);

  void ClassifyRow(std::span<const Real> x, Real y, std::span<std::int8_t> classes) override;
  bool RefineCell(int c00, int c10, int c01, int c11) const override;
  void FinePoint(const FineGridPoint& point, int t00, int t10, int t01) override;
  bool AbortRequested() override { return Sink.AbortRequested(); }

 private:
  SystemRowClassifier System;
  int Offset;
  DotSink& Sink;
};

// The command. Nothing happens without a marked, plotted implicit curve;
// Esc stops the shading, the dots already set staying.
void ShadeInequalitySystem(App& app);

}  // namespace velk
