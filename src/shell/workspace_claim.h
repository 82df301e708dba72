#pragma once
// Whose workspace "VELK1.DSK" in the current directory is. A copy of the
// program locks the directory while it runs; a second copy started there
// finds the lock taken, and a workspace name that is a link the program
// does not follow (one to nothing, or one whose owner is not the owner of
// the file it leads to) is not used either. Such a copy says so at start
// and at its exit keeps its objects, when it changed them, beside the
// workspace under a new name, "VELK1-001.DSK" onwards, instead of saving
// over anybody's file.
//
// At start the temporary files that a killed run left beside the workspace
// are removed as well.

#include <filesystem>
#include <memory>
#include <string>

#include "model/object_slots.h"
#include "platform/directory_lock.h"
#include "platform/safe_file.h"

namespace velk {

enum class WorkspaceUse {
  Own,          // this copy loads and saves VELK1.DSK
  InUse,        // another copy holds the lock of the directory
  LinkRefused,  // VELK1.DSK is a link that is not followed: neither read nor written
};

class WorkspaceClaim {
 public:
  // Looks at VELK1.DSK in the current directory, takes the lock of the
  // directory that holds it, and removes the stale temporary files there.
  WorkspaceClaim();
  WorkspaceClaim(const WorkspaceClaim&) = delete;
  WorkspaceClaim& operator=(const WorkspaceClaim&) = delete;

  WorkspaceUse Use() const { return Kind; }

  // The objects as start-up loaded them, so that a copy that does not own
  // the workspace keeps nothing at its end when it changed nothing.
  // Drawing the graphs is no change. (The objects' Plotted flags are
  // cleared for the comparison and put back.)
  void NoteLoadedObjects(ObjectSlots& slots);
  bool ChangedSinceLoaded(ObjectSlots& slots) const;

  // The lines of the status panel at start (code page 852); empty for Own.
  std::string StartHint() const;
  // The line for standard error at start; empty for Own.
  std::string StartReport() const;

 private:
  WorkspaceUse Kind = WorkspaceUse::Own;
  LinkState Link = LinkState::NotALink;
  std::unique_ptr<DirectoryLock> Lock;
  std::string LoadedImage;
};

// The stem and extension of the names the objects are kept under.
inline constexpr const char* kKeptObjectsStem = "VELK1-";
inline constexpr const char* kKeptObjectsExtension = ".DSK";

// Writes the slots' objects to the first free name of "VELK1-001.DSK" to
// "VELK1-999.DSK" in `directory`; never replaces a file.
NumberedFileResult KeepObjectsBeside(const ObjectSlots& slots, const std::filesystem::path& directory);

}  // namespace velk
