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
#include <string_view>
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

// A name typed in the file chooser, read the way the chooser's own listing
// writes places: a drive letter and ":" first start at that drive's place
// ("C:\tmp\x.dsk" is /tmp/x.dsk, "H:x.dsk" is in the home directory), a
// backslash parts directories as "/" does, and "\.." leads up ("\..\up.dsk"
// is in the parent of the directory shown). Without a drive letter the name
// is taken from `directory`. A name with neither a drive letter nor a
// backslash is `directory` / `typed`, as it stands; a mapped one is
// lexically normal. Nothing when the letter names no drive of the list.
std::optional<std::filesystem::path> TypedPath(const DriveList& drives, const std::filesystem::path& directory,
                                               std::string_view typed);

}  // namespace velk
