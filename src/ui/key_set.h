#pragma once
// A 256-bit set of characters or scan codes: the keys that end a list's
// selection, the hotkeys, the characters an editor accepts.

#include <bitset>
#include <initializer_list>

namespace velk {

using KeySet = std::bitset<256>;

// The set of the given codes (each 0..255).
KeySet MakeKeySet(std::initializer_list<int> codes);

}  // namespace velk
