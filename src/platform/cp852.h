#pragma once
// Code page 852, the encoding of every text the program draws and stores.
// Source code holds its texts as UTF-8; these functions turn them into the
// bytes the screen font and the records use.

#include <cstdint>
#include <string>
#include <string_view>

namespace velk {

// The code of one character: ASCII (control characters included, so "\r"
// stays 13) as it is, the 128 upper codes of code page 852, the screen
// font's graphic characters ► ◄ ↑ ↓ → ← ⌂ and the others of codes 1 to 31;
// Δ is also drawn as 127, the increment sign. Anything else gives '?'.
std::uint8_t Cp852Of(char32_t character);

// UTF-8 text to code page 852. A malformed UTF-8 sequence counts as one
// unknown character per byte.
std::string ToCp852(std::string_view utf8);

// Code page 852 back to UTF-8: codes 0 to 127 as ASCII, the upper codes as
// their characters.
std::string FromCp852(std::string_view cp852);

}  // namespace velk
