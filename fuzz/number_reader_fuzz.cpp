// Reads arbitrary bytes as a data file of numbers: every read must end,
// consume input, and give a defined value, NoNumber or UndefinedValue.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "formula/entry_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velk;
  std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
  // Each number takes at least one character, so a file of n bytes gives at
  // most n reads before the end.
  for (std::size_t reads = 0; reads <= size; ++reads) {
    Real value = 0;
    if (ReadNumberExpression(file, value) != 0) std::abort();
    if (value == NoNumber && file.eof()) return 0;
    if (value != NoNumber && value != UndefinedValue && !(std::fabs(value) < ResultLimit)) std::abort();
  }
  std::abort();
}
