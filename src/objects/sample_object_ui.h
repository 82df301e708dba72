#pragma once
// The dialogs of a sample: the input dialog with the data from the
// keyboard (through the data editor) or from a file, the number of classes,
// and the readers of data files with their messages.

#include <filesystem>

#include "model/sample_object.h"

namespace velk {

class App;

// The input dialog: the nature, the source, then the data from the
// keyboard or a file. True when new data were accepted.
bool EditSampleDefinition(App& app, SampleObject& sample);

// "L-ba odc. przedz.": asks for the number of classes, 2 to 30, offering
// DistinctCount when it lies there, else VariantCount. Always true.
bool AskClassCount(App& app, SampleObject& sample);

// The file readers on a data file: true when the data were accepted and
// are now the sample's. A refusal shows its message, if it has one, and
// leaves the sample as it was; a file that is missing or no regular file
// reads as empty. `continuous` is the nature chosen in the dialog, which
// the frequency readers' spacing check follows. The relative one first
// asks for the sample size; Esc there is a refusal.
bool ReadObservationsFile(App& app, SampleObject& sample, const std::filesystem::path& path);
bool ReadFrequenciesFile(App& app, SampleObject& sample, const std::filesystem::path& path, bool continuous);
bool ReadRelativeFrequenciesFile(App& app, SampleObject& sample, const std::filesystem::path& path,
                                 bool continuous);

}  // namespace velk
