#pragma once
// The commands that create, delete and change the object of the current
// slot: "Nowy obiekt" (F4), "Usuń" (F8), "Zmień obiekt" and "Zmień..." with
// their variants. Each redraws the slot row and the object panel, and the
// graph when a plotted object changed.

#include <cstdint>

namespace velk {

class App;

// The help contexts while an object is defined and while one is changed.
inline constexpr std::uint8_t kHelpContextNewObject = 14;
inline constexpr std::uint8_t kHelpContextChangeObject = 15;

// Creates an object of the kind chosen for new objects in the current slot,
// or in the first empty one when the current slot is taken (that slot then
// becomes current), and lets the user define it and its interval. Does
// nothing when every slot is taken. A cancelled definition discards the
// object and makes the previous slot current again.
void NewObject(App& app);

// Empties the current slot, keeping its object for one undo (DeletedObject);
// replots when it was drawn.
void DeleteObject(App& app);

// Lets the user edit the current object's definition.
void ChangeObject(App& app);

// Lets the user edit the current object's interval (for samples and tables
// the dialog their kind puts in its place).
void ChangeInterval(App& app);

}  // namespace velk
