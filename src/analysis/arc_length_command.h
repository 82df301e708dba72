#pragma once
// "Długość łuku             ": the length of the marked curves between two
// parameter values (x for y(x) functions and tables, the angle f for polar
// curves, t for parametric ones), traced on the graph.

namespace velk {

class App;

// The lengths of all marked y(x), polar, parametric and table objects are
// added; other kinds are passed over. Each curve counts only over the part
// of [a, b] inside its own interval.
void ArcLengthCommand(App& app);

}  // namespace velk
