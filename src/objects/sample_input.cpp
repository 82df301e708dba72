// How data reach a sample: the three file readers on the screen, and the
// input dialog with its nature and source lists, the keyboard inputs
// through the data editor and the files through the file chooser.

#include <optional>
#include <sstream>
#include <string>

#include "app/app.h"
#include "formula/format_real.h"
#include "model/sample_object.h"
#include "model/sample_readers.h"
#include "objects/object_ui.h"
#include "objects/sample_object_ui.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "platform/safe_file.h"
#include "ui/data_editor.h"
#include "ui/data_lines.h"
#include "ui/file_chooser.h"
#include "ui/formula_entry.h"
#include "ui/list_select.h"
#include "ui/windows.h"

namespace velk {
namespace {

// A data file larger than this is no data file of a sample (a thousand
// numbers take a few kilobytes).
constexpr std::size_t kMaxDataFileBytes = 16u << 20;

// The text of a data file, or nothing for what is no data file (missing,
// not a regular file, unreadable, or too long, which "Status" then says):
// such a file is refused without a box, while a file read whole that holds
// too few numbers gets the sample's own refusal.
std::optional<std::string> ReadDataFileTextOrSay(App& app, const std::filesystem::path& path) {
  if (IsRegularFileLongerThan(path, kMaxDataFileBytes)) {
    app.PendingHint = DataFileTooLongNotice(kMaxDataFileBytes);
    return std::nullopt;
  }
  return ReadRegularFile(path, kMaxDataFileBytes);
}

// Shows the refusal's message, or puts the accepted data into the sample
// (and says when the file held more than the sample takes).
bool Apply(App& app, SampleObject& sample, const SampleReadResult& result, SampleSource source) {
  switch (result.Verdict) {
    case ReadVerdict::Accepted:
      sample.AcceptData(result.Data, source);
      if (result.Cut) {
        app.PendingHint = JoinLines({"Próba obcięta do " + std::to_string(kMaxObservations), "obserwacji"});
      }
      return true;
    case ReadVerdict::RefusedWithMessage: Warning(app, result.Message1, result.Message2); return false;
    case ReadVerdict::Refused: return false;
  }
  return false;
}

// The items of the dialog's lists are enabled by the sample's state when
// the dialog opens; a disabled item gets a test that always fails.
bool Disabled(const UiContext&) { return false; }
void EnableIf(MenuList& list, int item, bool enabled) { list.Items[static_cast<std::size_t>(item)].Test = enabled ? nullptr : &Disabled; }

enum class ListRepeat { WhileDisabled, Once };

// The list at (x, 7 line heights) from its first item; nullopt for Esc, and
// with ListRepeat::Once for a disabled item too.
std::optional<int> ChooseItem(App& app, int x, const MenuList& list, ListRepeat repeat) {
  for (;;) {
    int choice = 0;
    if (ChooseFromList(app, x, 7 * app.Layout.LineHeight, list, choice) == kCharEsc) return std::nullopt;
    if (choice >= 0 && choice <= list.Last && list.Items[static_cast<std::size_t>(choice)].IsEnabled(app)) return choice;
    if (repeat == ListRepeat::Once) return std::nullopt;
  }
}

void ShowChoiceHint(App& app) {
  ShowHint(app, JoinLines({"Wybierz opcję", "klawiszami ↑, ↓", "Enter - potwierdzenie", "Esc - wyjście"}));
}

// The interval end as a formula of the observation's value.
Formula ValueFormula(Real value) {
  Formula formula;
  TranslateText(FormatReal(value), formula);
  return formula;
}

enum class NatureChoice { Discrete = 0, Continuous = 1 };
enum class SourceChoice { KeyboardObservations = 0, KeyboardFrequencies = 1, KeyboardRelative = 2, File = 3 };
enum class FileChoice { Observations = 0, Frequencies = 1, Relative = 2 };

}  // namespace

// The readers of a data text, from a file or from the data editor's lines.

namespace {

// The editor on the lines, and the text they make: written to the sample's
// temporary file, or kept in memory only where that file cannot be made.
std::optional<std::string> EditKeyboardLines(App& app, SampleObject& sample, DataLines& lines) {
  return EditDataText(app, app.FilePlace, sample.ClaimTempFile() ? &sample.TempFilePath() : nullptr, lines);
}

// The data came from the keyboard. The name is taken only now, so that an
// input left with Esc leaves the sample as it was.
bool FromKeyboard(SampleObject& sample, bool accepted) {
  if (accepted) sample.SourceFileName = sample.TempFileName;
  return accepted;
}

bool ReadObservationsText(App& app, SampleObject& sample, const std::string& data) {
  std::istringstream text(data);
  return Apply(app, sample, ReadObservations(text), SampleSource::Observations);
}

bool ReadFrequenciesText(App& app, SampleObject& sample, const std::string& data, bool continuous) {
  std::istringstream text(data);
  return Apply(app, sample, ReadFrequencies(text, continuous), SampleSource::Frequencies);
}

bool ReadRelativeFrequenciesText(App& app, SampleObject& sample, const std::string& data, bool continuous) {
  Real size = sample.SampleSize;
  if (!EnterNumberInRange(app, "   n=", ToCp852("Zakres próby: "), size, kMinRawObservations, kMaxObservations)) {
    return false;
  }
  std::istringstream text(data);
  const int n = static_cast<int>(RoundHalfEven(size));
  return Apply(app, sample, ReadRelativeFrequencies(text, n, continuous), SampleSource::RelativeFrequencies);
}

// The lines of the variants: value, four blanks, frequency (or share).
DataLines VariantLines(const SampleObject& s, bool relative) {
  DataLines lines;
  if (!s.HasData) return lines;
  for (int i = 1; i <= s.VariantCount; ++i) {
    const VariantEntry& v = s.Variants[static_cast<std::size_t>(i)];
    const Real frequency = relative ? v.Frequency / s.SampleSize : v.Frequency;
    lines.push_back(DataLine(FormatReal(v.Value) + "    " + FormatReal(frequency)));
  }
  return lines;
}

}  // namespace

bool ReadObservationsFile(App& app, SampleObject& sample, const std::filesystem::path& path) {
  const std::optional<std::string> text = ReadDataFileTextOrSay(app, path);
  return text && ReadObservationsText(app, sample, *text);
}

bool ReadFrequenciesFile(App& app, SampleObject& sample, const std::filesystem::path& path, bool continuous) {
  const std::optional<std::string> text = ReadDataFileTextOrSay(app, path);
  return text && ReadFrequenciesText(app, sample, *text, continuous);
}

bool ReadRelativeFrequenciesFile(App& app, SampleObject& sample, const std::filesystem::path& path, bool continuous) {
  const std::optional<std::string> text = ReadDataFileTextOrSay(app, path);
  return text && ReadRelativeFrequenciesText(app, sample, *text, continuous);
}

// The keyboard inputs.

namespace {

// The keyboard inputs: the data (when there are any) as lines of the data
// editor, edited and written to the temporary file, which the matching
// reader then reads. In a directory where the temporary file cannot be
// made the lines are read as they are, kept in memory only, and the status
// panel says so. Esc in the editor gives false. A frequency input that the
// reader refuses goes back to the editor with the lines as written.
bool EnterObservations(App& app, SampleObject& sample) {
  DataLines lines;
  if (sample.HasData) {
    for (int i = 1; i <= sample.SampleSize; ++i) {
      lines.push_back(DataLine(FormatReal(sample.Observations[static_cast<std::size_t>(i)]) + std::string(28, ' ')));
    }
  }
  const std::optional<std::string> text = EditKeyboardLines(app, sample, lines);
  if (!text) return false;
  return FromKeyboard(sample, ReadObservationsText(app, sample, *text));
}

// Frequencies, or relative frequencies, typed against their variants; a
// table the reader refuses goes back to the editor as it was written.
bool EnterVariantTable(App& app, SampleObject& sample, bool relative, bool continuous) {
  DataLines lines = VariantLines(sample, relative);
  for (;;) {
    const std::optional<std::string> text = EditKeyboardLines(app, sample, lines);
    if (!text) return false;
    const bool read = relative ? ReadRelativeFrequenciesText(app, sample, *text, continuous)
                               : ReadFrequenciesText(app, sample, *text, continuous);
    if (read) return FromKeyboard(sample, true);
    lines = DataLinesOfText(*text);
  }
}

}  // namespace

// The dialog.

bool EditSampleDefinition(App& app, SampleObject& sample) {
  const SampleSource source = sample.Source;
  const bool sourceOpen = source == SampleSource::None || source == SampleSource::Observations;
  const bool frequenciesOpen = source != SampleSource::Observations;

  MenuList natures = MakeMenuList({"Dyskretna", "Ciągła"}, 120);
  EnableIf(natures, 0, sample.Nature != SampleNature::Continuous);
  EnableIf(natures, 1, sample.Nature != SampleNature::Discrete);
  const std::optional<int> nature = ChooseItem(app, 180, natures, ListRepeat::WhileDisabled);
  if (!nature) return false;
  const bool continuous = *nature == static_cast<int>(NatureChoice::Continuous);

  ShowChoiceHint(app);
  MenuList sources = MakeMenuList(
      {"Warianty z klawiatury", "Częstości z klawiatury", "Częstości wzgl. z klawiatury", "Próba z pliku"}, 240);
  EnableIf(sources, 0, sourceOpen);
  EnableIf(sources, 1, frequenciesOpen);
  EnableIf(sources, 2, frequenciesOpen);
  const std::optional<int> chosen = ChooseItem(app, 150, sources, ListRepeat::WhileDisabled);
  if (!chosen) return false;

  bool ok = false;
  switch (static_cast<SourceChoice>(*chosen)) {
    case SourceChoice::KeyboardObservations:
      ok = EnterObservations(app, sample);
      if (ok && continuous) AskClassCount(app, sample);
      break;
    case SourceChoice::KeyboardFrequencies:
    case SourceChoice::KeyboardRelative:
      ok = EnterVariantTable(app, sample, static_cast<SourceChoice>(*chosen) == SourceChoice::KeyboardRelative,
                             continuous);
      if (ok) sample.ClassCount = sample.VariantCount;
      break;
    case SourceChoice::File: {
      const std::filesystem::path file = ChooseFile(app, app.FilePlace, kExtraEntryName);
      if (file.empty()) return false;
      ShowChoiceHint(app);
      MenuList kinds = MakeMenuList({"Warianty z pliku", "Częstości z pliku", "Częstości wzgl. z pliku"}, 240);
      EnableIf(kinds, 0, sourceOpen);
      EnableIf(kinds, 1, frequenciesOpen);
      EnableIf(kinds, 2, frequenciesOpen);
      // Shown once: a disabled kind ends the dialog as Esc does, so that a
      // sample never changes the kind of its data.
      const std::optional<int> kind = ChooseItem(app, 150, kinds, ListRepeat::Once);
      if (!kind) return false;
      switch (static_cast<FileChoice>(*kind)) {
        case FileChoice::Observations: ok = ReadObservationsFile(app, sample, file); break;
        case FileChoice::Frequencies: ok = ReadFrequenciesFile(app, sample, file, continuous); break;
        case FileChoice::Relative: ok = ReadRelativeFrequenciesFile(app, sample, file, continuous); break;
      }
      if (ok) sample.SourceFileName.Assign(file.string());
      // The classes of frequency data are the lines, as from the keyboard:
      // with another count they would no longer be centred on the values.
      if (ok && sample.Source != SampleSource::Observations) sample.ClassCount = sample.VariantCount;
      break;
    }
  }
  if (!ok) return false;

  if (sample.Source == SampleSource::Observations && continuous) {
    sample.IntervalStart.Bind(ValueFormula(sample.Observations[1]));
    sample.IntervalEnd.Bind(ValueFormula(sample.Observations[sample.SampleSize]));
    // The range offered may be confirmed or changed; a cancel keeps it.
    EditFunctionInterval(app, sample);
  }
  sample.HasData = true;
  sample.Nature = continuous ? SampleNature::Continuous : SampleNature::Discrete;
  if (sample.IsDiscrete()) {
    if (sample.GraphType == SampleGraphType::Histogram) sample.GraphType = SampleGraphType::Polygon;
    if (sample.GraphType == SampleGraphType::ContinuousCdf) sample.GraphType = SampleGraphType::DiscreteCdf;
  } else {
    if (sample.GraphType == SampleGraphType::Polygon) sample.GraphType = SampleGraphType::Histogram;
    if (sample.GraphType == SampleGraphType::DiscreteCdf) sample.GraphType = SampleGraphType::ContinuousCdf;
  }
  sample.ComputeSampleExtent();
  return true;
}

}  // namespace velk
