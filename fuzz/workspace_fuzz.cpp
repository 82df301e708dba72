// Workspace and object files come from the disk, where anything may stand
// under their names. Whatever bytes are read must load, draw, mark and save
// without a fault, and what is saved must read back whole and save again to
// the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/app.h"
#include "model/workspace_file.h"
#include "objects/object_panel.h"
#include "shell/dispatch.h"
#include "shell/main_screen.h"
#include "view/view_commands.h"

namespace {

// One program for the whole run: building the screen for every input would
// cost more than the work looked at. Every input starts from empty slots.
velk::App& Program() {
  static velk::App app(velk::GraphicsMode::Vga, velk::HeadlessPlatformFor({}), velk::AttachedMainMenus());
  static const bool drawn = (velk::DrawMainScreen(app), true);
  (void)drawn;
  return app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velk;
  App& app = Program();
  for (int slot = 1; slot <= kSlotCount; ++slot) app.Slots.Clear(slot);
  app.Slots.CurrentSlot = 1;
  UpdateMarkedSet(app.Slots);

  const ObjectFileRead read = ReadObjectImage(app.Slots, std::string_view(reinterpret_cast<const char*>(data), size));
  if (read == ObjectFileRead::Missing || read == ObjectFileRead::Unreadable) std::abort();

  // As start-up shows them, then every object marked and drawn, the
  // picture rebuilt and cleared.
  DrawSlotRow(app, true);
  ShowObjectPanel(app);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (!app.Slots.IsOccupied(slot)) continue;
    SetCurrentSlot(app, slot, true);
    if (!app.Slots.Object(slot)->Marked) ToggleMark(app, slot, true);
  }
  DrawGraphs(app);
  Replot(app);
  ClearGraph(app);

  const std::string saved = ObjectFileImage(app.Slots);
  ObjectSlots again;
  if (ReadObjectImage(again, saved) != ObjectFileRead::Read) std::abort();
  const std::string savedAgain = ObjectFileImage(again);
  if (savedAgain.size() != saved.size()) std::abort();
  // Samples, tables and polylines take a new temporary file name from the
  // time of day whenever they are loaded, so only the other kinds' images
  // must come back to the byte.
  bool namesFromTheClock = false;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (const GraphObject* object = again.Object(slot)) {
      const ObjectKind kind = object->KindCode();
      namesFromTheClock |= kind == ObjectKind::Sample || kind == ObjectKind::Table ||
                           kind == ObjectKind::Polyline;
    }
  }
  if (!namesFromTheClock && savedAgain != saved) std::abort();
  return 0;
}
