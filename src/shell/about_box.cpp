/*
 * Opens a window, draws the logo and four lines of credits in it, then waits for a key. The text
 * is kept as UTF-8 and converted to code page 852 as it is written.
 */
#include "shell/about_box.h"

#include <array>
#include <string_view>

#include "app/app.h"
#include "model/object_slots.h"
#include "platform/cp852.h"
#include "shell/main_screen.h"
#include "ui/windows.h"

namespace velk {

namespace {

struct CreditLine {
  int Row;
  std::string_view Text;
};

constexpr std::array<CreditLine, 4> kCredits{{
    {3, "Wykresy funkcji, krzywych"},
    {4, "i statystyka dla szkoły i uczelni."},
    {6, "Całki, pola, styczne, pierwiastki,"},
    {7, "aproksymacja i test Pearsona."},
}};

}  // namespace

void DrawLargeLogo(App& app, int left) {
  const GraphicsStateGuard guard(app.Graphics);
  Graphics& g = app.Graphics;
  g.SetTextStyle(TextFont::Bitmap, 2);
  g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
  for (int i = 0; i < static_cast<int>(kLogo.size()); ++i) {
    const std::string_view letter = kLogo.substr(static_cast<std::size_t>(i), 1);
    g.SetColour(app.Colours.ResultInk);
    // The shadow goes down first, one pixel right and below, so the coloured letter covers all but
    // its edge. With left = 80, letter 2 stands at x = 150 and its shadow at 151. Each letter
    // takes the slot colour of its index, so the logo may not outgrow SlotColour.
    g.DrawText(left + 35 * i + 1, 10 + 1, letter);
    g.SetColour(ObjectSlots::SlotColour[i]);
    g.DrawText(left + 35 * i, 10, letter);
  }
}

void ShowAboutBox(App& app) {
  const int lh = app.Layout.LineHeight;
  const bool narrowColours = app.Graphics.MaxColour() < 15;
  const IntRect box = narrowColours ? IntRect{80, 9 * lh, 450, 18 * lh + 4}
                                    : IntRect{80, 9 * lh, 420, 12 * lh + 132};
  ScopedWindow window(app, box, app.Colours.DialogBack, "");
  {
    const GraphicsStateGuard guard(app.Graphics);
    Graphics& g = app.Graphics;
    DrawLargeLogo(app, 45 + 35);
    g.SetColour(app.Colours.ResultInk);
    for (const CreditLine& line : kCredits) WriteText(app, 1, line.Row, ToCp852(line.Text));
  }
  WaitKeyPrompt(app);
}

}  // namespace velk
