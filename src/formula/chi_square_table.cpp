/*
 * Turns a significance into a 1-based level index and reads quantiles by it.
 */
#include "formula/chi_square_table.h"

#include <algorithm>

namespace velk {

// The first level not below alpha wins; an alpha above them all gets the last.
int SignificanceIndexFor(Real alpha) {
  for (int j = 1; j <= kSignificanceLevelCount; ++j) {
    if (alpha <= SignificanceLevels[j]) return j;
  }
  return kSignificanceLevelCount;
}

Real ChiSquareQuantile(int degrees, int levelIndex) {
  const int row = std::clamp(degrees, 1, kChiSquareMaxDegrees) - 1;
  const int column = std::clamp(levelIndex, 1, kSignificanceLevelCount) - 1;
  return kChiSquareQuantiles[row][column];
}

}  // namespace velk
