/*
 * Switches the plot window between automatic and typed bounds. SetScaleMode stores the mode, runs
 * the four-field dialog when the bounds are to be typed, then closes the pull-down and redraws the
 * status lines; ChooseScaleMode puts a list in front of it. The graph itself is not redrawn here,
 * so the caller has to act on the outcome.
 */
#include "view/user_scale.h"

#include "app/app.h"
#include "ui/expression_window.h"
#include "ui/formula_entry.h"
#include "ui/list_select.h"
#include "platform/cp852.h"
#include "ui/windows.h"
#include "view/scale_status.h"

namespace velk {

MenuList ScaleModeList() { return MakeMenuList({"Skala użytk. Alt-U", "Skala auto.  Alt-A"}, 176); }

namespace {

constexpr int kUserScaleRow = 0;
constexpr int kAutoScaleRow = 1;

}  // namespace

UserScaleOutcome EditUserScale(App& app, PlotWindow& window) {
  window.AutoScale = false;
  // Copies only the rectangle part; the fields edit this copy, so Esc at the third one cannot
  // leave the window half changed.
  WorldRect entered = window;
  {
    auto dialog = OpenExpressionWindow(app, ' ', ToCp852("Określenie skali"));
    if (!EditNumber(dialog, ToCp852("MinX="), entered.MinX) ||
        !EditNumber(dialog, ToCp852("MaxX="), entered.MaxX) ||
        !EditNumber(dialog, ToCp852("MinY="), entered.MinY) ||
        !EditNumber(dialog, ToCp852("MaxY="), entered.MaxY)) {
      return UserScaleOutcome::Cancelled;
    }
  }
  if (!IsAcceptableUserScale(entered)) return UserScaleOutcome::Ignored;
  static_cast<WorldRect&>(window) = entered;
  return UserScaleOutcome::Accepted;
}

UserScaleOutcome SetScaleMode(App& app, PlotWindow& window, bool automatic,
                              std::string_view currentFileName) {
  window.AutoScale = automatic;
  const UserScaleOutcome outcome = automatic ? UserScaleOutcome::Ignored : EditUserScale(app, window);
  CloseWindow(app);
  // Redrawn on every outcome, because a cancelled or ignored dialog has still switched AutoScale
  // off.
  DrawScaleStatus(app, window, currentFileName);
  return outcome;
}

UserScaleOutcome ChooseScaleMode(App& app, PlotWindow& window, std::string_view currentFileName) {
  // The options menu's sub-lists open beside their items: the kind list at
  // 3 lh - 3 and the coordinate type at 6 lh - 6; the scale item lies
  // between them.
  const int lh = app.Layout.LineHeight;
  // Goes in as the preselected row and comes back as the chosen one.
  int choice = window.AutoScale ? kAutoScaleRow : kUserScaleRow;
  if (ChooseFromList(app, 400, 4 * lh - 4, ScaleModeList(), choice) == 27) {
    return UserScaleOutcome::Cancelled;
  }
  return SetScaleMode(app, window, choice == kAutoScaleRow, currentFileName);
}

}  // namespace velk
