#pragma once
// "Okrąg": a circle built as the implicit curve (Y-y0)^2+(X-x0)^2-R^2 = 0
// in the first empty slot, its centre and its radius, or a point on it,
// typed or picked in the graph window. Being an ordinary formula, it is
// afterwards edited, drawn, saved and analysed like any implicit curve.

#include <string>

#include "formula/real.h"
#include "ui/menu_item.h"

namespace velk {

class App;

// The six ways of giving the circle, in their list order: centre and
// point picked; centre picked, point typed; centre picked, radius typed;
// centre typed, point picked; centre and point typed; centre and radius
// typed.
MenuList CircleMethodList();

// "(y-0)^2+(x-0)^2-2^2" for the centre (0, 0) and R = 2; the numbers as the
// program writes them, each coordinate's sign folded into its term.
std::string CircleFormulaText(Real x0, Real y0, Real r);

// The command. Esc in the list, in a field or in the cursor ends it with no
// new object; the radius is taken as its absolute value; the new curve is
// marked, and drawn by the next graph command.
void ConstructCircle(App& app);

}  // namespace velk
