#pragma once
// Framed windows over the main screen, the text writer of character cells,
// the status-panel hint, the key prompt and the warning box.
//
// A window opened with OpenWindow saves the screen area beneath it (its
// shadow included) and the viewport in force; CloseWindow gives both back,
// so dialogs nest and nothing underneath is ever redrawn. Windows close
// strictly in reverse order.
//
// When the program is asked to end in the middle of a dialog, the wait it
// is in throws QuitRequested, which unwinds to main. Dialogs hold their
// windows in a ScopedWindow, whose destructor closes the window (and any
// left open above it) on the way, so the windows close in reverse order
// then too.
//
// All texts here are code page 852 bytes.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/geometry_types.h"
#include "ui/ui_context.h"
#include "ui/window_stack.h"

namespace velk {

enum class TitleBar { Normal, Tall };

// The checkerboard of the title bars.
inline constexpr FillPattern kTitleBarPattern{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

// Sets the viewport, with clipping. Nothing changes for an empty rectangle.
void SetPanelViewport(UiContext& ui, const IntRect& rect);
// SetPanelViewport, the panel filled with `back`, then the bitmap font
// justified top left in Copy mode and colour `ink`, ready for its text.
void ClearPanelForText(UiContext& ui, const IntRect& rect, int back, int ink);

// Draws a window in place, saving nothing: a raised 3-pixel frame in the
// edge colours of `back` around (x1-2, y1-2)-(x2+2, y2+2), filled with
// `back`; with a title a checkered title bar with the title in a white box.
// Leaves the viewport on the window's inside (below the title bar); colour,
// fill and text settings stay as they were.
void DrawFrame(UiContext& ui, const IntRect& rect, int back, std::string_view title,
               TitleBar bar = TitleBar::Normal);
// DrawFrame with a shadow: the strips right of and below the window are
// inverted first.
void DrawWindow(UiContext& ui, const IntRect& rect, int back, std::string_view title,
                TitleBar bar = TitleBar::Normal);

// Saves (x1-2, y1-2)-(x2+7, y2+7) and the viewport in force, then
// DrawWindow.
WindowId OpenWindow(UiContext& ui, const IntRect& rect, int back, std::string_view title);
// OpenWindow with the 26-pixel title bar of the data editor.
WindowId OpenTallWindow(UiContext& ui, const IntRect& rect, int back, std::string_view title);
// Closes the top window: its saved area goes back in copy mode and its
// saved viewport is set again with clipping on.
// Nothing happens when no window is open.
void CloseWindow(UiContext& ui);

// Holds one open window and closes it when it goes out of scope, unless it
// was closed before (some lists close the window beneath them). Windows
// opened above it and still open are closed first.
class ScopedWindow {
 public:
  ScopedWindow(UiContext& ui, const IntRect& rect, int back, std::string_view title,
               TitleBar bar = TitleBar::Normal);
  // Takes over a window already open, as HelpWindow gives one.
  ScopedWindow(UiContext& ui, WindowId open) : Ui(ui), Window(open) {}
  ~ScopedWindow() { Close(); }
  ScopedWindow(const ScopedWindow&) = delete;
  ScopedWindow& operator=(const ScopedWindow&) = delete;

  void Close();
  WindowId Id() const { return Window; }

 private:
  UiContext& Ui;
  WindowId Window;
};

// Closes windows from the top down to the window `id`, that one included;
// nothing when it is no longer open.
void CloseWindowsDownTo(UiContext& ui, WindowId id);

// The mouse pointer shown, or hidden, for the life of a scope.
class ShownMouse {
 public:
  explicit ShownMouse(Input& input) : Mouse(input) { Mouse.ShowMouse(); }
  ~ShownMouse() { Mouse.HideMouse(); }
  ShownMouse(const ShownMouse&) = delete;
  ShownMouse& operator=(const ShownMouse&) = delete;

 private:
  Input& Mouse;
};
class HiddenMouse {
 public:
  explicit HiddenMouse(Input& input) : Mouse(input) { Mouse.HideMouse(); }
  ~HiddenMouse() { Mouse.ShowMouse(); }
  HiddenMouse(const HiddenMouse&) = delete;
  HiddenMouse& operator=(const HiddenMouse&) = delete;

 private:
  Input& Mouse;
};

// Writes text in the current viewport from character cell (column, row):
// characters at x = 8 column, y = LineHeight row + 2, in the current
// colour and the bitmap font. The character 13 starts the next row at
// column 0; a row wraps after the viewport's ViewW div 8 columns.
void WriteText(UiContext& ui, int column, int row, std::string_view text);

// Lines of a hint or message joined by the character 13 (UTF-8 in,
// code page 852 out).
std::string JoinLines(std::initializer_list<std::string_view> utf8Lines);

// Clears the top of the "Status" panel (5 lines on EGA and Hercules, 9 on
// VGA) and writes the text there; nothing on CGA, which has no status
// panel. The drawing state is left as it was.
void ShowHint(UiContext& ui, std::string_view text);

// Shows "Naciśnij Enter lub Esc" as the hint and waits, with the mouse
// pointer shown, for a key or a button press.
void WaitKeyPrompt(UiContext& ui);

// Whether a message box is as wide as its first line or as its wider one.
enum class BoxWidth : std::uint8_t { FirstLine, WiderLine };

// The "Uwaga!" box with both lines centred, open for the life of the
// object: Warning waits in it for any key, a question for its answer. Its
// width follows the first line, and a longer second line is cut at the
// box's edge; or, with WiderLine, the wider line, within the screen.
class MessageBox {
 public:
  MessageBox(UiContext& ui, std::string_view line1, std::string_view line2, BoxWidth width = BoxWidth::FirstLine);

 private:
  ScopedWindow Box;
};

// The "Uwaga!" box: both lines centred, then WaitKeyPrompt and the box
// closes. Its width follows the first line; a longer second line is cut at
// the box's edge.
void Warning(UiContext& ui, std::string_view line1, std::string_view line2);
// As above, and clears the caller's flag.
void Warning(UiContext& ui, std::string_view line1, std::string_view line2, bool& ok);
// The "Uwaga!" box as wide as its wider line, for a second line that must be
// read whole (the name a damaged file is kept under); moved left where it
// would pass the screen's right edge, and cut only at the screen's width.
void WideWarning(UiContext& ui, std::string_view line1, std::string_view line2);

// Opens the paged window of the help viewer and the file chooser with the
// title, and draws its bottom strip with the close, next-page and
// previous-page buttons. The viewport is left on its inside.
WindowId HelpWindow(UiContext& ui, std::string_view title);

}  // namespace velk
