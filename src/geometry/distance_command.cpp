/*
 * Measures by drawing with the ordinary graph cursor over a curve whose value is the distance
 * itself. MeasureDistance gets a point from the screen or the keyboard, drops it when it lies
 * outside the plot window, takes a slot and fills it. TemporaryObject owns the clean-up of that
 * slot, so every way out after it was made leaves the slot cleared. The crosses are drawn by
 * inversion, so one drawn twice is gone.
 */
#include "geometry/distance_command.h"

#include <optional>

#include "app/app.h"
#include "app/graph_view.h"
#include "geometry/construction.h"
#include "objects/object_panel.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/expression_window.h"
#include "ui/formula_entry.h"
#include "ui/list_select.h"
#include "ui/windows.h"
#include "view/graph_cursor.h"

namespace velk {

namespace {

constexpr std::uint8_t kClick = 1;
constexpr Real kDomainHalfWidth = 5;

// The || stops at the first field that is refused, so y is not asked for once x was given up.
std::optional<WorldPoint> TypePoint(App& app) {
  WorldPoint point;
  ExpressionWindow window(app, ' ', ToCp852("Wprowadź współrzędne punktu"));
  if (!EditNumber(window, "  x=", point.X) || !EditNumber(window, "  y=", point.Y)) return std::nullopt;
  return point;
}

// Removes the temporary object from its slot however the command ends, the
// program being asked to end in the middle of it included, so that it
// never reaches the workspace file.
class TemporaryObject {
 public:
  TemporaryObject(App& app, int slot) : Program(app), Slot(slot) {}
  ~TemporaryObject() {
    Program.Slots.Clear(Slot);
    DrawSlotRow(Program, true);
    ShowObjectPanel(Program);
  }
  TemporaryObject(const TemporaryObject&) = delete;
  TemporaryObject& operator=(const TemporaryObject&) = delete;

 private:
  App& Program;
  int Slot;
};

}  // namespace

MenuList DistancePointSourceList() {
  return MakeMenuList({"Współ. punktu z ekranu", "Współ. punktu z klawiat."}, 216);
}

// DifferenceText supplies the sign with the number, so none is written here: the point (2, -3)
// gives "Sqrt((y+3)^2+(x-2)^2)".
std::string DistanceFormulaText(Real x0, Real y0) {
  return "Sqrt((y" + DifferenceText(y0) + ")^2+(x" + DifferenceText(x0) + ")^2)";
}

void MeasureDistance(App& app) {
  int choice = 0;
  if (ChooseFromList(app, 150, 7 * app.Layout.LineHeight, DistancePointSourceList(), choice) == kCharEsc) return;
  std::optional<WorldPoint> point;
  if (choice == 0) {
    if (const std::optional<PickedPoint> picked = PickPoint(app)) point = picked->World;
  } else {
    point = TypePoint(app);
  }
  if (!point) return;
  // The comparisons are strict, so a point exactly on the window's edge is accepted.
  const WorldRect& window = app.PlotWindow;
  if (point->X < window.MinX || point->X > window.MaxX || point->Y < window.MinY || point->Y > window.MaxY) return;

  const int slot = TakeConstructionSlot(app);
  if (slot == 0) return;
  // Made before PutConstruction, so the failure return below clears the slot as well; being the
  // oldest of the locals from here on, it is destroyed after graphView and rubberLine.
  const TemporaryObject temporary(app, slot);
  const Real x0 = point->X;
  const Real y0 = point->Y;
  if (!PutConstruction(app, DistanceFormulaText(x0, y0),
                       {x0 - kDomainHalfWidth, x0 + kDomainHalfWidth, y0 - kDomainHalfWidth,
                        y0 + kDomainHalfWidth})) {
    return;
  }

  ShowHint(app, JoinLines({"Przesuń strzałkę do po-", "trzebnego punktu klawi-", "szami←, →, ↑, ↓",
                           "Enter - zaznaczenie", "Esc - rezygnacja"}));
  const GraphView graphView(app);
  const ScreenMapping mapping = graphView.Mapping;
  const IntPoint start{mapping.X(x0), mapping.Y(y0)};
  ToggleCross(app, start);
  IntPoint cursor = start;
  std::uint8_t key = 0;
  {
    // The inner block ends the rubber-line mode before the crosses are settled below.
    const CursorValueMode rubberLine(app, CursorLineMode::RubberLine);
    key = GraphCursor(app, cursor, MakeKeySet({kClick, kCharEnter, kCharEsc}), kHelpContextDistance);
  }
  // Enter leaves the two crosses; where they overlap (Enter at once on the
  // start point) the first one stays whole instead of being inverted back.
  if (key == kCharEnter) {
    ToggleCrossBeside(app, cursor, start);
  } else {
    // Whatever key but Enter ended the cursor, kClick included, inverts the start cross a second
    // time and so restores its pixels.
    ToggleCross(app, start);
  }
}

}  // namespace velk
