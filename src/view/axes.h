#pragma once
// The frame of reference drawn whenever the graph window is cleared: the
// window bounds in two corners, the coordinate axes where they are visible, a
// grid of dots at round values and one labelled unit mark on each axis.
// There are no numbered scales along the axes; the corner labels and the
// unit marks tell the scale.

#include "formula/real.h"
#include "model/plot_window.h"

namespace velk {

class App;
class Graphics;
struct ColourRoles;

inline constexpr int kAxisColour = 14;        // axes, arrows, grid dots, unit marks
inline constexpr int kAxisShadowColour = 8;   // the line beside each axis
inline constexpr int kMaxGridLines = 50;      // grid columns, and grid rows
inline constexpr int kUnitMarkLength = 4;

// The grid spacing for a range: the largest power of ten not above it, or a
// tenth of that when the range holds fewer than four of it, so a window holds
// between 4 and 40 steps. Ranges below 1e-100 give 1e-102.
Real TickStep(Real range);

// step * (v / step truncated toward zero).
Real SnapToStep(Real v, Real step);

// The window bounds in the top left and bottom right corners, each on its
// own box. DrawAxes draws them first; whatever plots into the window draws
// them again when it is done, so that no curve, axis or hatching runs
// through the bounds the user reads the scale from.
void DrawCornerLabels(Graphics& graphics, const WorldRect& window, ViewSize view, const ColourRoles& roles);
void DrawCornerLabels(App& app, const WorldRect& window);

// Draws the corner labels, the axes with their shadows, the grid and the
// unit marks into the current viewport, which the caller has set to the
// graph viewport of size `view`. Leaves the drawing state as it found it.
void DrawAxes(Graphics& graphics, const WorldRect& window, ViewSize view, const ColourRoles& roles);
// The same with the App's kernel, the graph viewport's size and the colour
// roles.
void DrawAxes(App& app, const WorldRect& window);

}  // namespace velk
