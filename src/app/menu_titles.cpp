/*
 * Copies the menu bar's title cells off the screen once they are drawn, and later pastes one copy
 * back to take off its highlight, so the saving has to come first.
 */
#include "app/menu_titles.h"

#include "app/app.h"

namespace velk {

void SaveTitleImages(App& app) {
  GraphicsStateGuard guard(app.Graphics);
  app.Graphics.SetViewport(app.Layout.MenuBarView);
  const int lh = app.Layout.LineHeight;
  for (int i = 0; i < kMenuTitleCount; ++i) {
    int x = kMenuTitleWidth * i;
    app.MenuTitles.Images[i] = app.Graphics.GetImage(x, 0, x + kMenuTitleWidth, lh);
  }
  app.MenuTitles.Highlighted = -1;
}

void RemoveTitleHighlight(App& app) {
  TitleImages& titles = app.MenuTitles;
  if (titles.Highlighted < 0 || titles.Highlighted >= kMenuTitleCount) return;
  const int index = titles.Highlighted;
  // Cleared ahead of the empty-image test, so a highlight with no saved image is forgotten too.
  titles.Highlighted = -1;
  const ScreenImage& image = titles.Images[index];
  if (image.Pixels.empty()) return;
  GraphicsStateGuard guard(app.Graphics);
  app.Graphics.SetViewport(app.Layout.MenuBarView);
  app.Graphics.PutImage(kMenuTitleWidth * index, 0, image, PutMode::Copy);
}

}  // namespace velk
