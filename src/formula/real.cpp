#include "formula/real.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

namespace velk {

namespace {

// True when long double is the x87 format, so its first ten bytes in memory
// are exactly the stored image.
constexpr bool kHostMatchesImage =
    LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && sizeof(long double) >= 10 &&
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

void PackPortable(Real value, std::uint8_t* out) {
  std::uint16_t signExp = 0;
  std::uint64_t mantissa = 0;
  if (std::signbit(value)) signExp = 0x8000;
  Real magnitude = std::fabs(value);
  if (std::isnan(value)) {
    signExp |= 0x7FFF;
    mantissa = 0xC000000000000000ULL;
  } else if (std::isinf(value)) {
    signExp |= 0x7FFF;
    mantissa = 0x8000000000000000ULL;
  } else if (magnitude != 0) {
    int exponent = 0;
    Real fraction = std::frexp(magnitude, &exponent);  // [0.5, 1)
    int biased = exponent - 1 + 16383;
    if (biased <= 0) {
      // Denormal: the significand is shifted right, the exponent field is 0.
      fraction = std::ldexp(fraction, biased - 1);
      biased = 0;
    }
    mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    signExp |= static_cast<std::uint16_t>(biased);
  }
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  out[8] = static_cast<std::uint8_t>(signExp & 0xFF);
  out[9] = static_cast<std::uint8_t>(signExp >> 8);
}

Real UnpackPortable(const std::uint8_t* in) {
  std::uint64_t mantissa = 0;
  for (int i = 0; i < 8; ++i) mantissa |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  const unsigned signExp = in[8] | (static_cast<unsigned>(in[9]) << 8);
  const bool negative = (signExp & 0x8000) != 0;
  const int biased = static_cast<int>(signExp & 0x7FFF);
  Real magnitude;
  if (biased == 0x7FFF) {
    magnitude = (mantissa << 1) == 0 ? HUGE_VALL : NAN;
  } else {
    const int exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
    magnitude = std::ldexp(static_cast<Real>(mantissa), exponent);
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace

void PackReal(Real value, std::uint8_t* out) {
  if constexpr (kHostMatchesImage) {
    std::memcpy(out, &value, 10);
  } else {
    PackPortable(value, out);
  }
}

Real UnpackReal(const std::uint8_t* in) {
  if constexpr (kHostMatchesImage) {
    Real value = 0;  // clears the padding bytes beyond the ten
    std::memcpy(&value, in, 10);
    return value;
  } else {
    return UnpackPortable(in);
  }
}

RealImage PackReal(Real value) {
  RealImage image{};
  PackReal(value, image.data());
  return image;
}

Real UnpackReal(const RealImage& image) { return UnpackReal(image.data()); }

long long RoundHalfEven(Real value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<Real>(LLONG_MAX)) return LLONG_MAX;
  if (value <= static_cast<Real>(LLONG_MIN)) return LLONG_MIN;
  // The program never leaves the default rounding mode, in which llrint
  // rounds halves to the even neighbour; it is several times cheaper than
  // floor, which switches the x87 rounding mode around every call.
  return std::llrint(value);
}

// Exposed for the tests, which check that both paths agree.
namespace detail {
void PackRealPortable(Real value, std::uint8_t* out) { PackPortable(value, out); }
Real UnpackRealPortable(const std::uint8_t* in) { return UnpackPortable(in); }
}  // namespace detail

}  // namespace velk
