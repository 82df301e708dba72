#pragma once
// The commands of the menu "  Stat." that work on one sample: "Typ
// wykresu" chooses its graph, "Tabl. częstości" shows its frequency table in
// the data editor, "Info stat." its characteristics.

#include <cstdint>
#include <string>
#include <vector>

#include "model/sample_object.h"
#include "ui/menu_item.h"

namespace velk {

class App;

inline constexpr std::uint8_t kHelpContextGraphType = 18;

// The list of "Typ wykresu" as stored: "Kolumnowy   ", "F*(x) dyskretna".
MenuList SampleGraphTypeList();
// The list as shown for a sample: "Liniowy" and "F*(x) dyskretna" for a
// discrete one, "Kolumnowy   " and "F*(x) ciągła" for a continuous one.
MenuList SampleGraphTypeList(bool discrete);

// The graph type a choice in that list stands for.
SampleGraphType GraphTypeOfChoice(bool discrete, int choice);

// "Typ wykresu": the current slot's sample gets the chosen graph; its range
// top follows without the margin ComputeExtent adds, and a plotted sample
// is drawn again. Nothing happens unless the current slot holds a sample.
void GraphTypeCommand(App& app);

// The lines of the frequency table, 31 characters each, as the data editor
// shows them: for a continuous sample of raw observations each class's left
// end, then its count and the cumulative count, and at the end B; for every
// other sample one line per variant with its value, its frequency and the
// cumulative frequency. The relative table divides counts by n and cuts each
// of those numbers to 8 characters.
std::vector<std::string> FrequencyTableLines(const SampleObject& sample, bool relative);

// "Tabl. częstości": after the choice of absolute or relative values, the
// table in the data editor; whatever is done there, the lines are dropped
// and the sample stays as it was. Nothing happens unless the current slot
// holds a sample.
void FrequencyTableCommand(App& app);

// "Info stat.": the window "Charakterystyki stat." with the sample's size,
// extremes, mode, median and four means, until a key. Nothing happens
// unless the current slot holds a sample.
void ShowCharacteristics(App& app);

}  // namespace velk
