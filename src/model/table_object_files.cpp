/*
 * Turns the text of a data file into points and passes file reading and writing on to the
 * platform's helpers. A table's text goes through ReadNumberPairs and then SortedDistinctX;
 * neither reports an error, so the caller judges by the number of points left.
 */
#include "model/table_object_files.h"

#include <algorithm>
#include <sstream>

#include "formula/entry_checks.h"
#include "formula/formula.h"
#include "platform/safe_file.h"

namespace velk {

std::vector<TablePoint> ReadNumberPairs(std::string_view text) {
  std::istringstream file{std::string(text)};
  std::vector<Real> numbers;
  while (numbers.size() < 2 * static_cast<std::size_t>(kMaxTablePoints)) {
    Real value = NoNumber;
    ReadNumberExpression(file, value);
    if (IsDefined(value)) numbers.push_back(value);
    // Tested after the value is stored, so a number that ends the text still counts.
    if (!file) break;
  }
  std::vector<TablePoint> points;
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) points.push_back({numbers[i], numbers[i + 1]});
  return points;
}

std::vector<TablePoint> SortedDistinctX(std::vector<TablePoint> points) {
  std::stable_sort(points.begin(), points.end(),
                   [](const TablePoint& a, const TablePoint& b) { return a.X < b.X; });
  // Removes only neighbouring duplicates, so it depends on the sort above.
  const auto last = std::unique(points.begin(), points.end(),
                                [](const TablePoint& a, const TablePoint& b) { return a.X == b.X; });
  points.erase(last, points.end());
  return points;
}

std::optional<std::string> ReadDataText(const std::string& path) {
  return ReadRegularFile(path, kMaxDataFileBytes);
}

bool WriteTempFile(const std::string& path, std::string_view bytes) {
  return WriteFileReplacing(path, bytes).Ok;
}

}  // namespace velk
