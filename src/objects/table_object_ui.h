#pragma once
// The dialogs of the value table and the polyline: the degree, the choice
// of input (the keyboard through the data editor, a data file through the
// file chooser, or points marked on the graph), and the polyline's closure.

#include <cstdint>
#include <string_view>

#include "model/table_object.h"
#include "ui/menu_item.h"

namespace velk {

class App;

// "Tablica z klawiatury", "Tablica z pliku", "Tablica z ekranu".
MenuList TableInputList();
// "Łamana zamknięta", "Łamana nie zamknięta".
MenuList PolylineClosureList();

// "Zmień stopień": the degree from 0 to min(7, N - 1); true when it
// changed.
bool AskDegree(App& app, TableObject& table);

// The table's reading of a data file's text, with its message: a table
// whose X are all equal gives "Niedopuszczalna tablica wartości". True
// when the points were accepted.
bool ReadTableText(App& app, TableObject& table, std::string_view text);

}  // namespace velk
