#include "shell/new_object_kind.h"

#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "shell/main_screen.h"
#include "ui/headless_app.h"
#include "ui/windows.h"

namespace velk {
namespace {

using testing::MakeHeadlessApp;

TEST(ChooseNewObjectKind, TheChosenKindIsSetAndShownInTheStrip) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, "Down Down Enter");
  DrawMainScreen(app);
  OpenWindow(app, {400, 20, 500, 60}, app.Colours.BarBack, "");  // the pull-down it comes from
  ChooseNewObjectKind(app);
  EXPECT_EQ(app.Slots.NewObjectKind, ObjectKind::ParamFunction);
  EXPECT_EQ(app.Windows.Count(), 0u);
  // The cell of kind 2 is inverted, that of kind 0 no longer.
  const IntRect strip = app.Layout.KindStripRect;
  EXPECT_EQ(app.Screen.At(kKindStripLeft + 2 * kKindCellWidth + 1, strip.Y2), app.Colours.BarInk);
  EXPECT_EQ(app.Screen.At(kKindStripLeft + 1, strip.Y2), app.Colours.BarBack);
  // The object menu's first item follows the kind.
  const std::string first(app.Menus.Menus[0].Items[0].Text.View());
  App fresh = MakeHeadlessApp(GraphicsMode::Vga);
  EXPECT_NE(first, std::string(fresh.Menus.Menus[0].Items[0].Text.View()));

  App cancelled = MakeHeadlessApp(GraphicsMode::Vga, "Down Esc");
  DrawMainScreen(cancelled);
  ChooseNewObjectKind(cancelled);
  EXPECT_EQ(cancelled.Slots.NewObjectKind, ObjectKind::YxFunction);
}

}  // namespace
}  // namespace velk
