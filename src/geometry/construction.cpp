#include "geometry/construction.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/app.h"
#include "app/graph_view.h"
#include "formula/format_real.h"
#include "formula/text_utils.h"
#include "objects/object_panel.h"
#include "platform/keys.h"
#include "ui/windows.h"

namespace velk {

namespace {

constexpr int kCrossColour = 15;
constexpr int kCrossArm = 3;

// The bound keeps the value it is given. Its text is that value as the
// program writes numbers, so the domain dialog shows, and on Enter keeps, the
// domain the curve has.
void SetBoundValue(BoundFormula& bound, Real value) {
  Formula formula;
  TranslateText(FormatReal(value), formula);
  bound.Definition = formula;
  bound.Value = value;
}

}  // namespace

std::optional<PickedPoint> PickPoint(App& app) {
  ShowHint(app, JoinLines({"Przesuń strzałkę do po-", "trzebnego punktu klawi-", "szami←, →, ↑, ↓",
                           "Enter - zaznaczenie", "Esc - rezygnacja"}));
  // The graph viewport stays selected for the crosses the callers draw.
  SelectGraphViewport(app);
  IntPoint cursor{5, 5};
  // F1 shows the topic of the command that asked for the point.
  const std::uint8_t key = GraphCursor(app, cursor, MakeKeySet({kCharEnter, kClickGraph, kCharEsc}), app.HelpContext);
  if (key == kCharEsc) return std::nullopt;
  return PickedPoint{cursor, CursorToWorld(GraphMapping(app), cursor)};
}

namespace {

bool OnCross(IntPoint centre, IntPoint p) {
  return (p.Y == centre.Y && std::abs(p.X - centre.X) <= kCrossArm) ||
         (p.X == centre.X && std::abs(p.Y - centre.Y) <= kCrossArm);
}

}  // namespace

void ToggleCross(App& app, IntPoint pixel) {
  Graphics& g = app.Graphics;
  const GraphicsStateGuard guard(g);
  g.SetWriteMode(WriteMode::Xor);
  g.SetLineStyle(LineStyle::Solid);
  g.SetColour(kCrossColour);
  // The upright arm leaves out the centre, which the level one inverts.
  g.Line(pixel.X - kCrossArm, pixel.Y, pixel.X + kCrossArm, pixel.Y);
  // For pixel (10, 10) the level line covers x 7 to 13, these two y 7 to 9 and 11 to 13; inverting
  // the centre twice would leave it unmarked.
  g.Line(pixel.X, pixel.Y - kCrossArm, pixel.X, pixel.Y - 1);
  g.Line(pixel.X, pixel.Y + 1, pixel.X, pixel.Y + kCrossArm);
}

void ToggleCrossBeside(App& app, IntPoint pixel, IntPoint kept) {
  Graphics& g = app.Graphics;
  const GraphicsStateGuard guard(g);
  g.SetWriteMode(WriteMode::Xor);
  g.SetLineStyle(LineStyle::Solid);
  g.SetColour(kCrossColour);
  const auto invert = [&](IntPoint p) {
    if (!OnCross(kept, p)) g.Line(p.X, p.Y, p.X, p.Y);
  };
  for (int d = -kCrossArm; d <= kCrossArm; ++d) {
    invert({pixel.X + d, pixel.Y});
    if (d != 0) invert({pixel.X, pixel.Y + d});
  }
}

std::string DifferenceText(Real v) {
  // Appended: GCC 12 warns falsely of "literal" + std::string.
  if (v >= 0) return std::string(1, '-').append(FormatReal(v));
  return std::string(1, '+').append(FormatReal(std::fabs(v)));
}

int TakeConstructionSlot(App& app) {
  ObjectSlots& slots = app.Slots;
  if (!slots.IsOccupied(slots.CurrentSlot)) return slots.CurrentSlot;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (!slots.IsOccupied(slot)) {
      slots.CurrentSlot = slot;
      return slot;
    }
  }
  // CurrentSlot still names the occupied slot it did before.
  return 0;
}

ImplicitCurve* PutConstruction(App& app, std::string_view text, const ConstructionDomain& domain) {
  ObjectSlots& slots = app.Slots;
  DrawSlotRow(app, true);
  ShowObjectPanel(app);
  std::unique_ptr<GraphObject> created = slots.CreateObject(ObjectKind::ImplicitCurve);
  auto* curve = static_cast<ImplicitCurve*>(created.get());
  if (!TranslateText(UpperCase(text), curve->Definition)) return nullptr;
  SetBoundValue(curve->IntervalStart, domain.XStart);
  SetBoundValue(curve->IntervalEnd, domain.XEnd);
  SetBoundValue(curve->YStart, domain.YStart);
  SetBoundValue(curve->YEnd, domain.YEnd);
  curve->ComputeExtent(app.Slots.NumberOfPoints);
  curve->Marked = true;
  slots.Put(slots.CurrentSlot, std::move(created));
  DrawSlotRow(app, true);
  ShowObjectPanel(app);
  return curve;
}

}  // namespace velk
