// The operations of a sample that ask the user or write to the screen: the
// extent through the grouping, the number of classes, the info panel.

#include <string>

#include "app/app.h"
#include "formula/format_real.h"
#include "objects/object_panel.h"
#include "platform/cp852.h"
#include "model/sample_object.h"
#include "ui/formula_entry.h"
#include "ui/windows.h"

namespace velk {

void SampleObject::ComputeExtent(App&) { ComputeSampleExtent(); }

bool SampleObject::EditInterval(App& app) { return AskClassCount(app); }

bool SampleObject::AskClassCount(App& app) {
  const bool distinctFits = DistinctCount >= kMinClassCount && DistinctCount <= kMaxClassCount;
  Real v = distinctFits ? DistinctCount : VariantCount;
  // The entry closes the topmost window before it opens its own.
  if (EnterNumberInRange(app, "Podz.", ToCp852("Liczba odcinków przedziału"), v, kMinClassCount, kMaxClassCount)) {
    ClassCount = static_cast<std::uint16_t>(RoundHalfEven(v));
  }
  return true;
}

void SampleObject::ShowInfo(App& app) {
  // The panel shows the bottom of the plot range as the sample's MinY.
  const Real minY = MinY;
  MinY = PlotBottom;
  GraphObject::ShowInfo(app);
  MinY = minY;
  WriteText(app, 0, 2, "M=" + FormatReal(Mean));
  WriteText(app, 0, 3, "s=" + FormatReal(StdDev));
  WriteText(app, 0, 4, ToCp852("Znajdź odc. przedz.: ") + std::to_string(DistinctCount));
}

}  // namespace velk
