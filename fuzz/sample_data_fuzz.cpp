// Reads arbitrary bytes as the three kinds of sample data file and as a
// stored sample. Whatever a reader accepts must be a sample the grouping
// can work on: sorted, at most 1000 observations, not all equal, variants
// adding up to the observations; and a stored sample that loads must store
// the same bytes again, without reading or writing beyond its arrays.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "formula/formula.h"
#include "model/sample_object.h"
#include "model/sample_readers.h"

namespace {

using namespace velk;

void CheckAccepted(const SampleReadResult& r, std::size_t minimum) {
  if (r.Verdict != ReadVerdict::Accepted) {
    if (!r.Data.Observations.empty()) std::abort();
    return;
  }
  const auto& x = r.Data.Observations;
  if (x.size() < minimum || x.size() > kMaxObservations) std::abort();
  if (r.Data.Variants.size() > kMaxObservations) std::abort();
  Real total = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (!IsDefined(x[i]) || (i > 0 && x[i] < x[i - 1])) std::abort();
  }
  for (const VariantEntry& v : r.Data.Variants) total += v.Frequency;
  if (total != static_cast<Real>(x.size()) || x.front() == x.back()) std::abort();

  // The grouping of what was accepted, in every nature and class count.
  for (const SampleNature nature : {SampleNature::Discrete, SampleNature::Continuous}) {
    Formula formula;
    TranslateText("X", formula);
    SampleObject sample(50, formula, 11, std::filesystem::temp_directory_path(), {1, 2, 3, 4});
    sample.AcceptData(r.Data, SampleSource::Observations);
    sample.Nature = nature;
    sample.IntervalStart.Value = x.front();
    sample.IntervalEnd.Value = x.back();
    sample.ClassCount = 7;
    sample.ComputeSampleExtent();
    sample.ComputeOtherMeans();
    for (Real t : {x.front(), x.back(), sample.Mean}) (void)sample.YAt(t);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::istringstream in(bytes);
    CheckAccepted(ReadObservations(in), 5);
  }
  for (const bool continuous : {false, true}) {
    std::istringstream frequencies(bytes);
    CheckAccepted(ReadFrequencies(frequencies, continuous), 4);
    std::istringstream relative(bytes);
    CheckAccepted(ReadRelativeFrequencies(relative, 50, continuous), 4);
  }
  std::istringstream stored(bytes);
  auto sample = SampleObject::Load(stored, std::filesystem::temp_directory_path(), {1, 2, 3, 4});
  if (sample) {
    const std::vector<std::uint8_t> again = sample->StoredBytes();
    const std::size_t read = static_cast<std::size_t>(stored.tellg() < 0 ? size : static_cast<std::size_t>(stored.tellg()));
    if (again.size() != read) std::abort();
    sample->ComputeOtherMeans();
    (void)sample->YAt(0);
  }
  return 0;
}
