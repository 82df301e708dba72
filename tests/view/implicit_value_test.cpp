// "Wartość G(x,y)": the coordinate display with the value of the current
// implicit curve in its readout.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "formula/format_real.h"
#include "model/implicit_curve.h"
#include "objects/object_fixtures.h"
#include "ui/headless_app.h"
#include "view/graph_cursor.h"
#include "view/readout_strip.h"

namespace velk {
namespace {

using testing::MakeFormula;
using testing::ObservedApp;
using testing::StripShows;

// The script holds two keys, so the command waits twice: once with the cursor at the centre and
// once after Left. Polar is set beforehand, yet the strip is expected in the x= y= form and Polar
// is expected again afterwards, so the command may switch the type only while it runs.
TEST(ShowImplicitValue, TheReadoutAddsGAtTheCursor) {
  ObservedApp test("Left Esc");
  App& app = test.TheApp;
  app.Slots.Put(2, std::make_unique<ImplicitCurve>(MakeFormula("X^2+Y^2-1"), MakeFormula("-2"),
                                                   MakeFormula("2"), 5));
  app.Slots.CurrentSlot = 2;
  app.CoordinateType = CoordinateType::Polar;
  // The cursor starts at the centre of the graph, then moves one pixel left.
  const ViewSize view = ViewSizeOf(app.Layout.GraphView);
  const IntPoint centre{view.ViewW / 2, view.ViewH / 2};
  std::vector<bool> shown;
  test.OnWait = [&] {
    // The number of results stored so far equals the number of Left steps taken: 0 at the first
    // wait, 1 at the second.
    const IntPoint at{centre.X - static_cast<int>(shown.size()), centre.Y};
    const WorldPoint w = CursorToWorld(app.PlotWindow, view, at);
    const Real z = w.X * w.X + w.Y * w.Y - 1;
    // At the origin X^2+Y^2-1 is 0+0-1, hence z=-1. The text is checked inside the wait, while the
    // command is still active.
    if (shown.empty()) {
      EXPECT_EQ(CursorReadout(app, {0, 0}), "x=0 y=0 z=-1");
    }
    shown.push_back(StripShows(app, app.Screen, "x=" + FormatReal(w.X) + " y=" + FormatReal(w.Y) + " z=" + FormatReal(z)));
  };
  ShowImplicitValue(app);
  EXPECT_EQ(shown, (std::vector<bool>{true, true}));
  EXPECT_EQ(app.CoordinateType, CoordinateType::Polar);
  EXPECT_EQ(app.CursorLineMode, CursorLineMode::Plain);
}

TEST(ShowImplicitValue, DoesNothingWithoutAnImplicitCurveInTheCurrentSlot) {
  ObservedApp test("");
  App& app = test.TheApp;
  testing::PutFunction(app, 1, "X");
  bool waited = false;
  test.OnWait = [&] { waited = true; };
  ShowImplicitValue(app);
  // Nothing was put into slot 2, so this call covers an empty slot.
  app.Slots.CurrentSlot = 2;
  ShowImplicitValue(app);
  EXPECT_FALSE(waited);
}

}  // namespace
}  // namespace velk
