/*
 * Turns a centre and radius, picked in the graph or typed, into the text of an implicit curve.
 * ConstructCircle takes the method from a list, GatherValues runs its picks and fields and reduces
 * them to one centre and radius, and CircleFormulaText writes the equation that PutConstruction
 * translates and stores. Cancelling returns before TakeConstructionSlot, which may change the
 * current slot, so an abandoned command leaves that choice alone.
 */
#include "geometry/circle_command.h"

#include <cmath>
#include <initializer_list>
#include <optional>

#include "app/app.h"
#include "formula/format_real.h"
#include "geometry/construction.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/expression_window.h"
#include "ui/formula_entry.h"
#include "ui/list_select.h"

namespace velk {

namespace {

// The values are the list positions of CircleMethodList, because ConstructCircle casts the choice
// directly; reorder both together.
enum class CircleMethod {
  CentreAndPointPicked = 0,
  CentrePickedPointTyped = 1,
  CentrePickedRadiusTyped = 2,
  CentreTypedPointPicked = 3,
  CentreAndPointTyped = 4,
  CentreAndRadiusTyped = 5,
};

struct Field {
  const char* Prompt;  // UTF-8
  // Refers to the caller's variable, so a Field must not outlive it.
  Real& Value;
};

// The fields one after another in one expression window; false when any
// is cancelled.
bool TypeValues(App& app, const char* title, std::initializer_list<Field> fields) {
  ExpressionWindow window(app, ' ', ToCp852(title));
  for (const Field& field : fields) {
    if (!EditNumber(window, ToCp852(field.Prompt), field.Value)) return false;
  }
  return true;
}

bool Pick(App& app, WorldPoint& point) {
  const std::optional<PickedPoint> picked = PickPoint(app);
  if (!picked) return false;
  point = picked->World;
  return true;
}

// Both picks marked with crosses, which stay (the second drawn beside the
// first, so that two picks on one pixel do not erase each other); when the
// second pick is cancelled the first cross goes again, so the screen is as
// it was.
bool PickBoth(App& app, WorldPoint& centre, WorldPoint& point) {
  const std::optional<PickedPoint> first = PickPoint(app);
  if (!first) return false;
  ToggleCross(app, first->Pixel);
  const std::optional<PickedPoint> second = PickPoint(app);
  if (!second) {
    // The cross is drawn in Xor mode, so drawing it again at the same pixel restores what was
    // there.
    ToggleCross(app, first->Pixel);
    return false;
  }
  ToggleCrossBeside(app, second->Pixel, first->Pixel);
  centre = first->World;
  point = second->World;
  return true;
}

// The circle's centre and radius, or nullopt when the user cancelled.
struct CircleValues {
  WorldPoint Centre;
  Real Radius = 1;
};

std::optional<CircleValues> GatherValues(App& app, CircleMethod method) {
  WorldPoint centre;
  WorldPoint point;
  Real radius = 1;
  bool fromPoint = true;
  bool ok = false;
  switch (method) {
    case CircleMethod::CentreAndPointPicked:
      ok = PickBoth(app, centre, point);
      break;
    case CircleMethod::CentrePickedPointTyped:
      // The && keeps the order of the questions and skips the typing when the pick is cancelled.
      ok = Pick(app, centre) &&
           TypeValues(app, "Współrzędne punktu na okręgu", {{" x1=", point.X}, {" y1=", point.Y}});
      break;
    case CircleMethod::CentrePickedRadiusTyped:
      ok = Pick(app, centre) && TypeValues(app, "Promień okręgu", {{"  R=", radius}});
      fromPoint = false;
      break;
    case CircleMethod::CentreTypedPointPicked:
      ok = TypeValues(app, "Współrzędne środka okręgu", {{" x0=", centre.X}, {" y0=", centre.Y}}) &&
           Pick(app, point);
      break;
    case CircleMethod::CentreAndPointTyped:
      ok = TypeValues(app, "Współrzędne środka i punktu na okręgu",
                      {{" x0=", centre.X}, {" y0=", centre.Y}, {" x1=", point.X}, {" y1=", point.Y}});
      break;
    case CircleMethod::CentreAndRadiusTyped:
      ok = TypeValues(app, "Współrzędne środka i promień okręgu",
                      {{" x0=", centre.X}, {" y0=", centre.Y}, {"  R=", radius}});
      fromPoint = false;
      break;
  }
  if (!ok) return std::nullopt;
  // The radius is the distance between the points: centre (1, 2) and point (4, 6) give dy = 4, dx
  // = 3 and radius 5.
  if (fromPoint) {
    const Real dy = point.Y - centre.Y;
    const Real dx = point.X - centre.X;
    radius = std::sqrt(dy * dy + dx * dx);
  }
  // A typed radius may be negative; -2 becomes 2, which keeps the lower domain bounds below the
  // upper ones.
  return CircleValues{centre, std::fabs(radius)};
}

}  // namespace

MenuList CircleMethodList() {
  return MakeMenuList({"(x0,y0) i (x1,y1) z ekranu", "(x0,y0) z ekr., (x1,y1) z kl.",
                       "(x0,y0) z ekr., R z klaw.", "(x0,y0) z kl., (x1,y1) z ekr.",
                       "(x0,y0) i (x1,y1) z klawiat.", "(x0,y0) i R z klawiat."},
                      256);
}

// Centre (3, -2) and radius 5 give "(y+2)^2+(x-3)^2-5^2". DifferenceText folds the sign in because
// the translator rejects two adjacent operators, as in "y--2". The lower-case letters rely on
// PutConstruction's UpperCase, since the scanner skips them.
std::string CircleFormulaText(Real x0, Real y0, Real r) {
  return "(y" + DifferenceText(y0) + ")^2+(x" + DifferenceText(x0) + ")^2-" + FormatReal(r) + "^2";
}

void ConstructCircle(App& app) {
  int choice = 0;
  if (ChooseFromList(app, 150, 7 * app.Layout.LineHeight, CircleMethodList(), choice) == kCharEsc) return;
  if (choice < 0 || choice > 5) return;
  const std::optional<CircleValues> circle = GatherValues(app, static_cast<CircleMethod>(choice));
  if (!circle) return;

  // Zero means that no slot is free, and the command ends without a curve.
  if (TakeConstructionSlot(app) == 0) return;
  const Real x0 = circle->Centre.X;
  const Real y0 = circle->Centre.Y;
  const Real r = circle->Radius;
  // The domain is the square around the circle: centre (3, -2) and radius 5 span x from -2 to 8
  // and y from -7 to 3.
  PutConstruction(app, CircleFormulaText(x0, y0, r), {x0 - r, x0 + r, y0 - r, y0 + r});
}

}  // namespace velk
