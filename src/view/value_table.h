#pragma once
// The table of values of the current object (Alt-L): its sample points in
// a paged window like the help viewer's, PgUp/PgDn to turn the pages, Enter
// to write them as CSV into the working directory under the next free name
// velk001.csv ... (never over a file), Esc to leave.
//
// The function kinds list the points their plot and extent sample — the
// interval in NumberOfPoints steps — with the parameter beside x and y for
// polar and parametric curves; a value table lists its polynomial at its
// own points, a polyline its vertices. Samples and implicit curves have no
// such points.

#include <optional>
#include <string>
#include <vector>

#include "formula/real.h"
#include "model/graph_object.h"

namespace velk {

class App;

inline constexpr int kValueRowsPerPage = 9;

struct ValueRow {
  Real T = 0;
  // Undefined values (a magnitude of 1e100 or more) are none.
  std::optional<Real> X;
  std::optional<Real> Y;
};

struct ValueTable {
  bool HasParameter = false;  // polar and parametric curves
  char ParameterLetter = 'T';
  std::vector<ValueRow> Rows;
};

// The table of an object; nullopt for the kinds that have none.
std::optional<ValueTable> ValueTableOf(const GraphObject& object, int numberOfPoints);

// The CSV text: a header row ("t,x,y" or "x,y"), then one point a line with
// a decimal point and digits enough to read the same number back; an
// undefined value is an empty field.
std::string ValueTableCsv(const ValueTable& table);

// The screen line of a row (code page 852), undefined values blank.
std::string ValueTableLine(const ValueTable& table, const ValueRow& row);

void ValueTableCommand(App& app);

}  // namespace velk
