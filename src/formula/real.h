#pragma once
// The number type of every computation, and its 10-byte stored image.

#include <array>
#include <cstdint>

namespace velk {

// 80-bit x87 extended precision on x86-64 Linux.
using Real = long double;

// The stored image: 64-bit significand with explicit integer bit, then sign and
// 15-bit biased exponent, little-endian.
using RealImage = std::array<std::uint8_t, 10>;

RealImage PackReal(Real value);
Real UnpackReal(const RealImage& image);
void PackReal(Real value, std::uint8_t* out);
Real UnpackReal(const std::uint8_t* in);

// Nearest integer, halves to the even neighbour. Values beyond the range of
// long long saturate.
long long RoundHalfEven(Real value);

}  // namespace velk
