// The sample's row of the kinds' dialogs: the number of classes for its
// interval, the input dialog for its definition, and its info panel.

#include <string>

#include "app/app.h"
#include "formula/format_real.h"
#include "model/sample_object.h"
#include "objects/object_panel.h"
#include "objects/object_ui.h"
#include "objects/sample_object_ui.h"
#include "platform/cp852.h"
#include "ui/formula_entry.h"
#include "ui/windows.h"

namespace velk {

namespace {

bool EditClassCount(App& app, GraphObject& object) { return AskClassCount(app, static_cast<SampleObject&>(object)); }

bool EditSampleData(App& app, GraphObject& object) {
  return EditSampleDefinition(app, static_cast<SampleObject&>(object));
}

void ShowSampleInfo(App& app, GraphObject& object) {
  auto& sample = static_cast<SampleObject&>(object);
  // The panel shows the bottom of the plot range as the sample's MinY.
  const Real minY = sample.MinY;
  sample.MinY = sample.PlotBottom;
  ShowFunctionInfo(app, sample);
  sample.MinY = minY;
  WriteText(app, 0, 2, "M=" + FormatReal(sample.Mean));
  WriteText(app, 0, 3, "s=" + FormatReal(sample.StdDev));
  WriteText(app, 0, 4, ToCp852("Znajdź odc. przedz.: ") + std::to_string(sample.DistinctCount));
}

}  // namespace

const KindUi kSampleObjectUi{&EditClassCount, &EditSampleData, &ShowSampleInfo};

bool AskClassCount(App& app, SampleObject& sample) {
  const bool distinctFits = sample.DistinctCount >= kMinClassCount && sample.DistinctCount <= kMaxClassCount;
  Real v = distinctFits ? sample.DistinctCount : sample.VariantCount;
  // The entry closes the topmost window before it opens its own.
  if (EnterNumberInRange(app, "Podz.", ToCp852("Liczba odcinków przedziału"), v, kMinClassCount, kMaxClassCount)) {
    sample.ClassCount = static_cast<std::uint16_t>(RoundHalfEven(v));
  }
  return true;
}

}  // namespace velk
