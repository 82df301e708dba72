/*
 * Checks the 10-byte image of a Real, the rounding of halves and the image of a length-prefixed
 * string. Known values are packed and unpacked through both the normal and the portable functions,
 * which must agree byte for byte. Values without a listed image are checked by a round trip
 * instead.
 */
#include "formula/real.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "formula/pstring.h"

namespace velk {
namespace detail {
// Declared here so the tests can call the portable path directly; the signatures must match the
// definitions. Both work on a bare pointer, so the caller has to provide 10 bytes.
void PackRealPortable(Real value, std::uint8_t* out);
Real UnpackRealPortable(const std::uint8_t* in);
}  // namespace detail

namespace {

struct ImageCase {
  const char* name;
  Real value;
  // Low byte first: eight bytes of significand, then the exponent with the sign in its top bit.
  // For -2.5 = -1.25 * 2 the significand ends in 0xA0 and the exponent 0x4000 becomes 0xC000.
  RealImage image;
};

// Reference images computed independently with exact rational arithmetic.
const ImageCase kImages[] = {
    {"zero", 0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"one", 1.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
    {"minus 2.5", -2.5L, {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}},
    {"3e303", 3e303L, {0xFE, 0x1B, 0xB1, 0xE2, 0xAC, 0x52, 0xFD, 0x8B, 0xEF, 0x43}},
    {"1e100", 1e100L, {0x58, 0xE7, 0x1B, 0xA6, 0x2C, 0x69, 0x4D, 0x92, 0x4B, 0x41}},
    {"smallest normal", LDBL_MIN, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00}},
    {"infinity", HUGE_VALL, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
};

TEST(RealImage, PacksKnownValues) {
  for (const auto& c : kImages) {
    EXPECT_EQ(PackReal(c.value), c.image) << c.name;
    RealImage portable{};
    detail::PackRealPortable(c.value, portable.data());
    EXPECT_EQ(portable, c.image) << c.name << " (portable path)";
  }
}

TEST(RealImage, UnpacksKnownImages) {
  for (const auto& c : kImages) {
    EXPECT_EQ(UnpackReal(c.image), c.value) << c.name;
    EXPECT_EQ(detail::UnpackRealPortable(c.image.data()), c.value) << c.name << " (portable)";
  }
}

// A NaN never equals itself, so its class is tested instead. The exponent bits alone would also
// fit infinity, which is why isnan is asked as well; the mask ignores the sign.
TEST(RealImage, NanKeepsItsClass) {
  const RealImage image = PackReal(NAN);
  EXPECT_EQ(image[9] & 0x7F, 0x7F);
  EXPECT_EQ(image[8], 0xFF);
  EXPECT_TRUE(std::isnan(UnpackReal(image)));
  EXPECT_TRUE(std::isnan(detail::UnpackRealPortable(image.data())));
}

TEST(RealImage, RoundTripsOddValues) {
  // 1/3 fills the whole significand, and LDBL_TRUE_MIN is subnormal, so it lacks the leading one
  // bit that normal values have.
  const Real values[] = {1.0L / 3, -1e-4000L, 123456789.125L, LDBL_MAX, -LDBL_TRUE_MIN, 0.1L};
  for (Real v : values) {
    EXPECT_EQ(UnpackReal(PackReal(v)), v);
    std::uint8_t portable[10];
    detail::PackRealPortable(v, portable);
    EXPECT_EQ(detail::UnpackRealPortable(portable), v);
  }
}

// A tie goes to the even side, so 1.5 and 2.5 both give 2. A value too large for the result, such
// as 1e30, gives LLONG_MAX.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  const struct {
    Real in;
    long long out;
  } cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2}, {-2.5L, -2},
               {2.4999L, 2}, {2.5001L, 3}, {-7.2L, -7}, {1e30L, LLONG_MAX}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << static_cast<double>(c.in);
}

TEST(PStringImage, KeepsCapacityAndCutsLongTexts) {
  PString<5> s("abcdefgh");
  EXPECT_EQ(s.View(), "abcde");
  std::uint8_t image[6];
  s.ToImage(image);
  EXPECT_EQ(image[0], 5);
  PString<5> back;
  // The length is cut to the capacity of 5 on reading, so the string counts as full and Push
  // refuses another character.
  image[0] = 200;  // a corrupt length byte
  back.FromImage(image);
  EXPECT_EQ(back.size(), 5u);
  EXPECT_FALSE(back.Push('x'));
}

}  // namespace
}  // namespace velk
