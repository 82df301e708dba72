/*
 * Supplies the scan codes that leave a menu and reduces the key that left it, together with the
 * cursor position, to one command byte.
 */
#include "shell/command_code.h"

namespace velk {

KeySet HotkeySet() {
  KeySet set;
  for (int scan : {20, 22, 25, 30, 31, 33, 34, 45, 46, 48}) set.set(scan);
  for (int scan = 60; scan <= 68; ++scan) set.set(scan);
  for (int scan = 104; scan <= 108; ++scan) set.set(scan);
  for (int scan = 120; scan <= 124; ++scan) set.set(scan);
  return set;
}

CommandCode CommandFromKey(int menu, int cursorRow, std::uint8_t key, std::uint8_t scan) {
  switch (key) {
    // Enter on row 1 of menu 1 gives 150 + 10 + 1 = 161.
    case 13: return MenuCommand(menu, cursorRow);
    case 0: return scan;
    case 27: return kNoCommand;
    default: return key;
  }
}

}  // namespace velk
