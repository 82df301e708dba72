#pragma once
// "Odległość do punktu": distances from a fixed point read off with the
// graph cursor. A temporary implicit curve whose formula is the distance
// from the point is put into a free slot, so that the cursor's rubber line
// reads the distance as its value "r"; when the cursor ends the object is
// removed again and the slots are as before.

#include <string>

#include "formula/real.h"
#include "ui/menu_item.h"

namespace velk {

class App;

inline constexpr std::uint8_t kHelpContextDistance = 20;

// "Współ. punktu z ekranu", "Współ. punktu z klawiat.".
MenuList DistancePointSourceList();

// "Sqrt((y-0)^2+(x-0)^2)" for the point (0, 0).
std::string DistanceFormulaText(Real x0, Real y0);

// The command. A point outside the graph window ends it without a word.
// Enter in the cursor leaves crosses at the point and at the cursor; Esc
// leaves the graph as it was.
void MeasureDistance(App& app);

}  // namespace velk
