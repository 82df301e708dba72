/*
 * Tries a fixed list of places for a delivered file and returns the first regular file as an
 * absolute path.
 */
#include "shell/program_files.h"

#include <system_error>
#include <vector>

namespace velk {

std::optional<std::filesystem::path> FindProgramFile(std::string_view name,
                                                     const std::filesystem::path& workingDirectory,
                                                     const std::filesystem::path& programDirectory) {
  std::vector<std::filesystem::path> places{workingDirectory / name};
  if (!programDirectory.empty()) {
    places.push_back(programDirectory / name);
    places.push_back(programDirectory / ".." / "share" / "velk" / name);
  }
  for (const std::filesystem::path& place : places) {
    // The error_code overload reports a bad path without throwing, so the search just goes on to
    // the next place.
    std::error_code error;
    if (std::filesystem::is_regular_file(place, error)) return std::filesystem::absolute(place, error);
  }
  return std::nullopt;
}

std::filesystem::path ProgramDirectory() {
  std::error_code error;
  // This link names the running executable; if reading it fails, the empty result makes
  // FindProgramFile search the working directory alone.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace velk
