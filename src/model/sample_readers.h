#pragma once
// The three readers of sample data files: raw observations, values with
// their frequencies, and values with their relative frequencies. A data
// file is plain text in which every run of the characters * + - . / 0-9 E e
// is a number (a small constant expression) and everything else separates
// numbers; runs that are no number, and values of 1e100 or more, are
// skipped. The readers decide what the text means and what is refused; the
// caller shows the message and puts accepted data into the sample.

#include <iosfwd>
#include <string>

#include "model/sample_data.h"

namespace velk {

// The least number of observations of each kind of input.
inline constexpr int kMinRawObservations = 5;
inline constexpr int kMinFrequencyObservations = 4;
// The relative-frequency reader accepts sums within this distance of 1.
inline constexpr Real kRelativeSumTolerance = 0.001L;
// Midpoints of the classes of a continuous sample given by frequencies are
// equally spaced when neighbouring differences agree within this.
inline constexpr Real kSpacingTolerance = 1e-7L;

enum class ReadVerdict {
  Accepted,
  Refused,             // no verdict yet: nothing was read
  RefusedWithMessage,  // Message1 and Message2 say why
};

struct SampleReadResult {
  ReadVerdict Verdict = ReadVerdict::Refused;
  // The two lines of the message box, code page 852.
  std::string Message1;
  std::string Message2;
  // The accepted data; empty unless Verdict is Accepted.
  SampleData Data;
  // The 1000-observation cap left values of the text out (observations
  // after the 1000th, or a frequency counted only up to it).
  bool Cut = false;
};

// At most 1000 values; fewer than five are refused with "Próba
// niedopuszczalna" and "(min. 5 obserwacji)", a sample whose values
// are all equal with "Próba niedopuszczalna". The
// variants are the distinct values with their numbers of occurrences.
SampleReadResult ReadObservations(std::istream& text);

// Pairs of a value and a frequency, the frequency rounded to a whole number
// (halves to even) and taken without its sign; a pair with a value or
// frequency that is no number is skipped. Each accepted pair is one
// variant, also with the frequency 0. Reading stops once 1000 observations
// or 1000 variants are reached; a frequency that passes the 1000th
// observation counts only up to it, in the observations and in its variant
// alike. Fewer than four observations are refused with "Próba
// niedopuszczalna" and "(min. 4 obserwacji)"; all values equal, or
// more variants than observations plus one (lines with the count 0), with
// "Próba niedopuszczalna"; for a continuous sample the
// values are midpoints of equal classes, and values not equally spaced
// (within 1e-7) are refused with "Nierównoodległe środki przedziałów!".
SampleReadResult ReadFrequencies(std::istream& text, bool continuous);

// As ReadFrequencies with relative frequencies r, each giving the count
// round(sampleSize * r) without its sign. The accepted ratios must sum to
// 1 within 0.001, else "Suma częstości względnych <>1" and "(=sum)"; the
// spacing check asks for exactly equal differences.
SampleReadResult ReadRelativeFrequencies(std::istream& text, int sampleSize, bool continuous);

}  // namespace velk
