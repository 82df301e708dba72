#pragma once
// The fixed main screen: menu bar with the logo, toolbar, the graph window
// "Wykres" and the panels "Funkcja", "Status" and "Wybór" with the strip of
// kinds for new objects.

#include <string_view>

namespace velk {

class App;

inline constexpr std::string_view kLogo = "VelkI";
inline constexpr int kKindStripLeft = 431;
inline constexpr int kKindCellWidth = 28;

// The kind a click at screen column x of the kind strip names; -1 when
// none.
int KindAtColumn(int x);

// The five letters at the right of the menu bar, each over its shadow.
void DrawLogo(App& app);
// The seven tags of the kinds, the one chosen for new objects inverted.
void DrawKindStrip(App& app);
// The seven menu titles in the menu-bar viewport; their images are saved
// so that a highlight can be taken off again.
void DrawMenuTitles(App& app);

// Draws the whole main screen and fills its panels from the slots, which
// the caller has loaded, and shows the empty graph in the automatic window.
void DrawMainScreen(App& app);

}  // namespace velk
