/*
 * Changes the kind for new objects, from the list or directly; ChooseNewObjectKind ends in
 * SetNewObjectKind, so both ways refresh the same displays.
 */
#include "shell/new_object_kind.h"

#include "app/app.h"
#include "platform/keys.h"
#include "shell/main_screen.h"
#include "shell/menus.h"
#include "ui/list_select.h"

namespace velk {

MenuList NewObjectKindList() {
  // The chosen row is cast to ObjectKind, so the rows must keep the enum's order.
  return MakeMenuList({"typ      y=y(X)   Alt-X", "typ      r=r(F)   Alt-F", "typ y=y(T),x=x(T) Alt-T",
                       "typ      Stat.    Alt-S", "typ      Tablica  Alt-P", "typ      G(x,y)=0 Alt-G",
                       "typ      Łamana   Alt-B"},
                      184);
}

void SetNewObjectKind(App& app, ObjectKind kind) {
  // Stored first, because both calls below read it.
  app.Slots.NewObjectKind = kind;
  DrawKindStrip(app);
  UpdateMenuTexts(app);
}

void ChooseNewObjectKind(App& app) {
  const ScopedValue<std::uint8_t> help(app.HelpContext, kHelpContextNewObjectKind);
  // Goes in as the preselected row and comes back as the chosen one.
  int choice = static_cast<int>(app.Slots.NewObjectKind);
  const std::uint8_t key = ChooseFromList(app, 400, 3 * app.Layout.LineHeight - 3, NewObjectKindList(), choice);
  if (key == kCharEsc || choice < 0 || choice >= kObjectKindCount) return;
  SetNewObjectKind(app, static_cast<ObjectKind>(choice));
}

}  // namespace velk
