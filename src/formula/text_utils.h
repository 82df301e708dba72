#pragma once
// Small text and number helpers shared by formula entry and the data readers.
// Case changes touch the ASCII letters only: the code page 852 letters of
// Polish texts keep their bytes.

#include <string>
#include <string_view>

#include "formula/pstring.h"
#include "formula/real.h"

namespace velk {

constexpr char UpperCaseChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char LowerCaseChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpperCaseChar(c);
  return result;
}

inline std::string LowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = LowerCaseChar(c);
  return result;
}

template <std::size_t N>
PString<N> UpperCase(const PString<N>& text) {
  PString<N> result = text;
  for (std::size_t i = 1; i <= result.size(); ++i) result.At(i) = static_cast<std::uint8_t>(UpperCaseChar(static_cast<char>(result.At(i))));
  return result;
}

template <std::size_t N>
PString<N> LowerCase(const PString<N>& text) {
  PString<N> result = text;
  for (std::size_t i = 1; i <= result.size(); ++i) result.At(i) = static_cast<std::uint8_t>(LowerCaseChar(static_cast<char>(result.At(i))));
  return result;
}

// The first argument wins a tie, and a NaN second argument never wins.
constexpr Real MinReal(Real a, Real b) { return b < a ? b : a; }
constexpr Real MaxReal(Real a, Real b) { return b > a ? b : a; }

}  // namespace velk
