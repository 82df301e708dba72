#pragma once
// A length-prefixed byte string of fixed capacity, the text type of every
// stored record. Its bytes are code page 852.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace velk {

template <std::size_t N>
class PString {
  static_assert(N >= 1 && N <= 255, "a length byte holds at most 255");

 public:
  static constexpr std::size_t kCapacity = N;
  static constexpr std::size_t kImageSize = N + 1;

  PString() = default;
  PString(std::string_view text) { Assign(text); }  // NOLINT: texts convert freely

  // Longer texts are cut at the capacity.
  void Assign(std::string_view text) {
    Length = static_cast<std::uint8_t>(std::min(text.size(), N));
    std::memcpy(Chars.data(), text.data(), Length);
  }
  void Clear() { Length = 0; }

  std::size_t size() const { return Length; }
  bool empty() const { return Length == 0; }
  std::string_view View() const { return {reinterpret_cast<const char*>(Chars.data()), Length}; }
  std::string Str() const { return std::string(View()); }

  // 1-based access, as positions are counted in the texts' own terms.
  std::uint8_t& At(std::size_t position) { return Chars[position - 1]; }
  std::uint8_t At(std::size_t position) const { return Chars[position - 1]; }

  // Appends one byte; returns false (and changes nothing) when full.
  bool Push(std::uint8_t c) {
    if (Length >= N) return false;
    Chars[Length++] = c;
    return true;
  }

  // The stored image: the length byte, then all N character bytes (those past
  // the length keep whatever they held, as stored records do).
  void ToImage(std::uint8_t* out) const {
    out[0] = Length;
    std::memcpy(out + 1, Chars.data(), N);
  }
  // A length byte above the capacity is cut to the capacity.
  void FromImage(const std::uint8_t* in) {
    Length = static_cast<std::uint8_t>(std::min<std::size_t>(in[0], N));
    std::memcpy(Chars.data(), in + 1, N);
  }

  friend bool operator==(const PString& a, const PString& b) { return a.View() == b.View(); }

  std::uint8_t Length = 0;
  std::array<std::uint8_t, N> Chars{};
};

}  // namespace velk
