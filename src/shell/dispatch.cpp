/*
 * Maps each command code to the handler that carries it out. One table holds, per code, the test
 * that enables it, what to close beforehand and the function to run; hotkeys and clicks that stand
 * for a menu item are first translated to that item's code. Menu drawing and dispatch both read
 * this table, so an item's state and its action come from the same row. The enable tests see a
 * MenuFacts summary taken from the App's slots, and AttachedMainMenus ties them to the menu items.
 */
#include "shell/dispatch.h"

#include <array>
#include <utility>

#include "analysis/arc_length_command.h"
#include "analysis/area_between_command.h"
#include "analysis/calculator.h"
#include "analysis/extrema_command.h"
#include "analysis/function_operations.h"
#include "analysis/inequality_roots_command.h"
#include "analysis/inequality_shading.h"
#include "analysis/integral_command.h"
#include "analysis/polyline_commands.h"
#include "analysis/region_area.h"
#include "analysis/tangent_command.h"
#include "app/app.h"
#include "app/menu_state.h"
#include "app/menu_titles.h"
#include "geometry/circle_command.h"
#include "geometry/distance_command.h"
#include "geometry/transform_command.h"
#include "model/object_slots.h"
#include "model/polyline_object.h"
#include "model/sample_object.h"
#include "objects/delete_undo.h"
#include "objects/object_commands.h"
#include "objects/object_file.h"
#include "objects/object_panel.h"
#include "shell/about_box.h"
#include "shell/extra_keys.h"
#include "shell/main_screen.h"
#include "shell/menus.h"
#include "shell/new_object_kind.h"
#include "stats/pearson_test.h"
#include "stats/sample_commands.h"
#include "ui/help_viewer.h"
#include "ui/windows.h"
#include "view/graph_cursor.h"
#include "view/svg_export.h"
#include "view/user_scale.h"
#include "view/value_table.h"
#include "view/view_commands.h"

namespace velk {
namespace {

using namespace enable;

// Handlers of the commands; each takes the code and pointer even when it
// needs neither, so that one table holds them all.
void RunNewObject(App& app, CommandCode, IntPoint) { NewObject(app); }
void RunChangeObject(App& app, CommandCode, IntPoint) { ChangeObject(app); }
void RunChangeInterval(App& app, CommandCode, IntPoint) { ChangeInterval(app); }
void RunDeleteObject(App& app, CommandCode, IntPoint) { DeleteObject(app); }
void RunOpenObjects(App& app, CommandCode, IntPoint) { OpenObjects(app); }
void RunSaveObjects(App& app, CommandCode, IntPoint) { SaveObjects(app, SaveName::Current); }
void RunSaveObjectsAs(App& app, CommandCode, IntPoint) { SaveObjects(app, SaveName::Ask); }
void RunHelpContents(App& app, CommandCode, IntPoint) {
  // The help viewer is reached through a hook in App; while the hook is unset the command does
  // nothing.
  if (app.ShowHelpContents) app.ShowHelpContents(app);
}
// Only raises a flag and returns, so the rest of the current dispatch still completes.
void RunExit(App& app, CommandCode, IntPoint) { app.ExitRequested = true; }
void RunDrawGraphs(App& app, CommandCode, IntPoint) { DrawGraphs(app); }
void RunZoom(App& app, CommandCode, IntPoint) { Zoom(app); }
void RunClearGraph(App& app, CommandCode, IntPoint) { ClearGraph(app); }
void RunCoordinates(App& app, CommandCode, IntPoint) { ShowCoordinates(app); }
// The one graph command that uses the pointer: the cursor starts at the clicked point, whereas
// RunCoordinates passes none.
void RunGraphClick(App& app, CommandCode, IntPoint pointer) { ShowCoordinatesAt(app, pointer); }
void RunKindList(App& app, CommandCode, IntPoint) { ChooseNewObjectKind(app); }
void RunNumberOfPoints(App& app, CommandCode, IntPoint) { SetNumberOfPoints(app); }
void RunCoordinateType(App& app, CommandCode, IntPoint) { SetCoordinateType(app); }
void RunAboutBox(App& app, CommandCode, IntPoint) { ShowAboutBox(app); }
void RunGraphType(App& app, CommandCode, IntPoint) { GraphTypeCommand(app); }
void RunCharacteristics(App& app, CommandCode, IntPoint) { ShowCharacteristics(app); }
void RunFrequencyTable(App& app, CommandCode, IntPoint) { FrequencyTableCommand(app); }
void RunPearson(App& app, CommandCode, IntPoint) { PearsonCommand(app); }
void RunFunctionOperations(App& app, CommandCode, IntPoint) { FunctionOperationsCommand(app); }
void RunCalculator(App& app, CommandCode, IntPoint) { CalculatorCommand(app); }
void RunTangent(App& app, CommandCode, IntPoint) { TangentCommand(app); }
void RunInequalityRoots(App& app, CommandCode, IntPoint) { InequalityRootsCommand(app); }
void RunPolylineLength(App& app, CommandCode, IntPoint) { PolylineLengthCommand(app); }
void RunTransformPolyline(App& app, CommandCode, IntPoint) { TransformPolylineCommand(app); }
void RunPolygonArea(App& app, CommandCode, IntPoint) { PolygonAreaCommand(app); }
void RunRevolvePolylines(App& app, CommandCode code, IntPoint) {
  // Rows 188 and 189 share this handler. MenuCommand(3, 8) is 150 + 30 + 8 = 188 and turns about
  // the X axis; the other row, 189, turns about Y.
  RevolvePolylinesCommand(app, code == MenuCommand(3, 8) ? PolylineAxis::X : PolylineAxis::Y);
}
// The integral and the two volumes, rows 180, 184 and 185, are one command in three modes, so a
// change to IntegralCommand touches all of them.
void RunIntegral(App& app, CommandCode, IntPoint) { IntegralCommand(app, IntegralMode::Integral); }
void RunAreaBetween(App& app, CommandCode, IntPoint) { AreaBetweenCommand(app); }
void RunArcLength(App& app, CommandCode, IntPoint) { ArcLengthCommand(app); }
void RunVolumeAboutX(App& app, CommandCode, IntPoint) { IntegralCommand(app, IntegralMode::RevolveOx); }
void RunVolumeAboutY(App& app, CommandCode, IntPoint) { IntegralCommand(app, IntegralMode::RevolveOy); }
void RunCircle(App& app, CommandCode, IntPoint) { ConstructCircle(app); }
void RunInequalitySystem(App& app, CommandCode, IntPoint) { ShadeInequalitySystem(app); }
void RunImplicitValue(App& app, CommandCode, IntPoint) { ShowImplicitValue(app); }
void RunDistance(App& app, CommandCode, IntPoint) { MeasureDistance(app); }
void RunRegionArea(App& app, CommandCode, IntPoint) { RegionAreaCommand(app); }
void RunUndoDelete(App& app, CommandCode, IntPoint) { UndoDelete(app); }
void RunExportSvg(App& app, CommandCode, IntPoint) { ExportGraphSvg(app); }
void RunValueTable(App& app, CommandCode, IntPoint) { ValueTableCommand(app); }
void RunExtrema(App& app, CommandCode, IntPoint) { ExtremaCommand(app); }

void RunKindHotkey(App& app, CommandCode code, IntPoint) {
  // The position in this array is the ObjectKind value, so the order must follow that enumeration:
  // Alt-X gives kind 0 and Alt-B kind 6. A new kind needs its key here and a row in the command
  // table as well.
  constexpr std::array<CommandCode, kObjectKindCount> kKindKeys{hotkey::AltX, hotkey::AltF, hotkey::AltT,
                                                                 hotkey::AltS, hotkey::AltP, hotkey::AltG,
                                                                 hotkey::AltB};
  for (int kind = 0; kind < kObjectKindCount; ++kind) {
    if (kKindKeys[kind] == code) SetNewObjectKind(app, static_cast<ObjectKind>(kind));
  }
}
void RunKindClick(App& app, CommandCode, IntPoint pointer) {
  // The strip is one pixel wider than its seven cells; that last column
  // names no kind and is ignored.
  const int kind = KindAtColumn(pointer.X);
  if (kind >= 0 && kind < kObjectKindCount) SetNewObjectKind(app, static_cast<ObjectKind>(kind));
}

// A scale typed by the user is shown at once: the plotted objects again, or
// the empty window with its new axes.
void RebuildAfterScale(App& app, UserScaleOutcome outcome) {
  // Any other outcome leaves the picture alone, so a scale that was not accepted costs no redraw.
  if (outcome != UserScaleOutcome::Accepted) return;
  if (app.PlotWindow.GraphShown) {
    Replot(app);
  } else {
    ClearGraph(app);
  }
}
void RunScaleList(App& app, CommandCode, IntPoint) {
  RebuildAfterScale(app, ChooseScaleMode(app, app.PlotWindow, app.CurrentFileName.View()));
}
void RunScaleHotkey(App& app, CommandCode code, IntPoint) {
  // Two rows lead here, Alt-A and Alt-U; whatever is not Alt-A therefore means the user's own
  // scale.
  const bool automatic = code == hotkey::AltA;
  RebuildAfterScale(app, SetScaleMode(app, app.PlotWindow, automatic, app.CurrentFileName.View()));
}

void RunChooseSlots(App& app, CommandCode, IntPoint) { ChooseSlots(app); }
// Slots count from 1 and the five Alt-digit codes are consecutive: kScanAlt1 gives slot 1,
// kScanAlt1 + 4 gives slot 5. This works because the dispatcher hands over the key's own code.
void RunSlotHotkey(App& app, CommandCode code, IntPoint) { SetCurrentSlot(app, code - kScanAlt1 + 1, true); }
void RunSlotClick(App& app, CommandCode, IntPoint pointer) {
  // The whole slot row has a single click code, so the slot can only be told from the pointer's
  // column.
  SetCurrentSlot(app, SlotAtColumn(app, pointer.X), true);
}
// The same arithmetic as for the slot hotkeys, counted from Alt-F1: kScanAltF1 + 2 toggles the
// mark of slot 3.
void RunMarkHotkey(App& app, CommandCode code, IntPoint) { ToggleMark(app, code - kScanAltF1 + 1, true); }
void RunMarkClick(App& app, CommandCode, IntPoint pointer) {
  ToggleMark(app, SlotAtColumn(app, pointer.X), true);
}

// The table in the order of the menus, then the codes that only keys and
// clicks give.
constexpr std::array kCommandTable{
    // " Obiekt "
    CommandRow{150, AnySlotEmpty, CloseBox::Yes, RunNewObject},
    CommandRow{151, CurrentOccupied, CloseBox::Yes, RunChangeObject},
    CommandRow{152, CanChangeInterval, CloseBox::Yes, RunChangeInterval},
    CommandRow{153, Always, CloseBox::Yes, RunOpenObjects},
    CommandRow{154, Always, CloseBox::No, RunSaveObjects},
    CommandRow{155, Always, CloseBox::No, RunSaveObjectsAs},
    CommandRow{156, CurrentOccupied, CloseBox::Yes, RunDeleteObject},
    CommandRow{157, Always, CloseBox::Yes, RunChooseSlots},
    CommandRow{158, AnySlotEmpty, CloseBox::Yes, RunCircle},
    // " Wykres"
    CommandRow{160, AnyMarked, CloseBox::Yes, RunDrawGraphs},
    CommandRow{161, Always, CloseBox::Yes, RunZoom},
    CommandRow{162, Always, CloseBox::Yes, RunClearGraph},
    CommandRow{163, Always, CloseBox::Yes, RunCoordinates},
    // "Działania"
    CommandRow{170, TwoMarkedYx, CloseBox::No, RunFunctionOperations},
    CommandRow{171, CurrentIsYx, CloseBox::Yes, RunTangent},
    CommandRow{172, ImplicitMarkedAndPlotted, CloseBox::Yes, RunInequalitySystem},
    CommandRow{173, YxMarkedAndPlotted, CloseBox::Yes, RunInequalityRoots},
    CommandRow{174, CurrentIsImplicit, CloseBox::Yes, RunImplicitValue},
    CommandRow{175, AnySlotEmpty, CloseBox::Yes, RunDistance},
    CommandRow{176, SlotFreeAndCurrentPolyline, CloseBox::No, RunTransformPolyline},
    // "  Całki"
    CommandRow{180, IntegrableMarked, CloseBox::No, RunIntegral},
    CommandRow{181, TwoMarkedFx, CloseBox::No, RunAreaBetween},
    CommandRow{182, AnyMarkedCurve, CloseBox::No, RunArcLength},
    CommandRow{183, CurrentIsPolyline, CloseBox::Yes, RunPolylineLength},
    CommandRow{184, IntegrableMarked, CloseBox::No, RunVolumeAboutX},
    CommandRow{185, IntegrableMarked, CloseBox::No, RunVolumeAboutY},
    CommandRow{186, Always, CloseBox::Yes, RunRegionArea},
    CommandRow{187, CurrentIsClosedPolyline, CloseBox::Yes, RunPolygonArea},
    CommandRow{188, CurrentIsPolyline, CloseBox::No, RunRevolvePolylines},
    CommandRow{189, CurrentIsPolyline, CloseBox::No, RunRevolvePolylines},
    // "  Opcje"
    CommandRow{190, Always, CloseBox::No, RunKindList},
    CommandRow{191, Always, CloseBox::No, RunScaleList},
    CommandRow{192, Always, CloseBox::Yes, RunNumberOfPoints},
    CommandRow{193, Always, CloseBox::No, RunCoordinateType},
    // "  Stat."
    CommandRow{200, AnyMarkedSample, CloseBox::No, RunGraphType},
    CommandRow{201, CurrentIsSample, CloseBox::Yes, RunFrequencyTable},
    CommandRow{202, CurrentIsSample, CloseBox::Yes, RunCharacteristics},
    CommandRow{203, PearsonPair, CloseBox::Yes, RunPearson},
    // "  Inne"
    CommandRow{210, Always, CloseBox::Yes, RunHelpContents},
    CommandRow{211, Always, CloseBox::Yes, RunCalculator},
    CommandRow{212, Always, CloseBox::No, RunExit},
    CommandRow{213, Always, CloseBox::No, RunAboutBox},
    // The kind for new objects: Alt-X, Alt-F, Alt-T, Alt-S, Alt-P, Alt-G,
    // Alt-B, and a click on the kind strip.
    CommandRow{hotkey::AltX, Always, CloseBox::Box, RunKindHotkey},
    CommandRow{hotkey::AltF, Always, CloseBox::Box, RunKindHotkey},
    CommandRow{hotkey::AltT, Always, CloseBox::Box, RunKindHotkey},
    CommandRow{hotkey::AltS, Always, CloseBox::Box, RunKindHotkey},
    CommandRow{hotkey::AltP, Always, CloseBox::Box, RunKindHotkey},
    CommandRow{hotkey::AltG, Always, CloseBox::Box, RunKindHotkey},
    CommandRow{hotkey::AltB, Always, CloseBox::Box, RunKindHotkey},
    CommandRow{kClickKindStrip, Always, CloseBox::No, RunKindClick},
    // User and automatic scale (the toolbar's scale icon gives Alt-U).
    CommandRow{hotkey::AltU, Always, CloseBox::No, RunScaleHotkey},
    CommandRow{hotkey::AltA, Always, CloseBox::No, RunScaleHotkey},
    // The current slot, and the marks.
    CommandRow{kScanAlt1, Always, CloseBox::Box, RunSlotHotkey},
    CommandRow{kScanAlt1 + 1, Always, CloseBox::Box, RunSlotHotkey},
    CommandRow{kScanAlt1 + 2, Always, CloseBox::Box, RunSlotHotkey},
    CommandRow{kScanAlt1 + 3, Always, CloseBox::Box, RunSlotHotkey},
    CommandRow{kScanAlt1 + 4, Always, CloseBox::Box, RunSlotHotkey},
    CommandRow{kClickSlotRow, Always, CloseBox::No, RunSlotClick},
    CommandRow{kScanAltF1, Always, CloseBox::Box, RunMarkHotkey},
    CommandRow{kScanAltF1 + 1, Always, CloseBox::Box, RunMarkHotkey},
    CommandRow{kScanAltF1 + 2, Always, CloseBox::Box, RunMarkHotkey},
    CommandRow{kScanAltF1 + 3, Always, CloseBox::Box, RunMarkHotkey},
    CommandRow{kScanAltF1 + 4, Always, CloseBox::Box, RunMarkHotkey},
    CommandRow{kClickMarkRow, Always, CloseBox::No, RunMarkClick},
    // The graph cursor at a clicked point.
    CommandRow{kClickGraph, Always, CloseBox::No, RunGraphClick},
    // The menu bar's keys beyond the menus.
    CommandRow{extrakey::AltBackspace, Always, CloseBox::No, RunUndoDelete},
    CommandRow{extrakey::CtrlE, Always, CloseBox::No, RunExportSvg},
    CommandRow{extrakey::AltL, Always, CloseBox::No, RunValueTable},
    CommandRow{extrakey::AltM, Always, CloseBox::No, RunExtrema},
};

// Hotkeys, toolbar icons and clicks that give the code of a menu item.
constexpr CommandCode MenuCodeOf(CommandCode code) {
  // Codes not listed come back unchanged, which covers the menu codes themselves and keys with a
  // row of their own, such as Alt-U. A key listed here needs no table row: the lookup uses the
  // translated code, so a row under the key's own code would never be found.
  switch (code) {
    case hotkey::F4: return kCommandNewObject;
    case kClickObjectText: return kCommandChangeObject;
    case kClickInterval: return kCommandChangeInterval;
    case hotkey::F3: return kCommandOpen;
    case hotkey::F2: return kCommandSave;
    case hotkey::F8: return kCommandDelete;
    case hotkey::F5: return kCommandDrawGraphs;
    case hotkey::F6: return kCommandZoom;
    case hotkey::F7: return kCommandClearGraph;
    case hotkey::F9: return kCommandCoordinates;
    // MenuCommand(3, 0) is 180, the integral.
    case kScanF10: return MenuCommand(3, 0);
    case hotkey::AltC: return kCommandCalculator;
    default: return code;
  }
}

}  // namespace

// Accepts a hotkey, a click or a menu code: F8 is translated to 156 and finds the delete row. The
// first match wins, so a second row with the same code would be unreachable. The pointer refers to
// the constant table and stays valid; null means that no row has the code, and callers must check
// for it.
const CommandRow* FindCommand(CommandCode code) {
  code = MenuCodeOf(code);
  for (const CommandRow& row : kCommandTable) {
    if (row.Code == code) return &row;
  }
  return nullptr;
}

// Gathers what the enable tests need, so that they depend on plain values and not on the App. The
// facts are a snapshot: after a slot or a mark changes they must be taken anew, as
// IsCommandEnabled and OnApp do at each call.
MenuFacts MenuFactsOf(const App& app) {
  MenuFacts facts;
  const ObjectSlots& slots = app.Slots;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const GraphObject* object = slots.Object(slot);
    if (object == nullptr) continue;
    // Slots run from 1 but the facts from 0, so slot 1 fills element 0. An empty slot was skipped
    // above and keeps no facts, which is how a test tells it from an occupied one.
    ObjectFacts& o = facts.Slots[slot - 1].emplace();
    o.Kind = object->KindCode();
    o.Marked = object->Marked;
    o.Plotted = object->Plotted;
    if (o.Kind == ObjectKind::Polyline) {
      // The kind code is the only guard for this cast and the one below; an object that reported
      // the wrong kind would be read as a type it is not.
      o.ClosedPolyline = static_cast<const PolylineObject*>(object)->IsClosed();
    }
    if (o.Kind == ObjectKind::Sample) {
      const auto& sample = static_cast<const SampleObject&>(*object);
      o.DiscreteSample = sample.IsDiscrete();
      // True both for a sample made from single observations and for one with no source yet; any
      // other source makes it false.
      o.SampleFromRawOrNone = sample.Source == SampleSource::None || sample.Source == SampleSource::Observations;
      o.HistogramGraph = sample.GraphType == SampleGraphType::Histogram;
    }
  }
  facts.CurrentSlot = slots.CurrentSlot;
  facts.Marked = slots.Marked;
  return facts;
}

bool IsCommandEnabled(const App& app, CommandCode code) {
  // A hotkey is judged by its menu item's test, and an unknown code counts as disabled. Neither
  // form of DispatchCommand applies the test, so a caller that has to respect it must ask here
  // first.
  const CommandRow* row = FindCommand(code);
  if (row == nullptr) return false;
  return row->Enabled(MenuFactsOf(app));
}

namespace {

// While a command runs, F1 in its lists and cursors that have no help
// context of their own shows the topic of its menu item, not the one the
// menu bar or the pull-down's highlighted row would give.
std::uint8_t CommandHelpContext(const App& app, CommandCode code) {
  // Translated first, because help topics belong to menu items: F9 gets the topic of 163. Topic 0
  // means there is none, and the context in force is kept.
  const int topic = CommandHelpTopic(app.Menus, MenuCodeOf(code));
  return topic == 0 ? app.HelpContext : HelpContextOfTopic(topic);
}

}  // namespace

void DispatchCommand(App& app, CommandCode code, int x, int y) {
  const CommandRow* row = FindCommand(code);
  if (row == nullptr || row->Run == nullptr) return;
  // The new context is worked out before HelpContext is replaced, so the fallback reads the old
  // value. The object needs its name: an unnamed temporary would be gone before the handler ran.
  const ScopedValue<std::uint8_t> help(app.HelpContext, CommandHelpContext(app, code));
  // The handler gets the code as it came, not the menu code. The slot, mark, kind and scale
  // handlers work out their argument from it.
  row->Run(app, code, IntPoint{x, y});
}

void DispatchCommand(App& app, CommandCode code, int x, int y, WindowId box) {
  const CommandRow* row = FindCommand(code);
  // An unknown code returns before anything is closed, so a stray key leaves the open menu as it
  // was.
  if (row == nullptr) return;
  // Closing comes before the handler, so that windows the command opens are not taken down with
  // the menu. Yes also removes the title's highlight, Box closes the windows only, and No leaves
  // both to the handler.
  switch (row->Close) {
    case CloseBox::Yes:
      CloseWindowsDownTo(app, box);
      RemoveTitleHighlight(app);
      break;
    case CloseBox::Box: CloseWindowsDownTo(app, box); break;
    case CloseBox::No: break;
  }
  DispatchCommand(app, code, x, y);
}

namespace {

// The menus' tests read the program's state; the list widget hands them the
// context it was given, which for the menu bar is always the App.
template <FactsTest Test>
bool OnApp(const UiContext& ui) {
  // The facts are collected afresh at each call, so an item shows the state of the moment it is
  // tested.
  return Test(MenuFactsOf(static_cast<const App&>(ui)));
}

template <std::size_t... I>
constexpr std::array<EnableTest, sizeof...(I)> AppTests(std::index_sequence<I...>) {
  // Expands to OnApp<kCommandTable[0].Enabled>, OnApp<kCommandTable[1].Enabled> and so on. Each
  // test is a template argument, which gives a plain function pointer without stored state; for
  // that the table must stay constexpr.
  return {&OnApp<kCommandTable[I].Enabled>...};
}

// The App-facing test of every row, in table order.
constexpr auto kAppTests = AppTests(std::make_index_sequence<kCommandTable.size()>());

}  // namespace

MainMenus AttachedMainMenus() {
  MainMenus menus = BuildMainMenus();
  for (int m = 0; m < kMenuCount; ++m) {
    // Last is the index of the final row, hence <=. A menu can have ten rows at most: row 10 of
    // menu 1 would be 150 + 10 + 10 = 170, the first item of menu 2.
    for (int row = 0; row <= menus[m].Last; ++row) {
      const CommandCode code = MenuCommand(m, row);
      for (std::size_t i = 0; i < kCommandTable.size(); ++i) {
        // Items that are always open keep no test, so drawing them reads
        // nothing.
        if (kCommandTable[i].Code == code && kCommandTable[i].Enabled != &Always) {
          // Both arrays share the index i, as kAppTests was built from the table in order. Menu 1,
          // row 0 is code 160 and gets the AnyMarked test; row 1, code 161, is Always and is
          // passed over. An item whose code has no row keeps what BuildMainMenus gave it.
          menus[m].Items[row].Test = kAppTests[i];
        }
      }
    }
  }
  return menus;
}

}  // namespace velk
