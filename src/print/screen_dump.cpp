/*
 * Turns the framebuffer into a byte stream for the printer and sends it. BuildScreenDump makes the
 * whole stream in memory: each band of nine rows becomes three graphics lines, with PrintedAsDot
 * deciding on a dot from the colour and the pass. PrintScreen opens the destination, pushes the
 * stream through WriteAll and reports a failure as a hint on the screen, not to its caller.
 */
#include "print/screen_dump.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/cp852.h"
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

void ShowPrinterTrouble(UiContext& app, const std::filesystem::path& destination) {
  std::string place = destination.string();
  // The end of a long path is kept, as it holds the file name: three dots and 19 bytes make 22.
  if (place.size() > 22) place = "..." + place.substr(place.size() - 19);
  ShowHint(app, JoinLines({"Drukarka niedostępna:", place, "ustaw VELK_PRINTER"}));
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

std::filesystem::path PrinterDestination() {
  if (const char* named = std::getenv("VELK_PRINTER"); named != nullptr && *named != '\0') return named;
  for (const char* device : {"/dev/lp0", "/dev/usb/lp0"}) {
    std::error_code error;
    if (std::filesystem::exists(device, error)) return device;
  }
  return "/dev/lp0";
}

void PrintScreen(UiContext& app, const std::filesystem::path& destination) {
  // Non-blocking, so that a printer that is off or a FIFO without a reader
  // cannot hang the program; the writes themselves block as usual.
  const int fd = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    ShowPrinterTrouble(app, destination);
    return;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  // With O_NONBLOCK left on, a full printer buffer would fail the write with EAGAIN, which
  // WriteAll treats as an error.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  const bool written = WriteAll(fd, BuildScreenDump(app.Screen, app.Colours.ScreenBack));
  // Closing can still report a delayed write error, so its result counts as well.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) ShowPrinterTrouble(app, destination);
}

}  // namespace velk
