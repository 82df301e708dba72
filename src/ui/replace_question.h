#pragma once
// Choosing a file to write: no file the user has is replaced without the
// user's word. When the chosen or typed name is taken, a box asks "Plik
// istnieje." / "Zastąpić? T/N"; T replaces, N, Esc or the right button go
// back to the chooser, which is where the user left it.
//
// Every command that writes under a name from the chooser (the object
// files, the data editor's "Plik", the exports) takes its name from
// ChooseFileToWrite; a command that makes its own name asks AskReplace.

#include <filesystem>
#include <string_view>

#include "ui/file_chooser.h"
#include "ui/ui_context.h"

namespace velk {

// Whether a file the user has is under the name: a file of any kind but a
// directory, or a link, dangling or not. A directory is not asked about: no
// file can replace it, and the write says so.
bool NameIsTaken(const std::filesystem::path& path);

// The box over the screen as it is; true for T (either case), false for N,
// Esc or the right button. Other keys and the left button are passed over.
bool AskReplace(UiContext& ui);

// ChooseFile, and for a taken name AskReplace, until the user names a free
// file, agrees to replace one, or gives up (an empty path).
std::filesystem::path ChooseFileToWrite(UiContext& ui, FileChooserPlace& place, std::string_view extraEntry);

}  // namespace velk
