#pragma once
// "Całka                 F10", "Obrót krzywej, oś Ox     " and "Obrót
// krzywej, oś Oy     ": the definite integral of the marked functions of x,
// or the volume and lateral surface of the solid their curves sweep about
// an axis, over limits the user types. The results of several marked
// functions are added.

#include "analysis/integration_kernels.h"

namespace velk {

class App;

// IntegralMode::Integral gives the signed ∫ y dx in the box "Całka" (I);
// RevolveOx the volume π∫ y² dx, RevolveOy the shell volume
// 2π∫ x·y dx (signed: a curve left of the Oy axis counts negative), each
// with its surface S, in the box "Objętość" (V). Plotted functions get the
// region hatched, or the solid's cross-sections drawn, on the graph.
void IntegralCommand(App& app, IntegralMode mode);

}  // namespace velk
