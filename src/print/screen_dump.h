#pragma once
// The print-screen key: the whole graphics screen as an Epson ESC/P
// graphics stream for a dot-matrix printer, in bands of nine screen rows
// printed in three passes with pins 1, 3 and 5, colour 2 in the first pass
// only so that it comes out lighter.

#include <filesystem>
#include <string>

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

// Where dumps go: $VELK_PRINTER when it is set, otherwise the first of the
// parallel and USB printer devices that exists (/dev/lp0, /dev/usb/lp0),
// otherwise /dev/lp0.
std::filesystem::path PrinterDestination();

// Sends the dump of the screen to the destination, appending to it (a file
// named there is created). When it cannot be opened or written, the status
// panel says so and the program goes on.
void PrintScreen(UiContext& app, const std::filesystem::path& destination);

}  // namespace velk
