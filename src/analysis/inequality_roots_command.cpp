/*
 * Binds the inequality scan to the screen. The command selects the functions, narrows the x range
 * to what they all cover and runs the scan with a ScreenSink, which draws, opens windows and polls
 * the input from inside the scan. The scan therefore stands still while a window waits for its
 * key, then goes on from the same step.
 */
#include "analysis/inequality_roots_command.h"

#include <vector>

#include "analysis/inequality_roots.h"
#include "app/app.h"
#include "app/graph_view.h"
#include "formula/format_real.h"
#include "model/graph_object.h"
#include "model/object_slots.h"
#include "model/plot_window.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/windows.h"

namespace velk {
namespace {

// The findings drawn and shown in the graph window as they come.
class ScreenSink final : public RootsScanSink {
 public:
  // The mapping is computed once, so a sink fits only the window and viewport that were current
  // when it was built.
  explicit ScreenSink(App& app) : Program(app), Map(GraphMapping(app)) {}

  void Satisfied(Real x) override {
    Graphics& g = Program.Graphics;
    g.SetColour(kSolutionCircleColour);
    g.Circle(Map.X(x), Map.Y(0), kSolutionCircleRadius);
  }
  void Asymptote() override { Warning(Program, ToCp852("Asymptota"), ""); }
  void Root(Real x) override { ShowRoot(Program, x); }
  bool AbortRequested() override { return Program.Input.PollAbort() == kCharEsc; }

 private:
  App& Program;
  ScreenMapping Map;
};

// The marked, plotted y(x) functions in slot order.
std::vector<const GraphObject*> ListedFunctions(const ObjectSlots& slots) {
  // The pointers still belong to the slots, so no slot may be cleared or replaced while the list
  // is in use.
  std::vector<const GraphObject*> listed;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const GraphObject* object = slots.Object(slot);
    if (object != nullptr && object->Marked && object->Plotted && object->KindCode() == ObjectKind::YxFunction) {
      listed.push_back(object);
    }
  }
  return listed;
}

}  // namespace

void ShowRoot(App& app, Real v) {
  const int lh = app.Layout.LineHeight;
  ScopedWindow box(app, {400, 11 * lh, 580, 15 * lh}, app.Colours.ResultBack, ToCp852("Pierwiastek:"));
  // The box is opened in the middle of a scan, so the drawing colour is put back for whatever is
  // drawn next.
  const int savedColour = app.Graphics.Colour();
  app.Graphics.SetColour(app.Colours.ResultInk);
  WriteText(app, 1, 1, "x=" + FormatReal(v));
  app.Graphics.SetColour(savedColour);
  WaitKeyPrompt(app);
}

void InequalityRootsCommand(App& app) {
  const GraphView graphView(app);
  const std::vector<const GraphObject*> listed = ListedFunctions(app.Slots);
  if (listed.empty()) return;
  const ScanRange range = CoveredRange(listed, app.PlotWindow.MinX, app.PlotWindow.MaxX);
  // Without width the step would be 0 and the scan stand still.
  if (!(range.Left < range.Right)) return;

  // Declared after graphView, the guard is destroyed first and restores the graphics state while
  // the graph view still exists.
  const GraphicsStateGuard guard(app.Graphics);
  app.Graphics.SetWriteMode(WriteMode::Copy);
  ScreenSink sink(app);
  ScanInequalityRoots(listed, range.Left, range.Right, app.Slots.NumberOfPoints, sink);
}

}  // namespace velk
