#include "app/app.h"

namespace velk {

App::App(GraphicsMode mode, const PlatformFactory& makePlatform, const MainMenus& menus)
    : UiContext(mode, makePlatform) {
  Menus.Menus = menus;
}

}  // namespace velk
