#pragma once
// The flood fill's walk, apart from what it fills: the 4-connected area
// around a seed of the pixels that are open, one horizontal span at a
// time. The screen's flood fill uses it, and so does any fill of colour
// numbers kept beside the screen.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/geometry_types.h"

namespace velk {

// Calls paint(x1, x2, y) for every span of the area around `seed` within
// `bounds` whose pixels open(x, y) calls open, each pixel once. Pixels are
// tracked as they are painted, so a paint that leaves them open cannot make
// the fill run for ever. Nothing happens when the seed is outside `bounds`
// or not open.
template <typename Open, typename Paint>
void ScanlineFill(const IntRect& bounds, IntPoint seed, Open open, Paint paint) {
  if (bounds.IsEmpty() || !bounds.Contains(seed)) return;
  const int w = bounds.Width();
  std::vector<std::uint8_t> visited(static_cast<std::size_t>(w) * bounds.Height(), 0);
  auto seen = [&](int px, int py) -> std::uint8_t& {
    return visited[static_cast<std::size_t>(py - bounds.Y1) * w + (px - bounds.X1)];
  };
  auto fresh = [&](int px, int py) { return !seen(px, py) && open(px, py); };
  std::vector<IntPoint> seeds{seed};
  while (!seeds.empty()) {
    const IntPoint s = seeds.back();
    seeds.pop_back();
    if (!fresh(s.X, s.Y)) continue;
    int left = s.X, right = s.X;
    while (left > bounds.X1 && fresh(left - 1, s.Y)) --left;
    while (right < bounds.X2 && fresh(right + 1, s.Y)) ++right;
    for (int px = left; px <= right; ++px) seen(px, s.Y) = 1;
    paint(left, right, s.Y);
    for (int ny : {s.Y - 1, s.Y + 1}) {
      if (ny < bounds.Y1 || ny > bounds.Y2) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        const bool o = fresh(px, ny);
        if (o && !inRun) seeds.push_back({px, ny});
        inRun = o;
      }
    }
  }
}

}  // namespace velk
