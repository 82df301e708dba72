/*
 * Stores an export in a numbered file and turns the outcome into the pending hint, returning
 * nothing to the caller.
 */
#include "view/numbered_export.h"

#include <filesystem>
#include <system_error>

#include "app/app.h"
#include "platform/safe_file.h"
#include "ui/windows.h"

namespace velk {

void WriteNumberedExport(App& app, std::string_view extension, std::string_view contents,
                         std::string_view savedLine, std::string_view failedLine) {
  // Given an error code, current_path yields an empty path on failure instead of throwing.
  std::error_code noDirectory;
  const std::filesystem::path directory = std::filesystem::current_path(noDirectory);
  const NumberedFileResult written = WriteNumberedFile(directory, "velk", extension, contents);
  // filename() drops the directory, leaving a line such as velk001.svg.
  app.PendingHint = written.Ok ? JoinLines({savedLine, written.Path.filename().string()})
                               : JoinLines({failedLine, "Brak miejsca lub prawa", "zapisu w katalogu."});
}

}  // namespace velk
