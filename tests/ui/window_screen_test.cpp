// Draws a main-screen-like picture with the window layer's pieces — panels,
// two windows, a list box with its highlight, a warning waiting for its key,
// a hint, text in both fonts — and saves it as a PNG in the build directory
// (windows_test_screen_<mode>.png) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp852.h"
#include "platform/snapshot.h"
#include "ui/headless_context.h"
#include "ui/list_select.h"
#include "ui/windows.h"

namespace velk {
namespace {

void DrawPanels(UiContext& app) {
  Graphics& g = app.Graphics;
  const ScreenLayout& l = app.Layout;
  const ColourRoles& c = app.Colours;
  g.SetFillStyle(FillStyle::Solid, c.ScreenBack);
  g.Bar(0, 0, g.MaxX(), g.MaxY());
  DrawWindow(app, l.MenuBarWindow, c.BarBack, {});
  DrawWindow(app, l.GraphWindow, c.GraphBack, ToCp852("Wykres"));
  DrawWindow(app, l.ToolbarWindow, c.BarBack, {});
  DrawWindow(app, l.ObjectWindow, c.PanelBack, ToCp852("Funkcja"));
  if (l.HasStatusPanel) DrawWindow(app, l.StatusWindow, c.BarBack, ToCp852("Status"));
  DrawWindow(app, l.ChoiceWindow, c.PanelBack, ToCp852("Wybór"));

  SetPanelViewport(app, l.ObjectView);
  g.SetColour(c.ResultInk);
  WriteText(app, 0, 0, ToCp852("y=sin(x)*x^2+1  Zażółć gęślą jaźń ↑↓→← ► ⌂ ░▒▓ ─│┌┐└┘"));

  SetPanelViewport(app, l.KindStripView);
  g.SetTextStyle(TextFont::Stroked, 4);
  const char* tags[] = {"y(X)", "r(F)", "y(T)", "Stat", "Poly", "Gxy", "Brok"};
  for (int i = 0; i < 7; ++i) g.DrawText(28 * i, -3, tags[i]);
  g.SetTextStyle(TextFont::Bitmap, 1);

  SetPanelViewport(app, l.MenuBarView);
  g.SetColour(c.BarInk);
  const char* titles[] = {" Obiekt ", " Wykres", "Działania", "  Całki", "  Opcje", "  Stat.", "  Inne"};
  for (int i = 0; i < 7; ++i) g.DrawText(80 * i + 5, 2, ToCp852(titles[i]));
}

MenuList SampleMenu() {
  MenuList list;
  const char* items[] = {"Utwórz       F5", "Powiększ     F6", "Wyczyść      F7", "Współrzędne  F9"};
  for (int i = 0; i < 4; ++i) list.Items[i].Text.Assign(ToCp852(items[i]));
  list.Items[2].Test = [](const UiContext&) { return false; };
  list.Width = 120;
  list.Last = 3;
  return list;
}

void DrawTestScreen(UiContext& app) {
  const int lh = app.Layout.LineHeight;
  DrawPanels(app);
  ShowHint(app, JoinLines({"Wybierz opcję", "klawiszami ↑, ↓", "Enter - potwierdzenie", "Esc - wyjście"}));

  // A result-like window, then a second one overlapping it.
  OpenWindow(app, {60, 5 * lh, 220, 10 * lh + 5}, app.Colours.ResultBack, ToCp852("Całka"));
  app.Graphics.SetColour(app.Colours.ResultInk);
  WriteText(app, 1, 1, ToCp852("a=-1.5"));
  WriteText(app, 1, 2, ToCp852("b=3.14159"));
  WriteText(app, 1, 3, ToCp852("S=12.3456"));
  OpenWindow(app, {120, 8 * lh, 425, 15 * lh - 2}, app.Colours.DialogBack, ToCp852("Wprowadź wyrażenie"));
  app.Graphics.SetTextStyle(TextFont::Stroked, 5);
  app.Graphics.SetColour(app.Colours.KeypadInk);
  app.Graphics.DrawText(8, lh, ToCp852("Sin Cos Tg Ctg 1 6 + E  Wpr."));
  app.Graphics.SetTextStyle(TextFont::Bitmap, 2);
  app.Graphics.SetColour(app.Colours.ResultInk);
  app.Graphics.DrawText(8, 3 * lh, ToCp852("VelkI ąę"));
  app.Graphics.SetTextStyle(TextFont::Bitmap, 1);

  // A pull-down at the second title with its highlight kept.
  DrawListBox(app, 92, lh + 6, SampleMenu());
  CellCursor cursor{0, 0};
  ChoiceEvent event;
  SelectCell(app, SampleMenu().Width + 7, 0, SampleMenu().Last, MakeKeySet({13, 27}), KeySet{}, cursor, event,
             Highlight::Keep);

  bool ok = true;
  Warning(app, ToCp852("Niedopuszczalna wartość!"), ToCp852("Naciśnij Enter"), ok);
}

TEST(WindowTestScreen, DrawsAndSavesEveryMode) {
  const std::pair<GraphicsMode, const char*> modes[] = {
      {GraphicsMode::Vga, "vga"}, {GraphicsMode::Ega, "ega"}, {GraphicsMode::Cga, "cga"}};
  for (auto [mode, name] : modes) {
    const std::string path = std::string(VELK_BINARY_DIR) + "/windows_test_screen_" + name + ".png";
    std::vector<std::uint8_t> atWarning;
    UiContext app = testing::MakeWatchedContext(
        mode, {InputEvent::KeyPress(kKeyDown), InputEvent::KeyPress(kKeyEnter), InputEvent::KeyPress(kKeyEsc)},
        [&](const Framebuffer& screen, std::size_t wait) {
          if (wait != 2) return;
          atWarning = screen.Pixels;
          SaveSnapshotPng(screen, path);
        });
    DrawTestScreen(app);
    ASSERT_FALSE(atWarning.empty()) << name;
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << name;
    // While the warning waited its box stood at (160, 12 lh) in WarningBack.
    const int lh = app.Layout.LineHeight;
    EXPECT_EQ(atWarning[static_cast<std::size_t>(12 * lh + 15) * app.Screen.Width + 163],
              app.Graphics.PixelValueOf(app.Colours.WarningBack))
        << name;
    // The warning closed; the list and the two windows are still open.
    EXPECT_EQ(app.Windows.Count(), 3u) << name;
  }
}

}  // namespace
}  // namespace velk
