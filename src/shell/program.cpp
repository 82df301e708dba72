#include "shell/program.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>

#include "app/menu_titles.h"
#include "model/workspace_file.h"
#include "platform/clock.h"
#include "platform/cp852.h"
#include "platform/script_event_source.h"
#include "platform/sdl_display.h"
#include "platform/sdl_event_source.h"
#include "platform/stop_signals.h"
#include "print/screen_dump.h"
#include "print/screen_picture.h"
#include "shell/dispatch.h"
#include "shell/extra_keys.h"
#include "shell/help_setup.h"
#include "shell/main_screen.h"
#include "shell/menus.h"
#include "shell/program_files.h"
#include "shell/title_screen.h"
#include "shell/toolbar.h"
#include "shell/workspace_claim.h"
#include "ui/list_select.h"
#include "ui/windows.h"
#include "view/pointer_title.h"
#include "view/wheel_zoom.h"

namespace velk {

namespace {

// A key script played into a window: the script source needs the window's
// own source to stay alive beside it.
class ScriptOverWindow final : public EventSource {
 public:
  ScriptOverWindow(std::unique_ptr<EventSource> live, std::shared_ptr<const KeyScript> script,
                   const Framebuffer& screen, Clock& clock, ScriptChecks checks)
      : Live(std::move(live)), Script(std::move(script), screen, clock, Live.get(), checks) {}

  std::optional<InputEvent> NextEvent(EventRequest request) override {
    return Script.NextEvent(request);
  }
  bool HasMouse() const override { return Live->HasMouse(); }
  void SetPointerVisible(bool visible) override { Script.SetPointerVisible(visible); }
  void SetWaitingInMenuBar(bool waiting) override { Script.SetWaitingInMenuBar(waiting); }

 private:
  std::unique_ptr<EventSource> Live;
  ScriptEventSource Script;
};

const char* const kWindowTitle = "Velk";

// The menu bar's wait, as the event source learns of it.
class MenuBarWait {
 public:
  explicit MenuBarWait(Input& input) : In(input) { In.SetWaitingInMenuBar(true); }
  ~MenuBarWait() { In.SetWaitingInMenuBar(false); }
  MenuBarWait(const MenuBarWait&) = delete;
  MenuBarWait& operator=(const MenuBarWait&) = delete;

 private:
  Input& In;
};

void HighlightTitle(App& app, int title) {
  const ScreenImage& image = app.MenuTitles.Images[title];
  if (image.Pixels.empty()) return;
  const GraphicsStateGuard guard(app.Graphics);
  app.Graphics.SetViewport(app.Layout.MenuBarView);
  app.Graphics.PutImage(kMenuTitleWidth * title, 0, image, PutMode::Inverted);
  app.MenuTitles.Highlighted = title;
}

// What ends the wait in the menu bar besides the hotkeys: Enter, the
// clicks on the graph, the slot row and its marks, the menu bar, the
// interval, the toolbar, the object text and the kind strip.
KeySet MenuBarKeys() {
  return MakeKeySet({kCharEnter, kClickGraph, kClickMarkRow, kClickSlotRow, kClickMenuBar,
                     kClickInterval, kClickToolbar, kClickObjectText, kClickKindStrip});
}

std::string FileNameOf(const std::filesystem::path& path) { return path.filename().string(); }

// Standard error hears of it too: a batch run has no status panel to look at.
void ReportWorkspaceAtStart(const ObjectFileLoad& workspace) {
  if (!workspace.Damaged()) return;
  std::cerr << "velk: " << kWorkspaceFileName;
  if (workspace.KeptCopy) {
    std::cerr << " could not be read whole; it is kept as " << workspace.KeptCopy->string() << "\n";
  } else {
    std::cerr << " could not be read whole and no copy of it could be kept; it will not be saved over\n";
  }
}

// The box before the window closes. The program was asked to end already,
// so the input is told to wait once more; what ends that wait (a key, a
// click, the window closed again, another signal, the script's end) ends
// the program.
void TellAtExit(App& app, const std::string& line1, const std::string& line2) {
  app.Input.ForgetQuit();
  try {
    Warning(app, ToCp852(line1), ToCp852(line2));
  } catch (const std::exception&) {
    // Ending while the box waits, or a script step failing there: what
    // the box says is on standard error already.
  }
}

void TellWorkspaceNotSaved(App& app) {
  TellAtExit(app, "  Nie zapisano pliku " + std::string(kWorkspaceFileName) + "!  ", "Obiekty nie zostały zachowane.");
}

// The status panel's lines below those already there; nothing for none.
void AddHintLines(std::string& hint, const std::string& lines) {
  if (!lines.empty()) hint += (hint.empty() ? "" : "\r") + lines;
}

bool AnyObject(const ObjectSlots& slots) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (slots.Object(slot) != nullptr) return true;
  }
  return false;
}

// A copy that does not own the workspace keeps its objects under a new name
// beside it, and says where; with no objects, or none changed since they
// were loaded, there is nothing to keep.
bool KeepObjects(App& app, WorkspaceClaim& claim) {
  if (!AnyObject(app.Slots)) return true;
  if (!claim.ChangedSinceLoaded(app.Slots)) {
    std::cerr << "velk: " << kWorkspaceFileName << " was not this copy's to save; its objects did not change, "
              << "so nothing is kept\n";
    return true;
  }
  const NumberedFileResult kept = KeepObjectsBeside(app.Slots, ".");
  if (!kept.Ok) {
    std::cerr << "velk: the objects could not be kept: " << kept.Error << "\n";
    TellAtExit(app, "  Nie zachowano obiektów!  ", "Nie można utworzyć pliku.");
    return false;
  }
  std::error_code noPath;
  const std::filesystem::path shown = std::filesystem::absolute(kept.Path, noPath);
  std::cerr << "velk: " << kWorkspaceFileName << " was not this copy's to save; its objects are kept in "
            << (noPath ? kept.Path : shown).lexically_normal().string() << "\n";
  TellAtExit(app, "  Obiekty zapisano w pliku  ", kept.Path.filename().string());
  return true;
}

}  // namespace

PlatformFactory PlatformFor(const StartOptions& options, KeyScript script) {
  const ScriptChecks checks = options.LenientScript ? ScriptChecks::StepsOnly : ScriptChecks::WholeSession;
  if (options.Headless) return HeadlessPlatformFor(std::move(script), checks);
  const bool scripted = options.ScriptPath.has_value();
  const GraphicsMode mode = options.Mode;
  return [scripted, script = std::make_shared<const KeyScript>(std::move(script)), mode,
          checks](const Framebuffer& screen) {
    PlatformParts parts;
    parts.Time = std::make_unique<RealClock>();
    auto display = std::make_unique<SdlDisplay>(mode, kWindowTitle);
    auto live = std::make_unique<SdlEventSource>(*display, *parts.Time);
    parts.Shown = std::move(display);
    if (scripted) {
      parts.Events = std::make_unique<ScriptOverWindow>(std::move(live), script, screen, *parts.Time, checks);
    } else {
      parts.Events = std::move(live);
    }
    return parts;
  };
}

ObjectFileLoad StartUp(App& app, TitleScreen title, const std::filesystem::path& pictureDirectory, WorkspaceUse use) {
  // A link that is not followed is not read through either.
  ObjectFileLoad workspace = use == WorkspaceUse::LinkRefused ? ObjectFileLoad{} : LoadWorkspace(app.Slots);
  DrawMainScreen(app);
  if (title == TitleScreen::OnFirstStart && workspace.Outcome == ObjectFileRead::Missing) {
    try {
      ShowTitle(app, pictureDirectory);
    } catch (const QuitRequested&) {
      // The request to end stays pending, and the main loop's first wait
      // ends the program; what the load found must reach the shutdown.
    }
  }
  return workspace;
}

std::string WorkspaceHint(const ObjectFileLoad& workspace) {
  if (!workspace.Damaged()) return {};
  const std::string name = kWorkspaceFileName;
  if (workspace.KeptCopy) {
    return JoinLines({name + " uszkodzony:", "kopia w " + FileNameOf(*workspace.KeptCopy)});
  }
  const bool unreadable = workspace.Outcome == ObjectFileRead::Unreadable;
  return JoinLines({name + (unreadable ? " nieczytelny:" : " uszkodzony:"), "nie zostanie zapisany"});
}

void RunMainLoop(App& app, std::string_view firstHint) {
  const KeySet barKeys = MenuBarKeys() | ExtraKeyChars();
  const KeySet hotkeys = HotkeySet() | ExtraKeyScans();
  const std::string menuHint = JoinLines({"Wybierz potrzebne menu", "klawiszami ←, →", "Enter - potwierdzenie"});
  bool firstPass = true;
  while (!app.ExitRequested) {
    UpdateMenuTexts(app);
    std::string said = firstPass ? std::string(firstHint) : std::string();
    AddHintLines(said, app.PendingHint);
    app.PendingHint.clear();
    AddHintLines(said, menuHint);
    ShowHint(app, said);
    firstPass = false;
    // The object deleted last can no longer come back once its slot is
    // filled again.
    app.LastDeleted.ForgetIfRefilled(app.Slots);

    ChoiceEvent event;
    CellCursor cursor = app.Menus.MenuCursor[0];
    {
      const GraphicsStateGuard guard(app.Graphics);
      SetPanelViewport(app, app.Layout.MenuBarView);
      app.ClickMode = ClickMode::MainScreen;
      app.HelpContext = 1;
      app.Graphics.SetColour(app.Colours.BarInk);
      const MenuBarWait waiting(app.Input);
      const GraphPointerControl wheel(app);
      SelectCell(app, kMenuTitleWidth, kMenuTitleCount - 1, 0, barKeys, hotkeys, cursor, event,
                 Highlight::Keep);
    }
    app.Menus.MenuCursor[0] = {cursor.Column, 0};
    app.MenuTitles.Highlighted = cursor.Column;

    if (event.Key == kCharEnter || event.Key == kClickMenuBar) {
      while (PullDown(app, app.Menus.MenuCursor[0].Column) == AfterPullDown::OpenUnderCursor) {
        HighlightTitle(app, app.Menus.MenuCursor[0].Column);
      }
      continue;
    }
    RemoveTitleHighlight(app);
    std::uint8_t key = event.Key;
    std::uint8_t scan = event.Scan;
    if (key == kClickToolbar) {
      const int icon = ToolbarIconAt(app, event.Pointer.Y);
      if (icon < 0) continue;
      key = kToolbarCommands[icon];
      scan = 0;
      FlashToolbarIcon(app, icon);
    }
    DispatchCommand(app, CommandFromKey(0, 0, key, scan), event.Pointer.X, event.Pointer.Y);
  }
}

bool ShutDown(App& app, const std::optional<ObjectFileLoad>& workspace, WorkspaceClaim* claim) {
  app.Input.EmptyTypeAhead();
  // Start-up ended before the workspace was read, or the run was asked
  // to leave it alone (--fresh): there is nothing to store, and a file
  // there may not have been looked at.
  if (!workspace) return true;
  if (claim != nullptr && claim->Use() != WorkspaceUse::Own) return KeepObjects(app, *claim);
  std::string failure;
  if (!workspace->MayBeReplaced()) {
    failure = std::string(kWorkspaceFileName) + " could not be read at start and no copy of it was kept";
  } else if (const FileWriteResult saved = SaveWorkspace(app.Slots); !saved.Ok) {
    failure = saved.Error;
  }
  if (failure.empty()) return true;
  std::cerr << "velk: the workspace was not saved: " << failure << "\n";
  TellWorkspaceNotSaved(app);
  return false;
}

int RunProgram(const StartOptions& options) {
  // From here on SIGHUP, SIGINT and SIGTERM end the program through its
  // shutdown.
  const StopSignalHandlers stopSignals;
  const FileSizeLimitAsError fileSizeLimit;
  KeyScript script;
  if (options.ScriptPath) {
    // The script and its snapshots are where the user typed the command,
    // wherever the directory word took the program.
    script = LoadKeyScript(*options.ScriptPath, options.CallerDirectory);
    AnchorSnapshotPaths(script, options.CallerDirectory);
  }
  std::error_code noDirectory;
  const std::filesystem::path workingDirectory = std::filesystem::current_path(noDirectory);
  const std::filesystem::path programDirectory = ProgramDirectory();
  const std::optional<std::filesystem::path> helpPath =
      FindProgramFile(kHelpFileName, workingDirectory, programDirectory);
  HelpViewer help(helpPath ? OpenHelp(*helpPath) : std::nullopt);
  App app(options.Mode, PlatformFor(options, std::move(script)), AttachedMainMenus());
  InstallHelp(app, help);
  const PointerTitleReadout pointerTitle(app);
  // The print-screen key dumps the screen whenever input is read, between
  // the program's own drawing steps; with Shift it writes a picture into
  // the directory worked in.
  app.Input.SetPrintScreenHandler(
      [&app, printer = ChoosePrinter(options.Printer, std::getenv("VELK_PRINTER"))](ScreenCopy copy) {
        if (copy == ScreenCopy::Picture) {
          SaveScreenPicture(app, std::filesystem::current_path());
        } else {
          PrintScreen(app, printer);
        }
      });
  std::optional<ObjectFileLoad> workspace;
  // A --fresh run leaves the workspace alone: it claims no lock and reads
  // and stores nothing.
  std::optional<WorkspaceClaim> claim;
  if (!options.Fresh) claim.emplace();
  if (claim) {
    if (const std::string report = claim->StartReport(); !report.empty()) std::cerr << "velk: " << report << "\n";
  }
  WorkspaceClaim* const claimed = claim ? &*claim : nullptr;
  try {
    const std::optional<std::filesystem::path> picture =
        FindProgramFile(kTitlePictureName, workingDirectory, programDirectory);
    const bool greet = !options.ScriptPath || options.TitleWithScript;
    std::string firstHint = options.DirectoryHint;
    AddHintLines(firstHint, options.AccountHint);
    if (options.Fresh) {
      // Empty slots, no title, and no workspace read or stored: a batch
      // run draws the same whatever ran before it in the directory.
      DrawMainScreen(app);
    } else {
      workspace = StartUp(app, greet ? TitleScreen::OnFirstStart : TitleScreen::Skip,
                          picture ? picture->parent_path() : std::filesystem::path(), claim->Use());
      claim->NoteLoadedObjects(app.Slots);
      ReportWorkspaceAtStart(*workspace);
      AddHintLines(firstHint, WorkspaceHint(*workspace));
      AddHintLines(firstHint, claim->StartHint());
    }
    RunMainLoop(app, firstHint);
  } catch (const QuitRequested&) {
    // The window was closed, a stop signal came or the script ended: the
    // dialogs have closed their windows on the way out, and the program
    // ends as after "Wyjście".
  } catch (...) {
    // A script step that failed: the error ends the run, but the objects
    // are stored first.
    ShutDown(app, workspace, claimed);
    throw;
  }
  return ShutDown(app, workspace, claimed) ? 0 : 1;
}

}  // namespace velk
