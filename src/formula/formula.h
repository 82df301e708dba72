#pragma once
// The compiled form of one formula (text, postfix code, constant table), its
// stored image, and the translator and evaluator that make and run it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formula/pstring.h"
#include "formula/real.h"

namespace velk {

// Element codes: the bytes of the translator's working string and, the same
// values, the opcodes of the postfix code. 0..28 are constant indices.
inline constexpr std::uint8_t OpArgY = 29;
inline constexpr std::uint8_t OpArgX = 30;     // X, T and F
inline constexpr std::uint8_t OpReduced = 31;  // working string only
inline constexpr std::uint8_t OpOpen = 32;     // working string only
inline constexpr std::uint8_t OpClose = 33;    // working string only
inline constexpr std::uint8_t OpAdd = 34;
inline constexpr std::uint8_t OpSub = 35;
inline constexpr std::uint8_t OpMul = 36;
inline constexpr std::uint8_t OpDiv = 37;
inline constexpr std::uint8_t OpPow = 38;
inline constexpr std::uint8_t OpSin = 65;
inline constexpr std::uint8_t OpCos = 66;
inline constexpr std::uint8_t OpTg = 67;
inline constexpr std::uint8_t OpCtg = 68;
inline constexpr std::uint8_t OpAsin = 70;
inline constexpr std::uint8_t OpAcos = 71;
inline constexpr std::uint8_t OpAtg = 72;
inline constexpr std::uint8_t OpActg = 73;
inline constexpr std::uint8_t OpExp = 74;
inline constexpr std::uint8_t OpLg = 75;
inline constexpr std::uint8_t OpLn = 76;
inline constexpr std::uint8_t OpAbs = 77;
inline constexpr std::uint8_t OpSqrt = 78;
inline constexpr std::uint8_t OpLog = 79;  // rewritten by the translator, never emitted
inline constexpr std::uint8_t OpPi = 80;   // replaced by a constant at once, never emitted
inline constexpr std::uint8_t OpInt = 81;
inline constexpr std::uint8_t OpSwap = 255;

// The result that means "no value", and the magnitude from which a result
// counts as undefined.
inline constexpr Real UndefinedValue = 3e303L;
inline constexpr Real ResultLimit = 1e100L;

// Throughout the program a value counts as defined when its magnitude is
// below ResultLimit; NaN never is.
constexpr bool IsDefined(Real v) { return v < ResultLimit && v > -ResultLimit; }

inline constexpr std::size_t kConstantCount = 29;
using ConstantTable = std::array<Real, kConstantCount>;

// A plain value type: copying it copies text, code and constants.
struct Formula {
  static constexpr std::size_t kTextOffset = 0;
  static constexpr std::size_t kCodeOffset = 256;
  static constexpr std::size_t kConstantsOffset = 512;
  static constexpr std::size_t kImageSize = 802;
  using Image = std::array<std::uint8_t, kImageSize>;

  PString<255> Text;  // as the user typed it
  PString<255> Code;  // one element code per byte, postfix
  ConstantTable Constants{};  // entry 0 is always 0

  // The stored image; FromImage(ToImage()) and ToImage(FromImage(bytes)) are
  // byte-exact.
  void ToImage(std::uint8_t* out) const;
  void FromImage(const std::uint8_t* in);
  Image ToImage() const;
  static Formula FromImage(const Image& image);
};

// Translates the upper-cased formula text held in `code` into postfix code in
// place, filling `constants`. On return error is false and `code` holds the
// code, or error is true and `code` is empty. Returns !error.
bool TranslateFormula(PString<255>& code, ConstantTable& constants, bool& error);
// The same on formula.Code and formula.Constants; Text is not touched.
// Returns true when the formula translated.
bool TranslateFormula(Formula& formula);
// Convenience for callers that build formulas from their own texts: Text and
// Code both get `text` as it is (no upper-casing), then Code is translated.
// Returns true when it translated.
bool TranslateText(std::string_view text, Formula& formula);

// Evaluates the code with x bound to OpArgX and y to OpArgY. Every arithmetic
// fault (invalid operation, division by zero, overflow) and every result of
// magnitude ResultLimit or more gives UndefinedValue.
Real EvaluateFormula(const Real& x, const Real& y, const Formula& formula);

// 2 if v >= ResultLimit, else 1, -1 or 0 by the sign of v. Inline: the
// implicit-curve scans classify every grid point with it.
constexpr int SignClass(Real v) {
  if (v >= ResultLimit) return 2;
  if (v > 0) return 1;
  if (v < 0) return -1;
  return 0;
}

}  // namespace velk

// Evaluation at many points at once: EvaluateFormulaBatch and BatchEvaluator.
#include "formula/batch_evaluator.h"  // IWYU pragma: export
