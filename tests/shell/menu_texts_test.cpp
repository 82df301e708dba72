/*
 * Pins the menus' texts, box sizes and row counts, and the codes their keys turn into. The lists
 * are built afresh by the functions under test, and their code page 852 texts are compared with
 * the UTF-8 literals here after conversion by Utf8, or the other way round by ToCp852. Lengths are
 * counted in stored characters, one byte each, because the box widths depend on them. The last two
 * tests cover the step from a key press to a command.
 */
#include "shell/menu_texts.h"
#include "analysis/function_operations.h"
#include "geometry/circle_command.h"
#include "geometry/distance_command.h"
#include "geometry/transform_command.h"
#include "shell/new_object_kind.h"
#include "stats/sample_commands.h"
#include "view/user_scale.h"
#include "view/view_commands.h"

#include <gtest/gtest.h>

#include "platform/cp852.h"
#include "shell/command_code.h"

namespace velk {
namespace {

std::string Utf8(const MenuItem& item) { return FromCp852(item.Text.View()); }

TEST(MenuTexts, BoxWidthsAndLastItems) {
  const MainMenus menus = BuildMainMenus();
  // Pairs of box width and index of the last item, so a menu with last index 8 has nine rows.
  const std::array<std::pair<int, int>, kMenuCount> expected{
      {{152, 8}, {120, 3}, {210, 6}, {198, 9}, {160, 3}, {144, 3}, {152, 2}}};
  int itemCount = 0;
  for (int m = 0; m < kMenuCount; ++m) {
    EXPECT_EQ(menus[m].Width, expected[m].first) << "menu " << m;
    EXPECT_EQ(menus[m].Last, expected[m].second) << "menu " << m;
    // Rows past the last must be blank up to the list's capacity.
    for (int i = menus[m].Last + 1; i < kMenuListCapacity; ++i) EXPECT_TRUE(menus[m].Items[i].Text.empty());
    itemCount += menus[m].Last + 1;
  }
  // The help topics of the items run 1 to 41.
  EXPECT_EQ(itemCount, 41);
}

TEST(MenuTexts, StoredAsCodePage852WithTheirBlanks) {
  const MainMenus menus = BuildMainMenus();
  EXPECT_EQ(Utf8(menus[0].Items[6]), "Usuń             F8");
  EXPECT_EQ(menus[0].Items[6].Text.size(), 19u);
  // At counts from 1, so this is the fourth character; in UTF-8 the same letter would take two
  // bytes.
  EXPECT_EQ(menus[0].Items[6].Text.At(4), 0xE4);  // ń in code page 852
  EXPECT_EQ(menus[2].Items[0].Text.View(), ToCp852("Działania arytmetyczne   ►"));
  EXPECT_EQ(menus[2].Items[0].Text.size(), 26u);
  EXPECT_EQ(menus[2].Items[0].Text.At(26), 16);  // the triangle is character 16
  EXPECT_EQ(Utf8(menus[3].Items[0]), "Całka                 F10");
  EXPECT_EQ(Utf8(menus[5].Items[1]), "Tabl. częstości  ");
  EXPECT_EQ(Utf8(menus[6].Items[2]), "Wyjście            ");
  // Every item, written from x = 5 at 8 pixels a character, stays inside
  // its highlight cell of width + 7 pixels.
  for (const MenuList& menu : menus) {
    // The 19 characters of menu 0's delete item end at 5 + 8 * 19 = 157, within 152 + 7 = 159.
    for (int i = 0; i <= menu.Last; ++i) EXPECT_LE(5 + 8 * static_cast<int>(menu.Items[i].Text.size()), menu.Width + 7);
  }
  const MenuList titles = MenuBarTitles();
  EXPECT_EQ(titles.Last, 6);
  EXPECT_EQ(Utf8(titles.Items[0]), " Obiekt ");
  EXPECT_EQ(Utf8(titles.Items[3]), "  Całki");
}

TEST(MenuTexts, SubListsFitTheirBoxes) {
  struct Case {
    MenuList List;
    int Width;
    int Last;
    const char* First;
  };
  const Case cases[] = {
      {NewObjectKindList(), 184, 6, "typ      y=y(X)   Alt-X"},
      {ScaleModeList(), 176, 1, "Skala użytk. Alt-U"},
      {CoordinateTypeList(), 144, 1, "Współrz. prost."},
      {FunctionOperationList(), 136, 3, "Działanie    \"+\""},
      {SampleGraphTypeList(), 168, 1, "Kolumnowy   "},
      {CircleMethodList(), 256, 5, "(x0,y0) i (x1,y1) z ekranu"},
      {DistancePointSourceList(), 216, 1, "Współ. punktu z ekranu"},
      {TransformationKindList(), 216, 2, "Deformacja"},
      {TranslationSourceList(), 264, 1, "Stare, nowe poł. p. z ekr."},
      {RotationAngleSourceList(), 216, 1, "Kąt obrotu z ekranu"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.List.Width, c.Width) << c.First;
    EXPECT_EQ(c.List.Last, c.Last) << c.First;
    EXPECT_EQ(Utf8(c.List.Items[0]), c.First);
    for (int i = 0; i <= c.List.Last; ++i) {
      EXPECT_LE(5 + 8 * static_cast<int>(c.List.Items[i].Text.size()), c.Width + 7) << c.First;
      // None of these rows carries an enabling predicate, unlike items that can turn grey.
      EXPECT_EQ(c.List.Items[i].Test, nullptr);
    }
  }
  EXPECT_EQ(Utf8(FunctionOperationList().Items[3]), "Działanie    \"/\"");
  EXPECT_EQ(Utf8(NewObjectKindList().Items[6]), "typ      Łamana   Alt-B");
}

TEST(MenuTexts, ObjectMenuFollowsNewKindAndCurrentSlot) {
  struct Case {
    ObjectKind NewKind;
    std::optional<ObjectKind> Current;
    const char* Item0;
    const char* Item1;
    const char* Item2;
  };
  // The first text depends on the kind for new objects, the next two on the object in the current
  // slot, with general wording when that is empty.
  const Case cases[] = {
      {ObjectKind::YxFunction, std::nullopt, "Nowa funkcja     F4", "Zmień obiekt       ", "Zmień...           "},
      {ObjectKind::Sample, ObjectKind::Sample, "Nowa próba       F4", "Zmień próbę        ",
       "L-ba odc. przedz.  "},
      {ObjectKind::Polyline, ObjectKind::Polyline, "Nowa łamana      F4", "Zmień łamaną       ",
       "Zmień...           "},
      {ObjectKind::ImplicitCurve, ObjectKind::Table, "Nowa funkcja     F4", "Zmień funkcję      ",
       "Zmień stopień      "},
      {ObjectKind::Table, ObjectKind::ParamFunction, "Nowa funkcja     F4", "Zmień funkcję      ",
       "Zmień przedział    "},
      {ObjectKind::PolarFunction, ObjectKind::YxFunction, "Nowa funkcja     F4", "Zmień funkcję      ",
       "Zmień przedział    "},
  };
  // One set of menus serves all the cases, so each update must replace what the previous one
  // wrote. The texts are padded to 19 characters, and row 3 must stay as it was.
  MainMenus menus = BuildMainMenus();
  for (const Case& c : cases) {
    UpdateMenuTexts(menus, c.NewKind, c.Current);
    EXPECT_EQ(Utf8(menus[0].Items[0]), c.Item0);
    EXPECT_EQ(Utf8(menus[0].Items[1]), c.Item1);
    EXPECT_EQ(Utf8(menus[0].Items[2]), c.Item2);
    EXPECT_EQ(Utf8(menus[0].Items[3]), "Otwórz           F3");
  }
}

TEST(CommandCodes, FromKey) {
  struct Case {
    int Menu, Row;
    std::uint8_t Key, Scan;
    CommandCode Expected;
  };
  // With Enter the code fits 150 + 10 * menu + row: menu 3, row 6 gives 186. With key 0 the scan
  // code is the result, and for the clicks the key itself is.
  const Case cases[] = {
      {0, 0, 13, 28, 150},  {3, 6, 13, 28, 186}, {6, 2, 13, 28, 212},
      {2, 4, 0, 63, 63},    // F5 in a menu
      {1, 1, 27, 1, 0},     // Esc
      {0, 0, 25, 0, 25},    // a toolbar click
      {0, 0, 19, 0, 19},    // a click on the slot row
  };
  for (const Case& c : cases) EXPECT_EQ(CommandFromKey(c.Menu, c.Row, c.Key, c.Scan), c.Expected);
}

TEST(CommandCodes, HotkeySet) {
  const KeySet set = HotkeySet();
  // Ten single codes and the runs 60 to 68, 104 to 108 and 120 to 124. The runs are probed at
  // their ends and just outside, so the count is what notices a gap in the middle.
  EXPECT_EQ(set.count(), 10u + 9u + 5u + 5u);
  for (int scan : {20, 22, 25, 30, 31, 33, 34, 45, 46, 48, 60, 68, 104, 108, 120, 124}) EXPECT_TRUE(set.test(scan));
  for (int scan : {0, 59, 69, 72, 94, 103, 109, 119, 125}) EXPECT_FALSE(set.test(scan)) << scan;
}

}  // namespace
}  // namespace velk
