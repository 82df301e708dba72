#include "formula/format_real.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace velk {

namespace {

constexpr std::size_t kKeptChars = 12;
constexpr std::size_t kLastTrimmedPosition = 4;  // zeros are deleted while above it

// The standard scientific form of an extended value: one digit before the
// point, 14 decimals, the exponent with its sign and four digits; negative
// values start with "-", positive ones with nothing.
void Scientific(Real x, std::string& mantissa, bool& negativeExponent, int& exponent) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  negativeExponent = text[e + 1] == '-';
  exponent = 0;
  for (std::size_t i = e + 2; i < text.size(); ++i) exponent = 10 * exponent + (text[i] - '0');
  mantissa.assign(text.substr(0, e));
}

std::string Shortened(Real x, bool fullExponent) {
  std::string mantissa;
  bool negativeExponent = false;
  int exponent = 0;
  Scientific(x, mantissa, negativeExponent, exponent);
  if (mantissa.size() > kKeptChars) mantissa.resize(kKeptChars);
  while (mantissa.size() > kLastTrimmedPosition && mantissa.back() == '0') mantissa.pop_back();
  char tail[16];
  if (fullExponent) {
    std::snprintf(tail, sizeof tail, "E%c%04d", negativeExponent ? '-' : '+', exponent);
  } else {
    // Only the last two digits of the exponent are shown, so magnitudes from
    // 10^100 on read like much smaller ones; defined values stay below that.
    std::snprintf(tail, sizeof tail, "E+%02d", exponent % 100);
  }
  return mantissa + tail;
}

}  // namespace

std::string FormatReal(Real x) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
  const Real magnitude = std::fabs(x);
  if (magnitude > 10000) return Shortened(x, false);
  if (magnitude < 0.00001L && x != 0) return Shortened(x, true);
  if (x == 0) return "0";  // also minus zero, which would read "-0"
  // Locale-independent, unlike printf: the point stays a point.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 9);
  std::string text(buffer, result.ptr);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace velk
