// How data reach a sample: the three file readers on the screen, and the
// input dialog with its nature and source lists, the keyboard inputs
// through the data editor and the files through the file chooser.

#include <sstream>
#include <string>

#include "app/app.h"
#include "platform/cp852.h"
#include "platform/safe_file.h"
#include "stats/sample_object.h"
#include "ui/formula_entry.h"
#include "ui/windows.h"

namespace velk {
namespace {

// A data file larger than this is no data file of a sample (a thousand
// numbers take a few kilobytes); it reads as empty.
constexpr std::size_t kMaxDataFileBytes = 16u << 20;

std::string DataFileText(const std::filesystem::path& path) {
  return ReadRegularFile(path, kMaxDataFileBytes).value_or(std::string{});
}

// Shows the refusal's message, or puts the accepted data into the sample.
bool Apply(App& app, SampleObject& sample, const SampleReadResult& result, SampleSource source) {
  switch (result.Verdict) {
    case ReadVerdict::Accepted: sample.AcceptData(result.Data, source); return true;
    case ReadVerdict::RefusedWithMessage: Warning(app, result.Message1, result.Message2); return false;
    case ReadVerdict::Refused: return false;
  }
  return false;
}

}  // namespace

bool SampleObject::ReadObservationsFile(App& app, const std::filesystem::path& path) {
  std::istringstream text(DataFileText(path));
  return Apply(app, *this, ReadObservations(text), SampleSource::Observations);
}

bool SampleObject::ReadFrequenciesFile(App& app, const std::filesystem::path& path, bool continuous) {
  std::istringstream text(DataFileText(path));
  return Apply(app, *this, ReadFrequencies(text, continuous), SampleSource::Frequencies);
}

bool SampleObject::ReadRelativeFrequenciesFile(App& app, const std::filesystem::path& path, bool continuous) {
  Real size = SampleSize;
  if (!EnterNumberInRange(app, "   n=", ToCp852("Zakres próby: "), size, kMinRawObservations, kMaxObservations)) {
    return false;
  }
  std::istringstream text(DataFileText(path));
  const int n = static_cast<int>(RoundHalfEven(size));
  return Apply(app, *this, ReadRelativeFrequencies(text, n, continuous), SampleSource::RelativeFrequencies);
}

}  // namespace velk
