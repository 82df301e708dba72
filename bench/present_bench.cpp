// The cost of showing a frame in the SDL window (with SDL's dummy video
// driver) and of the abort poll that long computations call per sample.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/key_script.h"
#include "platform/rgb_frame.h"
#include "platform/script_event_source.h"
#include "platform/sdl_display.h"
#include "platform/sdl_event_source.h"

#include <SDL.h>

namespace velk {
namespace {

Framebuffer PatternFrame() {
  Framebuffer frame(GraphicsMode::Vga);
  for (int i = 0; i < 16; ++i) frame.Palette[i] = RgbOfEgaCode(static_cast<std::uint8_t>(i * 4));
  for (int y = 0; y < frame.Height; ++y) {
    for (int x = 0; x < frame.Width; ++x) frame.At(x, y) = static_cast<std::uint8_t>((x ^ y) & 15);
  }
  return frame;
}

void BM_PaletteConversion640x480(benchmark::State& state) {
  const Framebuffer frame = PatternFrame();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(frame.Width) * frame.Height);
  for (auto _ : state) {
    ConvertToXrgb(frame, pixels.data(), frame.Width * 4);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaletteConversion640x480)->Unit(benchmark::kMicrosecond);

// Conversion, texture upload and the copy to a window of the given width
// (height at 4:3): 640 shows the screen 1:1, 960 scales it by 1.5.
void BM_Present640x480(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SdlDisplay display(GraphicsMode::Vga, "velk");
  const int width = static_cast<int>(state.range(0));
  SDL_SetWindowSize(SDL_GetWindowFromID(display.WindowId()), width, width * 3 / 4);
  Framebuffer frame = PatternFrame();
  for (auto _ : state) {
    frame.At(0, 0) ^= 1;
    display.Present(frame);
  }
}
BENCHMARK(BM_Present640x480)->Arg(640)->Arg(960)->Unit(benchmark::kMicrosecond);

// An abort poll with nothing to report, in a window.
void BM_PollAbortWindow(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SdlDisplay display(GraphicsMode::Vga, "velk");
  const Framebuffer frame = PatternFrame();
  RealClock clock;
  SdlEventSource source(display, clock);
  Input input(source, display, frame, clock);
  for (auto _ : state) benchmark::DoNotOptimize(input.PollAbort());
}
BENCHMARK(BM_PollAbortWindow);

// An abort poll in a headless scripted run, the next step a wait's.
void BM_PollAbortHeadless(benchmark::State& state) {
  const Framebuffer frame = PatternFrame();
  VirtualClock clock;
  NullDisplay display;
  ScriptEventSource source(ParseKeyScript("Enter"), frame, clock);
  Input input(source, display, frame, clock);
  for (auto _ : state) benchmark::DoNotOptimize(input.PollAbort());
}
BENCHMARK(BM_PollAbortHeadless);

}  // namespace
}  // namespace velk

BENCHMARK_MAIN();
