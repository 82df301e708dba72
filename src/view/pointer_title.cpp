/*
 * Turns each pointer event into a window caption built from the current graph mapping, and passes
 * it on only when it differs from the last one sent.
 */
#include "view/pointer_title.h"

#include "app/app.h"
#include "app/graph_view.h"
#include "formula/format_real.h"
#include "model/plot_window.h"

namespace velk {

std::string PointerTitle(const App& app, IntPoint screen) {
  const IntRect& area = app.Layout.GraphView;
  if (!area.Contains(screen)) return kProgramTitle;
  const ScreenMapping mapping = GraphMapping(app);
  const Real x = mapping.WorldX(screen.X - area.X1);
  const Real y = mapping.WorldY(screen.Y - area.Y1);
  // FormatReal writes ASCII only, so the caption needs no conversion.
  return std::string(kProgramTitle) + "  x=" + FormatReal(x) + " y=" + FormatReal(y);
}

PointerTitleReadout::PointerTitleReadout(App& app) : Program(app), Shown(kProgramTitle) {
  // The observer that was set before is kept and called first, if there is one, and the destructor
  // puts it back; readouts that overlap must therefore end in reverse order.
  Previous = Program.Input.SetPointerObserver([this](const InputEvent& event) {
    if (Previous) Previous(event);
    const std::string title = PointerTitle(Program, event.Position);
    // Only a changed caption goes to the window system.
    if (title == Shown) return;
    Shown = title;
    Program.Input.SetWindowTitle(title);
  });
}

PointerTitleReadout::~PointerTitleReadout() { Program.Input.SetPointerObserver(std::move(Previous)); }

}  // namespace velk
