// Draws the program's title picture with its own graphics kernel and writes
// it as a sixteen-colour PCX file: a graph window with a curve, the area
// under it hatched, a histogram and the name in the stroked font.
// Usage: title_picture_gen OUT.PCX

#include <cmath>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/pcx_picture.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 132;
// Colours as the program's screen shows them.
constexpr int kBack = 0;
constexpr int kGrid = 8;
constexpr int kAxes = 15;
constexpr int kCurve = 11;
constexpr int kSecond = 10;
constexpr int kHatch = 3;
constexpr int kBars = 5;
constexpr int kName = 15;
constexpr int kShadow = 13;

void DrawPicture(velk::Graphics& g) {
  g.SetFillStyle(velk::FillStyle::Solid, kBack);
  g.Bar(0, 0, kWidth - 1, kHeight - 1);
  // Grid dots and axes of a small graph window on the left.
  const int originX = 24, originY = 96;
  for (int x = 8; x < 200; x += 16)
    for (int y = 8; y < kHeight - 4; y += 16) g.PutPixel(x, y, kGrid);
  g.SetColour(kAxes);
  g.Line(4, originY, 196, originY);
  g.Line(originX, 6, originX, kHeight - 6);
  // The area under y = 40 + 30 sin(x / 18) hatched, then the curve.
  const auto curve = [](int x) { return 56 - static_cast<int>(std::lround(34 * std::sin((x - 24) / 20.0))); };
  g.SetColour(kHatch);
  for (int x = 40; x <= 120; x += 4) g.Line(x, originY - 1, x, curve(x) + 1);
  g.SetColour(kCurve);
  for (int x = 6; x < 196; ++x) g.Line(x, curve(x), x + 1, curve(x + 1));
  g.SetColour(kSecond);
  for (int x = 6; x < 196; ++x) {
    const auto parabola = [](int u) { return originY - static_cast<int>(std::lround((u - 110) * (u - 110) / 90.0)); };
    const int a = parabola(x), b = parabola(x + 1);
    if (a > 4 && b > 4) g.Line(x, a, x + 1, b);
  }
  // A histogram on the right.
  const int heights[] = {18, 34, 52, 64, 46, 28, 12};
  g.SetFillStyle(velk::FillStyle::Solid, kBars);
  for (int i = 0; i < 7; ++i) {
    const int left = 212 + 14 * i;
    g.Bar(left, originY - heights[i], left + 12, originY - 1);
  }
  g.SetColour(kAxes);
  g.Line(206, originY, 314, originY);
  // The name, shadowed, across the bottom.
  g.SetTextStyle(velk::TextFont::Bitmap, 3);
  g.SetTextJustify(velk::HorizontalJustify::Left, velk::VerticalJustify::Top);
  g.SetColour(kShadow);
  g.DrawText(218, 104, "Velk");
  g.SetColour(kName);
  g.DrawText(216, 102, "Velk");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: title_picture_gen OUT.PCX\n";
    return 2;
  }
  velk::Framebuffer screen(velk::GraphicsMode::Vga);
  velk::Graphics graphics(screen);
  graphics.SetViewport({0, 0, kWidth - 1, kHeight - 1});
  DrawPicture(graphics);
  velk::PcxPicture picture;
  picture.Width = kWidth;
  picture.Height = kHeight;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) picture.Pixels.push_back(screen.At(x, y));
  const std::string bytes = velk::EncodePcx(picture);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << argv[1] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
