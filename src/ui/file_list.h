#pragma once
// The entries the file chooser lists for a directory: its subdirectories
// as "\" and their names, its files lower-cased, each cut to twelve
// characters, sorted in byte order, with "\.." for the parent. Names are
// shown in code page 852; each entry keeps its name as it is on disk,
// which is what opening it uses.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

inline constexpr std::size_t kShownFileNameWidth = 12;

struct FileEntry {
  std::string Shown;  // code page 852, at most kShownFileNameWidth characters
  std::string Name;   // on disk, byte for byte; ".." for the parent
  bool IsDirectory = false;
  friend bool operator==(const FileEntry&, const FileEntry&) = default;
};

// A name on disk as the list shows it: converted to code page 852 (a
// character it lacks, or a byte that is no UTF-8, becomes "?"), a file's
// letters A to Z lower-cased, a directory's name after "\", then cut to
// twelve characters.
std::string ShownFileName(std::string_view nameOnDisk, bool isDirectory);

// The directory's subdirectories and regular files (links count as what
// they point to), without the hidden ones whose names begin with ".", and
// "\.." unless the directory is the root; sorted by their shown names in
// byte order, entries that look alike by their names on disk. Empty when
// the directory cannot be read.
std::vector<FileEntry> ReadDirectoryEntries(const std::filesystem::path& directory);

}  // namespace velk
