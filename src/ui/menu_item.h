#pragma once
// One entry of a pull-down menu or sub-list, and the list layout they share:
// ten items, the box width in pixels and the index of the last item.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "formula/pstring.h"

namespace velk {

class UiContext;

// Decides whether an item may be chosen now; it reads the program's state
// and changes nothing. A null test means "always".
using EnableTest = bool (*)(const UiContext&);

struct MenuItem {
  PString<30> Text;  // code page 852
  EnableTest Test = nullptr;

  bool IsEnabled(const UiContext& ui) const { return Test == nullptr || Test(ui); }
};

inline constexpr int kMenuListCapacity = 10;

struct MenuList {
  std::array<MenuItem, kMenuListCapacity> Items{};
  std::uint16_t Width = 0;  // box width in pixels
  std::uint16_t Last = 0;   // index of the last item in use
};

// Builds a list of always-enabled items from UTF-8 texts.
MenuList MakeMenuList(std::initializer_list<std::string_view> utf8Items, std::uint16_t width);

}  // namespace velk
