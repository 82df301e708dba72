// The cost of the graphics kernel's bulk operations on a 640x480 screen, and
// of a snapshot of one.
#include <benchmark/benchmark.h>

#include "platform/graphics.h"
#include "platform/snapshot.h"

namespace velk {
namespace {

void BM_FillScreenSolid(benchmark::State& state) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  int colour = 0;
  for (auto _ : state) {
    // Masking with 15 cycles the colour through 0 to 15, so consecutive passes fill with different
    // colours and the 17th starts again at 0.
    g.SetFillStyle(FillStyle::Solid, colour++ & 15);
    g.Bar(0, 0, g.MaxX(), g.MaxY());
    benchmark::DoNotOptimize(fb.Pixels.data());
  }
  // Items are pixels, so the reported rate is pixels per second, 640 * 480 = 307200 for each pass.
  state.SetItemsProcessed(state.iterations() * fb.Width * fb.Height);
}
BENCHMARK(BM_FillScreenSolid);

void BM_FillScreenPattern(benchmark::State& state) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  // Set once before the timed loop, so only the Bar call is measured.
  g.SetFillPattern({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, 15);
  for (auto _ : state) {
    g.Bar(0, 0, g.MaxX(), g.MaxY());
    benchmark::DoNotOptimize(fb.Pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * fb.Width * fb.Height);
}
BENCHMARK(BM_FillScreenPattern);

// 300 lines of every slope across a graph window, as a curve plot joins
// its samples, in copy and in Xor mode.
void BM_Lines(benchmark::State& state) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  g.SetViewport({49, 52, 410, 454});
  g.SetWriteMode(state.range(0) ? WriteMode::Xor : WriteMode::Copy);
  for (auto _ : state) {
    for (int i = 0; i < 300; ++i) {
      // The moduli are the viewport's size, 410 - 49 + 1 = 362 by 454 - 52 + 1 = 403, which keeps
      // both ends inside it; i = 10 gives (8, 127) to (306, 87).
      g.Line((i * 37) % 362, (i * 53) % 403, (i * 91 + 120) % 362, (i * 29 + 200) % 403);
    }
    benchmark::DoNotOptimize(fb.Pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_Lines)->Arg(0)->Arg(1);

void BM_TextRow(benchmark::State& state) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  // Arg 0 times the bitmap font at size 1, Arg 1 the stroked font at size 5.
  g.SetTextStyle(state.range(0) ? TextFont::Stroked : TextFont::Bitmap, state.range(0) ? 5 : 1);
  const char* text = "MinY=-1.2345  MaxX=6.2832 abcdefghijklmnopqrstuvwxyz";
  for (auto _ : state) {
    g.DrawText(2, 100, text);
    benchmark::DoNotOptimize(fb.Pixels.data());
  }
}
BENCHMARK(BM_TextRow)->Arg(0)->Arg(1);

// A snapshot of a screen like a session's: frames, rows of text and a
// curve over a blank graph window, encoded as the PNG file's bytes.
void BM_SnapshotPng(benchmark::State& state) {
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  g.SetFillStyle(FillStyle::Solid, 1);
  g.Bar(0, 0, g.MaxX(), g.MaxY());
  g.SetFillStyle(FillStyle::Solid, 0);
  g.Bar(49, 52, 410, 454);
  g.SetColour(15);
  for (int row = 0; row < 30; ++row) g.DrawText(420, 60 + 12 * row, "y=sin(x)  A=-6.2832");
  g.Rectangle(48, 51, 411, 455);
  for (int x = 0; x < 361; ++x) g.Line(49 + x, 253 - (x * 7) % 180, 50 + x, 253 - ((x + 1) * 7) % 180);
  for (auto _ : state) benchmark::DoNotOptimize(EncodeSnapshotPng(fb));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fb.Pixels.size()));
}
BENCHMARK(BM_SnapshotPng);

}  // namespace
}  // namespace velk

BENCHMARK_MAIN();
