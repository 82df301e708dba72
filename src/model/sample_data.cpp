#include "model/sample_data.h"

#include <utility>

namespace velk {
namespace {

// Hoare's partition around the middle element, the smaller part first by
// recursion and the larger by looping, so that the depth stays logarithmic.
template <typename T, typename Key>
void QuickSort(std::span<T> items, Key key) {
  std::ptrdiff_t low = 0;
  std::ptrdiff_t high = static_cast<std::ptrdiff_t>(items.size()) - 1;
  while (low < high) {
    std::ptrdiff_t i = low;
    std::ptrdiff_t j = high;
    const Real pivot = key(items[static_cast<std::size_t>((low + high) / 2)]);
    do {
      while (key(items[static_cast<std::size_t>(i)]) < pivot) ++i;
      while (pivot < key(items[static_cast<std::size_t>(j)])) --j;
      if (i <= j) {
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - low < high - i) {
      if (low < j) QuickSort(items.subspan(static_cast<std::size_t>(low), static_cast<std::size_t>(j - low + 1)), key);
      low = i;
    } else {
      if (i < high) QuickSort(items.subspan(static_cast<std::size_t>(i), static_cast<std::size_t>(high - i + 1)), key);
      high = j;
    }
  }
}

}  // namespace

void SortReals(std::span<Real> values) {
  QuickSort(values, [](Real v) { return v; });
}

void SortVariants(std::span<VariantEntry> variants) {
  QuickSort(variants, [](const VariantEntry& v) { return v.Value; });
}

}  // namespace velk
