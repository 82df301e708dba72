#pragma once
// The commands that change what the graph window shows or how objects are
// sampled and the cursor reads out: draw the marked objects (F5), zoom (F6),
// clear (F7), the number of sampling points and the coordinate type of the
// cursor; and ClearGraph and Replot, with which
// every command that changes an object or the scale rebuilds the picture.

#include <optional>

#include "model/graph_object.h"
#include "model/plot_window.h"
#include "platform/geometry_types.h"
#include "ui/menu_item.h"

namespace velk {

class App;

inline constexpr std::uint8_t kHelpContextCoordinateType = 19;
inline constexpr int kMinNumberOfPoints = 10;
inline constexpr int kMaxNumberOfPoints = 500;

// "Wyczyść      F7": the empty graph window with its axes; no object is
// plotted afterwards and GraphShown is false. Leaves the graph viewport set.
void ClearGraph(App& app);

// "Utwórz       F5": fits the window to the marked objects (with the
// automatic scale) and draws them in slot order; only clears the window
// when nothing is marked and the current slot is empty.
void DrawGraphs(App& app);

// Draws again the objects plotted now, fitting the window to them first
// with the automatic scale; after an object, its interval or the scale
// changed.
void Replot(App& app);

// Two corners picked with the graph cursor, the second with a rubber box,
// as a world rectangle in PlotWindow order; nullopt when Esc cancelled
// either corner. F1 on the way shows the topic of `helpContext`, the
// caller's command.
std::optional<WorldRect> SelectRectangle(App& app, std::uint8_t helpContext);

// "Powiększ     F6": the picked rectangle becomes the window (one without
// area keeps it) and the picture is rebuilt in it. The automatic scale
// stays as it was, so a later Replot returns to the automatic window.
void Zoom(App& app);

// "Liczba punktów": asks for NumberOfPoints in 10..500 and stores it
// rounded to the nearest integer (halves to even). Objects are resampled
// only when they are changed or plotted again.
void SetNumberOfPoints(App& app);

// The list of "Typ współrzędnych": "Współrz. prost.", "Współrz. bieg.".
MenuList CoordinateTypeList();
// "Typ współrzędnych  ►": rectangular or polar readout of the cursor; Esc
// changes nothing.
void SetCoordinateType(App& app);

// Frames the pixel (column, row) of the graph viewport with a 7 x 7 square
// in SlotFrame, exclusive-or: drawing it again removes it.
void MarkPoint(App& app, IntPoint pixel);

}  // namespace velk
