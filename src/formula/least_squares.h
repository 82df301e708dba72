#pragma once
// The least-squares polynomial of a table of points: the normal equations,
// their solution by Gauss elimination with partial pivoting, the value of the
// polynomial by Horner's rule and its text. Numbers only, no screen.

#include <span>
#include <string>
#include <vector>

#include "formula/real.h"

namespace velk {

// One point of a value table or one vertex of a polyline; 20 bytes stored.
struct TablePoint {
  Real X = 0;
  Real Y = 0;
  friend bool operator==(const TablePoint&, const TablePoint&) = default;
};

// The augmented matrix of a system in d + 1 unknowns: d + 1 rows of d + 2
// numbers, the right-hand side in the last column.
using AugmentedMatrix = std::vector<std::vector<Real>>;

// The normal equations of the fit of degree d: M[p][q] = sum of X^(p+q) and
// M[r][d+1] = sum of X^r Y over the points, the powers built up by repeated
// multiplication.
AugmentedMatrix NormalEquations(std::span<const TablePoint> points, int degree);

// Solves M a = (column d + 1) for a[0 .. d] by Gauss elimination with
// partial pivoting (the first row of the largest |pivot| on ties) and back
// substitution; M is used up. False when a pivot is zero or not finite, or a
// coefficient comes out infinite or NaN: with distinct X and d below the
// number of points the system is regular in exact arithmetic, but in
// extended precision close X or large powers can still break it, and such
// coefficients are not a polynomial anyone can use.
bool SolveLinearSystem(AugmentedMatrix& m, std::span<Real> a, int degree);

// The least-squares polynomial of degree d through the points into
// a[0 .. d]; false (a unchanged) when the system cannot be solved into
// finite coefficients, or when the solution fits the points worse than
// their mean does. The mean is the fit of degree 0, and a fit of any degree
// is at least as good in exact arithmetic, so a worse one is what rounding
// left of a system too ill-conditioned for the number type (X very close
// together, or far from 0 for the degree): no polynomial to show anyone.
// Needs d + 1 <= a.size().
bool FitLeastSquares(std::span<const TablePoint> points, int degree, std::span<Real> a);

// a[0] + a[1] x + ... + a[d] x^d by Horner's rule; UndefinedValue as soon
// as a partial value reaches 1e100 in magnitude (or is not a number).
Real EvaluatePolynomial(std::span<const Real> a, int degree, Real x);

// A term whose largest size over the table's X range is below this share
// of the largest term there is rounding left by the fit, not part of the
// polynomial a reader should see.
inline constexpr Real kNegligibleTermShare = 1e-12L;

// The polynomial written out, highest power first, as "3x^2-2x+1": zero
// terms vanish, a coefficient whose magnitude is written "1" is not written
// before x, and every term below the highest degree carries its sign even
// when it comes first ("+2x+1" when a[2] is 0). Terms negligible over
// [xFrom, xTo] (kNegligibleTermShare) are left out as if never there, so
// 3e-18x^3+0.9999999999999999994x^2-4.4x+5.1 on [0, 5] reads
// "x^2-4.4x+5.1". Numbers in FormatReal's form; the text is for reading
// only, the coefficients stay as they are.
std::string PolynomialText(std::span<const Real> a, int degree, Real xFrom, Real xTo);

}  // namespace velk
