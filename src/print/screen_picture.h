#pragma once
// Shift-PrtSc: a picture of the screen, a PNG as snapshots are, under the
// next free name velk001.png, velk002.png, ... of a directory; a teacher
// wants a picture for a worksheet more often than paper.

#include <filesystem>

namespace velk {

class UiContext;

// Writes the picture of the screen into `directory` without ever replacing
// a file, and says in the status panel under which name, or why there is
// none (no room, no right to write, every name taken); nothing is left
// behind then, and the program goes on. Failures go to standard error too.
void SaveScreenPicture(UiContext& app, const std::filesystem::path& directory);

}  // namespace velk
