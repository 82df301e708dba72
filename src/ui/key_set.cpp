/*
 * Turns listed codes into a bit set; codes outside 0..255 are skipped.
 */
#include "ui/key_set.h"

#include <cstddef>

namespace velk {

KeySet MakeKeySet(std::initializer_list<int> codes) {
  KeySet set;
  for (int code : codes) {
    if (code >= 0 && code < 256) set.set(static_cast<std::size_t>(code));
  }
  return set;
}

}  // namespace velk
