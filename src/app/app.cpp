#include "app/app.h"

#include "app/menu_titles.h"

namespace velk {

App::App(GraphicsMode mode, const PlatformFactory& makePlatform, const MainMenus& menus)
    : UiContext(mode, makePlatform) {
  Menus.Menus = menus;
  // App is never moved (its context cannot be), so the hook may keep it.
  ListClosed = [this](UiContext&) { RemoveTitleHighlight(*this); };
}

}  // namespace velk
