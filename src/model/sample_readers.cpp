#include "model/sample_readers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <istream>

#include "formula/entry_checks.h"
#include "formula/format_real.h"
#include "formula/formula.h"
#include "platform/cp852.h"

namespace velk {
namespace {

using Traits = std::istream::traits_type;

// A read error ends the file as its end does: what was read so far counts.
bool AtEnd(std::istream& text) { return !text || Traits::eq_int_type(text.peek(), Traits::eof()); }

Real NextNumber(std::istream& text) {
  Real value = NoNumber;
  ReadNumberExpression(text, value);
  return value;
}

SampleReadResult RefusedWith(std::string_view line1, std::string line2 = {}) {
  SampleReadResult result;
  result.Verdict = ReadVerdict::RefusedWithMessage;
  result.Message1 = ToCp852(line1);
  result.Message2 = std::move(line2);
  return result;
}

SampleReadResult NotAdmissible() { return RefusedWith("Próba niedopuszczalna"); }
// Too few observations is said too: refused in silence, a sample typed in
// the editor would vanish without a word.
SampleReadResult TooFew(int fewest) {
  return RefusedWith("Próba niedopuszczalna", ToCp852("(min. " + std::to_string(fewest) + " obserwacji)"));
}
SampleReadResult UnequalMidpoints() { return RefusedWith("Nierównoodległe środki przedziałów!"); }

SampleReadResult Accepted(SampleData data, bool cut) {
  SampleReadResult result;
  result.Verdict = ReadVerdict::Accepted;
  result.Data = std::move(data);
  result.Cut = cut;
  return result;
}

// Neighbouring differences of the values 1 .. m, compared within the
// tolerance (0 asks for exact equality).
bool EquallySpaced(const std::vector<VariantEntry>& variants, Real tolerance) {
  for (std::size_t i = 1; i + 1 < variants.size(); ++i) {
    const Real next = variants[i + 1].Value - variants[i].Value;
    const Real previous = variants[i].Value - variants[i - 1].Value;
    if (tolerance == 0 ? next != previous : std::fabs(next - previous) > tolerance) return false;
  }
  return true;
}

// Whether the rest of the text holds `count` more numbers that would be
// accepted, read until the last of them is found.
bool MoreNumbersFollow(std::istream& text, int count) {
  int found = 0;
  while (found < count && !AtEnd(text)) {
    if (IsDefined(NextNumber(text))) ++found;
  }
  return found == count;
}

// A sample is stored with the variants 0 .. n + 1 beside its observations
// 0 .. n + 1; more variants than n + 1 (lines with the count 0) would not
// be kept whole.
bool TooManyVariants(const SampleData& data) { return data.Variants.size() > data.Observations.size() + 1; }

// The pairs of a frequency file. countOf turns the second number of a pair
// into its count; sum adds up the second numbers of the accepted pairs;
// cut tells whether the cap left observations out.
template <typename CountOf>
SampleData ReadPairs(std::istream& text, CountOf countOf, Real& sum, bool& cut) {
  SampleData data;
  sum = 0;
  cut = false;
  while (!AtEnd(text) && static_cast<int>(data.Observations.size()) < kMaxObservations &&
         static_cast<int>(data.Variants.size()) < kMaxObservations) {
    const Real value = NextNumber(text);
    const Real second = NextNumber(text);
    if (!IsDefined(value) || !IsDefined(second)) continue;
    sum += second;
    const long long wanted = countOf(second);
    const long long room = kMaxObservations - static_cast<long long>(data.Observations.size());
    const long long count = std::min(wanted, room);
    cut = cut || count < wanted;
    data.Observations.insert(data.Observations.end(), static_cast<std::size_t>(count), value);
    data.Variants.push_back({value, static_cast<Real>(count)});
  }
  // A pair after the cap would have added at least a variant.
  if (!cut && !AtEnd(text)) cut = MoreNumbersFollow(text, 2);
  return data;
}

long long AbsRounded(Real v) {
  const long long rounded = RoundHalfEven(v);
  // The most negative value has no positive counterpart; every count this
  // large is cut at the last observation anyway.
  return rounded == LLONG_MIN ? LLONG_MAX : std::llabs(rounded);
}

}  // namespace

SampleReadResult ReadObservations(std::istream& text) {
  SampleData data;
  while (!AtEnd(text) && static_cast<int>(data.Observations.size()) < kMaxObservations) {
    const Real value = NextNumber(text);
    if (IsDefined(value)) data.Observations.push_back(value);
  }
  const bool cut = !AtEnd(text) && MoreNumbersFollow(text, 1);
  if (static_cast<int>(data.Observations.size()) < kMinRawObservations) return TooFew(kMinRawObservations);
  SortReals(data.Observations);
  for (const Real value : data.Observations) {
    if (!data.Variants.empty() && data.Variants.back().Value == value) {
      data.Variants.back().Frequency += 1;
    } else {
      data.Variants.push_back({value, 1});
    }
  }
  if (data.Observations.front() == data.Observations.back()) return NotAdmissible();
  return Accepted(std::move(data), cut);
}

SampleReadResult ReadFrequencies(std::istream& text, bool continuous) {
  Real sum = 0;
  bool cut = false;
  SampleData data = ReadPairs(text, AbsRounded, sum, cut);
  if (static_cast<int>(data.Observations.size()) < kMinFrequencyObservations) {
    return TooFew(kMinFrequencyObservations);
  }
  SortReals(data.Observations);
  SortVariants(data.Variants);
  if (data.Observations.front() == data.Observations.back() || TooManyVariants(data)) return NotAdmissible();
  if (continuous && !EquallySpaced(data.Variants, kSpacingTolerance)) return UnequalMidpoints();
  return Accepted(std::move(data), cut);
}

SampleReadResult ReadRelativeFrequencies(std::istream& text, int sampleSize, bool continuous) {
  Real sum = 0;
  const Real size = sampleSize;
  bool cut = false;
  SampleData data = ReadPairs(text, [size](Real ratio) { return AbsRounded(size * ratio); }, sum, cut);
  if (std::fabs(sum - 1) > kRelativeSumTolerance) {
    return RefusedWith("Suma częstości względnych <>1", "(=" + FormatReal(sum) + ")");
  }
  if (static_cast<int>(data.Observations.size()) < kMinFrequencyObservations) {
    return TooFew(kMinFrequencyObservations);
  }
  SortReals(data.Observations);
  SortVariants(data.Variants);
  if (data.Observations.front() == data.Observations.back() || TooManyVariants(data)) return NotAdmissible();
  if (continuous && !EquallySpaced(data.Variants, 0)) return UnequalMidpoints();
  return Accepted(std::move(data), cut);
}

}  // namespace velk
