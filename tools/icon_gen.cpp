// Draws the program's desktop icon with its own graphics kernel (a graph
// window with a curve and a parabola, the colours of the program's screen)
// and writes it as a 64 x 64 RGB PNG.
// Usage: icon_gen OUT.png

#include <png.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/graphics.h"

namespace {

// Drawing, viewport and PNG header share this size, but the curve constants below are fixed pixels
// and do not scale with it.
constexpr int kSize = 64;

void DrawIcon(velk::Graphics& g) {
  g.SetFillStyle(velk::FillStyle::Solid, 0);
  g.Bar(0, 0, kSize - 1, kSize - 1);
  g.SetColour(7);
  g.Rectangle(0, 0, kSize - 1, kSize - 1);
  g.Rectangle(1, 1, kSize - 2, kSize - 2);
  for (int x = 8; x < kSize - 4; x += 8)
    for (int y = 8; y < kSize - 4; y += 8) g.PutPixel(x, y, 8);
  g.SetColour(15);
  g.Line(4, 40, kSize - 5, 40);
  g.Line(16, 4, 16, kSize - 5);
  // Rows grow downwards, so the height is subtracted from the axis row 40. The curve starts on the
  // vertical axis at x = 16 and peaks near x = 27 at row 22.
  const auto sine = [](int x) { return 40 - static_cast<int>(std::lround(18 * std::sin((x - 16) / 7.0))); };
  const auto parabola = [](int x) { return 40 - static_cast<int>(std::lround((x - 38) * (x - 38) / 14.0)); };
  g.SetColour(3);
  // Hatches the first arch, which ends at 16 + 7 pi, about 38. It comes before the curves so that
  // they are drawn over it.
  for (int x = 17; x <= 38; x += 3) g.Line(x, 39, x, sine(x) + 1);
  for (int x = 3; x < kSize - 4; ++x) {
    g.SetColour(11);
    g.Line(x, sine(x), x + 1, sine(x + 1));
    // The same segment one row lower makes the curve two pixels thick.
    g.Line(x, sine(x) + 1, x + 1, sine(x + 1) + 1);
    const int a = parabola(x), b = parabola(x + 1);
    // Skips segments that would reach the frame: x = 15 gives row 2, x = 16 gives row 5, so
    // drawing starts at 16.
    if (a > 3 && b > 3) {
      g.SetColour(13);
      g.Line(x, a, x + 1, b);
    }
  }
}

bool WritePng(const char* path, const velk::Framebuffer& frame) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // libpng reports later errors by jumping back here, so this branch cleans up for them as well as
  // for failed allocation.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kSize, kSize, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(3 * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const velk::Rgb colour = frame.Palette[frame.At(x, y) & 15];
      row[3 * x] = colour.R;
      row[3 * x + 1] = colour.G;
      row[3 * x + 2] = colour.B;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered data, so a late write error still counts as failure.
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: icon_gen OUT.png\n";
    return 2;
  }
  velk::Framebuffer screen(velk::GraphicsMode::Vga);
  velk::Graphics graphics(screen);
  graphics.SetViewport({0, 0, kSize - 1, kSize - 1});
  DrawIcon(graphics);
  if (!WritePng(argv[1], screen)) {
    std::cerr << argv[1] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
