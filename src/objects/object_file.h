#pragma once
// The commands on object files: "Otwórz           F3" reads a file the user
// chooses into the slots it names, "Zapisz           F2" and "Zapisz
// jako...     " write the five slots to one. The file last opened or saved
// under a chosen name is the current file, shown in the status panel.

#include <filesystem>

namespace velk {

class App;

// Makes `path` the current file: its name for the status panel in code
// page 852, its path on disk as it is.
void SetCurrentFile(App& app, const std::filesystem::path& path);

// Lets the user choose a file and reads it. A file read whole becomes the
// current file; the slot row, the object panel, the status panel and the
// graph are rebuilt. A file that is no object file is ignored without a
// word. A file that cannot be read, or not whole, gives "     Błąd
// pliku!     " and does not become the current file (so that "Zapisz"
// asks for a name instead of writing over it); the objects read before the
// fault stay, and a damaged file is kept under a name that says so.
void OpenObjects(App& app);

enum class SaveName {
  Current,  // "Zapisz": the current file; asks for a name when there is none
  Ask,      // "Zapisz jako...": always asks
};

// Writes the five slots to the current file or to one the user chooses
// (which becomes the current file before the writing); a file that is there
// under the chosen name is replaced only when the user says so
// (ChooseFileToWrite), the current file without a question; a new file
// replaces the old only once it is whole. A failed write gives "     Błąd pliku!
// ". Closes the pull-down it was chosen from first, when it was.
void SaveObjects(App& app, SaveName name);

}  // namespace velk
