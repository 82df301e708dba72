#pragma once
// What the constructions on the plane share: a point picked in the graph
// window or marked there with a cross, the texts of their formulas, and
// the implicit curve they leave in a slot.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formula/real.h"
#include "model/implicit_curve.h"
#include "platform/geometry_types.h"
#include "view/graph_cursor.h"

namespace velk {

class App;

// A pixel of the graph viewport and its world point.
struct PickedPoint {
  IntPoint Pixel;
  WorldPoint World;
};

// Shows the picking hint and runs the graph cursor from pixel (5, 5) until
// Enter, a click in the graph or Esc; nullopt on Esc.
std::optional<PickedPoint> PickPoint(App& app);

// Inverts a cross of ±3 pixels about the pixel of the graph viewport, every
// pixel of it once, so that drawing it again removes it.
void ToggleCross(App& app, IntPoint pixel);
// Inverts the pixels of the cross about `pixel` that the cross about `kept`
// does not cover, so that a cross drawn over another, or touching it, does
// not wipe out what they share; drawing it again with the same `kept`
// removes it.
void ToggleCrossBeside(App& app, IntPoint pixel, IntPoint kept);

// "-" and v for v >= 0, "+" and |v| otherwise, the number as the program
// writes numbers: the term of (Y-y0) or (X-x0).
std::string DifferenceText(Real v);

// The slot a construction fills: the current one when it is empty, else
// the first empty one, which becomes current; 0 when every slot is taken.
int TakeConstructionSlot(App& app);

// The domain of a construction's curve: x from XStart to XEnd, y from
// YStart to YEnd.
struct ConstructionDomain {
  Real XStart = 0;
  Real XEnd = 0;
  Real YStart = 0;
  Real YEnd = 0;
};

// Makes an implicit curve in the current slot with the object factory,
// gives it the upper-cased text as its translated formula and the domain
// (each bound keeps its value and shows it as its text), computes its
// extent, marks it and redraws the slot row and the object panel. Null,
// with the slot left empty, when the text does not translate.
ImplicitCurve* PutConstruction(App& app, std::string_view text, const ConstructionDomain& domain);

}  // namespace velk
