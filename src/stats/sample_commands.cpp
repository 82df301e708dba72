/*
 * Lets the user pick the graph of the current sample and shows its statistics in a window. Both
 * commands fetch the sample from the current slot and quietly do nothing without one. The list
 * texts and the mapping from a choice to a graph type both depend on whether the sample is
 * discrete, so their order has to be changed together.
 */
#include "stats/sample_commands.h"

#include <string>

#include "app/app.h"
#include "formula/format_real.h"
#include "objects/object_panel.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/list_select.h"
#include "ui/windows.h"
#include "view/view_commands.h"

namespace velk {
namespace {

// The kind is tested before the cast, so callers need only a null check.
SampleObject* CurrentSample(App& app) {
  GraphObject* object = app.Slots.Current();
  if (object == nullptr || object->KindCode() != ObjectKind::Sample) return nullptr;
  return static_cast<SampleObject*>(object);
}

}  // namespace

MenuList SampleGraphTypeList() { return MakeMenuList({"Kolumnowy   ", "F*(x) dyskretna"}, 168); }

MenuList SampleGraphTypeList(bool discrete) {
  MenuList list = SampleGraphTypeList();
  if (discrete) {
    list.Items[0].Text.Assign(ToCp852("Liniowy"));
    list.Items[1].Text.Assign(ToCp852("F*(x) dyskretna"));
  } else {
    list.Items[0].Text.Assign(ToCp852("Kolumnowy   "));
    list.Items[1].Text.Assign(ToCp852("F*(x) ciągła"));
  }
  return list;
}

SampleGraphType GraphTypeOfChoice(bool discrete, int choice) {
  if (discrete) return choice == 0 ? SampleGraphType::Polygon : SampleGraphType::DiscreteCdf;
  return choice == 0 ? SampleGraphType::Histogram : SampleGraphType::ContinuousCdf;
}

void GraphTypeCommand(App& app) {
  SampleObject* sample = CurrentSample(app);
  if (sample == nullptr) return;
  const bool discrete = sample->IsDiscrete();
  int choice = 0;
  std::uint8_t key = kCharEsc;
  {
    // The inner block ends the help context with the list, before anything is redrawn.
    const ScopedValue<std::uint8_t> help(app.HelpContext, kHelpContextGraphType);
    key = ChooseFromList(app, 440, 3 * app.Layout.LineHeight - 3, SampleGraphTypeList(discrete), choice);
  }
  if (key == kCharEsc) return;
  sample->GraphType = GraphTypeOfChoice(discrete, choice);
  // The top of the range must be set before the redraw below. A polygon peak of 0.4 gives 0.42;
  // distribution functions end at 1.
  switch (sample->GraphType) {
    case SampleGraphType::Histogram: sample->MaxY = sample->PeakDensity; break;
    case SampleGraphType::Polygon: sample->MaxY = 1.05L * sample->PeakRelFrequency; break;
    default: sample->MaxY = 1; break;
  }
  if (sample->Plotted) Replot(app);
  ShowObjectPanel(app);
}

void ShowCharacteristics(App& app) {
  SampleObject* sample = CurrentSample(app);
  if (sample == nullptr) return;
  // Comes before the rows are built, since they read the sample's means.
  sample->ComputeOtherMeans();
  const int lh = app.Layout.LineHeight;
  ScopedWindow window(app, {400, 7 * lh, 620, 20 * lh}, app.Colours.ResultBack, ToCp852("Charakterystyki stat."));
  const int savedColour = app.Graphics.Colour();
  app.Graphics.SetColour(app.Colours.ResultInk);
  const int n = sample->SampleSize;
  // Observations count from 1. Taking the first as minimum and the last as maximum relies on
  // ascending order.
  const auto x = [sample](int i) { return sample->Observations[static_cast<std::size_t>(i)]; };
  const std::string rows[] = {
      ToCp852("Zakres próby: ") + std::to_string(n),
      ToCp852("Wielkość próby:"),
      "Min=" + FormatReal(x(1)),
      "Max=" + FormatReal(x(n)),
      "Moda=" + FormatReal(sample->Mode),
      "Mediana=" + FormatReal(sample->Median),
      ToCp852("Śr. harm..=") + FormatReal(sample->HarmonicMean),
      ToCp852("Śr. geom.=") + FormatReal(sample->GeometricMean),
      ToCp852("Śr. arytm.=") + FormatReal(sample->Mean),
      ToCp852("Śr. kwadr.=") + FormatReal(sample->QuadraticMean),
  };
  int row = 1;
  for (const std::string& text : rows) WriteText(app, 1, row++, text);
  app.Graphics.SetColour(savedColour);
  WaitKeyPrompt(app);
}

}  // namespace velk
