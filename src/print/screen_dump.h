#pragma once
// The print-screen key: the whole graphics screen as an Epson ESC/P
// graphics stream for a dot-matrix printer, in bands of nine screen rows
// printed in three passes with pins 1, 3 and 5, colour 2 in the first pass
// only so that it comes out lighter.

#include <optional>
#include <string>
#include <string_view>

#include "platform/framebuffer.h"

namespace velk {

class UiContext;

// Whether a pixel of this colour value is printed as a dot in pass 0, 1 or
// 2 of a band: 0, 4, 5, 8 to 14 always, 2 in the first pass only, the
// others (1, 3, 6, 7, 15) never.
bool PrintedAsDot(int colour, int pass);

// The printer stream of the screen: reset, 10 characters per inch, then
// for each band of 9 rows three graphics lines of Width columns at 120 dots
// per inch; rows below the screen count as `screenBack`.
std::string BuildScreenDump(const Framebuffer& screen, int screenBack);

// Where dumps go: nowhere, a path (a printer device or a file), or a shell
// command that reads the stream on its standard input.
struct PrinterDestination {
  enum class Way { None, Path, Command };
  Way Kind = Way::None;
  // The path or the command as the user wrote it.
  std::string Place;
  friend bool operator==(const PrinterDestination&, const PrinterDestination&) = default;
};

// A destination word: "|command" is a command run through the shell (the
// user wrote it so), anything else a path. An empty word, or "|" alone,
// names nothing.
PrinterDestination PrinterOfWord(std::string_view word);

// The printer devices looked for when no destination is named.
inline constexpr const char* kPrinterDevices[] = {"/dev/lp0", "/dev/usb/lp0"};

// The destination of the command line (--printer) when there is one, else
// that of the environment variable VELK_PRINTER (`environment`, null when
// unset), else the first of `devices` that is a character device, else
// none.
PrinterDestination ChoosePrinter(const std::optional<std::string>& commandLine, const char* environment);

// Sends the dump of the screen to the destination. A path that is a
// character device is written, a regular file appended to, a missing file
// created, but a missing path under /dev is never created and anything else
// (a directory, a FIFO) is refused; a command gets the stream on its
// standard input and must end with status 0. Without a destination, and
// whenever the dump cannot be delivered, the status panel says so, and
// standard error too (a batch run and a two-colour screen have no panel
// to read), and the program goes on.
void PrintScreen(UiContext& app, const PrinterDestination& printer);

}  // namespace velk
