/*
 * Saves the current screen as a numbered PNG and reports the outcome in the status panel. Success
 * shows the file name; failure turns the error number into a short Polish reason and sends the
 * fuller text to standard error.
 */
#include "print/screen_picture.h"

#include <cerrno>
#include <iostream>
#include <string>

#include "platform/cp852.h"
#include "platform/safe_file.h"
#include "platform/snapshot.h"
#include "ui/ui_context.h"
#include "ui/windows.h"

namespace velk {
namespace {

// The reason in the status panel's words, at most 24 characters.
std::string ReasonFor(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return "brak miejsca na dysku";
    case EACCES:
    case EPERM:
    case EROFS: return "brak prawa zapisu";
    case EEXIST: return "zajęte nazwy 001-999";
    default: return "błąd pliku";
  }
}

}  // namespace

void SaveScreenPicture(UiContext& app, const std::filesystem::path& directory) {
  // The picture is encoded before either ShowHint call, so the message about this save cannot
  // appear in it.
  const NumberedFileResult written = WriteNumberedFile(directory, "velk", ".png", EncodeSnapshotPng(app.Screen));
  if (!written.Ok) {
    ShowHint(app, JoinLines({"Nie zapisano obrazu:", ReasonFor(written.ErrorNumber)}));
    std::cerr << "velk: Shift-PrtSc: the picture was not written: " << written.Error << "\n";
    return;
  }
  ShowHint(app, JoinLines({"Obraz ekranu zapisany:", written.Path.filename().string()}));
}

}  // namespace velk
