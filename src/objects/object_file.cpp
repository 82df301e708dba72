#include "objects/object_file.h"

#include <array>
#include <optional>
#include <string>

#include "app/app.h"
#include "model/workspace_file.h"
#include "objects/object_panel.h"
#include "platform/cp852.h"
#include "platform/safe_file.h"
#include "ui/file_chooser.h"
#include "ui/replace_question.h"
#include "ui/windows.h"
#include "view/scale_status.h"
#include "view/view_commands.h"

namespace velk {

namespace fs = std::filesystem;

namespace {

std::string FileError() { return ToCp852("     Błąd pliku!     "); }

// What reading a chosen file came to.
struct OpenedFile {
  enum class Outcome {
    Read,           // whole
    NotObjectFile,  // no 0, 255 mark or a header this program never writes: nothing changed
    CannotRead,     // missing, no regular file, unreadable: nothing changed
    Damaged,        // a record refused or cut short, a slot named twice, bytes after
                    // the last record: what was read before stays
  };
  Outcome Result = Outcome::CannotRead;
  std::optional<fs::path> KeptCopy;  // of a damaged file
};

// Only a file read whole, or one with objects of this program that could
// not be read whole, tells anything; a file of another kind is left alone
// and not copied.
OpenedFile ReadChosenFile(ObjectSlots& slots, const fs::path& path) {
  OpenedFile opened;
  switch (ReadObjectFile(slots, path)) {
    case ObjectFileRead::Read: opened.Result = OpenedFile::Outcome::Read; break;
    case ObjectFileRead::NotRecognised: opened.Result = OpenedFile::Outcome::NotObjectFile; break;
    case ObjectFileRead::Missing:
    case ObjectFileRead::Unreadable: opened.Result = OpenedFile::Outcome::CannotRead; break;
    case ObjectFileRead::Failed:
      opened.Result = OpenedFile::Outcome::Damaged;
      opened.KeptCopy = KeepDamagedCopy(path);
      break;
  }
  return opened;
}

using SlotObjects = std::array<const GraphObject*, kSlotCount>;

SlotObjects ObjectsOf(const ObjectSlots& slots) {
  SlotObjects objects{};
  for (int slot = 1; slot <= kSlotCount; ++slot) objects[slot - 1] = slots.Object(slot);
  return objects;
}

void ShowLoadedObjects(App& app) {
  DrawSlotRow(app, true);
  ShowObjectPanel(app);
  DrawScaleStatus(app, app.PlotWindow, app.CurrentFileName.View());
  ClearGraph(app);
}

}  // namespace

void SetCurrentFile(App& app, const fs::path& path) {
  app.CurrentFilePath = path;
  app.CurrentFileName.Assign(ToCp852(path.string()));
}

void OpenObjects(App& app) {
  const fs::path path = ChooseFile(app, app.FilePlace, kExtraEntryName);
  if (path.empty()) return;
  const SlotObjects before = ObjectsOf(app.Slots);
  const OpenedFile opened = ReadChosenFile(app.Slots, path);
  switch (opened.Result) {
    case OpenedFile::Outcome::Read:
      SetCurrentFile(app, path);
      ShowLoadedObjects(app);
      return;
    case OpenedFile::Outcome::NotObjectFile: return;
    case OpenedFile::Outcome::CannotRead: Warning(app, FileError(), ""); return;
    case OpenedFile::Outcome::Damaged:
      // The objects read before the fault are in their slots already.
      if (ObjectsOf(app.Slots) != before) ShowLoadedObjects(app);
      WideWarning(app, FileError(),
                  opened.KeptCopy ? ToCp852("kopia w " + opened.KeptCopy->filename().string()) : std::string());
      return;
  }
}

void SaveObjects(App& app, SaveName name) {
  // The command leaves its pull-down on the screen until here.
  if (app.Menus.OpenMenu) CloseWindow(app);
  if (name == SaveName::Ask || app.CurrentFilePath.empty()) {
    const fs::path chosen = ChooseFileToWrite(app, app.FilePlace, kExtraEntryNew);
    if (chosen.empty()) return;
    SetCurrentFile(app, chosen);
  }
  if (!WriteObjectFile(app.Slots, app.CurrentFilePath).Ok) Warning(app, FileError(), "");
  DrawScaleStatus(app, app.PlotWindow, app.CurrentFileName.View());
}

}  // namespace velk
