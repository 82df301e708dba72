#pragma once
// Samples for tests, built from data file texts as the readers take them,
// with their temporary files in a scratch directory of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "formula/format_real.h"
#include "formula/formula.h"
#include "model/sample_object.h"
#include "model/sample_readers.h"
#include "support/scratch_directory.h"

namespace velk::testing {

inline Formula SampleFormula() {
  Formula formula;
  EXPECT_TRUE(TranslateText("X", formula));
  return formula;
}

// The formula of a number as typed.
inline Formula NumberFormula(Real value) {
  Formula formula;
  EXPECT_TRUE(TranslateText(FormatReal(value), formula)) << FormatReal(value);
  return formula;
}

// The process's current directory for the life of a scope: the program
// makes its temporary files there and the file chooser starts there.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& dir) : Previous(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~WorkingDirectory() { std::filesystem::current_path(Previous); }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path Previous;
};

inline std::unique_ptr<SampleObject> NewSample(const std::filesystem::path& directory,
                                               std::uint8_t colour = 11, TimeOfDay time = {9, 5, 3, 7}) {
  return std::make_unique<SampleObject>(50, SampleFormula(), colour, directory, time);
}

// A sample of the data the text gives for its source, with the nature, and
// for raw continuous samples the interval [a, b] in `classes` classes;
// grouped by ComputeSampleExtent.
struct SampleInput {
  SampleNature Nature = SampleNature::Continuous;
  SampleSource Source = SampleSource::Observations;
  std::string Text;
  int Classes = 0;  // raw continuous samples only; frequency input has m
  Real A = 0;
  Real B = 0;
  int RelativeSize = 10;
  SampleGraphType GraphType = SampleGraphType::Histogram;
};

inline std::unique_ptr<SampleObject> MakeSample(const std::filesystem::path& directory, const SampleInput& input) {
  auto sample = NewSample(directory);
  std::istringstream text(input.Text);
  const bool continuous = input.Nature == SampleNature::Continuous;
  SampleReadResult read;
  switch (input.Source) {
    case SampleSource::Frequencies: read = ReadFrequencies(text, continuous); break;
    case SampleSource::RelativeFrequencies: read = ReadRelativeFrequencies(text, input.RelativeSize, continuous); break;
    default: read = ReadObservations(text); break;
  }
  EXPECT_EQ(read.Verdict, ReadVerdict::Accepted) << input.Text;
  sample->AcceptData(read.Data, input.Source);
  sample->Nature = input.Nature;
  sample->HasData = true;
  sample->GraphType = input.GraphType;
  if (input.Source == SampleSource::Observations && continuous) {
    // As the interval dialog leaves them: the bounds' formulas are the
    // numbers typed.
    sample->IntervalStart.Bind(NumberFormula(input.A));
    sample->IntervalEnd.Bind(NumberFormula(input.B));
    sample->ClassCount = static_cast<std::uint16_t>(input.Classes);
  } else if (input.Source != SampleSource::Observations) {
    sample->ClassCount = sample->VariantCount;
  }
  sample->ComputeSampleExtent();
  return sample;
}

}  // namespace velk::testing
