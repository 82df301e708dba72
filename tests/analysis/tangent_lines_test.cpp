// Lines of the tangent command cut to the window before they are mapped.

#include "analysis/tangent_lines.h"

#include <gtest/gtest.h>

#include <limits>

namespace velk {
namespace {

// Each row pairs a segment with the part ClipToWindow should return, or nullopt for none; one loop
// runs them all against the same window.
struct ClipCase {
  const char* Name;
  WorldSegment Segment;
  std::optional<WorldSegment> Expected;
};

TEST(ClipToWindow, Table) {
  const WorldRect window{-5, 5, -2, 2};
  const Real inf = std::numeric_limits<Real>::infinity();
  // The steep row follows y = -1000 + 2000 x, so y = -2 and y = 2 give x = 0.499 and 0.501. An
  // infinite end rejects the whole segment, even though its start (0, 0) is inside.
  const ClipCase cases[] = {
      {"inside stays", {-1, 0.5L, 3, -1}, WorldSegment{-1, 0.5L, 3, -1}},
      {"steep line cut at top and bottom", {0, -1000, 1, 1000}, WorldSegment{0.499L, -2, 0.501L, 2}},
      {"leaves through the left edge", {-10, 0, 0, 0}, WorldSegment{-5, 0, 0, 0}},
      {"wholly above", {-1, 3, 1, 4}, std::nullopt},
      {"vertical beside the window", {6, -1, 6, 1}, std::nullopt},
      {"along the bottom edge", {-6, -2, 6, -2}, WorldSegment{-5, -2, 5, -2}},
      {"an infinite end", {0, 0, 1, inf}, std::nullopt},
  };
  for (const ClipCase& c : cases) {
    const std::optional<WorldSegment> cut = ClipToWindow(c.Segment, window);
    // A mismatch ends the test here, so testing cut alone guards both dereferences below.
    ASSERT_EQ(cut.has_value(), c.Expected.has_value()) << c.Name;
    if (!cut) continue;
    // Ends are compared in order, so the cut must keep the segment's direction.
    EXPECT_NEAR(static_cast<double>(cut->X1), static_cast<double>(c.Expected->X1), 1e-12) << c.Name;
    EXPECT_NEAR(static_cast<double>(cut->Y1), static_cast<double>(c.Expected->Y1), 1e-12) << c.Name;
    EXPECT_NEAR(static_cast<double>(cut->X2), static_cast<double>(c.Expected->X2), 1e-12) << c.Name;
    EXPECT_NEAR(static_cast<double>(cut->Y2), static_cast<double>(c.Expected->Y2), 1e-12) << c.Name;
  }
}

}  // namespace
}  // namespace velk
