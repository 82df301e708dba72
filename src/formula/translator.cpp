// The formula translator: scans the text into element codes, rewrites LOG with
// a base and the unary minus, checks every pair of neighbours, and converts
// the operator of highest priority, leftmost first, until all are emitted.

#include <charconv>
#include <cstring>
#include <numbers>
#include <string_view>

#include "formula/formula.h"

namespace velk {

namespace {

// Twenty slots of four characters; an identifier means the keyword of the
// slot where its first occurrence starts.
constexpr std::string_view kKeywordTable =
    "Y   T   X   F   SIN COS TG  CTG ASINACOSATG ACTGEXP LG  LN  ABS SQRTLOG PI  INT ";
constexpr std::uint8_t kKeywordCodes[20] = {OpArgY, OpArgX, OpArgX, OpArgX, OpSin, OpCos, OpTg,
                                            OpCtg,  OpAsin, OpAcos, OpAtg,  OpActg, OpExp, OpLg,
                                            OpLn,   OpAbs,  OpSqrt, OpLog,  OpPi,   OpInt};

constexpr std::uint8_t kLastConstantIndex = kConstantCount - 1;
constexpr std::size_t kMaxNumberChars = 20;

bool IsOperand(std::uint8_t c) { return c <= OpArgX; }
bool IsBinary(std::uint8_t c) { return c >= OpAdd && c <= OpPow; }
bool IsFunction(std::uint8_t c) { return c >= OpSin; }
bool IsConstantIndex(std::uint8_t c) { return c <= kLastConstantIndex; }

// The working string of element codes, 1-based like the texts. Every edit
// that would pass 255 elements fails: a cut string would silently be another
// formula, so the translator treats it as an error.
class TokenString {
 public:
  static constexpr int kCapacity = 255;

  int Length() const { return Used; }
  std::uint8_t At(int position) const { return Codes[position - 1]; }
  std::uint8_t& At(int position) { return Codes[position - 1]; }

  bool Push(std::uint8_t code) {
    if (Used >= kCapacity) return false;
    Codes[Used++] = code;
    return true;
  }
  // Inserts `count` codes so that the first of them lands at `position`.
  bool Insert(int position, const std::uint8_t* codes, int count) {
    if (Used + count > kCapacity) return false;
    std::memmove(&Codes[position - 1 + count], &Codes[position - 1],
                 static_cast<std::size_t>(Used - position + 1));
    std::memcpy(&Codes[position - 1], codes, static_cast<std::size_t>(count));
    Used += count;
    return true;
  }
  // Replaces positions first..last by one code.
  void Collapse(int first, int last, std::uint8_t code) {
    Codes[first - 1] = code;
    std::memmove(&Codes[first], &Codes[last], static_cast<std::size_t>(Used - last));
    Used -= last - first;
  }

 private:
  std::uint8_t Codes[kCapacity]{};
  int Used = 0;
};

// The ordinary decimal conversion: optional integer digits, an optional point
// with optional fraction digits, an optional exponent "E", sign, digits.
bool ConvertNumber(std::string_view text, Real& value) {
  std::size_t i = 0;
  bool anyDigit = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, anyDigit = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, anyDigit = true;
  }
  bool negativeExponent = false;
  if (i < text.size() && text[i] == 'E') {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    const std::size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == digitsStart) return false;
  }
  if (i != text.size()) return false;
  if (!anyDigit) {
    // A lone point (with or without exponent) reads as zero.
    value = 0;
    return true;
  }
  // from_chars takes every text the checks above let through ("5.", "5.E+3")
  // and, unlike strtold, ignores the locale.
  const char* const end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small for the type reads as zero; too large does not convert.
    if (!negativeExponent) return false;
    value = 0;
    return true;
  }
  return result.ec == std::errc() && result.ptr == end;
}

struct Scanner {
  TokenString& Tokens;
  ConstantTable& Constants;
  int NextConstant = 1;

  bool StoreConstant(Real value) {
    if (NextConstant > kLastConstantIndex) return false;
    Constants[static_cast<std::size_t>(NextConstant)] = value;
    return Tokens.Push(static_cast<std::uint8_t>(NextConstant++));
  }
};

// Stage 1. Returns false on any error.
bool Scan(std::string_view source, Scanner& scanner) {
  TokenString& tokens = scanner.Tokens;
  int openings = 0;
  int closings = 0;
  std::size_t i = 0;
  while (i < source.size()) {
    const char c = source[i];
    if (c >= 'A' && c <= 'Z') {
      std::size_t end = i;
      while (end < source.size() && source[end] >= 'A' && source[end] <= 'Z') ++end;
      const std::size_t found = kKeywordTable.find(source.substr(i, end - i));
      if (found == std::string_view::npos || found % 4 != 0) return false;
      const std::uint8_t code = kKeywordCodes[found / 4];
      if (code == OpPi) {
        if (!scanner.StoreConstant(std::numbers::pi_v<Real>)) return false;
      } else if (!tokens.Push(code)) {
        return false;
      }
      i = end;
    } else if ((c >= '0' && c <= '9') || c == '.') {
      std::size_t end = i;
      auto isNumberChar = [&](std::size_t k) {
        return (source[k] >= '0' && source[k] <= '9') || source[k] == '.';
      };
      while (end < source.size() && isNumberChar(end)) ++end;
      if (end + 2 < source.size() && source[end] == 'E' &&
          (source[end + 1] == '+' || source[end + 1] == '-')) {
        end += 2;
        while (end < source.size() && isNumberChar(end)) ++end;
      }
      std::string_view text = source.substr(i, end - i);
      if (text.size() > kMaxNumberChars) text = text.substr(0, kMaxNumberChars);
      Real value = 0;
      if (!ConvertNumber(text, value) || !scanner.StoreConstant(value)) return false;
      i = end;
    } else {
      bool pushed = true;
      switch (c) {
        case '(': pushed = tokens.Push(OpOpen), ++openings; break;
        case ')': pushed = tokens.Push(OpClose), ++closings; break;
        case '+': pushed = tokens.Push(OpAdd); break;
        case '-': pushed = tokens.Push(OpSub); break;
        case '*': pushed = tokens.Push(OpMul); break;
        case '/': pushed = tokens.Push(OpDiv); break;
        case '^': pushed = tokens.Push(OpPow); break;
        default: break;  // blanks, lower-case letters and the like are skipped
      }
      if (!pushed) return false;
      ++i;
    }
    // Entry 28 is left to the LOG rewrite.
    if (closings > openings || scanner.NextConstant > kLastConstantIndex) return false;
  }
  return openings == closings;
}

// Stage 2: LOG b ... becomes (c / LN(b)) * LN ..., with constant c = 1.
bool RewriteLogarithms(Scanner& scanner) {
  TokenString& tokens = scanner.Tokens;
  for (int p = 1; p <= tokens.Length() - 2; ++p) {
    if (tokens.At(p) != OpLog || !IsConstantIndex(tokens.At(p + 1))) continue;
    const std::uint8_t base = tokens.At(p + 1);
    if (scanner.NextConstant > kLastConstantIndex) return false;
    const auto one = static_cast<std::uint8_t>(scanner.NextConstant++);
    scanner.Constants[one] = 1;
    tokens.At(p) = OpOpen;
    tokens.At(p + 1) = one;
    const std::uint8_t tail[8] = {OpDiv, OpLn, OpOpen, base, OpClose, OpClose, OpMul, OpLn};
    if (!tokens.Insert(p + 2, tail, 8)) return false;
  }
  return true;
}

// Stage 3: a leading minus and every minus right after "(" get a zero operand.
bool InsertUnaryZeros(TokenString& tokens) {
  const std::uint8_t zero = 0;
  if (tokens.Length() >= 3 && tokens.At(3) == OpSub && !tokens.Insert(3, &zero, 1)) return false;
  for (int p = 1; p < tokens.Length(); ++p) {
    if (tokens.At(p) == OpOpen && tokens.At(p + 1) == OpSub && !tokens.Insert(p + 1, &zero, 1))
      return false;
  }
  return true;
}

// Stage 4. Returns the number of conversion steps, or -1 for an error.
int CheckNeighbours(const TokenString& tokens) {
  const int length = tokens.Length();
  const std::uint8_t last = tokens.At(length);
  if (IsBinary(last) || (last >= OpSin && last <= 90)) return -1;
  int steps = 0;
  for (int p = 1; p < length; ++p) {
    const std::uint8_t c = tokens.At(p);
    const std::uint8_t n = tokens.At(p + 1);
    if (IsOperand(c) && (n <= OpOpen || IsFunction(n))) return -1;
    if (c == OpOpen && (IsBinary(n) || n == OpClose)) return -1;
    if (IsBinary(c) && (n == OpClose || IsBinary(n))) return -1;
    if (IsFunction(c) && n != OpOpen) return -1;
    if (c == OpLog && !IsConstantIndex(n)) return -1;
    if (c == OpClose && !(n == OpClose || IsBinary(n))) return -1;
    if (c >= OpAdd) ++steps;
  }
  return steps;
}

// The priorities of stage 5, for every position of the current string.
void ComputePriorities(const TokenString& tokens, int* priority) {
  int depth = 0;
  for (int p = 1; p <= tokens.Length(); ++p) {
    const std::uint8_t c = tokens.At(p);
    if (c == OpOpen) ++depth;
    if (c == OpClose) --depth;
    int rank = 0;
    if (c == OpAdd || c == OpSub) rank = 1;
    else if (c == OpMul || c == OpDiv) rank = 2;
    else if (c == OpPow) rank = 3;
    else if (IsFunction(c)) rank = 4;
    priority[p] = rank == 0 ? 0 : 40 * depth + rank;
  }
  priority[tokens.Length()] = 0;  // at the end of the string
}

int NextOperator(const TokenString& tokens, int p) {
  for (int q = p + 1; q <= tokens.Length(); ++q)
    if (tokens.At(q) >= OpAdd) return q;
  return tokens.Length();
}

// One conversion step. Returns false when the string does not have the shape
// the checks guarantee, or when the code would pass 255 elements.
bool ConvertStep(TokenString& tokens, PString<255>& code) {
  int priority[TokenString::kCapacity + 1];
  ComputePriorities(tokens, priority);
  int o = NextOperator(tokens, 0);
  if (o >= tokens.Length() || tokens.At(o) < OpAdd) return false;
  for (int next = NextOperator(tokens, o); priority[next] > priority[o]; next = NextOperator(tokens, o))
    o = next;
  const std::uint8_t op = tokens.At(o);
  int m = 0;
  int right = o + 1;
  while (right <= tokens.Length() && tokens.At(right) == OpOpen) ++right, ++m;
  if (right > tokens.Length() || right + m > tokens.Length()) return false;
  const std::uint8_t rightElement = tokens.At(right);
  if (!IsOperand(rightElement) && rightElement != OpReduced) return false;
  if (IsBinary(op)) {
    int k = 0;
    int left = o - 1;
    while (left >= 1 && tokens.At(left) == OpClose) --left, ++k;
    if (left - k < 1) return false;
    // The checks guarantee that the k closings after the left operand and
    // the m openings before the right one are matched on the other side.
    for (int q = left - k; q < left; ++q)
      if (tokens.At(q) != OpOpen) return false;
    for (int q = right + 1; q <= right + m; ++q)
      if (tokens.At(q) != OpClose) return false;
    const std::uint8_t leftElement = tokens.At(left);
    if (!IsOperand(leftElement) && leftElement != OpReduced) return false;
    if (leftElement != OpReduced && !code.Push(leftElement)) return false;
    if (rightElement != OpReduced && !code.Push(rightElement)) return false;
    if (leftElement != OpReduced && rightElement == OpReduced && !code.Push(OpSwap)) return false;
    if (!code.Push(op)) return false;
    tokens.Collapse(left - k, right + m, OpReduced);
  } else {
    for (int q = right + 1; q <= right + m; ++q)
      if (tokens.At(q) != OpClose) return false;
    if (rightElement != OpReduced && !code.Push(rightElement)) return false;
    if (!code.Push(op)) return false;
    tokens.Collapse(o, right + m, OpReduced);
  }
  return true;
}

bool Translate(PString<255>& code, ConstantTable& constants) {
  TokenString tokens;
  tokens.Push(0);
  tokens.Push(OpAdd);
  constants[0] = 0;
  Scanner scanner{tokens, constants};
  if (!Scan(code.View(), scanner)) return false;
  if (!RewriteLogarithms(scanner)) return false;
  code.Clear();
  if (!InsertUnaryZeros(tokens)) return false;
  const int steps = CheckNeighbours(tokens);
  if (steps < 0) return false;
  for (int step = 0; step < steps; ++step)
    if (!ConvertStep(tokens, code)) return false;
  return tokens.Length() == 1 && tokens.At(1) == OpReduced;
}

}  // namespace

bool TranslateFormula(PString<255>& code, ConstantTable& constants, bool& error) {
  error = !Translate(code, constants);
  if (error) code.Clear();
  return !error;
}

}  // namespace velk
