#pragma once
// The polyline: up to 1000 vertices joined by straight segments in the
// order given, closed (the last vertex joined back to the first) or open.
// It keeps the value table's record, points and keyboard and screen input,
// and reads its data files keeping the order of the vertices.

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "model/table_object.h"

namespace velk {

class PolylineObject : public TableObject {
 public:
  static constexpr std::uint16_t kKindTag = 7834;
  // The byte a table uses for its degree holds the closure.
  static constexpr std::uint8_t kClosed = 111;
  static constexpr std::uint8_t kOpen = 222;

  // CreatePolyline: a closed polyline of `count` zero vertices, no data yet.
  PolylineObject(std::uint16_t count, const Formula& formula, std::uint8_t colour);
  // LoadPolyline.
  explicit PolylineObject(std::istream& file);

  Real YAt(Real t) const override;
  ObjectKind KindCode() const override;
  // "Łamana, " N " pkt.".
  std::string Caption() const override;
  bool IsFunctionOfX() const override;
  // The segments in the object's colour and the current line style.
  void Plot(Canvas& canvas, int numberOfPoints) override;
  // The extent of the vertices; A and B become the smallest and the
  // largest X.
  void ComputeExtent(int numberOfPoints) override;
  // ReadPolylineText.
  PointsVerdict ReadSourceText(std::string_view text) override;

  // ReadPolylineFile: the pairs of SourceFileName become the vertices in
  // their order; fewer than two pairs are refused without a message and the
  // polyline stays as it was.
  bool ReadPolylineFile();
  bool ReadPolylineText(std::string_view text);

  std::uint8_t Closure() const { return Degree; }
  void SetClosure(std::uint8_t closure) { Degree = closure; }
  bool IsClosed() const { return Degree == kClosed; }
  // Vertices 1 .. N.
  std::span<const TablePoint> Vertices() const { return TablePoints(); }

 protected:
  void ToRecord(std::uint8_t* out) const override;
};

}  // namespace velk
