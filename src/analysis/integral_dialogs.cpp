/*
 * Small dialog helpers shared by the integral and volume commands: closing the menu, asking for
 * the limits, polling for an abort and showing the warnings.
 */
#include "analysis/integral_dialogs.h"

#include "app/app.h"
#include "app/menu_titles.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/expression_window.h"
#include "ui/formula_entry.h"
#include "ui/windows.h"

namespace velk {

void ClosePullDownMenu(App& app) {
  // Makes a repeated call harmless, since OpenMenu is reset below; otherwise a second call could
  // close another window.
  if (!app.Menus.OpenMenu) return;
  // While the command runs its box is the top window: nothing else opens
  // before the handler is called.
  if (!app.Windows.Empty()) CloseWindow(app);
  app.Menus.OpenMenu.reset();
  RemoveTitleHighlight(app);
}

bool ReadIntegralLimits(App& app, std::string_view title, Real& a, Real& b) {
  ExpressionWindow window = OpenExpressionWindow(app, ' ', title);
  // Edits go into copies, so cancelling at b also discards a new a.
  Real start = a;
  Real end = b;
  if (!EditNumber(window, ToCp852("░░░a="), start)) return false;
  if (!EditNumber(window, ToCp852("░░░b="), end)) return false;
  a = start;
  b = end;
  return true;
}

bool ReadIncreasingLimits(App& app, std::string_view title, Real& a, Real& b) {
  if (!ReadIntegralLimits(app, title, a, b)) return false;
  // Equal limits are refused too. By now a and b hold the typed values, even when the result is
  // false.
  if (b > a) return true;
  WarnBadLimits(app);
  return false;
}

bool InputAbortPoll::Requested() { return Program.Input.PollAbort() == kCharEsc; }

void WarnBadLimits(App& app) { Warning(app, ToCp852("Błędne granice!"), ""); }

void WarnBadValue(App& app) { Warning(app, ToCp852("Niedopuszczalna wartość!"), ""); }

int ResultBoxY(const App& app) { return 14 * app.Layout.LineHeight; }

}  // namespace velk
