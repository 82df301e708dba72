#pragma once
// "Ukł. nierówn. y(x)>=0": the system y1(x) >= 0, y2(x) >= 0, ... of the
// marked, plotted y(x) functions, solved across the graph window. Every
// sample that satisfies the system gets a small red circle on the Ox axis,
// every boundary of the solution and every point where all functions
// vanish is shown in a "Pierwiastek:" window, and undefined values raise
// "Asymptota". Each window waits for a key; Esc or the right button
// between samples ends the scan, keeping the circles drawn so far.

#include "formula/real.h"

namespace velk {

class App;

// The circles on the Ox axis.
inline constexpr int kSolutionCircleRadius = 2;
inline constexpr int kSolutionCircleColour = 4;

// The window "Pierwiastek:" at (400, 11 lh)-(580, 15 lh) with "x=" v on
// its first row, until a key.
void ShowRoot(App& app, Real v);

// The menu command. Returns at once, drawing nothing, when no marked y(x)
// function is plotted, or when the part of the window that every listed
// interval covers has no width.
void InequalityRootsCommand(App& app);

}  // namespace velk
