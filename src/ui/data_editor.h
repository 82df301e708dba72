#pragma once
// The data editor "Edyt": a tall-titled window of ten lines of the data
// text, with the position, the insert mode and mouse buttons in its title
// bar, worked through the list widget in its editor variant; and the
// writing of the lines to a text file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ui/data_lines.h"
#include "ui/file_chooser.h"
#include "ui/ui_context.h"

namespace velk {

inline constexpr std::uint8_t kHelpContextDataEditor = 16;

// Edits the lines in place. Returns 27 when the user left with Esc, 13 when
// with F2 or "Zap", or with F5 or "Plik" after SaveLinesAs. Every line is 31
// characters afterwards; an empty list has one blank line. A `note` (code
// page 852 lines) is shown in the status panel above the editor's hint.
// "Plik" opens the file chooser at `place`.
std::uint8_t EditLines(UiContext& ui, FileChooserPlace& place, DataLines& lines, std::string_view note = {});

// Writes the lines to the file as EditDataFile does: 31 characters and CR
// LF a line, through a new file renamed over the old one, so that a failed
// write leaves the old file whole. False when any file operation failed.
bool WriteDataLines(const std::filesystem::path& file, const DataLines& lines);

// Edits the lines and writes them to `file`, until written (true) or the
// user leaves with Esc (false, the file untouched). A write that fails
// shows "     Błąd pliku!     " and opens the editor again on the same
// text, so the user may retry or leave.
bool EditDataFile(UiContext& ui, FileChooserPlace& place, const std::filesystem::path& file, DataLines& lines);

// For lines that a caller keeps in a temporary file when it can: with a
// `file`, EditDataFile on it; without one (a directory where no file can be
// made), the lines are edited in memory only and the status panel says
// that the data will not be kept in a file. Returns the text of the lines,
// as written to the file, or nothing when the user left with Esc.
std::optional<std::string> EditDataText(UiContext& ui, FileChooserPlace& place, const std::filesystem::path* file,
                                        DataLines& lines);

// Closes the top window (the editor's, when the editor calls it), lets the
// user choose a file with the extra entry "--- Nowy --" (a file already
// there is replaced only when the user says so) and writes the lines
// there; a write that fails shows "     Błąd pliku!     ". True when the
// lines were written.
bool SaveLinesAs(UiContext& ui, FileChooserPlace& place, const DataLines& lines);

}  // namespace velk
