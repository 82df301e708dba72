/*
 * Converts text between UTF-8 and code page 852, replacing what the code page lacks by a question
 * mark. ToCp852 decodes one character at a time and looks it up through Cp852Of, which searches a
 * table sorted by character; FromCp852 goes the other way by indexing kCp852Characters directly.
 * The search table is built from that same array at compile time, so a change to the array reaches
 * both directions.
 */
#include "ui/platform/cp852.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ui/platform/cp852_table.h"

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
  // At most 31 + 2 + 128 = 161 entries are filled, so 256 leave room to spare.
  std::array<ReverseEntry, 256> entries{};
  std::size_t count = 0;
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
  // 0x110000 lies above the last Unicode character, so the unused entries sort to the end and keep
  // the order the binary search needs.
  for (std::size_t i = count; i < entries.size(); ++i) entries[i] = {0x110000, '?'};
  std::sort(entries.begin(), entries.end(),
            [](const ReverseEntry& a, const ReverseEntry& b) { return a.Character < b.Character; });
  return entries;
}();

// Decodes one UTF-8 character starting at text[pos]; returns it with the
// number of bytes used, or U+FFFD and 1 for a malformed sequence.
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 0;
  char32_t value = 0;
  if (lead < 0x80) return {lead, 1};
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else {
    return {0xFFFD, 1};
  }
  // Using up only one byte after an error lets the next valid character survive: C5 41 gives
  // U+FFFD and then A.
  if (pos + length > text.size()) return {0xFFFD, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return {0xFFFD, 1};
    value = (value << 6) | (next & 0x3F);
  }
  // Indexed by length, this is the smallest value that needs that many bytes: C0 80 would give 0,
  // which is under 0x80, and is refused. Surrogates and values past 0x10FFFF are refused too.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return {0xFFFD, 1};
  }
  return {value, length};
}

// Writes at most three bytes, so c must be below 0x10000. The letter ł, U+0142, becomes C5 82.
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
    auto [character, length] = DecodeUtf8(utf8, pos);
    out += static_cast<char>(Cp852Of(character));
    pos += length;
  }
  return out;
}

std::string FromCp852(std::string_view cp852) {
  std::string out;
  out.reserve(cp852.size() * 2);
  for (char byte : cp852) {
    const auto code = static_cast<unsigned char>(byte);
    // Codes under 128 keep their number, so a carriage return stays a carriage return.
    AppendUtf8(out, code < 128 ? char32_t{code} : kCp852Characters[code]);
  }
  return out;
}

}  // namespace velk
