/*
 * Maps drive letters to directories and directories back to letters. MakeDriveList fixes the order
 * C, H, W and gives every place one normal spelling. The searches depend on both: paths are
 * compared as text, and earlier drives win ties.
 */
#include "platform/drive_map.h"

#include <cctype>
#include <cstdlib>
#include <system_error>

namespace velk {

namespace fs = std::filesystem;

namespace {

fs::path Normal(const fs::path& place) {
  if (place.empty() || !place.is_absolute()) return "/";
  fs::path normal = place.lexically_normal();
  // "/home/anna/" and "/home/anna" are one place.
  if (normal.has_relative_path() && normal.filename().empty()) normal = normal.parent_path();
  return normal;
}

}  // namespace

DriveList MakeDriveList(const fs::path& home, const fs::path& start) {
  DriveList drives{{'C', "/"}};
  if (!home.empty() && home.is_absolute()) drives.push_back({'H', Normal(home)});
  drives.push_back({'W', Normal(start)});
  return drives;
}

DriveList SystemDrives() {
  const char* home = std::getenv("HOME");
  std::error_code error;
  const fs::path start = fs::current_path(error);
  // Without HOME the empty path leaves H out of the list; without a readable current directory it
  // makes W stand for the root.
  return MakeDriveList(home != nullptr ? fs::path(home) : fs::path(), error ? fs::path() : start);
}

DriveList ExistingDrives(const DriveList& drives) {
  DriveList existing;
  for (const Drive& drive : drives) {
    std::error_code error;
    if (fs::is_directory(drive.Place, error)) existing.push_back(drive);
  }
  return existing;
}

std::optional<Drive> DriveOfLetter(const DriveList& drives, char letter) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (const Drive& drive : drives) {
    if (drive.Letter == upper) return drive;
  }
  return std::nullopt;
}

bool IsWithin(const fs::path& directory, const fs::path& place) {
  auto d = directory.begin();
  // Whole elements are compared, so /home/ab does not count as lying within /home/a, as it would
  // by string prefix.
  for (auto p = place.begin(); p != place.end(); ++p, ++d) {
    if (p->empty()) continue;  // the empty last element of a path ending in "/"
    if (d == directory.end() || *d != *p) return false;
  }
  return true;
}

char DriveOfDirectory(const DriveList& drives, const fs::path& directory, char current) {
  char best = current;
  std::ptrdiff_t bestDepth = -1;
  for (const Drive& drive : drives) {
    if (!IsWithin(directory, drive.Place)) continue;
    const auto depth = std::distance(drive.Place.begin(), drive.Place.end());
    // Depth counts path elements: "/" has 1 and "/home/anna" 3, so H beats C below the home
    // directory. If W has the same place as H, W wins only when it is current.
    if (depth > bestDepth || (depth == bestDepth && drive.Letter == current)) {
      best = drive.Letter;
      bestDepth = depth;
    }
  }
  return best;
}

}  // namespace velk
