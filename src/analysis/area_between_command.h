#pragma once
// "Pole powierzchni         ": the area between the two marked functions
// of x over limits the user types.

namespace velk {

class App;

// The area is |∫ f1 − ∫ f2|, the difference of the two signed integrals:
// where the curves cross, the parts on either side offset each other. When
// both are plotted, their hatchings are drawn over each other, so the band
// between them stays hatched where both lie on the same side of the Ox
// axis.
void AreaBetweenCommand(App& app);

}  // namespace velk
