// The transformations of a polyline: the arithmetic, and the command that
// puts the result into the first empty slot.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "app/app.h"
#include "geometry/transform_command.h"
#include "geometry/transform_math.h"
#include "model/polyline_object.h"
#include "objects/object_fixtures.h"
#include "objects/table_fixtures.h"
#include "ui/headless_app.h"

namespace velk {
namespace {

using Points = std::vector<TablePoint>;
using testing::MakeHeadlessApp;

// The functions under test change their points in place, so the tests work on copies of this
// shape.
const Points kShape{{1, 2}, {3, -1}, {-2, -4}};

TEST(TransformMath, DeformationMirrorsAndCollapses) {
  Points p = kShape;
  // The factors multiply x and y separately: -1 and 1 mirror the shape in the y axis, taking (1,
  // 2) to (-1, 2).
  DeformPoints(p, -1, 1);
  EXPECT_EQ(p, (Points{{-1, 2}, {-3, -1}, {2, -4}}));
  // A factor of 0 is allowed and flattens the shape onto the x axis. The product -1 * 0 is -0,
  // which compares equal to 0.
  DeformPoints(p, 1, 0);
  EXPECT_EQ(p, (Points{{-1, 0}, {-3, 0}, {2, 0}}));
}

TEST(TransformMath, TranslationAndRotation) {
  Points p = kShape;
  TranslatePoints(p, 2, -1);
  EXPECT_EQ(p, (Points{{3, 1}, {5, -2}, {0, -5}}));
  Points q{{1, 0}, {0, 2}};
  // A quarter turn takes (1, 0) to (0, 1) and (0, 2) to (-2, 0). Pi/2 is rounded, so its cosine
  // isn't exactly 0 and the results are compared with a tolerance.
  RotatePoints(q, std::numbers::pi_v<Real> / 2);  // counter-clockwise
  EXPECT_NEAR(static_cast<double>(q[0].X), 0, 1e-18);
  EXPECT_NEAR(static_cast<double>(q[0].Y), 1, 1e-18);
  EXPECT_NEAR(static_cast<double>(q[1].X), -2, 1e-18);
  EXPECT_NEAR(static_cast<double>(q[1].Y), 0, 1e-18);
  Points r = kShape;
  // Angle 0 has cosine 1 and sine 0 exactly, so here the points must come back unchanged to the
  // last bit.
  RotatePoints(r, 0);
  EXPECT_EQ(r, kShape);
}

// The source polyline is in slot 1 and a function in slot 2, which makes slot 3 the place for the
// result. The source is compared by its stored bytes before and after the command.
class TransformCommand : public ::testing::Test {
 protected:
  void Prepare(App& app, bool closed = true) {
    auto polyline = testing::MakePolyline(app, kShape, closed);
    app.Slots.Put(1, std::move(polyline));
    testing::PutFunction(app, 2);
    app.Slots.CurrentSlot = 1;
    UpdateMarkedSet(app.Slots);
    // Stored last, after the marked set is updated, so that the bytes show the source as the
    // command will find it.
    std::ostringstream stored;
    app.Slots.Object(1)->Store(stored);
    SourceBytes = stored.str();
  }
  // Null for an empty slot or another kind of object, so the cast is made only on a polyline.
  const PolylineObject* Result(const App& app, int slot = 3) const {
    const GraphObject* object = app.Slots.Object(slot);
    if (object == nullptr || object->KindCode() != ObjectKind::Polyline) return nullptr;
    return static_cast<const PolylineObject*>(object);
  }
  void ExpectSourceUntouched(const App& app) const {
    std::ostringstream stored;
    app.Slots.Object(1)->Store(stored);
    EXPECT_EQ(stored.str(), SourceBytes);
  }
  static Points VerticesOf(const PolylineObject& p) { return Points(p.Vertices().begin(), p.Vertices().end()); }

  std::string SourceBytes;
};

TEST_F(TransformCommand, ADeformationFromTheKeyboardGoesToTheFirstEmptySlot) {
  // Enter takes the deformation, "-1" is the x factor, and the bare Enter accepts the y factor
  // offered, 1, as the unchanged y values show.
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s(Enter "-1" Enter Enter)s");
  Prepare(app, false);
  TransformPolylineCommand(app);
  const PolylineObject* result = Result(app);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(VerticesOf(*result), (Points{{-1, 2}, {-3, -1}, {2, -4}}));
  EXPECT_FALSE(result->IsClosed());
  EXPECT_TRUE(result->HasData);
  EXPECT_TRUE(result->Marked);
  EXPECT_EQ(app.Slots.CurrentSlot, 3);
  // Slot 3 has colour 2, as the table counts from 0.
  EXPECT_EQ(result->Colour, ObjectSlots::SlotColour[2]);
  EXPECT_EQ(result->MinX, -3);
  // The interval ends at the greatest x of the new vertices, 2, and MinX is the least, -3: both
  // are worked out anew for the result.
  EXPECT_EQ(result->IntervalEnd.Value, 2);
  // Vertices are counted from 1, so the three take entries 1 to 3, and the entry after the last
  // holds the pair 1e100.
  EXPECT_EQ(result->Points[4], (TablePoint{1e100L, 1e100L}));
  ExpectSourceUntouched(app);
  EXPECT_EQ(app.Windows.Count(), 0u);
}

TEST_F(TransformCommand, ATranslationByAnOldAndANewPosition) {
  // The old position (1, 1) and the new one (3, 0) give a shift of (2, -1), the same as in the
  // arithmetic test above.
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s(Down Enter Down Enter "1" Enter "1" Enter "3" Enter "0" Enter)s");
  Prepare(app);
  TransformPolylineCommand(app);
  const PolylineObject* result = Result(app);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(VerticesOf(*result), (Points{{3, 1}, {5, -2}, {0, -5}}));
  EXPECT_TRUE(result->IsClosed());
  ExpectSourceUntouched(app);
}

TEST_F(TransformCommand, RotatingByTheSamePointPickedTwiceGivesAnIdenticalCopy) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s(Down Down Enter Enter Right Down Enter Right Down Enter)s");
  Prepare(app);
  TransformPolylineCommand(app);
  const PolylineObject* result = Result(app);
  ASSERT_NE(result, nullptr);
  // Equal directions give an angle of 0, so the vertices are compared exactly, without a
  // tolerance.
  EXPECT_EQ(VerticesOf(*result), kShape);
  EXPECT_EQ(result->Closure(), PolylineObject::kClosed);
}

TEST_F(TransformCommand, ARotationTypedInRadians) {
  // The angle field takes an expression, not just digits. A turn by pi takes (x, y) to (-x, -y),
  // up to the rounding of pi.
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s(Down Down Enter Down Enter "pi" Enter)s");
  Prepare(app);
  TransformPolylineCommand(app);
  const PolylineObject* result = Result(app);
  ASSERT_NE(result, nullptr);
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    EXPECT_NEAR(static_cast<double>(result->Points[i + 1].X), static_cast<double>(-kShape[i].X), 1e-17);
    EXPECT_NEAR(static_cast<double>(result->Points[i + 1].Y), static_cast<double>(-kShape[i].Y), 1e-17);
  }
}

TEST_F(TransformCommand, CancelsAndRefusalsMakeNoObject) {
  const char* scripts[] = {
      "Esc",                                  // the list of kinds
      R"s(Enter Esc)s",                       // the dx field
      R"s(Down Enter Esc)s",                  // the translation source
      R"s(Down Enter Enter Esc)s",            // the first picked point
      R"s(Down Enter Enter Enter Esc)s",      // the second
      R"s(Down Down Enter Down Enter Esc)s",  // the angle field
      // Vertices of 1e100 or more are no vertices: refused with a message.
      R"s(Enter "9e+99" Enter Enter Enter)s",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    App app = MakeHeadlessApp(GraphicsMode::Vga, script);
    Prepare(app);
    // In the last script the factor 9e99 leaves the first vertex below the limit, but 3 * 9e99 =
    // 2.7e100 is over it, and one such vertex is enough to refuse the whole result.
    TransformPolylineCommand(app);
    EXPECT_FALSE(app.Slots.IsOccupied(3));
    EXPECT_EQ(app.Slots.CurrentSlot, 1);
    ExpectSourceUntouched(app);
    EXPECT_EQ(app.Windows.Count(), 0u);
  }
}

TEST_F(TransformCommand, WithEverySlotTakenNothingIsMade) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s(Enter Enter Enter)s");
  Prepare(app);
  for (int slot = 3; slot <= kSlotCount; ++slot) testing::PutFunction(app, slot);
  // Set again once the slots are filled, so that the command starts from the polyline.
  app.Slots.CurrentSlot = 1;
  TransformPolylineCommand(app);
  // Slots 3 onward held functions, so a polyline put over one of them would show by its kind.
  for (int slot = 3; slot <= kSlotCount; ++slot) EXPECT_EQ(app.Slots.Object(slot)->KindCode(), ObjectKind::YxFunction);
  EXPECT_EQ(app.Slots.CurrentSlot, 1);
}

}  // namespace
}  // namespace velk
