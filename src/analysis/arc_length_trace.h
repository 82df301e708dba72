#pragma once
// The piece of curve the arc-length command measures, traced on the graph
// with a small circle at each end.

#include "formula/real.h"
#include "model/graph_object.h"

namespace velk {

class App;

// Traces the object over [a, b] ∩ [A, B] in colour 15 with NumberOfPoints/4
// steps, in copy mode, into the graph viewport the caller has selected; for
// a y(x) function only the part inside the window. The trace stays until
// the graph is drawn again.
void DrawArcTrace(App& app, Real a, Real b, const GraphObject& object);

}  // namespace velk
