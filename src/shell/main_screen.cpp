/*
 * Paints the main screen from back to front: background, windows, then what lies in them.
 * DrawMainScreen runs the whole sequence, and the three smaller drawing functions here set their
 * own viewport, text style and colours under a GraphicsStateGuard, so they rely on no drawing
 * state left by an earlier step. KindAtColumn is the inverse of DrawKindStrip: both work from
 * kKindStripLeft and kKindCellWidth, so a click finds the cell painted there.
 */
#include "shell/main_screen.h"

#include <array>

#include "app/app.h"
#include "app/menu_titles.h"
#include "model/object_slots.h"
#include "objects/object_panel.h"
#include "platform/cp852.h"
#include "shell/menu_texts.h"
#include "shell/toolbar.h"
#include "ui/windows.h"
#include "view/scale_status.h"
#include "view/view_commands.h"

namespace velk {

namespace {

constexpr std::array<std::string_view, kObjectKindCount> kKindTags{"y(X)", "r(F)", "y(T)", "Stat",
                                                                   "Poly", "Gxy",  "Brok"};
constexpr int kStrokedTagSize = 4;

IntRect WholeScreen(const App& app) { return {0, 0, app.Layout.MaxX, app.Layout.MaxY}; }

}  // namespace

int KindAtColumn(int x) {
  // Needed before the division, which rounds toward zero: x = 404 to 430 would otherwise give kind
  // 0. Columns 431 to 458 give 0, 459 gives 1, and from 627 on the result is -1.
  if (x < kKindStripLeft) return -1;
  const int kind = (x - kKindStripLeft) / kKindCellWidth;
  return kind < kObjectKindCount ? kind : -1;
}

void DrawLogo(App& app) {
  const GraphicsStateGuard guard(app.Graphics);
  Graphics& g = app.Graphics;
  g.SetViewport(WholeScreen(app));
  g.SetTextStyle(TextFont::Bitmap, 1);
  g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
  // The integer division comes first, so y moves in steps of 2: a line height of 8 gives 1, 16
  // gives 3.
  const int y = (app.Layout.LineHeight / 10) * 2 + 1;
  for (int i = 1; i <= static_cast<int>(kLogo.size()); ++i) {
    const int x = app.Layout.MaxX - 62 + 10 * i;
    const std::string_view letter = kLogo.substr(i - 1, 1);
    // The shadow goes first, one pixel right and down, so that the letter covers it where they
    // overlap.
    g.SetColour(app.Colours.ScreenBack);
    g.DrawText(x + 1, y + 1, letter);
    // Letter i takes the colour of slot i, so SlotColour needs an entry for each letter of kLogo.
    g.SetColour(ObjectSlots::SlotColour[i - 1]);
    g.DrawText(x, y, letter);
  }
}

void DrawKindStrip(App& app) {
  const GraphicsStateGuard guard(app.Graphics);
  Graphics& g = app.Graphics;
  g.SetViewport(WholeScreen(app));
  const IntRect strip = app.Layout.KindStripRect;
  g.SetTextStyle(TextFont::Stroked, kStrokedTagSize);
  g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
  const int current = static_cast<int>(app.Slots.NewObjectKind);
  for (int kind = 0; kind < kObjectKindCount; ++kind) {
    const int left = kKindStripLeft + kKindCellWidth * kind;
    const bool inverted = kind == current;
    g.SetFillStyle(FillStyle::Solid, inverted ? app.Colours.BarInk : app.Colours.BarBack);
    // The right edge stops one pixel short of the next cell: kind 0 fills 431 to 458, the columns
    // KindAtColumn gives to it.
    g.Bar(left, strip.Y1, left + kKindCellWidth - 1, strip.Y2);
    g.SetColour(inverted ? app.Colours.BarBack : app.Colours.BarInk);
    g.DrawText(left + 2, strip.Y1 - 3, kKindTags[kind]);
  }
}

void DrawMenuTitles(App& app) {
  {
    const GraphicsStateGuard guard(app.Graphics);
    Graphics& g = app.Graphics;
    g.SetViewport(app.Layout.MenuBarView);
    g.SetTextStyle(TextFont::Bitmap, 1);
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    g.SetColour(app.Colours.BarInk);
    const MenuList titles = MenuBarTitles();
    // Last is the index of the final title, not a count, hence <=.
    for (int i = 0; i <= titles.Last; ++i) {
      g.DrawText(kMenuTitleWidth * i + 5, 2, titles.Items[i].Text.View());
    }
  }
  // Comes after the titles are drawn, since the saved images are taken from them.
  SaveTitleImages(app);
}

void DrawMainScreen(App& app) {
  const ScreenLayout& layout = app.Layout;
  const ColourRoles& colours = app.Colours;
  {
    const GraphicsStateGuard guard(app.Graphics);
    app.Graphics.SetViewport(WholeScreen(app));
    app.Graphics.SetFillStyle(FillStyle::Solid, colours.ScreenBack);
    app.Graphics.Bar(0, 0, layout.MaxX, layout.MaxY);
  }
  DrawWindow(app, layout.MenuBarWindow, colours.BarBack, "");
  // Follows the menu bar window, whose background would otherwise cover the letters.
  DrawLogo(app);
  DrawWindow(app, layout.GraphWindow, colours.GraphBack, ToCp852("Wykres"));
  DrawWindow(app, layout.ToolbarWindow, colours.BarBack, "");
  DrawToolbar(app);
  DrawWindow(app, layout.ObjectWindow, colours.PanelBack, ToCp852("Funkcja"));
  if (layout.HasStatusPanel) DrawWindow(app, layout.StatusWindow, colours.BarBack, ToCp852("Status"));
  DrawWindow(app, layout.ChoiceWindow, colours.PanelBack, ToCp852("Wybór"));
  {
    const GraphicsStateGuard guard(app.Graphics);
    app.Graphics.SetViewport(WholeScreen(app));
    app.Graphics.SetFillStyle(FillStyle::Solid, colours.BarBack);
    const IntRect& choice = layout.ChoiceWindow;
    app.Graphics.Bar(choice.X1, choice.Y2 - 9, choice.X2, choice.Y2);
  }
  DrawSlotRow(app, true);
  ShowObjectPanel(app);
  DrawKindStrip(app);
  DrawScaleStatus(app, app.PlotWindow, app.CurrentFileName.View());
  ClearGraph(app);
  app.Input.ResetMouse();
  DrawMenuTitles(app);
}

}  // namespace velk
