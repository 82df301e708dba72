#pragma once
// The explicit function y = f(x) over [A, B]: the first concrete kind, whose
// operations are the defaults GraphObject offers.

#include <cstdint>
#include <iosfwd>

#include "model/graph_object.h"

namespace velk {

class YxFunction : public GraphObject {
 public:
  static constexpr std::uint16_t kKindTag = 14378;

  YxFunction(const Formula& definition, const Formula& start, const Formula& end, std::uint8_t colour);
  // Reads the stored block from an open file; a short file leaves the
  // stream failed and the object empty.
  explicit YxFunction(std::istream& file);

  ObjectKind KindCode() const override;
  // The formula at all the points at once: YAt's values, bit for bit.
  void YAtPoints(std::span<const Real> t, std::span<Real> y) const override;
  std::unique_ptr<CurvePoints> PreparedPoints() const override;
};

}  // namespace velk
