#pragma once
// Choosing between the automatic scale and one typed by the user.

#include <string_view>

#include "model/plot_window.h"
#include "ui/menu_item.h"

namespace velk {

class App;

enum class UserScaleOutcome {
  Cancelled,  // Esc at one of the four fields: the window is unchanged
  Ignored,    // a bound undefined, or a minimum not below its maximum: unchanged
  Accepted,   // the four values are the window now
};

// The dialog "Określenie skali": turns the automatic scale off (also when
// the dialog is cancelled) and asks for "MinX=", "MaxX=", "MinY=" and
// "MaxY=", each field showing the current value and taking an expression.
// On Accepted the caller rebuilds the graph window: Replot when GraphShown,
// otherwise ClearGraph, which draws the new axes.
UserScaleOutcome EditUserScale(App& app, PlotWindow& window);

// Sets the scale mode; choosing the user's scale runs EditUserScale. Then
// closes the pull-down the command came from (nothing when it came by its
// hotkey from the main loop, where no window is open) and redraws the status
// lines. Returns what EditUserScale did (Ignored when the mode became
// automatic), so the caller knows whether to rebuild the graph window.
UserScaleOutcome SetScaleMode(App& app, PlotWindow& window, bool automatic,
                              std::string_view currentFileName);

// The list of "Ustanowić skalę": "Skala użytk. Alt-U", "Skala auto.  Alt-A".
MenuList ScaleModeList();

// "Ustanowić skalę": the list "Skala użytk. Alt-U" / "Skala auto.  Alt-A"
// below the options menu with the current mode preselected, then
// SetScaleMode with the choice. Esc changes nothing (Cancelled).
UserScaleOutcome ChooseScaleMode(App& app, PlotWindow& window, std::string_view currentFileName);

}  // namespace velk
