#pragma once
// What the integral, area, volume and arc-length commands share: leaving
// the pull-down menu, the window that asks for the limits, the abort poll
// on the keyboard and the mouse, and their two warnings.

#include <string_view>

#include "analysis/integration_kernels.h"
#include "formula/real.h"

namespace velk {

class App;

// The dispatcher leaves the pull-down box these commands are chosen from
// on the screen; each closes it first and takes the highlight off its
// title. Nothing happens when no pull-down is open (F10 in the menu bar).
void ClosePullDownMenu(App& app);

// The limits window: `title` ("Granice całkowania:", "Granice łuku", code
// page 852) with a under "░░░a=" and b under "░░░b=", each field starting
// from the value given and taking a constant expression. False, a and b
// unchanged, when Esc left either field. The window is closed on return.
bool ReadIntegralLimits(App& app, std::string_view title, Real& a, Real& b);
// ReadIntegralLimits, then "Błędne granice!" unless b > a; true when the
// command goes on with the limits.
bool ReadIncreasingLimits(App& app, std::string_view title, Real& a, Real& b);

// Esc, or a press of the right button, stops a running computation.
class InputAbortPoll final : public AbortPoll {
 public:
  explicit InputAbortPoll(App& app) : Program(app) {}
  bool Requested() override;

 private:
  App& Program;
};

// "Błędne granice!": the limits are not in order.
void WarnBadLimits(App& app);
// "Niedopuszczalna wartość!": a result of magnitude 1e100 or more.
void WarnBadValue(App& app);

// The result boxes open at (440, 14 line heights) of the screen, right of
// the middle of the graph.
inline constexpr int kResultBoxX = 440;
int ResultBoxY(const App& app);

}  // namespace velk
