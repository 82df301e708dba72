#include "shell/workspace_claim.h"

#include <array>

#include "model/graph_object.h"
#include "model/workspace_file.h"
#include "ui/windows.h"

namespace velk {

namespace {

// The directory whose lock stands for the workspace: the one the file is
// in, past the links that are followed, so that two names for one file
// share one lock.
std::filesystem::path LockedDirectory(LinkState link) {
  if (link != LinkState::Followed) return ".";
  const std::optional<std::filesystem::path> file = LinkTarget(kWorkspaceFileName);
  if (!file || file->parent_path().empty()) return ".";
  return file->parent_path();
}

// The slots' file image with every object as a load leaves it, not
// plotted: drawing the graphs changes no object.
std::string ImageAsLoaded(ObjectSlots& slots) {
  std::array<bool, kSlotCount + 1> plotted{};
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (GraphObject* object = slots.Object(slot)) {
      plotted[slot] = object->Plotted;
      object->Plotted = false;
    }
  }
  std::string image = ObjectFileImage(slots);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (GraphObject* object = slots.Object(slot)) object->Plotted = plotted[slot];
  }
  return image;
}

}  // namespace

WorkspaceClaim::WorkspaceClaim() : Link(ExamineLinks(kWorkspaceFileName)) {
  if (Link == LinkState::NotALink || Link == LinkState::Followed) {
    const std::filesystem::path directory = LockedDirectory(Link);
    Lock = std::make_unique<DirectoryLock>(directory);
    // A directory that cannot be locked (no such support where it lies)
    // is used as before: the lock guards against a second copy, nothing
    // more.
    if (Lock->Outcome() == LockOutcome::HeldByOther) Kind = WorkspaceUse::InUse;
    // Only the copy that holds the workspace clears what killed runs left;
    // the temporaries of a running copy stay in any case.
    if (Kind == WorkspaceUse::Own) RemoveStaleTemporaries(directory);
  } else {
    Kind = WorkspaceUse::LinkRefused;
  }
}

std::string WorkspaceClaim::StartHint() const {
  const std::string name = kWorkspaceFileName;
  switch (Kind) {
    case WorkspaceUse::Own: return {};
    case WorkspaceUse::InUse:
      return JoinLines({name + " w użyciu", "przez inną kopię:", "zmiany zostaną", "zapisane obok"});
    case WorkspaceUse::LinkRefused:
      return JoinLines({name + " to obce", "lub puste dowiązanie:", "zmiany zostaną", "zapisane obok"});
  }
  return {};
}

std::string WorkspaceClaim::StartReport() const {
  const std::string name = kWorkspaceFileName;
  const std::string beside = "this copy's objects will be kept beside it under a new name when they change";
  switch (Kind) {
    case WorkspaceUse::Own: return {};
    case WorkspaceUse::InUse: return name + " is in use by another copy of the program here; " + beside;
    case WorkspaceUse::LinkRefused:
      return name +
             (Link == LinkState::Dangling     ? " is a link to a file that is not there"
              : Link == LinkState::OtherOwner ? " is a link whose owner is not the owner of the file it leads to"
                                              : " is a link that cannot be followed") +
             ", so it is neither read nor written; " + beside;
  }
  return {};
}

void WorkspaceClaim::NoteLoadedObjects(ObjectSlots& slots) { LoadedImage = ImageAsLoaded(slots); }

bool WorkspaceClaim::ChangedSinceLoaded(ObjectSlots& slots) const { return ImageAsLoaded(slots) != LoadedImage; }

NumberedFileResult KeepObjectsBeside(const ObjectSlots& slots, const std::filesystem::path& directory) {
  return WriteNumberedFile(directory, kKeptObjectsStem, kKeptObjectsExtension, ObjectFileImage(slots));
}

}  // namespace velk
