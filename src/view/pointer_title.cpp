#include "view/pointer_title.h"

#include "app/app.h"
#include "formula/format_real.h"
#include "model/plot_window.h"

namespace velk {

std::string PointerTitle(const App& app, IntPoint screen) {
  const IntRect& area = app.Layout.GraphView;
  if (!area.Contains(screen)) return kProgramTitle;
  const ViewSize view = ViewSizeOf(area);
  const Real x = ScreenToWorldX(app.PlotWindow, view, screen.X - area.X1);
  const Real y = ScreenToWorldY(app.PlotWindow, view, screen.Y - area.Y1);
  // FormatReal writes ASCII only, so the caption needs no conversion.
  return std::string(kProgramTitle) + "  x=" + FormatReal(x) + " y=" + FormatReal(y);
}

PointerTitleReadout::PointerTitleReadout(App& app) : Owner(app), Shown(kProgramTitle) {
  Previous = Owner.Input.SetPointerObserver([this](const InputEvent& event) {
    if (Previous) Previous(event);
    const std::string title = PointerTitle(Owner, event.Position);
    // Only a changed caption goes to the window system.
    if (title == Shown) return;
    Shown = title;
    Owner.Input.SetWindowTitle(title);
  });
}

PointerTitleReadout::~PointerTitleReadout() { Owner.Input.SetPointerObserver(std::move(Previous)); }

}  // namespace velk
