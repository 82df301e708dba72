#include "objects/object_commands.h"

#include <memory>

#include "app/app.h"
#include "model/object_slots.h"
#include "objects/object_panel.h"
#include "objects/object_ui.h"
#include "ui/windows.h"
#include "view/view_commands.h"

namespace velk {
namespace {

void RedrawPanels(App& app) {
  DrawSlotRow(app, true);
  ShowObjectPanel(app);
}

// A new object stays in its slot only once the user has accepted its
// definition. Until then leaving the command in any way (a cancel, or the
// program being asked to end in the middle of the dialog) discards it and
// makes the previous slot current again, so a half-defined object never
// reaches the workspace file.
class PendingObject {
 public:
  PendingObject(App& app, int previousSlot) : Program(app), PreviousSlot(previousSlot) {}
  ~PendingObject() {
    if (Kept) return;
    Program.Slots.Clear(Program.Slots.CurrentSlot);
    Program.Slots.CurrentSlot = PreviousSlot;
    UpdateMarkedSet(Program.Slots);
  }
  PendingObject(const PendingObject&) = delete;
  PendingObject& operator=(const PendingObject&) = delete;

  void Keep() { Kept = true; }

 private:
  App& Program;
  int PreviousSlot;
  bool Kept = false;
};

int FirstEmptySlot(const ObjectSlots& slots) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (!slots.IsOccupied(slot)) return slot;
  }
  return 0;
}

}  // namespace

void NewObject(App& app) {
  ObjectSlots& slots = app.Slots;
  const int previousSlot = slots.CurrentSlot;
  if (slots.IsOccupied(slots.CurrentSlot)) {
    const int empty = FirstEmptySlot(slots);
    if (empty == 0) {
      app.PendingHint = JoinLines({"Brak wolnego miejsca:", "F8 usuwa bieżący obiekt"});
      return;
    }
    slots.CurrentSlot = empty;
  }
  RedrawPanels(app);

  std::unique_ptr<GraphObject> created = slots.CreateObject(slots.NewObjectKind);
  if (!created) {
    // A kind this program cannot build yet: nothing was created.
    slots.CurrentSlot = previousSlot;
    RedrawPanels(app);
    return;
  }
  const ObjectKind kind = created->KindCode();
  slots.Put(slots.CurrentSlot, std::move(created));
  GraphObject& object = *slots.Current();

  ScopedValue<std::uint8_t> help(app.HelpContext, kHelpContextNewObject);
  bool defined = false;
  {
    PendingObject pending(app, previousSlot);
    defined = EditDefinition(app, object);
    if (defined) pending.Keep();
  }
  if (!defined) {
    RedrawPanels(app);
    return;
  }
  // A cancel in the interval dialog keeps the default interval.
  if (kind != ObjectKind::Sample) EditInterval(app, object);
  object.ComputeExtent(app.Slots.NumberOfPoints);
  if (object.CanMark()) object.Marked = true;
  RedrawPanels(app);
}

void DeleteObject(App& app) {
  ObjectSlots& slots = app.Slots;
  const GraphObject* object = slots.Current();
  if (object == nullptr) return;
  const bool wasPlotted = object->Plotted;
  // Kept, with its data file, while Alt-Backspace can still put it back.
  app.LastDeleted.Keep(slots.CurrentSlot, slots.Take(slots.CurrentSlot));
  RedrawPanels(app);
  if (wasPlotted) Replot(app);
}

void ChangeObject(App& app) {
  GraphObject* object = app.Slots.Current();
  if (object == nullptr) return;
  bool ok = false;
  {
    ScopedValue<std::uint8_t> help(app.HelpContext, kHelpContextChangeObject);
    ok = EditDefinition(app, *object);
  }
  if (ok) object->ComputeExtent(app.Slots.NumberOfPoints);
  ShowObjectPanel(app);
  if (ok && object->Plotted) Replot(app);
}

void ChangeInterval(App& app) {
  GraphObject* object = app.Slots.Current();
  if (object == nullptr) return;
  bool ok = false;
  {
    ScopedValue<std::uint8_t> help(app.HelpContext, kHelpContextChangeObject);
    ok = EditInterval(app, *object);
  }
  if (ok) object->ComputeExtent(app.Slots.NumberOfPoints);
  RedrawPanels(app);
  if (ok && object->Plotted) Replot(app);
}

}  // namespace velk
