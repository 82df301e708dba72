/*
 * Adapts the value table to a chain of vertices: storage and point handling come from TableObject,
 * while drawing, extent and text reading are replaced here. Text passes from ReadSourceText to
 * ReadPolylineText, which swaps in new vertices only when there are enough of them. Plot and
 * ComputeExtent then work straight from Vertices and do not evaluate a formula.
 */
#include "model/polyline_object.h"

#include <cstring>

#include "formula/format_real.h"
#include "model/canvas.h"
#include "model/table_object_files.h"
#include "platform/cp852.h"

namespace velk {

PolylineObject::PolylineObject(std::uint16_t count, const Formula& formula, std::uint8_t colour)
    : TableObject(kKindTag, count, formula, colour, ".LOM") {
  VarLetter = 'B';
  SetClosure(kClosed);
}

PolylineObject::PolylineObject(std::istream& file) : TableObject(kKindTag, file, ".LOM") {}

Real PolylineObject::YAt(Real t) const { return t; }

ObjectKind PolylineObject::KindCode() const { return ObjectKind::Polyline; }

std::string PolylineObject::Caption() const {
  return ToCp852("Łamana, ") + FormatReal(PointCount) + " pkt.";
}

bool PolylineObject::IsFunctionOfX() const { return false; }

void PolylineObject::ToRecord(std::uint8_t* out) const {
  TableObject::ToRecord(out);
  // Copied after the base call, so that these bytes are what the coefficient field ends up
  // holding.
  std::memcpy(out + Record::kCoefficients, CoefficientBytes.data(), CoefficientBytes.size());
}

void PolylineObject::Plot(Canvas& canvas, int) {
  const ScreenMapping& mapping = canvas.Mapping;
  const std::span<const TablePoint> v = Vertices();
  Graphics& g = canvas.Graphics;
  g.SetColour(Colour);
  const auto segment = [&](const TablePoint& p, const TablePoint& q) {
    g.Line(mapping.X(p.X), mapping.Y(p.Y), mapping.X(q.X), mapping.Y(q.Y));
  };
  // Four vertices give three segments here; the closing segment, if there is one, is drawn
  // separately below.
  for (std::size_t i = 1; i < v.size(); ++i) segment(v[i - 1], v[i]);
  if (IsClosed() && !v.empty()) segment(v.back(), v.front());
  Plotted = true;
}

void PolylineObject::ComputeExtent(int) {
  // Starting from reversed limits lets the first vertex set all four bounds. Without vertices they
  // stay reversed, and IsUsableExtent rejects such an extent.
  MinX = MinY = kExtentStartMin;
  MaxX = MaxY = kExtentStartMax;
  for (const TablePoint& p : Vertices()) {
    if (p.X < MinX) MinX = p.X;
    if (p.X > MaxX) MaxX = p.X;
    if (p.Y < MinY) MinY = p.Y;
    if (p.Y > MaxY) MaxY = p.Y;
  }
  IntervalStart.Value = MinX;
  IntervalEnd.Value = MaxX;
}

PointsVerdict PolylineObject::ReadSourceText(std::string_view text) {
  return ReadPolylineText(text) ? PointsVerdict::Accepted : PointsVerdict::Refused;
}

bool PolylineObject::ReadPolylineFile() { return ReadSourceFile() == PointsVerdict::Accepted; }

bool PolylineObject::ReadPolylineText(std::string_view text) {
  const std::vector<TablePoint> pairs = ReadNumberPairs(text);
  if (pairs.size() <= 1) return false;
  ReplacePoints(pairs);
  return true;
}

}  // namespace velk
