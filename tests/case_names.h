#pragma once
// Names of parameterised test cases as the test list shows them: the case's
// own words, with every character that a test name cannot hold turned into
// '_', after the case's number so that two alike stay apart.

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace velk::testing {

inline std::string CaseName(std::size_t index, std::string_view words) {
  std::string name = std::to_string(index);
  if (!words.empty()) name += '_';
  for (const char c : words) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  // Long scripts would make lines as long as the printed bytes did.
  if (name.size() > 48) name.resize(48);
  return name;
}

}  // namespace velk::testing
