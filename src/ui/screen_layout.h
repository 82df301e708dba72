#pragma once
// The shared values of the main screen: the text line pitch, the colour
// roles every drawing routine paints with, the palette, the rectangles of the
// panels, their hit regions with the click codes a click there gives, and
// the fixed viewports the panels are drawn through.

#include <array>
#include <cstdint>

#include "platform/geometry_types.h"

namespace velk {

class Graphics;

// The text line pitch for a screen whose largest y coordinate is maxY:
// 9 on 640x200, 12 on 640x350 and 720x348, 14 on 640x480.
constexpr int LineHeightFor(int maxY) { return maxY > 351 ? 14 : maxY > 201 ? 12 : 9; }

// Colour numbers by use. The defaults are the colours of a sixteen-colour
// display; TwoColour() gives those of a two-colour one.
struct ColourRoles {
  std::uint8_t GraphBack = 1;     // graph window background
  std::uint8_t PanelBack = 3;     // "Funkcja" and "Wybór" panels
  std::uint8_t ResultBack = 7;    // result windows
  std::uint8_t WarningBack = 4;   // the "Uwaga!" box
  std::uint8_t StatusBack = 3;    // strip beside the expression edit line
  std::uint8_t ScreenBack = 7;    // screen background, logo shadow, help contents
  std::uint8_t SlotFrame = 15;    // frame of the current slot's cell
  std::uint8_t ResultInk = 0;     // text of result, message and help windows
  std::uint8_t DialogBack = 7;    // expression, title and about windows
  std::uint8_t BarBack = 15;      // menu bar, toolbar, pull-downs, status panel, editor
  std::uint8_t BarInk = 0;        // text and icons on those, enabled menu items
  std::uint8_t DisabledInk = 12;  // disabled menu items
  std::uint8_t EditFrame = 14;    // frame of the expression edit line
  std::uint8_t EditBack = 0;      // expression edit line
  std::uint8_t HelpBack = 3;      // help window
  std::uint8_t EditSelBack = 2;   // behind an expression's initial text
  std::uint8_t SolidInk = 14;     // solids of revolution, first colour
  std::uint8_t SolidInk2 = 7;     // solids of revolution, second colour
  std::uint8_t DarkEdge = 9;      // lower and right edges of window frames
  std::uint8_t TitlePattern = 15; // checkered title bars
  std::uint8_t KeypadInk = 9;     // keypad labels
  std::uint8_t EditInk = 15;      // expression text
  std::uint8_t GridInk = 8;       // dotted grid of the slot cells

  static constexpr ColourRoles Initial() { return {}; }
  static constexpr ColourRoles TwoColour() {
    return {0, 0, 0, 0, 0, 15, 1, 15, 0, 0, 15, 15, 15, 0, 0, 0, 14, 7, 15, 1, 15, 15, 0};
  }
  friend bool operator==(const ColourRoles&, const ColourRoles&) = default;
};
static_assert(sizeof(ColourRoles) == 23);

// A palette register and the EGA colour code (rgbRGB) it is given.
struct PaletteEntry {
  int Entry;
  std::uint8_t EgaCode;
};

// Set on displays of more than two colours, in this order. Only six bits of
// each code reach the hardware: 4 shows bright red, 6 and 14 white, 9 dark
// blue, 12 light grey and 1, the graph background, black.
inline constexpr std::array<PaletteEntry, 7> kPaletteEntries{{
    {12, 7}, {4, 100}, {13, 55}, {9, 72}, {6, 127}, {14, 127}, {1, 0}}};

// The code a click gives, by the region it lands in. Codes share the key
// byte with characters, so they are plain bytes.
inline constexpr std::uint8_t kClickHelpNextPage = 11;
inline constexpr std::uint8_t kClickHelpPreviousPage = 12;
inline constexpr std::uint8_t kClickInList = 16;
inline constexpr std::uint8_t kClickGraph = 17;
inline constexpr std::uint8_t kClickMarkRow = 18;
inline constexpr std::uint8_t kClickSlotRow = 19;
inline constexpr std::uint8_t kClickMenuBar = 20;
inline constexpr std::uint8_t kClickEditLine = 21;
inline constexpr std::uint8_t kClickKeypad = 22;
inline constexpr std::uint8_t kClickHelpClose = 23;
inline constexpr std::uint8_t kClickInterval = 24;
inline constexpr std::uint8_t kClickToolbar = 25;
inline constexpr std::uint8_t kClickObjectText = 26;
inline constexpr std::uint8_t kClickFileOk = 28;
inline constexpr std::uint8_t kClickKindStrip = 29;
inline constexpr std::uint8_t kClickFileDrive = 30;
inline constexpr std::uint8_t kClickFileList = 31;

// Pixels of a window's inside that a title bar takes, and a tall one.
inline constexpr int kTitleBarHeight = 13;
inline constexpr int kTallTitleBarHeight = 26;

// The paged window of the help viewer and the file chooser, whose position
// follows the screen height, and its three buttons in screen pixels.
struct HelpWindowLayout {
  IntRect Window;       // as opened, title bar included
  IntRect Inside;       // the viewport below the title bar
  IntRect ButtonStrip;  // screen pixels
  IntRect CloseButton;
  IntRect NextPageButton;
  IntRect PreviousPageButton;
};

// The buttons in the tall title bar of the data editor's window, in screen
// pixels; the position and insert-mode fields only show state.
struct EditorButtonsLayout {
  IntRect Window;  // as opened, title bar included
  IntRect Inside;  // the text area
  IntRect Position, InsertMode;
  IntRect File, Save;
  IntRect Up, Down, PageUp, PageDown, Home, End;
};

// Every rectangle of the main screen for one screen size. Windows are given
// as opened (their frame is drawn 2 pixels outside); hit regions and
// viewports in screen pixels, inclusive.
struct ScreenLayout {
  ScreenLayout(int maxX, int maxY);

  int MaxX;
  int MaxY;
  int LineHeight;
  bool HasStatusPanel;  // only when LineHeight is above 9

  // The panels' windows.
  IntRect MenuBarWindow;
  IntRect GraphWindow;    // title "Wykres"
  IntRect ToolbarWindow;
  IntRect ObjectWindow;   // title "Funkcja"
  IntRect StatusWindow;   // title "Status"; empty without a status panel
  IntRect ChoiceWindow;   // title "Wybór"

  // Hit regions.
  IntRect MenuBarRect;     // kClickMenuBar
  IntRect GraphRect;       // kClickGraph
  IntRect ToolbarRect;     // kClickToolbar
  IntRect ObjectTextRect;  // kClickObjectText
  IntRect IntervalRect;    // kClickInterval
  IntRect SlotRowRect;     // kClickSlotRow
  IntRect MarkRowRect;     // kClickMarkRow
  IntRect KindStripRect;   // kClickKindStrip
  IntRect EditLineRect;    // kClickEditLine, in the expression window
  IntRect KeypadRect;      // kClickKeypad, in the expression window

  // Fixed viewports the panels are drawn through.
  IntRect MenuBarView;
  IntRect GraphView;        // the drawing area
  IntRect GraphMarginView;  // the drawing area with the axis margins
  IntRect ObjectView;       // inside "Funkcja"
  IntRect StatusView;       // inside "Status"
  IntRect LabelStripView;   // left of the expression edit line
  IntRect EditLineView;
  IntRect KeypadView;
  IntRect SlotRowView;
  IntRect KindStripView;

  HelpWindowLayout HelpWindow;
  EditorButtonsLayout EditorWindow;
};

// Gives the palette registers of kPaletteEntries their colours. Two-colour
// displays keep their two colours.
void SetLayoutPalette(Graphics& graphics);

}  // namespace velk
