#pragma once
// A small list for the list widget's tests: three rows, 96 pixels wide,
// the third one disabled.

#include "platform/cp852.h"
#include "ui/menu_item.h"

namespace velk::testing {

inline MenuList ThreeItems() {
  MenuList list;
  list.Items[0].Text.Assign(ToCp852("Pierwszy"));
  list.Items[1].Text.Assign(ToCp852("Drugi"));
  list.Items[2].Text.Assign(ToCp852("Trzeci"));
  list.Items[2].Test = [](const UiContext&) { return false; };
  list.Width = 96;
  list.Last = 2;
  return list;
}

}  // namespace velk::testing
