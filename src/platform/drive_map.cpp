/*
 * Maps drive letters to directories and back, mostly by path arithmetic alone; only SystemDrives
 * and ExistingDrives consult the environment or the file system. A typed name gets its base place
 * from DriveOfLetter and is normalised from there. In the other direction, DriveOfDirectory uses
 * IsWithin to find the drives that hold a directory and prefers the deepest.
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
  // When the current directory cannot be read, the empty path passed on makes W: stand for the
  // root.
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
  // Whole elements are compared, so /home/annabel is not within /home/anna. A directory that runs
  // out of elements first lies above the place.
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
    // With H: and W: both at /home/anna, the directory /home/anna/docs matches C: at depth 1 and
    // H: at depth 3; W: then ties and replaces H: only if it is the current drive.
    if (depth > bestDepth || (depth == bestDepth && drive.Letter == current)) {
      best = drive.Letter;
      bestDepth = depth;
    }
  }
  return best;
}

std::optional<fs::path> TypedPath(const DriveList& drives, const fs::path& directory, std::string_view typed) {
  const bool hasDrive = typed.size() >= 2 && std::isalpha(static_cast<unsigned char>(typed[0])) && typed[1] == ':';
  if (!hasDrive && typed.find('\\') == std::string_view::npos) return directory / typed;
  fs::path base = directory;
  if (hasDrive) {
    const std::optional<Drive> drive = DriveOfLetter(drives, typed[0]);
    if (!drive) return std::nullopt;
    base = drive->Place;
    typed.remove_prefix(2);
  }
  std::string rest(typed);
  for (char& c : rest) {
    if (c == '\\') c = '/';
  }
  // A leading separator is the listing's mark of a directory below the
  // place, not the root: "\.." is the parent, "\sub" a directory in it.
  const std::size_t start = rest.find_first_not_of('/');
  rest = start == std::string::npos ? std::string() : rest.substr(start);
  // Joining an absolute path would discard the base, so the leading separators had to go first.
  // With W: at /home/anna, "W:\..\a.dsk" becomes "../a.dsk" and then /home/a.dsk.
  fs::path mapped = (base / rest).lexically_normal();
  // A bare "H:" joins an empty name, which leaves a trailing separator to drop; the root has no
  // relative part and keeps its slash.
  if (mapped.has_relative_path() && mapped.filename().empty()) mapped = mapped.parent_path();
  return mapped;
}

}  // namespace velk
