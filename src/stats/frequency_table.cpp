// "Tabl. częstości": the frequency table of a sample as lines of the data
// editor.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "formula/format_real.h"
#include "platform/keys.h"
#include "stats/sample_commands.h"
#include "ui/data_editor.h"
#include "ui/list_select.h"

namespace velk {
namespace {

constexpr std::size_t kLineLength = 31;
constexpr std::size_t kRelativeNumberLength = 8;

std::string Blank() { return std::string(kLineLength, ' '); }

// The editor's lines always hold 31 characters.
std::string Padded(std::string text) {
  text.resize(kLineLength, ' ');
  return text;
}

// The text goes in before the character at 1-based `position`, shifting the
// rest of the line right; what passes the 31st character is lost.
void InsertBefore(std::string& line, std::string_view text, std::size_t position) {
  line.insert(std::min(position - 1, line.size()), text);
  line.resize(kLineLength, ' ');
}

std::string Relative(Real value) { return FormatReal(value).substr(0, kRelativeNumberLength); }

}  // namespace

std::vector<std::string> FrequencyTableLines(const SampleObject& s, bool relative) {
  std::vector<std::string> lines;
  const Real n = s.SampleSize;
  const auto count = [&](Real value) { return relative ? Relative(value / n) : FormatReal(value); };

  if (s.Source == SampleSource::Observations && s.Nature == SampleNature::Continuous) {
    Real left = s.IntervalStart.Value;
    for (int i = 1; i <= s.ClassCount; ++i) {
      lines.push_back(Padded(FormatReal(left)));
      std::string line = Blank();
      InsertBefore(line, count(s.ClassFrequency(i)), 10);
      InsertBefore(line, count(s.ClassCounts[static_cast<std::size_t>(i)]), 20);
      lines.push_back(line);
      left += s.ClassWidth;
    }
    lines.push_back(Padded(FormatReal(s.IntervalEnd.Value)));
    return lines;
  }

  Real cumulative = 0;
  for (int i = 1; i <= s.VariantCount; ++i) {
    const VariantEntry& v = s.Variants[static_cast<std::size_t>(i)];
    cumulative += v.Frequency;
    std::string line = Blank();
    InsertBefore(line, FormatReal(v.Value), 1);
    InsertBefore(line, count(v.Frequency), 10);
    InsertBefore(line, count(cumulative), 20);
    lines.push_back(line);
  }
  return lines;
}

void FrequencyTableCommand(App& app) {
  GraphObject* object = app.Slots.Current();
  if (object == nullptr || object->KindCode() != ObjectKind::Sample) return;
  const auto& sample = static_cast<const SampleObject&>(*object);
  int choice = 0;
  const MenuList kinds = MakeMenuList({"Częstości", "Częstości względne"}, 144);
  if (ChooseFromList(app, 180, 7 * app.Layout.LineHeight, kinds, choice) == kCharEsc) return;
  DataLines lines = FrequencyTableLines(sample, choice == 1);
  // The table is for reading: its lines are dropped however the editor is
  // left ("Plik" still lets the user keep them in a file).
  EditLines(app, app.FilePlace, lines);
}

}  // namespace velk
