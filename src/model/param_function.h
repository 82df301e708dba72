#pragma once
// The parametric curve x = x(t), y = y(t) over a parameter interval.
// Definition holds y(t); XDefinition, stored after the common block, holds
// x(t). Plotting, extent and the interval dialog are those of y(x), working
// through XAt and YAt over the whole interval; its definition dialog asks
// for x(t) first.

#include <array>
#include <cstdint>
#include <iosfwd>

#include "model/graph_object.h"

namespace velk {

class ParamFunction : public GraphObject {
 public:
  static constexpr std::uint16_t kKindTag = 14506;

  // The stored record: the common block, then x(t) and one spare byte.
  struct Record {
    static constexpr std::size_t kXDefinition = GraphObject::Block::kSize;
    static constexpr std::size_t kSpare = kXDefinition + Formula::kImageSize;
    static constexpr std::size_t kSize = kSpare + 1;
  };
  using RecordImage = std::array<std::uint8_t, Record::kSize>;

  ParamFunction(const Formula& y, const Formula& x, const Formula& start, const Formula& end,
                std::uint8_t colour);
  // Reads the stored record from an open file; a short file leaves the
  // stream failed.
  explicit ParamFunction(std::istream& file);

  void Store(std::ostream& file) const override;
  Real XAt(Real t) const override;
  Real YAt(Real t) const override;
  std::unique_ptr<CurvePoints> PreparedPoints() const override;
  ObjectKind KindCode() const override;
  std::string Caption() const override;
  bool IsFunctionOfX() const override;
  // Two lines: the caption, then "X(t)=" and x(t), each cut to the width.
  std::string ShortCaption(int width) const override;
  RecordImage ToRecord() const;

  Formula XDefinition;
  std::uint8_t Spare = 0;
};

}  // namespace velk
