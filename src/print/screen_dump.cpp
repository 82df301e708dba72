#include "print/screen_dump.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <iostream>

#include "platform/stop_signals.h"
#include "ui/ui_context.h"
#include "ui/windows.h"

namespace velk {
namespace {

constexpr int kBandRows = 9;
constexpr char kEsc = 0x1B;

void LineEnd(std::string& out) { out += "\r\n"; }

void LineSpacing(std::string& out, char spacing) {
  out += kEsc;
  out += '3';
  out += spacing;
}

// The last band can run past the screen: with 350 rows it starts at row 342 and also asks for row
// 350, which counts as background.
int ColourAt(const Framebuffer& screen, int x, int y, int screenBack) {
  return y < screen.Height ? screen.At(x, y) : screenBack;
}

// Writes all of `bytes`; false on the first error.
bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as a failure too, so the loop cannot spin without progress.
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// The status panel's lines (UTF-8, at most 24 characters each), and the
// same for standard error.
void Tell(UiContext& app, std::initializer_list<std::string_view> lines, const std::string& forStandardError) {
  ShowHint(app, JoinLines(lines));
  std::cerr << "velk: " << forStandardError << "\n";
}

// A path or command cut to the panel's width, keeping its end, where names
// differ most.
std::string Shortened(const std::string& place) {
  return place.size() > 24 ? "..." + place.substr(place.size() - 21) : place;
}

void PrintToPath(UiContext& app, const std::string& path) {
  // Non-blocking, so that a printer that is off cannot hang the program;
  // the writes themselves block as usual. No O_CREAT: a device is never
  // made, and a file only where it is missing outside /dev.
  constexpr int kFlags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(path.c_str(), kFlags);
  if (fd < 0 && errno == ENOENT) {
    if (path.starts_with("/dev/")) {
      Tell(app, {"Nie ma drukarki:", Shortened(path), "Wydruk: --printer CEL"}, "PrtSc: there is no " + path);
      return;
    }
    fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
  }
  if (fd < 0) {
    Tell(app, {"Drukarka niedostępna:", Shortened(path), "Wydruk: --printer CEL"},
         "PrtSc: cannot open " + path + ": " + std::strerror(errno));
    return;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !(S_ISCHR(info.st_mode) || S_ISREG(info.st_mode))) {
    ::close(fd);
    Tell(app, {"Drukarka: to nie jest", "urządzenie znakowe", "ani plik:", Shortened(path)},
         "PrtSc: " + path + " is neither a character device nor a regular file");
    return;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  const bool written = WriteAll(fd, BuildScreenDump(app.Screen, app.Colours.ScreenBack));
  const int error = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    Tell(app, {"Błąd zapisu wydruku:", Shortened(path)},
         "PrtSc: cannot write " + path + ": " + std::strerror(written ? errno : error));
  }
}

// Runs the command through /bin/sh with the stream on its standard input;
// its own output goes where ours does. The exit status, or -1 when it
// could not be started or was killed; `written` says whether it took the
// whole stream.
int RunPrinterCommand(const std::string& command, const std::string& stream, bool& written) {
  written = false;
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
  const char* const argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t child = -1;
  const int spawned = ::posix_spawn(&child, "/bin/sh", &actions, nullptr, const_cast<char* const*>(argv), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[0]);
  if (spawned != 0) {
    ::close(pipeEnds[1]);
    return -1;
  }
  {
    // A command may end before it has read the whole stream: the write
    // then fails with EPIPE instead of ending the program.
    const IgnoredSignal brokenPipe(SIGPIPE);
    written = WriteAll(pipeEnds[1], stream);
    ::close(pipeEnds[1]);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void PrintToCommand(UiContext& app, const std::string& command) {
  bool written = false;
  const int status = RunPrinterCommand(command, BuildScreenDump(app.Screen, app.Colours.ScreenBack), written);
  if (status == 0 && written) return;
  const std::string why = status < 0 ? "nie dało się uruchomić" : "kod wyjścia " + std::to_string(status);
  Tell(app, {"Polecenie drukarki", "nie powiodło się:", why, Shortened(command)},
       "PrtSc: the printer command \"" + command + "\" failed" +
           (status < 0 ? std::string(" to run") : " with status " + std::to_string(status)) +
           (written || status < 0 ? "" : ", before it read the whole stream"));
}

}  // namespace

bool PrintedAsDot(int colour, int pass) {
  switch (colour) {
    case 0: case 4: case 5: case 8: case 9: case 10: case 11: case 12: case 13: case 14: return true;
    case 2: return pass == 0;
    default: return false;
  }
}

std::string BuildScreenDump(const Framebuffer& screen, int screenBack) {
  const int width = screen.Width;
  const int maxY = screen.Height - 1;
  std::string out;
  out += kEsc;
  out += '@';  // reset
  out += kEsc;
  out += 'P';  // 10 characters per inch
  LineSpacing(out, 2);
  LineEnd(out);
  for (int row = 0; row <= maxY; row += kBandRows) {
    LineSpacing(out, 2);
    for (int pass = 0; pass < 3; ++pass) {
      out += kEsc;
      out += 'L';
      // The column count goes low byte first, 640 as 128 then 2, and exactly that many data bytes
      // must follow, or the printer would take commands for graphics.
      out += static_cast<char>(width % 256);
      out += static_cast<char>(width / 256);
      for (int x = 0; x < width; ++x) {
        std::uint8_t column = 0;
        // Pass 1 of the band at row 9 takes rows 10, 13 and 16; the three passes interleave to
        // cover all nine rows.
        if (PrintedAsDot(ColourAt(screen, x, row + pass, screenBack), pass)) column |= 0x80;
        if (PrintedAsDot(ColourAt(screen, x, row + 3 + pass, screenBack), pass)) column |= 0x20;
        if (PrintedAsDot(ColourAt(screen, x, row + 6 + pass, screenBack), pass)) column |= 0x08;
        out += static_cast<char>(column);
      }
      if (pass < 2) LineEnd(out);
    }
    LineSpacing(out, 12);
    LineEnd(out);
  }
  LineEnd(out);
  out += kEsc;
  out += '@';
  LineEnd(out);
  return out;
}

PrinterDestination PrinterOfWord(std::string_view word) {
  if (!word.empty() && word.front() == '|') {
    const std::string_view command = word.substr(1);
    if (command.find_first_not_of(" \t") == std::string_view::npos) return {};
    return {PrinterDestination::Way::Command, std::string(command)};
  }
  if (word.empty()) return {};
  return {PrinterDestination::Way::Path, std::string(word)};
}

PrinterDestination ChoosePrinter(const std::optional<std::string>& commandLine, const char* environment) {
  if (commandLine) return PrinterOfWord(*commandLine);
  if (environment != nullptr && *environment != '\0') return PrinterOfWord(environment);
  for (const char* device : kPrinterDevices) {
    struct stat info;
    if (::stat(device, &info) == 0 && S_ISCHR(info.st_mode)) return {PrinterDestination::Way::Path, device};
  }
  return {};
}

void PrintScreen(UiContext& app, const PrinterDestination& printer) {
  switch (printer.Kind) {
    case PrinterDestination::Way::None:
      Tell(app, {"Brak drukarki /dev/lp0;", "wydruk: --printer CEL", "lub VELK_PRINTER=CEL;", "obraz PNG: Shift-PrtSc"},
           "PrtSc: no printer (no /dev/lp0, no --printer, no VELK_PRINTER)");
      return;
    case PrinterDestination::Way::Path: PrintToPath(app, printer.Place); return;
    case PrinterDestination::Way::Command: PrintToCommand(app, printer.Place); return;
  }
}

}  // namespace velk
