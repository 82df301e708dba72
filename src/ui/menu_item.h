#pragma once
// One entry of a pull-down menu or sub-list, and the list layout they share:
// ten items, the box width in pixels and the index of the last item.

#include <array>
#include <cstdint>
#include <string_view>

#include "formula/pstring.h"

namespace velk {

class App;

// Decides whether an item may be chosen now; it reads the program's state
// and changes nothing. A null test means "always".
using EnableTest = bool (*)(const App&);

struct MenuItem {
  PString<30> Text;  // code page 852
  EnableTest Test = nullptr;

  bool IsEnabled(const App& app) const { return Test == nullptr || Test(app); }
};

inline constexpr int kMenuListCapacity = 10;

struct MenuList {
  std::array<MenuItem, kMenuListCapacity> Items{};
  std::uint16_t Width = 0;  // box width in pixels
  std::uint16_t Last = 0;   // index of the last item in use
};

}  // namespace velk
