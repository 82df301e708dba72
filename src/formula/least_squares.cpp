#include "formula/least_squares.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "formula/format_real.h"
#include "formula/formula.h"

namespace velk {

// For points (1,2) and (3,4) at degree 1 the rows are 2 4 | 6 and 4 10 | 14, which solve to a =
// {1, 1}.
AugmentedMatrix NormalEquations(std::span<const TablePoint> points, int degree) {
  const std::size_t n = static_cast<std::size_t>(degree) + 1;
  AugmentedMatrix m(n, std::vector<Real>(n + 1, 0));
  std::vector<Real> w(points.size(), 1);
  for (int r = 0; r <= 2 * degree; ++r) {
    // In round r, w[i] holds x^r, so s sums x^r and t sums x^r * y. Each s fills the cells with p
    // + q = r.
    Real s = 0;
    Real t = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      s += w[i];
      t += w[i] * points[i].Y;
      w[i] *= points[i].X;
    }
    for (int p = 0; p <= degree; ++p) {
      const int q = r - p;
      if (q >= 0 && q <= degree) m[p][q] = s;
    }
    if (r <= degree) m[r][n] = t;
  }
  return m;
}

// Works in place and destroys m. Rows are swapped to bring the largest pivot up, which limits
// rounding error.
bool SolveLinearSystem(AugmentedMatrix& m, std::span<Real> a, int degree) {
  const int d = degree;
  const int rhs = d + 1;
  for (int i = 0; i <= d; ++i) {
    int p = i;
    for (int j = i + 1; j <= d; ++j) {
      if (std::fabs(m[j][i]) > std::fabs(m[p][i])) p = j;
    }
    if (p != i) {
      for (int k = i; k <= rhs; ++k) std::swap(m[i][k], m[p][k]);
    }
    const Real pivot = m[i][i];
    // Only an exact zero is refused here; a nearly singular system goes on and is judged by its
    // residual in FitLeastSquares.
    if (pivot == 0 || !std::isfinite(pivot)) return false;
    for (int k = i; k <= rhs; ++k) m[i][k] /= pivot;
    for (int j = i + 1; j <= d; ++j) {
      const Real g = m[j][i];
      // Column i is left as it was below the pivot, since back substitution reads only above the
      // diagonal.
      for (int k = i + 1; k <= rhs; ++k) m[j][k] -= g * m[i][k];
    }
  }
  a[d] = m[d][rhs];
  for (int b = d - 1; b >= 0; --b) {
    Real v = m[b][rhs];
    for (int j = b + 1; j <= d; ++j) v -= m[b][j] * a[j];
    a[b] = v;
  }
  for (int j = 0; j <= d; ++j) {
    if (!std::isfinite(a[j])) return false;
  }
  return true;
}

namespace {

// The sum of the squared differences between the points and the
// polynomial, by plain Horner's rule (no limit: this judges the fit).
Real ResidualSquares(std::span<const TablePoint> points, std::span<const Real> a, int degree) {
  Real sum = 0;
  for (const TablePoint& p : points) {
    Real v = a[degree];
    for (int j = degree - 1; j >= 0; --j) v = p.X * v + a[j];
    const Real r = p.Y - v;
    sum += r * r;
  }
  return sum;
}

// How far a fit may fall behind the mean and still count as one: rounding
// of the sums, relative to the size of the values.
constexpr Real kResidualTolerance = 1e-12L;

}  // namespace

bool FitLeastSquares(std::span<const TablePoint> points, int degree, std::span<Real> a) {
  if (degree < 0 || static_cast<std::size_t>(degree) >= a.size() || points.empty()) return false;
  AugmentedMatrix m = NormalEquations(points, degree);
  // Solved apart from a, so the caller's coefficients stay untouched when the fit fails.
  std::vector<Real> solution(static_cast<std::size_t>(degree) + 1, 0);
  if (!SolveLinearSystem(m, solution, degree)) return false;
  if (degree > 0) {
    Real mean = 0;
    Real squares = 0;
    for (const TablePoint& p : points) {
      mean += p.Y;
      squares += p.Y * p.Y;
    }
    mean /= static_cast<Real>(points.size());
    const Real meanResidual = ResidualSquares(points, std::span<const Real>(&mean, 1), 0);
    const Real residual = ResidualSquares(points, solution, degree);
    // Written as a negation so that a NaN residual is refused too.
    if (!(residual <= meanResidual + kResidualTolerance * (squares + meanResidual))) return false;
  }
  for (int j = 0; j <= degree; ++j) a[j] = solution[j];
  return true;
}

Real EvaluatePolynomial(std::span<const Real> a, int degree, Real x) {
  Real v = a[degree];
  for (int j = degree - 1; j >= 0; --j) {
    v = x * v + a[j];
    // Tested at each step: a partial value beyond the limit is undefined even if later terms would
    // bring it back.
    if (!IsDefined(v)) return UndefinedValue;
  }
  return IsDefined(v) ? v : UndefinedValue;
}

std::string PolynomialText(std::span<const Real> a, int degree, Real xFrom, Real xTo) {
  // Each term's largest size over the X range: |a[j]| R^j with R the
  // larger end's magnitude (|x|^j is largest at an end).
  const Real reach = std::max(std::fabs(xFrom), std::fabs(xTo));
  std::vector<Real> size(static_cast<std::size_t>(degree) + 1);
  Real largest = 0;
  for (int j = 0; j <= degree; ++j) {
    size[static_cast<std::size_t>(j)] = std::fabs(a[j]) * std::pow(reach, static_cast<Real>(j));
    largest = std::max(largest, size[static_cast<std::size_t>(j)]);
  }
  std::string text;
  // A term left out as rounding noise does not count as a higher term: the
  // next one is written as the first, without a '+'. An exact zero above
  // does count, so "+2x+1" keeps its sign.
  bool onlyNoiseAbove = true;
  for (int j = degree; j >= 0; --j) {
    if (a[j] == 0) {
      onlyNoiseAbove = false;
      continue;
    }
    if (size[static_cast<std::size_t>(j)] < kNegligibleTermShare * largest) continue;
    const bool negative = a[j] < 0;
    if (negative || (j < degree && !onlyNoiseAbove)) text += negative ? '-' : '+';
    onlyNoiseAbove = false;
    const std::string magnitude = FormatReal(std::fabs(a[j]));
    if (magnitude != "1" || j == 0) text += magnitude;
    if (j >= 1) text += 'x';
    if (j >= 2) text += '^' + std::to_string(j);
  }
  return text;
}

}  // namespace velk
