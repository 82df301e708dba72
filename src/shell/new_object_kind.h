#pragma once
// The kind of the objects that F4 creates: chosen by Alt-X, Alt-F, Alt-T,
// Alt-S, Alt-P, Alt-G and Alt-B, by a click on the kind strip, or from the
// list of "Ustanowić typ". The strip and the object menu's texts follow it.

#include <cstdint>

#include "model/graph_object.h"
#include "ui/menu_item.h"

namespace velk {

class App;

inline constexpr std::uint8_t kHelpContextNewObjectKind = 10;

// The list of "Ustanowić typ": "typ      y=y(X)   Alt-X" and the six others.
MenuList NewObjectKindList();

// The kind of new objects, then the kind strip and the menu texts that
// follow it.
void SetNewObjectKind(App& app, ObjectKind kind);
// "Ustanowić typ      ►": the list of the seven kinds, the current one
// preselected; Esc changes nothing.
void ChooseNewObjectKind(App& app);

}  // namespace velk
