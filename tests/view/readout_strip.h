#pragma once
// The graph cursor's readout strip as a test expects it: white, the text in
// black from (2, 1).

#include <string>

#include "app/app.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "view/graph_cursor.h"

namespace velk::testing {

inline Framebuffer ExpectedStrip(const App& app, const std::string& text) {
  Framebuffer frame(app.Screen.Mode);
  Graphics g(frame);
  const IntRect strip = ReadoutStripRect(app);
  g.SetViewport(strip);
  g.SetFillStyle(FillStyle::Solid, 15);
  g.Bar(0, 0, strip.X2 - strip.X1, strip.Y2 - strip.Y1);
  g.SetColour(0);
  g.DrawText(2, 1, text);
  return frame;
}

// Whether the strip of `screen` shows exactly the text.
inline bool StripShows(const App& app, const Framebuffer& screen, const std::string& text) {
  const Framebuffer expected = ExpectedStrip(app, text);
  const IntRect strip = ReadoutStripRect(app);
  for (int y = strip.Y1; y <= strip.Y2; ++y) {
    for (int x = strip.X1; x <= strip.X2; ++x) {
      if (screen.At(x, y) != expected.At(x, y)) return false;
    }
  }
  return true;
}

}  // namespace velk::testing
