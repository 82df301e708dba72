#pragma once
// The drive letters of the file chooser on a system without drives. Each
// letter stands for a place a user has: C: the root directory, H: the home
// directory, W: the working directory the program started in. Within a
// drive the directories are the ordinary ones below its place, and the
// parent of a drive's place is reached through the drive above it, as
// "\.." leads up to the root directory from anywhere.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velk {

struct Drive {
  char Letter = 'C';
  std::filesystem::path Place;  // absolute, lexically normal
  friend bool operator==(const Drive&, const Drive&) = default;
};
using DriveList = std::vector<Drive>;

// C: "/", H: `home` when it is given, W: `start`; in letter order. The
// places are made absolute and normal; a relative or empty `start` stands
// for the root.
DriveList MakeDriveList(const std::filesystem::path& home, const std::filesystem::path& start);

// The drives of this process: $HOME and the current directory.
DriveList SystemDrives();

// The drives whose places are directories now, in letter order.
DriveList ExistingDrives(const DriveList& drives);

// The drive of that letter (either case), if the list has one.
std::optional<Drive> DriveOfLetter(const DriveList& drives, char letter);

// Whether `directory` is `place` or lies below it (lexically, both
// absolute and normal).
bool IsWithin(const std::filesystem::path& directory, const std::filesystem::path& place);

// The drive a directory is shown on: the one with the deepest place that
// holds it (C: holds every absolute path), `current` among drives of the
// same place, else the first in letter order.
char DriveOfDirectory(const DriveList& drives, const std::filesystem::path& directory, char current);

}  // namespace velk
