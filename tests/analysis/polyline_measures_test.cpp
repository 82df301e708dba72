#include "analysis/polyline_measures.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace velk {
namespace {

using Points = std::vector<TablePoint>;
constexpr Real kPi = std::numbers::pi_v<Real>;

const Points kTriangle{{0, 0}, {4, 0}, {4, 3}};

TEST(PolylineLength, TheTriangleSplitByTheVertexNumbers) {
  const struct {
    bool Closed;
    int I1, I2;
    Real Length;
  } cases[] = {
      {true, 1, 1, 12},  // the whole closed polyline
      {true, 3, 1, 5},   // the closing side
      {true, 1, 3, 7},
      {true, 2, 1, 8},   // 3 + 5 through the closing side
      {true, 3, 2, 9},   // 5 + 4
      {false, 1, 1, 0},  // an open polyline from a vertex to itself
      {false, 1, 3, 7},
      {false, 2, 3, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PolylineLength(kTriangle, c.Closed, c.I1, c.I2), c.Length) << c.I1 << " " << c.I2 << " " << c.Closed;
  }
}

TEST(PolylineLength, WhichVertexNumbersNameAPart) {
  EXPECT_FALSE(IsValidVertexRange(2, false, 2, 1));  // open (0,0),(3,4) backwards
  EXPECT_TRUE(IsValidVertexRange(2, false, 1, 1));
  EXPECT_TRUE(IsValidVertexRange(2, true, 2, 1));
  EXPECT_FALSE(IsValidVertexRange(3, true, 0, 1));
  EXPECT_FALSE(IsValidVertexRange(3, true, 1, 4));
  EXPECT_FALSE(IsValidVertexRange(3, true, 1, 1LL << 40));
  EXPECT_EQ(PolylineLength(Points{{0, 0}, {3, 4}}, false, 1, 2), 5);
}

TEST(PolygonArea, EitherDirectionGivesTheSamePositiveArea) {
  EXPECT_EQ(PolygonArea(kTriangle), 6);
  EXPECT_EQ(PolygonArea(Points{{4, 3}, {4, 0}, {0, 0}}), 6);
  EXPECT_EQ(PolygonArea(Points{{-1, -1}, {-1, 2}, {3, 2}, {3, -1}}), 12);  // across both axes
  EXPECT_EQ(PolygonArea(Points{{1, 1}, {2, 1}, {2, 2}, {1, 2}}), 1);
}

TEST(RevolvedSolid, CylinderWasherAndTheClosingSideOfTwoVertices) {
  const struct {
    Points Vertices;
    bool Closed;
    PolylineAxis Axis;
    Real Volume, Surface;  // in units of π
  } cases[] = {
      // The open (0, 1), (2, 1) about Ox: a cylinder of radius 1, length 2.
      {{{0, 1}, {2, 1}}, false, PolylineAxis::X, 2, 4},
      // The closed square between radii 1 and 2 over a length of 1: the
      // washer's volume, and the surface of all four sides.
      {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}, true, PolylineAxis::X, 3, 2 + 3 + 4 + 3},
      // Two closed vertices: the closing side adds to the surface only.
      {{{0, 1}, {2, 1}}, true, PolylineAxis::X, 2, 8},
      // About Oy the radius is x.
      {{{1, 0}, {1, 2}}, false, PolylineAxis::Y, 2, 4},
      // The same square about Oy, traversed the other way.
      {{{1, 2}, {2, 2}, {2, 1}, {1, 1}}, true, PolylineAxis::Y, 3, 2 + 3 + 4 + 3},
  };
  for (const auto& c : cases) {
    const SolidMeasures solid = RevolvedSolid(c.Vertices, c.Closed, c.Axis);
    EXPECT_NEAR(static_cast<double>(solid.Volume), static_cast<double>(c.Volume * kPi), 1e-15);
    EXPECT_NEAR(static_cast<double>(solid.Surface), static_cast<double>(c.Surface * kPi), 1e-14);
  }
}

TEST(SegmentY, TheLineThroughTheEndsOrTheHigherEndWhenVertical) {
  EXPECT_EQ(SegmentY({0, 1}, {4, 3}, 2), 2);
  EXPECT_EQ(SegmentY({4, 3}, {0, 1}, 1), 1.5L);
  EXPECT_EQ(SegmentY({1, -2}, {1, 5}, 1), 5);
}

TEST(CrossSectionCount, AboutSixPixelsApartAlongTheLongerExtent) {
  // 600 x 300 pixels for 0..600 x 0..300: one pixel a unit.
  const ScreenMapping mapping{{0, 600, 0, 300}, {600, 300}};
  EXPECT_EQ(CrossSectionCount(mapping, {0, 0}, {60, 0}), 10);   // horizontal: kx
  EXPECT_EQ(CrossSectionCount(mapping, {0, 0}, {0, 90}), 15);   // vertical: ky
  EXPECT_EQ(CrossSectionCount(mapping, {0, 0}, {60, 120}), 20);
  EXPECT_EQ(CrossSectionCount(mapping, {0, 0}, {15, 0}), 2);    // 2.5 rounds to even
  EXPECT_EQ(CrossSectionCount(mapping, {5, 5}, {6, 6}), 0);     // under 3 pixels: one section
}

}  // namespace
}  // namespace velk
