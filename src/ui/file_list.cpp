/*
 * Turns a directory into the sorted entries the file chooser shows. ReadDirectoryEntries filters
 * what it finds, has ShownFileName make the text for display, and keeps the disk name beside it.
 */
#include "ui/file_list.h"

#include <algorithm>
#include <system_error>

#include "formula/text_utils.h"
#include "platform/cp852.h"

namespace velk {

namespace fs = std::filesystem;

std::string ShownFileName(std::string_view nameOnDisk, bool isDirectory) {
  std::string shown = isDirectory ? std::string(1, '\\').append(ToCp852(nameOnDisk)) : LowerCase(ToCp852(nameOnDisk));
  // The backslash counts too, so a directory shows at most 11 characters of its name.
  if (shown.size() > kShownFileNameWidth) shown.resize(kShownFileNameWidth);
  return shown;
}

std::vector<FileEntry> ReadDirectoryEntries(const fs::path& directory) {
  std::vector<FileEntry> entries;
  std::error_code error;
  fs::directory_iterator it(directory, error);
  if (error) return entries;
  // An error midway ends the loop and keeps the entries read so far.
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    std::error_code typeError;
    // Sockets, FIFOs, devices and dangling links are no files to open.
    const bool isDirectory = it->is_directory(typeError);
    if (!isDirectory && !it->is_regular_file(typeError)) continue;
    entries.push_back({ShownFileName(name, isDirectory), name, isDirectory});
  }
  // "/" has no relative part and so gets no parent entry; "/home" does.
  if (directory.has_relative_path()) entries.push_back({"\\..", "..", true});
  std::sort(entries.begin(), entries.end(), [](const FileEntry& a, const FileEntry& b) {
    return a.Shown != b.Shown ? a.Shown < b.Shown : a.Name < b.Name;
  });
  return entries;
}

}  // namespace velk
