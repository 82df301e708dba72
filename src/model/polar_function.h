#pragma once
// The polar function r = r(f) over an angle interval: the point at angle t
// is (r cos t, r sin t), so a negative radius lies on the opposite side of
// the origin. Plotting, extent, the interval dialog, the definition editor
// and the info panel are those of y(x), working through XAt and YAt; only
// the whole interval is sampled, not the part inside the window.

#include <cmath>
#include <cstdint>
#include <iosfwd>

#include "model/graph_object.h"

namespace velk {

class PolarFunction : public GraphObject {
 public:
  static constexpr std::uint16_t kKindTag = 14570;

  PolarFunction(const Formula& radius, const Formula& start, const Formula& end, std::uint8_t colour);
  // Reads the stored block from an open file; a short file leaves the
  // stream failed.
  explicit PolarFunction(std::istream& file);

  Real XAt(Real t) const override;
  Real YAt(Real t) const override;
  std::unique_ptr<CurvePoints> PreparedPoints() const override;
  // The point's coordinates from the radius r at angle t. An undefined
  // radius gives an undefined point: its product with the cosine or sine
  // would stay above the limit nearly everywhere, but not where the factor
  // is 0 (at t = 0 the y of "1/F" would read as a defined 0 and enter the
  // extent).
  static Real PolarX(Real r, Real t) { return IsDefined(r) ? r * std::cos(t) : UndefinedValue; }
  static Real PolarY(Real r, Real t) { return IsDefined(r) ? r * std::sin(t) : UndefinedValue; }
  ObjectKind KindCode() const override;
  std::string Caption() const override;
  bool IsFunctionOfX() const override;
};

}  // namespace velk
