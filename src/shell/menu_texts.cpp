/*
 * Builds the menu lists from fixed texts and rewrites the three items whose wording follows the
 * object kinds. BuildMainMenus gives the neutral wording; UpdateMenuTexts then changes that list
 * in place and has to run again whenever the kind for new objects or the current object changes.
 * Items are found by position, so the order of the rows in the first menu matters to both
 * functions.
 */
#include "shell/menu_texts.h"

#include "platform/cp852.h"

namespace velk {

MenuList MenuBarTitles() {
  return MakeMenuList({" Obiekt ", " Wykres", "Działania", "  Całki", "  Opcje", "  Stat.", "  Inne"},
                      80);
}

MainMenus BuildMainMenus() {
  // Rows of one menu are padded to equal length, which lines up the keys and arrows at the right.
  // Five of the seven widths are 8 times that length, as 19 * 8 = 152; 26 characters go with 210
  // and 25 with 198.
  return {
      MakeMenuList({"Nowy obiekt      F4", "Zmień obiekt       ", "Zmień...           ",
                    "Otwórz           F3", "Zapisz           F2", "Zapisz jako...     ",
                    "Usuń             F8", "Wybór              ", "Okrąg              "},
                   152),
      MakeMenuList({"Utwórz       F5", "Powiększ     F6", "Wyczyść      F7", "Współrzędne  F9"}, 120),
      MakeMenuList({"Działania arytmetyczne   ►", "Styczna                   ",
                    "Ukł. nierówn. G(x,y)>=0   ", "Ukł. nierówn. y(x)>=0     ",
                    "Wartość G(x,y)            ", "Odległość do punktu       ",
                    "Przekształcenie łamanej  ►"},
                   210),
      MakeMenuList({"Całka                 F10", "Pole powierzchni         ",
                    "Długość łuku             ", "Długość łamanej          ",
                    "Obrót krzywej, oś Ox     ", "Obrót krzywej, oś Oy     ",
                    "Pole powierzchni p.p.    ", "Pole pow. wielokąta      ",
                    "Obrót łamanej, oś Ox     ", "Obrót łamanej, oś Oy     "},
                   198),
      MakeMenuList({"Ustanowić typ      ►", "Ustanowić skalę    ►", "Liczba punktów      ",
                    "Typ współrzędnych  ►"},
                   160),
      MakeMenuList({"Typ wykresu      ►", "Tabl. częstości  ", "Info stat.       ", "Kryt. Pearsona   "},
                   144),
      MakeMenuList({"Pomoc       Ctrl-F1", "Kalkulator         ", "Wyjście            "}, 152),
  };
}

// The two kinds act independently: with Sample for new objects and a current Polyline, item 0
// reads "Nowa próba" and item 1 "Zmień łamaną".
void UpdateMenuTexts(MainMenus& menus, ObjectKind newObjectKind,
                     std::optional<ObjectKind> currentKind) {
  auto& items = menus[0].Items;
  switch (newObjectKind) {
    case ObjectKind::Sample: items[0].Text.Assign(ToCp852("Nowa próba       F4")); break;
    case ObjectKind::Polyline: items[0].Text.Assign(ToCp852("Nowa łamana      F4")); break;
    default: items[0].Text.Assign(ToCp852("Nowa funkcja     F4")); break;
  }
  // Kept for an empty slot, so that wording left by an earlier object is replaced too. New texts
  // should keep the 19 characters of the other rows.
  std::string_view change = "Zmień obiekt       ";
  std::string_view changeMore = "Zmień...           ";
  if (currentKind) {
    switch (*currentKind) {
      case ObjectKind::Sample:
        change = "Zmień próbę        ";
        changeMore = "L-ba odc. przedz.  ";
        break;
      case ObjectKind::Polyline:
        change = "Zmień łamaną       ";
        changeMore = "Zmień...           ";
        break;
      case ObjectKind::Table:
        change = "Zmień funkcję      ";
        changeMore = "Zmień stopień      ";
        break;
      // The kinds without a case of their own are functions whose interval can be changed.
      default:
        change = "Zmień funkcję      ";
        changeMore = "Zmień przedział    ";
        break;
    }
  }
  items[1].Text.Assign(ToCp852(change));
  items[2].Text.Assign(ToCp852(changeMore));
}

}  // namespace velk
