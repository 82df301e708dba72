/*
 * Builds menu lists with texts converted to code page 852; items past the tenth are dropped, and
 * an empty list gets Last 0.
 */
#include "ui/menu_item.h"

#include <cstddef>

#include "platform/cp852.h"

namespace velk {

MenuList MakeMenuList(std::initializer_list<std::string_view> utf8Items, std::uint16_t width) {
  MenuList list;
  std::size_t i = 0;
  for (std::string_view text : utf8Items) {
    if (i == list.Items.size()) break;
    list.Items[i++].Text.Assign(ToCp852(text));
  }
  list.Width = width;
  list.Last = static_cast<std::uint16_t>(i == 0 ? 0 : i - 1);
  return list;
}

}  // namespace velk
