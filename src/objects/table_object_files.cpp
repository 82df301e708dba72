/*
 * Turns data text into points in two separate steps, pairing numbers in reading order and sorting
 * by X without repeats, and also reads data files and names and writes temporary ones.
 */
#include "objects/table_object_files.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <system_error>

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
    // Stored before the stream is tested, so a number whose reading also fails the stream still
    // counts; an undefined value is skipped.
    if (IsDefined(value)) numbers.push_back(value);
    if (!file) break;
  }
  std::vector<TablePoint> points;
  // An odd last number is dropped: 1 2 3 gives only (1, 2).
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) points.push_back({numbers[i], numbers[i + 1]});
  return points;
}

std::vector<TablePoint> SortedDistinctX(std::vector<TablePoint> points) {
  // Stability lets the first point given for an X survive: (2,5), (1,0), (2,7) become (1,0),
  // (2,5).
  std::stable_sort(points.begin(), points.end(),
                   [](const TablePoint& a, const TablePoint& b) { return a.X < b.X; });
  const auto last = std::unique(points.begin(), points.end(),
                                [](const TablePoint& a, const TablePoint& b) { return a.X == b.X; });
  points.erase(last, points.end());
  return points;
}

std::optional<std::string> ReadDataText(const std::string& path) {
  return ReadRegularFile(path, kMaxDataFileBytes);
}

std::string MakeTempFileName(std::string_view extension) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // The parts are not padded: 9:05:07.42 gives 95742, and different times can share a number, so
  // the loop below counts up.
  const std::string stamp = std::to_string(local.tm_hour) + std::to_string(local.tm_min) +
                            std::to_string(local.tm_sec) + std::to_string(now.tv_nsec / 10000000);
  std::error_code error;
  std::filesystem::path directory = std::filesystem::current_path(error);
  if (error) directory.clear();
  long long number = std::stoll(stamp);
  std::filesystem::path name;
  for (int attempt = 0; attempt < 10000; ++attempt, ++number) {
    name = directory / (std::to_string(number) + std::string(extension));
    // A check that fails counts as a taken name.
    if (!std::filesystem::exists(name, error) && !error) break;
  }
  return name.string();
}

bool WriteTempFile(const std::string& path, std::string_view bytes) {
  return WriteFileReplacing(path, bytes).Ok;
}

}  // namespace velk
