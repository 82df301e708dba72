#pragma once
// Reading UTF-8 one character at a time, for typed and scripted text.

#include <cstddef>
#include <optional>
#include <string_view>

namespace velk {

// The character that starts at text[pos], moving pos past it; nothing (pos
// unchanged) for a malformed or overlong sequence.
std::optional<char32_t> DecodeUtf8Char(std::string_view text, std::size_t& pos);

}  // namespace velk
