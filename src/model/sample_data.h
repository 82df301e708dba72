#pragma once
// The values a statistical sample is made of: its observations and its
// variants (values with their absolute frequencies), the limits of the
// arrays that hold them, and the sorts that put them in order.

#include <cstdint>
#include <span>
#include <vector>

#include "formula/real.h"

namespace velk {

// A sample holds at most this many observations; its arrays run from index
// 0 to 1001, so that the entries 0 and n + 1 beside the data exist.
inline constexpr int kMaxObservations = 1000;
inline constexpr int kSampleArrayLength = kMaxObservations + 2;
// What the unused observations after the data hold once a reader accepted
// them.
inline constexpr Real kUnusedObservation = 1e100L;

struct VariantEntry {
  Real Value = 0;
  Real Frequency = 0;  // an absolute frequency: a whole number
  friend bool operator==(const VariantEntry&, const VariantEntry&) = default;
};

// One run of equal observations: its size and the index of its last
// observation.
struct RunEntry {
  std::uint16_t RunLength = 0;
  std::uint16_t LastIndex = 0;
  friend bool operator==(const RunEntry&, const RunEntry&) = default;
};

// What a reader accepted: the observations in ascending order and the
// variants in ascending order of their values.
struct SampleData {
  std::vector<Real> Observations;
  std::vector<VariantEntry> Variants;
};

// Ascending in-place sorts by quicksort around the middle element. Equal
// variant values keep the order this partitioning leaves them in, which
// decides how they are listed.
void SortReals(std::span<Real> values);
void SortVariants(std::span<VariantEntry> variants);

}  // namespace velk
