/*
 * Converts text between UTF-8 and code page 852. Decoding indexes kCp852Characters by code;
 * encoding searches kReverse, an inverse of that table sorted at compile time. ASCII bypasses both
 * tables in either direction. A character without a code becomes '?', so encoding can lose text
 * but does not report it.
 */
#include "platform/cp852.h"

#include <algorithm>
#include <array>

#include "platform/cp852_table.h"
#include "platform/utf8.h"

namespace velk {
namespace {

struct ReverseEntry {
  char32_t Character;
  std::uint8_t Code;
};

// The characters that are not ASCII, sorted for binary search. Where a
// character appears twice (§ at 21 and 245) the upper code wins, because
// that is its place in code page 852 proper.
constexpr auto kReverse = [] {
  std::array<ReverseEntry, 256> entries{};
  std::size_t count = 0;
  // A repeated character has its code overwritten, so the order of the calls below matters: the
  // upper codes must be added last to win.
  auto add = [&](char32_t character, int code) {
    for (std::size_t i = 0; i < count; ++i) {
      if (entries[i].Character == character) {
        entries[i].Code = static_cast<std::uint8_t>(code);
        return;
      }
    }
    entries[count++] = {character, static_cast<std::uint8_t>(code)};
  };
  for (int code = 1; code < 32; ++code) add(kCp852Characters[code], code);
  add(kCp852Characters[127], 127);
  add(U'\u0394', 127);  // Δ, the increment sign the texts write
  for (int code = 128; code < 256; ++code) add(kCp852Characters[code], code);
  // Unused entries get a value one past the last Unicode character, 0x10FFFF, so they sort behind
  // the real ones and match no valid character.
  for (std::size_t i = count; i < entries.size(); ++i) entries[i] = {0x110000, '?'};
  std::sort(entries.begin(), entries.end(),
            [](const ReverseEntry& a, const ReverseEntry& b) { return a.Character < b.Character; });
  return entries;
}();

// Three bytes are the longest form written, so the character must lie below 0x10000. § (0xA7)
// gives 0xC2 0xA7.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::uint8_t Cp852Of(char32_t character) {
  if (character < 0x80) return static_cast<std::uint8_t>(character);
  auto it = std::lower_bound(kReverse.begin(), kReverse.end(), character,
                             [](const ReverseEntry& e, char32_t c) { return e.Character < c; });
  if (it != kReverse.end() && it->Character == character) return it->Code;
  return '?';
}

std::string ToCp852(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto character = DecodeUtf8Char(utf8, pos);
    // Skipping a single byte after a failed decode lets the next round start afresh at the byte
    // behind it.
    if (!character) ++pos;
    out += static_cast<char>(character ? Cp852Of(*character) : '?');
  }
  return out;
}

std::string FromCp852(std::string_view cp852) {
  std::string out;
  out.reserve(cp852.size() * 2);
  for (char byte : cp852) {
    const auto code = static_cast<unsigned char>(byte);
    AppendUtf8(out, code < 128 ? char32_t{code} : kCp852Characters[code]);
  }
  return out;
}

}  // namespace velk
