#pragma once
// The commands of the menu "  Całki" on polylines: "Długość łamanej",
// "Pole pow. wielokąta" with its hatching, and "Obrót łamanej, oś Ox / Oy"
// with the solid drawn as a family of ellipses. They change no object; what
// they draw stays on the graph until it is rebuilt.

#include "analysis/polyline_measures.h"

namespace velk {

class App;
class PolylineObject;

// "Długość łamanej": the length between two vertex numbers the user gives,
// the measured part drawn over the plotted polyline in colour 15.
void PolylineLengthCommand(App& app);

// "Pole pow. wielokąta": the polygon hatched in exclusive-or and its area.
void PolygonAreaCommand(App& app);

// "Obrót łamanej, oś Ox" / "Oy": closes the pull-down it came from, then
// revolves each marked polyline in slot order.
void RevolvePolylinesCommand(App& app, PolylineAxis axis);

// Draws the solid when the polyline is plotted and shows its volume and
// lateral surface in the box "Obrót łamanej", also when the drawing was
// stopped: the numbers do not depend on it.
void RevolvePolyline(App& app, PolylineAxis axis, PolylineObject& polyline);

// The solid as a family of elliptic cross-sections about 6 pixels apart:
// first the one arc of every section in SolidInk2, then the other in
// SolidInk, so that the front arcs lie over the back ones. Esc, the right
// button or a request to end the program stops the drawing after the
// section in hand (false); the sections drawn stay.
bool DrawRevolvedSolid(App& app, PolylineAxis axis, const PolylineObject& polyline);

// Vertical strokes every fourth pixel column between the segment and the
// x axis, in the drawing state in force (the area command sets XOR).
void HatchTrapezoid(App& app, const TablePoint& p, const TablePoint& q);

}  // namespace velk
