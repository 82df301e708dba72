#pragma once
// "Styczna": the slope of the current slot's y(x) function at a point the
// user types. Once the point is given an option list lets the user, as
// often as wanted, take an increment ΔX and see the secant through the two
// points with the difference quotient ΔY/ΔX, or draw the tangent and see
// the derivative Y'(X). Everything drawn stays on the graph until it is
// rebuilt; the guide lines of the points are drawn in exclusive-or, so the
// second point's lines move with each new increment.

#include <cstdint>

#include "formula/real.h"
#include "model/plot_window.h"
#include "ui/menu_item.h"

namespace velk {

class App;
class GraphObject;

// The help context of the option list and of the increment prompt.
inline constexpr std::uint8_t kHelpContextTangent = 13;
// The increment a run starts with.
inline constexpr Real kInitialIncrement = 0.1L;
// Colours of the secants and the tangents.
inline constexpr int kSecantColour = 14;
inline constexpr int kTangentColour = 2;

// "Przyrost argumentu", "Styczna", "Wyjście".
MenuList TangentOptionList();

// The part of the function's interval [A, B] inside the window's x range:
// lo = max(A, MinX), hi = min(B, MaxX).
struct VisibleInterval {
  Real Lo = 0;
  Real Hi = 0;
};
VisibleInterval VisiblePartOfInterval(const GraphObject& object, const WorldRect& window);

// The menu command: for a plotted y(x) function in the current slot asks
// for the point's x ("Współrzędna-X punktu styczności", default 0) and runs
// TangentExplorer; Esc there ends it with the screen as it was. Other kinds
// and an empty slot do nothing; an object not plotted gets "Nie ma wykresu
// funkcji".
void TangentCommand(App& app);

// The option loop for the point x of the object. Ends at once with a
// warning when the function is undefined at x or x is not strictly inside
// the visible part of its interval.
void TangentExplorer(App& app, Real x, GraphObject& object);

}  // namespace velk
