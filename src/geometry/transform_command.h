#pragma once
// "Przekształcenie łamanej": the polyline of the current slot deformed,
// translated or rotated into a new polyline in the first empty slot, its
// parameters typed or picked on the graph. The source stays as it was.

#include <cstdint>

#include "ui/menu_item.h"

namespace velk {

class App;

inline constexpr std::uint8_t kHelpContextTransformation = 21;

// "Deformacja", "Przesunięcie równoległe", "Obrót".
MenuList TransformationKindList();
// "Stare, nowe poł. p. z ekr.", "Stare, nowe poł. p. z kl.".
MenuList TranslationSourceList();
// "Kąt obrotu z ekranu", "Kąt obrotu z klawiat.".
MenuList RotationAngleSourceList();

// The command. Esc in a list, a field or the graph cursor ends it with no
// new object; so does a full set of slots, after the parameters were given.
void TransformPolylineCommand(App& app);

}  // namespace velk
