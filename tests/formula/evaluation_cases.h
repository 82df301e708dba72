#pragma once
// The cases on which every way of evaluating a formula must give the
// single evaluator's bits: points that reach every trapped fault and every
// class of encoding, formulas of every shape, and stored codes of any
// content.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "formula/formula.h"

namespace velk::evaluation_cases {

using Limits = std::numeric_limits<Real>;

inline bool SameBits(Real a, Real b) { return std::memcmp(&a, &b, 10) == 0; }

inline std::string Describe(Real v) {
  unsigned char bytes[10];
  std::memcpy(bytes, &v, 10);
  char text[64];
  std::snprintf(text, sizeof text, "%Lg [%02x%02x:%02x%02x%02x%02x%02x%02x%02x%02x]", v, bytes[9], bytes[8], bytes[7],
                bytes[6], bytes[5], bytes[4], bytes[3], bytes[2], bytes[1], bytes[0]);
  return text;
}

// A value from its sign-and-exponent word and significand, for the
// encodings that no x87 operation produces.
inline Real FromBits(std::uint16_t signExponent, std::uint64_t significand) {
  Real v = 0;
  std::memcpy(&v, &significand, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &signExponent, 2);
  return v;
}

inline const Real kPseudoDenormal = FromBits(0x0000, 0x8000000000000001ull);
inline const Real kUnnormal = FromBits(0x3fff, 0x4000000000000000ull);
inline const Real kPseudoInfinity = FromBits(0x7fff, 0);

// Points chosen to reach every fault the evaluator traps (divisions by zero,
// logarithms and roots of zero and of negative numbers, overflows of e^x, of
// products and of the last squaring, arcsine at and beyond 1) and both sides
// of ResultLimit, with the signed zeros, the infinities, a NaN and encodings
// that only a damaged file could hold.
inline const std::vector<Real> kXs = {
    0, -0.0L, 1, -1, 2, -2, 0.5L, -0.5L, 3, -3, 2.5L, -2.5L, 2.9L, 1e-3L, std::numbers::pi_v<Real> / 2,
    1e99L, 9.9e99L, 1e100L, -1e100L, 1e50L, -1e50L, 1e200L, 1e1300L, 1e2500L, 1e-2500L, 1e-4940L, 20000, -20000,
    12000, Limits::max(), Limits::min(), Limits::denorm_min(), Limits::infinity(), -Limits::infinity(),
    Limits::quiet_NaN(), kPseudoDenormal, kUnnormal, kPseudoInfinity,
};
inline const std::vector<Real> kYs = {0, -0.0L, 1, -1.5L, 2, 1e60L, -1e1300L, Limits::infinity(), Limits::quiet_NaN(),
                               kPseudoDenormal};

inline const char* const kFormulas[] = {
    // The argument itself, constants, and what folds into them.
    "X", "Y", "T", "-X", "-Y", "(X)", "0", "5", "PI", "2+3", "1/0", "LN(0)", "2^400", "X*0", "0*X", "0+X",
    // Polynomials in one variable.
    "(X+1)*(X+2)*(X+3)", "(X-1)*(X+2)*(X-3)", "(X+1)*(X+2)", "(X-0.1)*(X+0.7)", "2*X^2-3*X+1", "X^2+2*X+1",
    "3*X*X-X+2", "X*X+X-1", "X^2-X+0.25", "X^3-3*X", "X^2-1", "X*X-1", "X*X^2",
    // Two variables: circles and their relatives.
    "X*X+Y*Y-1", "X^2+Y^2-4", "(X-1)^2+(Y+2)^2-9", "2*X^2+3*Y^2-6", "X^2+Y^2", "X*X+Y*Y", "(X-1)^2+(Y-1)^2",
    "X^2/4+Y^2/9-1", "Y-X^2", "X*Y-1", "X-Y*Y",
    // Linear combinations.
    "2*X+3*Y", "2*X-3*Y+1", "2*X+1", "(X+1)*2", "X*Y+1", "X*3+Y", "X*Y+X", "X*Y+Y*X", "X/(Y+1)", "1/(X+1)",
    "1/(X-1)", "X-2*Y", "X-Y/2", "X-2/Y", "X-Y*2", "0+X-Y", "-X-Y", "X-(-2)",
    // Functions of simple arguments, and of each other.
    "SQRT(ABS(X))", "SIN(X+1)", "EXP(X*2)", "EXP(-X)", "SIN(X^2)", "X*SIN(X)", "SIN(X)+1", "SIN(X)*X^2+1",
    "SQRT(ABS(X))/(1+EXP(-X))", "LOG2(X)+LN(X)", "LOG PI (X)", "SIN(COS(X))", "EXP(SIN(X))", "LN(ABS(X))",
    "SIN(X)-Y", "SQRT(X)+Y", "EXP(X)+Y", "LN(X)+Y", "-SQRT(X)", "-INT(X)", "ABS(X)", "INT(X)",
    // Every function.
    "SIN(X)", "COS(X)", "TG(X)", "CTG(X)", "ASIN(X)", "ACOS(X)", "ATG(X)", "ACTG(X)", "EXP(X)", "LG(X)", "LN(X)",
    "SQRT(X)", "ABS(Y)", "INT(Y)",
    // The power rules.
    "X^2", "X^3", "X^7", "X^0", "X^0.5", "X^(-1)", "X^(-2)", "X^(1/3)", "X^(2/3)", "2^X", "(-2)^X", "X^Y", "0^X",
    "X^X", "(X^2)^2", "X^32766", "X^32767",
    // Faults that a later operation would hide.
    "1/X", "ATG(1/X)", "ACTG(1/X)", "1/(1/X)", "EXP(-EXP(X))", "0*X^2", "0*X^1", "X^(1E+4932)", "X^2-X^2",
    "X*X*X*X*X*X*X*X", "0*(1/X)", "(1/X)^0", "INT(1/X)", "ABS(LN(X))", "1/EXP(X)", "X*10^99", "1E+99*X",
    "0.5^EXP(X)", "X/(1/0)", "X+1/0", "X-X", "X/X",
    // Deep nesting: more values on the stack than the evaluator's first
    // eleven, and shapes inside shapes.
    "X*X+(X*X+(X*X+(X*X+(X*X+(X*X+(X*X+(X*X+(X*X+(X*X+(X*X+(X*X+X*X)))))))))))",
    "((X+1)*(X+2)*(X+3))^2", "X+(X+(X+(X+(X+1))))", "(X*X+Y*Y-1)*(X*X+Y*Y-4)",
    "((((X+1)*(X+2))*((X+3)*(X+4)))*(((X+5)*(X+6))*((X+7)*(X+8))))",
};

// X, then |v| - X again and again (or the same with Y): two operations for
// every three elements, more than a program holds.
inline std::vector<std::uint8_t> LongChainCode(std::uint8_t argument = OpArgX) {
  std::vector<std::uint8_t> code{argument};
  while (code.size() + 3 <= 255) code.insert(code.end(), {OpAbs, argument, OpSub});
  return code;
}

// A stored formula is whatever its file holds: codes the translator never
// makes, entry 0 that is not 0, constants that are NaN, infinite, -0 or in
// encodings that arithmetic never produces.
struct StoredCase {
  Formula Stored;
  std::string Name;
};

inline std::vector<StoredCase> StoredFormulas() {
  const std::vector<std::vector<std::uint8_t>> codes = {
      {},
      {OpAdd},
      {OpArgX, OpMul},
      {OpSwap},
      {OpSin},
      {OpArgX, OpArgX},
      {OpArgX},
      {OpArgY},
      {1},
      {OpArgX, OpAbs},
      {OpArgX, OpInt},
      {OpArgX, 31, 39, 69, 79, 80, 200},
      {OpArgY, OpArgX, OpSwap, OpSub},
      {0, OpArgX, OpAdd},
      {OpArgX, 1, OpAdd},
      {OpArgX, 1, OpSub},
      {OpArgX, 2, OpDiv},
      {2, OpArgX, OpSwap, OpDiv},
      {OpArgX, 3, OpMul, 0, OpSwap, OpAdd},
      {OpArgX, OpArgX, OpMul, 0, OpSwap, OpAdd, 4, OpAdd},
      {OpArgX, OpAbs, 0, OpSwap, OpAdd},
      {OpArgX, 1, OpPow},
      std::vector<std::uint8_t>(255, OpArgX),
      LongChainCode(),
      LongChainCode(OpArgY),
  };
  const Real constantSets[][5] = {
      {0, 1, 2, 3, 4},
      {5, -0.0L, Limits::quiet_NaN(), Limits::infinity(), 1e100L},
      {-0.0L, kUnnormal, kPseudoDenormal, kPseudoInfinity, -Limits::infinity()},
  };
  std::vector<StoredCase> cases;
  for (const auto& constants : constantSets) {
    for (const auto& code : codes) {
      StoredCase c;
      for (std::uint8_t b : code) c.Stored.Code.Push(b);
      for (std::size_t i = 0; i < 5; ++i) c.Stored.Constants[i] = constants[i];
      c.Name = "a stored code of " + std::to_string(code.size()) + " elements";
      cases.push_back(c);
    }
  }
  return cases;
}

}  // namespace velk::evaluation_cases
