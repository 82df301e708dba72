// The ellipse walk entered where a box of offsets begins visits the points
// of the walk from the start, and arcs clipped to a viewport keep their
// pixels.

#include "platform/ellipse_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/graphics.h"

namespace velk {
namespace {

using Point = std::pair<long long, long long>;

// The first quadrant of the midpoint ellipse walked from its start, both
// runs whole: the outline every arc has always been drawn from.
std::set<Point> WholeWalk(long long a, long long b) {
  std::set<Point> points;
  if (a == 0 || b == 0) {
    for (long long d = 0; d <= a; ++d) points.insert({d, 0});
    for (long long d = 0; d <= b; ++d) points.insert({0, d});
    return points;
  }
  const long long a2 = a * a, b2 = b * b;
  long long x = 0, y = b;
  long long d = 4 * b2 - 4 * a2 * b + a2;
  while (b2 * x <= a2 * y) {
    points.insert({x, y});
    if (d < 0) {
      d += 4 * b2 * (2 * x + 3);
    } else {
      d += 4 * b2 * (2 * x + 3) - 8 * a2 * (y - 1);
      --y;
    }
    ++x;
  }
  x = a;
  y = 0;
  d = 4 * a2 - 4 * b2 * a + b2;
  while (a2 * y < b2 * x) {
    points.insert({x, y});
    if (d < 0) {
      d += 4 * a2 * (2 * y + 3);
    } else {
      d += 4 * a2 * (2 * y + 3) - 8 * b2 * (x - 1);
      --x;
    }
    ++y;
  }
  return points;
}

std::set<Point> Visited(long long a, long long b, const OffsetBox& box, int* calls = nullptr) {
  std::set<Point> points;
  VisitEllipseQuadrant(a, b, box, [&](long long x, long long y) {
    points.insert({x, y});
    if (calls != nullptr) ++*calls;
  });
  return points;
}

std::set<Point> InBox(const std::set<Point>& points, const OffsetBox& box) {
  std::set<Point> inside;
  for (const Point& p : points) {
    if (p.first >= box.XLow && p.first <= box.XHigh && p.second >= box.YLow && p.second <= box.YHigh) inside.insert(p);
  }
  return inside;
}

constexpr long long kFar = 1LL << 40;

TEST(EllipseWalk, AnUnboundedBoxVisitsTheWholeWalkForEverySmallPairOfRadii) {
  const OffsetBox all{0, kFar, 0, kFar};
  for (long long a = 0; a <= 70; ++a) {
    for (long long b = 0; b <= 70; ++b) ASSERT_EQ(Visited(a, b, all), WholeWalk(a, b)) << a << " x " << b;
  }
}

TEST(EllipseWalk, ABoxGetsTheWalksPointsInsideItAndNoOthers) {
  // Radii from the thin cross-sections of the solids (r div 6) to the
  // 60000 pixels a clamped mapping can give, and boxes of every kind: over
  // the top run, the side run, the corner where they meet, inside the
  // ellipse, outside it, one pixel high.
  std::mt19937 random(20270102);
  const std::pair<long long, long long> radii[] = {{1, 1},         {3, 17},       {17, 3},       {250, 249},
                                                   {1000, 10},     {10, 1000},    {7500, 30000}, {30000, 5000},
                                                   {60000, 60000}, {59999, 10000}};
  for (const auto& [a, b] : radii) {
    const std::set<Point> whole = WholeWalk(a, b);
    std::vector<OffsetBox> boxes = {{0, kFar, 0, kFar},      {0, a / 3, 0, kFar},   {a / 2, a, 0, kFar},
                                    {0, kFar, b / 2, b / 2}, {a, a, 0, 0},          {0, 0, b, b},
                                    {0, a / 4, 0, b / 4},    {a + 1, kFar, 0, kFar}};
    for (int i = 0; i < 40; ++i) {
      std::uniform_int_distribution<long long> xs(0, a + 2), ys(0, b + 2), size(0, 700);
      const long long x = xs(random), y = ys(random);
      boxes.push_back({x, x + size(random), y, y + size(random)});
    }
    for (const OffsetBox& box : boxes) {
      SCOPED_TRACE(testing::Message() << a << " x " << b << ", box " << box.XLow << ".." << box.XHigh << " x "
                                      << box.YLow << ".." << box.YHigh);
      int calls = 0;
      const std::set<Point> visited = Visited(a, b, box, &calls);
      ASSERT_EQ(visited, InBox(whole, box));
      // Each run visits a point once; only where the runs meet may a point
      // come twice.
      EXPECT_LE(calls, static_cast<int>(visited.size()) + 1);
    }
  }
}

// Counts the pixels that differ between two screens.
int Differences(const Framebuffer& a, const Framebuffer& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.Pixels.size(); ++i) n += a.Pixels[i] != b.Pixels[i];
  return n;
}

// An arc as it has always been drawn: the whole walk, each of its points
// mirrored into the four quadrants and kept when its parametric angle lies
// on the arc and its pixel in the clip area.
void ReferenceArc(Framebuffer& fb, const IntRect& clip, int cx, int cy, int startAngle, int endAngle, int a, int b,
                  std::uint8_t value) {
  const bool whole = endAngle - startAngle >= 360;
  const double start = std::fmod(std::fmod(startAngle, 360.0) + 360.0, 360.0);
  double end = std::fmod(std::fmod(endAngle, 360.0) + 360.0, 360.0);
  if (end < start) end += 360.0;
  const double degrees = 180.0 / std::numbers::pi;
  auto inRange = [&](double angle) {
    angle = std::fmod(angle + 360.0, 360.0);
    return (angle >= start - 1e-9 && angle <= end + 1e-9) ||
           (angle + 360.0 >= start - 1e-9 && angle + 360.0 <= end + 1e-9);
  };
  auto onArc = [&](int dx, int dy) {
    if (whole || (a == 0 && b == 0)) return true;
    if (a > 0 && b > 0) return inRange(std::atan2(-static_cast<double>(dy) / b, static_cast<double>(dx) / a) * degrees);
    if (a == 0) {
      const double t = std::asin(std::clamp(-static_cast<double>(dy) / b, -1.0, 1.0)) * degrees;
      return inRange(t) || inRange(180.0 - t);
    }
    const double t = std::acos(std::clamp(static_cast<double>(dx) / a, -1.0, 1.0)) * degrees;
    return inRange(t) || inRange(-t);
  };
  for (const Point& p : WholeWalk(a, b)) {
    for (const int sx : {1, -1}) {
      for (const int sy : {1, -1}) {
        const int dx = static_cast<int>(p.first) * sx, dy = static_cast<int>(p.second) * sy;
        if (onArc(dx, dy) && clip.Contains(cx + dx, cy + dy)) fb.At(cx + dx, cy + dy) = value;
      }
    }
  }
}

TEST(ClippedArcs, EveryArcHasThePixelsOfTheWholeWalk) {
  // Arcs over whole quadrants, parts of them and across 0°, about centres
  // on, beside and far off a viewport, with radii from 0 to 60,000.
  const IntRect view{49, 52, 410, 454};
  const std::pair<int, int> angles[] = {{0, 360},  {300, 110}, {110, 300}, {0, 120},  {120, 360}, {45, 45},
                                        {359, 1},  {90, 180},  {180, 90},  {-30, 30}, {0, 720},   {270, 271},
                                        {10, 350}, {90, 90},   {0, 90},    {180, 360}};
  const struct {
    int X, Y, XRadius, YRadius;
  } ellipses[] = {{180, 200, 100, 60},  {180, 200, 0, 90},          {180, 200, 120, 0},         {0, 0, 0, 0},
                  {-50, 380, 300, 500}, {180, 30000, 15000, 29800}, {-30000, 240, 30100, 5016}, {362, -10, 5, 400},
                  {180, 200, 1, 1}};
  for (const auto& e : ellipses) {
    for (const auto& [from, to] : angles) {
      SCOPED_TRACE(testing::Message() << e.X << "," << e.Y << " " << e.XRadius << " x " << e.YRadius << ", " << from
                                      << ".." << to);
      Framebuffer expected(GraphicsMode::Vga);
      ReferenceArc(expected, view, view.X1 + e.X, view.Y1 + e.Y, from, to, e.XRadius, e.YRadius, 14);
      Framebuffer drawn(GraphicsMode::Vga);
      Graphics g(drawn);
      g.SetViewport(view);
      g.SetColour(14);
      g.EllipticArc(e.X, e.Y, from, to, e.XRadius, e.YRadius);
      ASSERT_EQ(Differences(expected, drawn), 0);
    }
  }
}

TEST(ClippedArcs, AViewportShowsThePixelsTheWholeScreenShowsInsideIt) {
  // Arcs and circles that fit on the screen, drawn once with the whole
  // screen as the clip area and once through a small viewport: inside the
  // viewport the pixels agree, outside it nothing is drawn.
  const IntRect view{200, 150, 439, 329};
  const struct {
    int X, Y, Start, End, XRadius, YRadius;
  } arcs[] = {
      {320, 240, 0, 360, 100, 100}, {320, 240, 300, 110, 60, 240}, {320, 240, 110, 300, 60, 240},
      {200, 150, 0, 120, 239, 40},  {439, 329, 120, 360, 239, 40}, {250, 400, 45, 135, 200, 230},
      {320, 240, 0, 360, 0, 120},   {320, 240, 110, 300, 0, 200},  {100, 240, 0, 360, 300, 0},
      {320, 240, 30, 60, 1, 1},     {10, 10, 0, 360, 400, 300},    {600, 470, 180, 270, 500, 400},
  };
  for (const auto& arc : arcs) {
    SCOPED_TRACE(testing::Message() << arc.X << "," << arc.Y << " " << arc.Start << ".." << arc.End << " "
                                    << arc.XRadius << " x " << arc.YRadius);
    Framebuffer whole(GraphicsMode::Vga);
    Graphics full(whole);
    full.SetColour(14);
    full.EllipticArc(arc.X, arc.Y, arc.Start, arc.End, arc.XRadius, arc.YRadius);
    for (int y = 0; y < whole.Height; ++y) {
      for (int x = 0; x < whole.Width; ++x) {
        if (!view.Contains(x, y)) whole.At(x, y) = 0;
      }
    }
    Framebuffer clipped(GraphicsMode::Vga);
    Graphics small(clipped);
    small.SetViewport(view);
    small.SetColour(14);
    small.EllipticArc(arc.X - view.X1, arc.Y - view.Y1, arc.Start, arc.End, arc.XRadius, arc.YRadius);
    EXPECT_EQ(Differences(whole, clipped), 0);
  }
}

TEST(ClippedArcs, AnEllipseFarLargerThanTheScreenDrawsItsVisiblePart) {
  // A cross-section of a solid in a zoomed window: centred 30000 pixels
  // below the viewport, 60000 high. Its top runs through the viewport as
  // the walk from the start places it.
  Framebuffer fb(GraphicsMode::Vga);
  Graphics g(fb);
  const IntRect view{49, 52, 410, 454};
  g.SetViewport(view);
  g.SetColour(14);
  const int cx = 180, cy = 30000, a = 15000, b = 29800;
  g.EllipticArc(cx, cy, 300, 110, a, b);
  std::set<std::pair<int, int>> expected;
  for (const Point& p : WholeWalk(a, b)) {
    for (const int sx : {1, -1}) {
      const int x = view.X1 + cx + sx * static_cast<int>(p.first);
      const int y = view.Y1 + cy - static_cast<int>(p.second);
      // Only the upper half lies near the viewport; 300° to 110° holds the
      // right side and the top as far as 110°.
      if (view.Contains(x, y) && (sx > 0 || p.first * 1.0 / a <= 0.342)) expected.insert({x, y});
    }
  }
  ASSERT_FALSE(expected.empty());
  std::set<std::pair<int, int>> drawn;
  for (int y = 0; y < fb.Height; ++y) {
    for (int x = 0; x < fb.Width; ++x) {
      if (fb.At(x, y) == 14) drawn.insert({x, y});
    }
  }
  EXPECT_EQ(drawn, expected);
}

}  // namespace
}  // namespace velk
