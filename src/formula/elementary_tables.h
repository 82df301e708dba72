#pragma once
// The tables and split constants of the elementary functions
// (elementary_core.h), computed in 113-bit arithmetic by
// tools/elementary_table_gen.cpp. A value given as a DoublePair is the sum
// of its two parts, to 106 bits.

namespace velk::elementary {

struct DoublePair {
  double Hi;
  double Lo;
};

// ln x = E ln 2 - ln c + log1p(m c - 1), c a 12-bit reciprocal of the
// interval of m that the first 8 bits of the significand select.
struct LogEntry {
  double Reciprocal;
  double MinusLnHi;
  double MinusLnLo;
};

struct SinCosEntry {
  double SinHi;
  double SinLo;
  double CosHi;
  double CosLo;
};

inline constexpr int kExp2TableSize = 256;  // 2^(j/256)
inline constexpr int kLogTableSize = 256;
inline constexpr int kSinCosTableHalf = 201;  // j/256 for |j| <= 201 covers [-pi/4, pi/4]
inline constexpr int kSinCosTableSize = 2 * kSinCosTableHalf + 1;
inline constexpr int kAtanTableSize = 65;  // arctan(j/64), 0 <= j <= 64

extern const DoublePair kExp2Table[kExp2TableSize];
extern const LogEntry kLogTable[kLogTableSize];
extern const SinCosEntry kSinCosTable[kSinCosTableSize];
extern const DoublePair kAtanTable[kAtanTableSize];

extern const double kHalfPiParts[4];
extern const double kLn2By256Parts[2];
extern const DoublePair kLn2;
extern const DoublePair kInverseLn10;
extern const DoublePair kHalfPi;
extern const double kTwoOverPi;
extern const double k256OverLn2;

}  // namespace velk::elementary
