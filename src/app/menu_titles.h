#pragma once
// The seven title cells of the menu bar as drawn, kept so that a highlight
// laid over one of them can be taken off again without redrawing the bar.

#include <array>

#include "platform/graphics.h"

namespace velk {

class App;

inline constexpr int kMenuTitleCount = 7;
inline constexpr int kMenuTitleWidth = 80;

struct TitleImages {
  // Cell i covers (80 i, 0)-(80 i + 80, LineHeight) of the menu-bar
  // viewport, the area the list widget's highlight inverts; saved after the
  // titles are drawn.
  std::array<ScreenImage, kMenuTitleCount> Images;
  int Highlighted = -1;  // none
};

// Saves the seven cells as they are on the screen now; none is highlighted.
void SaveTitleImages(App& app);
// Puts the highlighted title's saved cell back; the drawing state is left
// as it was.
void RemoveTitleHighlight(App& app);

}  // namespace velk
