#pragma once
// What the integral and volume commands draw on the graph over [a, b]: one
// stroke every fourth pixel column between the curve and the axis, in
// exclusive-or so that drawing the same hatching again removes it and the
// hatchings of two curves cancel where they overlap (which leaves the band
// between them hatched); for the solids of revolution an elliptic
// cross-section in each of those columns.

#include "analysis/integration_kernels.h"
#include "formula/real.h"
#include "model/graph_object.h"

namespace velk {

class App;

// Hatches the part of [a, b] inside both the object's interval and the
// window, in the graph viewport the caller has selected: vertical strokes
// in SlotFrame for the integral, cross-sections for the solids. Esc, the
// right button or a request to end the program stops the cross-sections
// after the one in hand.
void DrawIntegralHatching(App& app, Real a, Real b, IntegralMode mode, const GraphObject& object);

// One stroke at the curve's pixel (x1, y1); x0 and y0 are the column of
// x = 0 and the row of y = 0. The integral's is a vertical line to the Ox
// axis in the current colour and write mode; the solid about Ox an ellipse
// about (x1, y0) through the curve, about Oy one about (x0, y1), each half
// in SolidInk and half in SolidInk2. The radius is the pixel distance from
// the curve to the axis, |y1 - y0| about Ox and |x1 - x0| about Oy, also
// when the axis lies off the viewport on its negative side. Any other mode
// draws nothing.
void DrawHatchStroke(App& app, int x1, int y1, int x0, int y0, IntegralMode mode);

}  // namespace velk
