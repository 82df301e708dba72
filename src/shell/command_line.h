#pragma once
// The program's command line: the adapter words, the directory to work in,
// and our own options for running without a window or from a key script.

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/framebuffer.h"

namespace velk {

struct StartOptions {
  GraphicsMode Mode = GraphicsMode::Vga;
  // Directory words, in order; each is made current in turn, and one that
  // cannot be is silently passed over.
  std::vector<std::string> Directories;
  bool Headless = false;
  std::optional<std::string> ScriptPath;
  // The title screen greets a first start in a directory; a key script
  // replays a session and goes without it unless asked with --title.
  bool TitleWithScript = false;
  // --fresh: start with empty slots and neither read nor store the
  // workspace (no title screen either), so that a batch run does not
  // depend on the runs before it.
  bool Fresh = false;
  // --lenient: the script's steps are played whatever the program waits
  // for; a text that reaches the menu bar and an end in a dialog are no
  // errors (for random walks that try what a child at the keyboard would).
  bool LenientScript = false;
  // --printer DEST: where the print-screen key sends its dump (a device, a
  // file, or "|command"); it wins over VELK_PRINTER.
  std::optional<std::string> Printer;
  bool ShowUsage = false;
  // Filled at start by EnterDirectories, shown in the status panel.
  std::string DirectoryHint;
  // The directory the command was typed in, before any directory word was
  // entered: a relative --script path and snapshot paths start there.
  std::string CallerDirectory;
  // Filled at start: the status panel's word about running as root.
  std::string AccountHint;
};

// "EGA", "CGA", "VGA" and "HERC" in any case choose the mode, the last one
// winning; --headless, --script FILE, --fresh, --lenient, --printer DEST
// and --help are ours; any other word is a directory; --title shows the title screen
// in a script run too. Throws std::invalid_argument for an option that
// lacks its value or that we do not know.
StartOptions ParseCommandLine(const std::vector<std::string>& words);

std::string UsageText();

// The directory a word names: "C:" stands for the root directory and "H:"
// for the home directory, followed by an optional path below it (either
// slash). Other words are used as they stand.
std::string DirectoryOfWord(const std::string& word, const std::string& home);

// What became of the directory words at start.
struct DirectoryOutcome {
  // The words that name no directory that could be entered, each with the
  // reason, in order; the program works on in the directory it was in.
  std::vector<std::pair<std::string, std::string>> NotEntered;
  // The directory worked in accepts no new files (the workspace could not
  // be stored there).
  bool ReadOnly = false;
};

// Makes each directory current in turn; those that cannot be are skipped
// and named in the outcome.
DirectoryOutcome EnterDirectories(const std::vector<std::string>& directories);

// The status panel's lines about the outcome (code page 852), empty when
// all went well.
std::string DirectoryHint(const DirectoryOutcome& outcome);

// Said once at start when the program runs as root, which it never needs:
// the status panel's lines (code page 852) and the line for standard
// error. Both empty for any other user.
struct AccountWarning {
  std::string Hint;
  std::string Message;
};
AccountWarning AccountWarningFor(unsigned effectiveUserId);

}  // namespace velk
