#include "model/polyline_object.h"

#include <cstring>

#include "app/app.h"
#include "formula/format_real.h"
#include "model/table_object_files.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/list_select.h"
#include "ui/windows.h"
#include "model/plot_window.h"

namespace velk {

namespace {

constexpr int kClosureListX = 150;
constexpr int kClosureListLines = 7;

}  // namespace

MenuList PolylineClosureList() { return MakeMenuList({"Łamana zamknięta", "Łamana nie zamknięta"}, 240); }

PolylineObject::PolylineObject(std::uint16_t count, const Formula& formula, std::uint8_t colour)
    : TableObject(kKindTag, count, formula, colour, ".LOM") {
  VarLetter = 'B';
  SetClosure(kClosed);
}

PolylineObject::PolylineObject(std::istream& file) : TableObject(kKindTag, file, ".LOM") {}

Real PolylineObject::YAt(Real t) const { return t; }

ObjectKind PolylineObject::KindCode() const { return ObjectKind::PolylineObject; }

std::string PolylineObject::Caption() const {
  return ToCp852("Łamana, ") + FormatReal(PointCount) + " pkt.";
}

bool PolylineObject::IsFunctionOfX() const { return false; }

void PolylineObject::ToRecord(std::uint8_t* out) const {
  TableObject::ToRecord(out);
  std::memcpy(out + Record::kCoefficients, CoefficientBytes.data(), CoefficientBytes.size());
}

void PolylineObject::Plot(App& app) {
  const ScreenMapping mapping{app.PlotWindow, ViewSize{app.ViewW, app.ViewH}};
  const std::span<const TablePoint> v = Vertices();
  Graphics& g = app.Graphics;
  g.SetColour(Colour);
  const auto segment = [&](const TablePoint& p, const TablePoint& q) {
    g.Line(mapping.X(p.X), mapping.Y(p.Y), mapping.X(q.X), mapping.Y(q.Y));
  };
  for (std::size_t i = 1; i < v.size(); ++i) segment(v[i - 1], v[i]);
  if (IsClosed() && !v.empty()) segment(v.back(), v.front());
  Plotted = true;
}

void PolylineObject::ComputeExtent(App&) {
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

bool PolylineObject::EditInterval(App& app) {
  CloseWindow(app);
  return false;
}

bool PolylineObject::EditDefinition(App& app) {
  ShowHint(app, JoinLines({"Wybierz opcję", "klawiszami ↑, ↓", "Enter - potwierdzenie", "Esc - wyjście"}));
  int choice = 0;
  if (ChooseFromList(app, kClosureListX, kClosureListLines * app.Layout.LineHeight, PolylineClosureList(),
                     choice) == kCharEsc) {
    return false;
  }
  // The closure changes with the vertices, so a cancelled input leaves the
  // polyline as it was.
  if (!ChooseTableInput(app)) return false;
  SetClosure(choice == 0 ? kClosed : kOpen);
  HasData = true;
  return true;
}

bool PolylineObject::ReadSourceText(App&, std::string_view text) { return ReadPolylineText(text); }

bool PolylineObject::ReadPolylineFile(App& app) { return ReadSourceFile(app); }

bool PolylineObject::ReadPolylineText(std::string_view text) {
  const std::vector<TablePoint> pairs = ReadNumberPairs(text);
  if (pairs.size() <= 1) return false;
  ReplacePoints(pairs);
  return true;
}

}  // namespace velk
