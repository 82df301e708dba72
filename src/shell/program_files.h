#pragma once
// The files delivered with the program (the help file, the title picture):
// looked for in the working directory at start, where a teacher may put
// files of their own, then beside the program (its directory, then
// ../share/velk from it).

#include <filesystem>
#include <optional>
#include <string_view>

namespace velk {

std::optional<std::filesystem::path> FindProgramFile(std::string_view name,
                                                     const std::filesystem::path& workingDirectory,
                                                     const std::filesystem::path& programDirectory);

// The directory of the running program; empty when it cannot be told.
std::filesystem::path ProgramDirectory();

}  // namespace velk
