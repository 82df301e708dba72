/*
 * Guards the writing of a file: ChooseFileToWrite repeats the file chooser until the name is free,
 * the user agrees to replace the file, or no name is chosen.
 */
#include "ui/replace_question.h"

#include <sys/stat.h>

#include "platform/cp852.h"
#include "platform/event_source.h"
#include "platform/keys.h"
#include "ui/file_chooser.h"
#include "ui/windows.h"

namespace velk {

namespace {

// The letter must be a capital, from which the small one is derived: "T" also accepts "t".
bool IsAnswer(std::uint8_t character, char letter) {
  return character == static_cast<std::uint8_t>(letter) || character == static_cast<std::uint8_t>(letter - 'A' + 'a');
}

}  // namespace

// lstat does not follow links, so a link counts as taken even when its target is gone. A
// directory, or a path that cannot be examined, does not.
bool NameIsTaken(const std::filesystem::path& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool AskReplace(UiContext& ui) {
  const MessageBox box(ui, ToCp852("   Plik istnieje.   "), ToCp852("Zastąpić? T/N"));
  ShowHint(ui, JoinLines({"T - zastąpienie pliku", "N, Esc - powrót"}));
  const ShownMouse pointer(ui.Input);
  for (;;) {
    const WaitResult event = ui.Input.WaitEvent();
    if (event.FromMouse) {
      if (event.Code == ButtonBit(MouseButton::Right)) return false;
      continue;
    }
    const std::uint8_t character = CharOf(event.Code);
    if (IsAnswer(character, 'T')) return true;
    if (IsAnswer(character, 'N') || character == kCharEsc) return false;
  }
}

std::filesystem::path ChooseFileToWrite(UiContext& ui, FileChooserPlace& place, std::string_view extraEntry) {
  for (;;) {
    const std::filesystem::path chosen = ChooseFile(ui, place, extraEntry);
    // An empty path is returned before the disk is looked at, and a refusal opens the chooser
    // again.
    if (chosen.empty() || !NameIsTaken(chosen) || AskReplace(ui)) return chosen;
  }
}

}  // namespace velk
