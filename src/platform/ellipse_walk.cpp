#include "platform/ellipse_walk.h"

#include <algorithm>
#include <cmath>

namespace velk {
namespace {

// The squares of radii up to the largest a caller may pass (see
// Graphics::EllipticArc) times one another exceed 64 bits; the walk's own
// decisions do not.
using Wide = __int128;

// The smallest t >= 0 with coefficient * (2t + 1)² >= target; coefficient
// above 0. A floating estimate, then exact steps to the answer.
long long SmallestOddStep(Wide coefficient, Wide target) {
  if (target <= coefficient) return 0;
  const auto holds = [&](long long t) {
    const Wide odd = 2 * static_cast<Wide>(t) + 1;
    return coefficient * odd * odd >= target;
  };
  const long double root = std::sqrt(static_cast<long double>(target) / static_cast<long double>(coefficient));
  long long t = std::max(0LL, static_cast<long long>(std::floor((root - 1) / 2)));
  while (!holds(t)) ++t;
  while (t > 0 && holds(t - 1)) --t;
  return t;
}

// The smallest k >= 0 with coefficient * k² >= target; coefficient above 0.
long long SmallestStep(Wide coefficient, Wide target) {
  if (target <= 0) return 0;
  const auto holds = [&](long long k) { return coefficient * k * k >= target; };
  const long double root = std::sqrt(static_cast<long double>(target) / static_cast<long double>(coefficient));
  long long k = std::max(0LL, static_cast<long long>(std::floor(root)));
  while (!holds(k)) ++k;
  while (k > 0 && holds(k - 1)) --k;
  return k;
}

// 4·(b²x² + a²y² - a²b²) at (x, y), where x and y may be half-integers given
// doubled: the sign of the ellipse's equation, scaled to stay integral.
Wide DecisionAt(long long a, long long b, Wide twiceX, Wide twiceY) {
  const Wide a2 = static_cast<Wide>(a) * a, b2 = static_cast<Wide>(b) * b;
  return b2 * twiceX * twiceX + a2 * twiceY * twiceY - 4 * a2 * b2;
}

}  // namespace

bool MayHoldOutline(long long a, long long b, const OffsetBox& box) {
  if (box.IsEmpty() || box.XLow > a || box.YLow > b) return false;
  const Wide a2 = static_cast<Wide>(a) * a, b2 = static_cast<Wide>(b) * b;
  // The sign of b²x² + a²y² - a²b² at a corner: below 0 inside.
  const auto side = [&](Wide x, Wide y) { return b2 * x * x + a2 * y * y - a2 * b2; };
  // Every point of the box a pixel inside the curve in both directions.
  const Wide farX = std::min<long long>(box.XHigh, a) + 1, farY = std::min<long long>(box.YHigh, b) + 1;
  if (box.XHigh <= a && box.YHigh <= b && side(farX, farY) < 0) return false;
  // Every point of the box a pixel outside it.
  if (box.XLow >= 1 && box.YLow >= 1 && side(box.XLow - 1, box.YLow - 1) > 0) return false;
  return true;
}

EllipseRunStart TopRunStart(long long a, long long b, const OffsetBox& box) {
  const Wide a2 = static_cast<Wide>(a) * a, b2 = static_cast<Wide>(b) * b;
  // The run's y at step x is the smallest y whose midpoint (x, y + 1/2) is
  // not inside; so it is at most YHigh from the first x at which the
  // midpoint above YHigh is not inside.
  const long long yHigh = std::min(box.YHigh, b);
  const Wide above = 2 * static_cast<Wide>(yHigh) + 1;
  long long x = SmallestStep(4 * b2, 4 * a2 * b2 - a2 * above * above);
  x = std::max({x, box.XLow, 0LL});
  if (x > a) return {x, 0, 0};
  const long long y = SmallestOddStep(a2, 4 * a2 * b2 - 4 * b2 * static_cast<Wide>(x) * x);
  return {x, y, static_cast<long long>(DecisionAt(a, b, 2 * static_cast<Wide>(x) + 2, 2 * static_cast<Wide>(y) - 1))};
}

EllipseRunStart SideRunStart(long long a, long long b, const OffsetBox& box) {
  // The second run is the first run of the ellipse with its axes swapped:
  // the same midpoints, decision and entry, x and y exchanged.
  const EllipseRunStart swapped = TopRunStart(b, a, {box.YLow, box.YHigh, box.XLow, box.XHigh});
  return {swapped.Y, swapped.X, swapped.Decision};
}

}  // namespace velk
