#pragma once
// Helpers of the tangent and roots tests: a headless App that keeps the
// screen of every wait, plotted y(x) functions, and checks that a text is
// on the screen where a warning or a result window writes it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "../ui/headless_app.h"
#include "app/app.h"
#include "model/yx_function.h"
#include "objects/object_fixtures.h"
#include "platform/cp852.h"
#include "platform/key_script.h"
#include "shell/main_screen.h"
#include "ui/windows.h"
#include "view/view_commands.h"

namespace velk::testing {

// The input events of a key script (its keys and typed texts).
inline std::vector<InputEvent> EventsOf(std::string_view script) {
  return ScriptInputEvents(ParseKeyScript(script));
}

// The main screen with the App's screen kept at each wait in Frames (the
// screen before event i in Frames[i]); after the last event the next wait
// throws QuitRequested.
struct RecordedApp {
  explicit RecordedApp(std::string_view script, GraphicsMode mode = GraphicsMode::Vga)
      : TheApp(MakeWatchedApp(mode, EventsOf(script),
                              [this](const Framebuffer& frame, std::size_t) { Frames.push_back(frame); })) {
    DrawMainScreen(TheApp);
  }
  std::vector<Framebuffer> Frames;
  App TheApp;
};

// Puts y = text over [a, b] into the slot, marked, with its extent, as a
// new object gets it; DrawGraphs then plots it.
inline GraphObject& PutMarkedFunction(App& app, int slot, const char* text, const char* a = "-5",
                                      const char* b = "5") {
  app.Slots.Put(slot, std::make_unique<YxFunction>(MakeFormula(text), MakeFormula(a), MakeFormula(b),
                                                   ObjectSlots::SlotColour[slot - 1]));
  GraphObject& object = *app.Slots.Object(slot);
  object.Marked = true;
  SetPanelViewport(app, app.Layout.GraphView);
  object.ComputeExtent(app.Slots.NumberOfPoints);
  UpdateMarkedSet(app.Slots);
  return object;
}

// True when every ink pixel of the text, drawn in the bitmap font with the
// justification at screen point (x, y), has the colour on the frame.
inline bool TextShown(const Framebuffer& frame, int x, int y, std::string_view cp852, int colour,
                      HorizontalJustify h = HorizontalJustify::Left, VerticalJustify v = VerticalJustify::Top) {
  Framebuffer blank(frame.Mode);
  Graphics g(blank);
  g.SetColour(15);
  g.SetTextJustify(h, v);
  g.DrawText(x, y, cp852);
  int ink = 0;
  for (int py = 0; py < blank.Height; ++py) {
    for (int px = 0; px < blank.Width; ++px) {
      if (blank.At(px, py) == 0) continue;
      ++ink;
      if (frame.At(px, py) != colour) return false;
    }
  }
  return ink > 0;
}

// The "Uwaga!" box shows the UTF-8 text as its first line.
inline bool WarningShows(const Framebuffer& frame, const App& app, std::string_view utf8) {
  const std::string text = ToCp852(utf8);
  const int lh = app.Layout.LineHeight;
  const IntRect box{160, 12 * lh, 176 + 8 * static_cast<int>(text.size()), 17 * lh};
  const int insideTop = box.Y1 + 13;
  return TextShown(frame, box.X1 + (box.X2 - box.X1) / 2, insideTop + lh, text, 15, HorizontalJustify::Centre,
                   VerticalJustify::Centre);
}

// A result window whose top-left corner is `corner` shows the UTF-8 text on
// its row (column 1, below the title bar).
inline bool ResultRowShows(const Framebuffer& frame, const App& app, IntPoint corner, int row,
                           std::string_view utf8) {
  const int lh = app.Layout.LineHeight;
  return TextShown(frame, corner.X + 8, corner.Y + 13 + lh * row + 2, ToCp852(utf8), app.Colours.ResultInk);
}

// The title of a window opened with its corner there.
inline bool TitleShows(const Framebuffer& frame, IntPoint corner, int right, std::string_view utf8) {
  const std::string text = ToCp852(utf8);
  const int w = right - corner.X;
  const int n = static_cast<int>(text.size());
  const int g = (w - 8 * n - 16) / 2;
  return TextShown(frame, corner.X - 2 + g + 8, corner.Y - 2 + 5, text, 0);
}

}  // namespace velk::testing
