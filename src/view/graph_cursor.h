#pragma once
// The graph cursor: the user points at a pixel of the graph window with the
// keys or the mouse while the strip above the graph shows the point's world
// coordinates. It is the input device of every command that needs a point
// or a rectangle from the screen, and by itself the coordinate display.
//
// Everything it shows is drawn in exclusive-or mode, so drawing it a second
// time removes it and the graph beneath is never disturbed; the strip's
// previous contents are saved and put back.

#include <cstdint>
#include <string>

#include "app/cursor_settings.h"
#include "formula/real.h"
#include "model/plot_window.h"
#include "platform/geometry_types.h"
#include "ui/list_select.h"

namespace velk {

class App;

// The glyph, the guide lines and the rubber box are drawn in this colour.
inline constexpr int kCursorColour = 15;
// Help contexts of the coordinate display and of the zoom corners.
inline constexpr std::uint8_t kHelpContextCoordinates = 6;
inline constexpr std::uint8_t kHelpContextZoom = 7;

// Whether a rectangle from the start position to the cursor moves with it.
enum class RubberBox { Off, On };

struct WorldPoint {
  Real X = 0;
  Real Y = 0;
  friend bool operator==(const WorldPoint&, const WorldPoint&) = default;
};

// The world point of a pixel of the graph viewport: x = MinX + column (MaxX
// - MinX) / ViewW, y = MinY + (ViewH - row) (MaxY - MinY) / ViewH. Every
// command that picks a point converts it so.
WorldPoint CursorToWorld(const WorldRect& window, ViewSize view, IntPoint cursor);
inline WorldPoint CursorToWorld(const ScreenMapping& mapping, IntPoint cursor) {
  return CursorToWorld(mapping.Window, mapping.View, cursor);
}

// The polar angle of (x, y) in [0, 2π); 0 for the origin.
Real PolarAngle(Real x, Real y);

// The strip above the graph, in screen pixels.
IntRect ReadoutStripRect(const App& app);

// The readout of a world point (code page 852): "x=… y=…", with the value
// of the current slot's object at the point added as " z=…" (value readout)
// or " r=…" (rubber line); or "r=… f=…" in polar coordinates.
std::string CursorReadout(const App& app, WorldPoint point);

// Runs the cursor in the graph viewport from `cursor` until a key of
// `exitKeys` comes, and returns that key (27: cancelled); `cursor` returns
// the final position. A key already in `exitKeys` ends it at once. The arrow
// keys move by one pixel, Ctrl-←/→ (Shift-←/→) by PageStepX, PgUp/PgDn
// (Shift-↑/↓) by PageStepY; the cursor wraps at the window's edges. A left
// click inside the graph moves the cursor there and gives 17, outside it
// gives 1; the right button gives 27. HelpContext becomes `helpContext`.
// Leaves the graph viewport set and the drawing state as it found it.
std::uint8_t GraphCursor(App& app, IntPoint& cursor, const KeySet& exitKeys, std::uint8_t helpContext,
                         RubberBox rubberBox = RubberBox::Off, std::uint8_t key = 0);

// "Współrzędne  F9": the cursor from the centre of the graph, showing
// coordinates until Esc or a click outside the graph.
// F1 there shows the topic of `helpContext`.
void ShowCoordinates(App& app, std::uint8_t helpContext = kHelpContextCoordinates);
// The same from a clicked point of the graph window (screen pixels).
void ShowCoordinatesAt(App& app, IntPoint screenPoint, std::uint8_t helpContext = kHelpContextCoordinates);
// For the time of one value readout or rubber line: rectangular
// coordinates and the line mode; afterwards the user's coordinate type is
// back and the line mode plain, also when the program is asked to end
// meanwhile.
class CursorValueMode {
 public:
  CursorValueMode(App& app, CursorLineMode mode);
  ~CursorValueMode();
  CursorValueMode(const CursorValueMode&) = delete;
  CursorValueMode& operator=(const CursorValueMode&) = delete;

 private:
  App& Program;
  CoordinateType Saved;
};

// "Wartość G(x,y)": the coordinate display in rectangular coordinates with
// z = G(x, y) of the current slot's implicit curve added to the readout;
// nothing when the slot holds no implicit curve. The coordinate type is
// restored afterwards and the line mode is plain again.
void ShowImplicitValue(App& app);

}  // namespace velk
