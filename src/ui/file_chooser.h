#pragma once
// The file chooser "Wybór pliku": a page of up to 30 names of the directory
// it browses, in 3 columns of 10 rows, below a line of the drives, in the
// paged window of the help viewer. The user moves through directories and
// drives, picks a file, or picks the extra entry and types a new name.
//
// Browsing never changes the program's current directory: the chooser
// keeps its own place (a FileChooserPlace its caller holds: the program's
// App has one), so the next choice starts where the last one ended, while
// the workspace and the temporary files stay where the program started.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/drive_map.h"
#include "ui/ui_context.h"

namespace velk {

// The extra entries of the callers: a new name when saving, a typed name
// when opening (code page 852 is ASCII here).
inline constexpr std::string_view kExtraEntryNew = "--- Nowy --";
inline constexpr std::string_view kExtraEntryName = "---- Nazwa ---";

inline constexpr int kFileCellWidth = 104;
inline constexpr int kFileColumns = 3;
inline constexpr int kFileRows = 10;
inline constexpr int kFilesPerPage = kFileColumns * kFileRows;
inline constexpr int kDriveCellWidth = 16;

// Where the file chooser browses, kept from one choice to the next: its
// drives, the one shown as current and the directory it lists.
struct FileChooserPlace {
  DriveList Drives;
  char CurrentDrive = 'W';
  std::filesystem::path Directory;  // absolute, lexically normal
};

// The system's drives, on W:, the working directory of the start.
FileChooserPlace StartingPlace();

// The chooser's places inside its window (the viewport below the title
// bar), for a line height: the drive line's first cell, the list panel as
// opened, the "Ok" button, and the field for a new name within the list.
struct FileChooserLayout {
  IntPoint DriveLine;   // where the first drive's letter starts
  IntRect ListPanel;    // framed 2 pixels outside
  IntRect OkButton;     // 22 x 19
  IntRect NameField;    // in the list's own coordinates
};
FileChooserLayout FileChooserLayoutFor(int lineHeight);

// Lets the user choose a file. `extraEntry` (code page 852) is listed first
// and stands for a name that is not in the list. Returns the full path of
// the chosen or typed file, its name as it is on disk; empty when the user
// gave up (Esc, the right button, the close button). A typed name is read
// as the listing writes places (TypedPath: a drive letter, backslashes,
// "\.."), relative to the directory shown; a name with neither is taken as
// typed, a "/" in it or a ".." leading where it leads. A drive letter the
// machine lacks leaves the user in the list. The place moves with the
// user's browsing.
std::filesystem::path ChooseFile(UiContext& ui, FileChooserPlace& place, std::string_view extraEntry);

}  // namespace velk
