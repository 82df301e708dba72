/*
 * Turns computed values into labelled strings and shows them in small windows that last as long as
 * one wait for input. The interval and polyline boxes go through ShowRows to ShowResultRows, which
 * opens, writes and waits; ShowAnswer takes the same steps itself because it places its text
 * differently.
 */
#include "ui/result_boxes.h"

#include <initializer_list>
#include <string>

#include "formula/format_real.h"
#include "platform/cp852.h"
#include "ui/windows.h"

namespace velk {
namespace {

constexpr int kBoxWidth = 160;

std::string Labelled(std::string_view label, Real value) { return std::string(label) + FormatReal(value); }

// A box of the usual width at (x, y).
void ShowRows(UiContext& ui, int x, int y, int height, std::string_view title,
              std::initializer_list<std::string> rows) {
  ShowResultRows(ui, {x, y, x + kBoxWidth, y + height}, title, rows);
}

}  // namespace

void ShowResultRows(UiContext& ui, const IntRect& rect, std::string_view title,
                    std::initializer_list<std::string> rows) {
  ScopedWindow box(ui, rect, ui.Colours.ResultBack, title);
  // Neither WriteText nor closing a window puts the drawing colour back, so it is saved here for
  // the caller.
  const int savedColour = ui.Graphics.Colour();
  ui.Graphics.SetColour(ui.Colours.ResultInk);
  int row = 1;
  for (const std::string& text : rows) WriteText(ui, 1, row++, text);
  ui.Graphics.SetColour(savedColour);
  WaitKeyPrompt(ui);
}

void ShowIntervalResult(UiContext& ui, int x, int y, std::string_view title, Real a, Real b, char letter,
                        Real value) {
  const int lh = ui.Layout.LineHeight;
  // Braces make a two-character string such as "L="; parentheses would repeat '=' by the letter's
  // code. At a pitch of 9 the box is 50 pixels high, 37 below the title bar, and row 3 starts at y
  // 29.
  ShowRows(ui, x, y, 5 * lh + 5, title,
           {Labelled("a=", a), Labelled("b=", b), Labelled(std::string{letter, '='}, value)});
}

void ShowIntervalAreaResult(UiContext& ui, int x, int y, std::string_view title, Real a, Real b, Real s,
                            char letter, Real value) {
  const int lh = ui.Layout.LineHeight;
  ShowRows(ui, x, y, 6 * lh + 5, title,
           {Labelled("a=", a), Labelled("b=", b), Labelled("S=", s), Labelled(std::string{letter, '='}, value)});
}

void ShowPolylineRotationResult(UiContext& ui, int x, int y, Real area, Real volume) {
  const int lh = ui.Layout.LineHeight;
  ShowRows(ui, x, y, 5 * lh + 5, ToCp852("Obrót łamanej"), {Labelled("S=", area), Labelled("V=", volume)});
}

void ShowAnswer(UiContext& ui, int x, int y, Real value) {
  const int lh = ui.Layout.LineHeight;
  // At a pitch of 9 only 14 pixels remain below the title bar; WriteText's row 1 would start at
  // 11, while y 4 keeps the value inside.
  ScopedWindow box(ui, {x, y, x + kBoxWidth, y + 3 * lh}, ui.Colours.ResultBack, ToCp852("Odpowiedź:"));
  Graphics& g = ui.Graphics;
  const TextSettings savedText = g.GetTextSettings();
  const int savedColour = g.Colour();
  g.SetColour(ui.Colours.ResultInk);
  g.SetTextStyle(TextFont::Bitmap, 1);
  g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
  g.DrawText(8, 4, FormatReal(value));
  g.SetTextSettings(savedText);
  g.SetColour(savedColour);
  WaitKeyPrompt(ui);
}

}  // namespace velk
