// Computes the tables of the evaluator's elementary functions (values of
// 2^(j/256), of sine and cosine at multiples of 1/256, of arctan at
// multiples of 1/64, the reciprocals and logarithms of the logarithm's
// reduction, and the split constants) in 113-bit arithmetic, each value as
// a pair of doubles whose sum is the value to 106 bits, and writes them as
// a C++ source file.
//
//   elementary_table_gen OUTPUT.cpp     writes the tables
//   elementary_table_gen --check FILE   fails unless FILE holds exactly the
//                                       tables this program writes

#include <quadmath.h>

#include "formula/elementary_tables.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

using Quad = __float128;
using velk::elementary::kAtanTableSize;
using velk::elementary::kSinCosTableHalf;

std::string Hex(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%a", v);
  return buffer;
}

// hi + lo = v to 106 bits.
void Split(Quad v, double& hi, double& lo) {
  hi = static_cast<double>(v);
  lo = static_cast<double>(v - static_cast<Quad>(hi));
}

std::string Pair(Quad v) {
  double hi;
  double lo;
  Split(v, hi, lo);
  // Appended: GCC 12 warns falsely of "literal" + std::string.
  return std::string(1, '{').append(Hex(hi)).append(", ").append(Hex(lo)).append(1, '}');
}

// v rounded to a double with at most `bits` significant bits.
double Truncated(Quad v, int bits) {
  int exponent;
  frexpq(v, &exponent);
  const Quad scale = ldexpq(1, bits - exponent);
  return static_cast<double>(ldexpq(rintq(v * scale), exponent - bits));
}

// The fraction of pi in hexadecimal, 256 bits.
constexpr const char* kPiFractionHex = "243F6A8885A308D313198A2E03707344A4093822299F31D0082EFA98EC4E6C89";

// Bit i of pi/2 = 1.1001001..., bit 0 being the units.
int HalfPiBit(int i) {
  // pi = 11.0010..., so bit i of pi/2 is bit i + 1 of pi counted from the 2s.
  if (i == 0) return 1;  // the 2s of pi
  if (i == 1) return 1;  // the units of pi
  const int fractionBit = i - 2;
  const int digit = kPiFractionHex[fractionBit / 4] >= 'A' ? kPiFractionHex[fractionBit / 4] - 'A' + 10
                                                           : kPiFractionHex[fractionBit / 4] - '0';
  return (digit >> (3 - fractionBit % 4)) & 1;
}

// Bits 53k .. 53k + 52 of pi/2 as a double.
double HalfPiPart(int k) {
  double part = 0;
  for (int i = 53 * k; i < 53 * k + 53; ++i)
    if (HalfPiBit(i) != 0) part += std::ldexp(1.0, -i);
  return part;
}

std::string Generate() {
  std::ostringstream out;
  const Quad pi = 4 * atanq(1);
  const Quad ln2 = logq(2);
  out << "// Written by tools/elementary_table_gen.cpp; do not edit.\n\n"
         "#include \"formula/elementary_tables.h\"\n\n"
         "namespace velk::elementary {\n\n";

  out << "const DoublePair kExp2Table[kExp2TableSize] = {\n";
  for (int j = 0; j < 256; ++j) out << "    " << Pair(exp2q(static_cast<Quad>(j) / 256)) << ",\n";
  out << "};\n\n";

  // The logarithm reduces m in [1, 1.5) or m / 2 in [0.75, 1) by a
  // reciprocal c of 12 bits: r = m c - 1 is then small, and m c exact in
  // two doubles. The first and the last interval keep c = 1, so that ln x
  // near 1 is log1p of the exact x - 1.
  out << "const LogEntry kLogTable[kLogTableSize] = {\n";
  for (int j = 0; j < 256; ++j) {
    Quad centre = 1 + (static_cast<Quad>(j) + static_cast<Quad>(0.5)) / 256;
    if (j >= 128) centre /= 2;
    const double c = (j == 0 || j == 255) ? 1.0 : Truncated(1 / centre, 12);
    double hi;
    double lo;
    Split(-logq(static_cast<Quad>(c)), hi, lo);
    out << "    {" << Hex(c) << ", " << Hex(hi) << ", " << Hex(lo) << "},\n";
  }
  out << "};\n\n";

  out << "const SinCosEntry kSinCosTable[kSinCosTableSize] = {\n";
  for (int j = -kSinCosTableHalf; j <= kSinCosTableHalf; ++j) {
    const Quad a = static_cast<Quad>(j) / 256;
    double sh, sl, ch, cl;
    Split(sinq(a), sh, sl);
    Split(cosq(a), ch, cl);
    out << "    {" << Hex(sh) << ", " << Hex(sl) << ", " << Hex(ch) << ", " << Hex(cl) << "},\n";
  }
  out << "};\n\n";

  out << "const DoublePair kAtanTable[kAtanTableSize] = {\n";
  for (int j = 0; j < kAtanTableSize; ++j) out << "    " << Pair(atanq(static_cast<Quad>(j) / 64)) << ",\n";
  out << "};\n\n";

  // pi/2 in four doubles of 53 bits each (212 bits), from the hexadecimal
  // digits of pi, which go further than 113-bit arithmetic; ln 2 / 256 in
  // two doubles; ln 2 in two with a first part of 38 bits (times any
  // exponent of a long double it is exact); 1 / ln 10 and pi/2 as pairs.
  out << "const double kHalfPiParts[4] = {";
  for (int k = 0; k < 4; ++k) out << Hex(HalfPiPart(k)) << (k < 3 ? ", " : "};\n");
  const double ln2By256Hi = static_cast<double>(ln2 / 256);
  out << "const double kLn2By256Parts[2] = {" << Hex(ln2By256Hi) << ", "
      << Hex(static_cast<double>(ln2 / 256 - ln2By256Hi)) << "};\n";
  const double ln2Hi = Truncated(ln2, 38);
  out << "const DoublePair kLn2 = {" << Hex(ln2Hi) << ", " << Hex(static_cast<double>(ln2 - ln2Hi)) << "};\n";
  out << "const DoublePair kInverseLn10 = " << Pair(1 / logq(10)) << ";\n";
  out << "const DoublePair kHalfPi = " << Pair(pi / 2) << ";\n";
  out << "const double kTwoOverPi = " << Hex(static_cast<double>(2 / pi)) << ";\n";
  out << "const double k256OverLn2 = " << Hex(static_cast<double>(256 / ln2)) << ";\n";
  out << "\n}  // namespace velk::elementary\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string text = Generate();
  if (argc == 3 && std::strcmp(argv[1], "--check") == 0) {
    std::ifstream in(argv[2], std::ios::binary);
    std::ostringstream kept;
    kept << in.rdbuf();
    if (kept.str() == text) return 0;
    std::cerr << argv[2] << " is not the table this program computes\n";
    return 1;
  }
  if (argc != 2) {
    std::cerr << "usage: elementary_table_gen OUTPUT.cpp | --check FILE\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << text;
  return out ? 0 : 1;
}
