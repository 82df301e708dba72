/*
 * Computes the main screen's rectangles once from the largest coordinates, and separately loads
 * the palette. Horizontal positions are mostly fixed pixels, while vertical ones follow the line
 * pitch, so one set of formulas serves each screen height. Windows, hit regions and viewports are
 * written out independently: moving a panel means changing its entry in each group.
 */
#include "ui/screen_layout.h"

#include "platform/graphics.h"

namespace velk {
namespace {

HelpWindowLayout MakeHelpWindow(int maxY, int lh) {
  HelpWindowLayout help;
  // Ten lines are centred but the window is fourteen high, so it sits two lines below the middle:
  // for maxY 479 it runs from 169 to 365.
  int top = (maxY - 10 * lh) / 2;
  // 352 pixels wide, as the help lines need; its frame and shadow end left
  // of the "Status" window's frame, so the hint there (the chooser's own
  // keys) reads whole while the window is open.
  help.Window = {66, top, 418, top + 14 * lh};
  help.Inside = {help.Window.X1, help.Window.Y1 + kTitleBarHeight, help.Window.X2, help.Window.Y2};
  // The buttons are placed in the inside's own coordinates, w and h being
  // the differences x2 - x1 and y2 - y1.
  int w = help.Inside.X2 - help.Inside.X1;
  int h = help.Inside.Y2 - help.Inside.Y1;
  // These offsets must match the ones HelpWindow draws its buttons with, or clicks miss the
  // picture. For maxY 479 the row covers y 350 to 364.
  auto onScreen = [&](int x1, int x2) {
    return IntRect{help.Inside.X1 + x1, help.Inside.Y1 + h - lh - 1, help.Inside.X1 + x2,
                   help.Inside.Y1 + h - 1};
  };
  help.ButtonStrip = onScreen(1, w - 1);
  help.CloseButton = onScreen(1, 19);
  help.NextPageButton = onScreen(w - 39, w - 21);
  help.PreviousPageButton = onScreen(w - 19, w - 1);
  return help;
}

EditorButtonsLayout MakeEditorWindow(int lh) {
  EditorButtonsLayout editor;
  editor.Window = {100, 11 * lh, 350, 23 * lh};
  editor.Inside = {editor.Window.X1, editor.Window.Y1 + kTallTitleBarHeight, editor.Window.X2,
                   editor.Window.Y2};
  int x1 = editor.Inside.X1, y1 = editor.Inside.Y1, x2 = editor.Inside.X2;
  // Both button rows lie above the inside, within the 26 pixels of the tall title bar. At a pitch
  // of 14 the inside starts at y 180, giving rows 157 to 166 and 168 to 177.
  editor.Position = {x1 + 8, y1 - 23, x1 + 60, y1 - 14};
  editor.InsertMode = {x1 + 68, y1 - 23, x1 + 94, y1 - 14};
  editor.File = {x1 + 8, y1 - 12, x1 + 60, y1 - 3};
  editor.Save = {x1 + 68, y1 - 12, x1 + 94, y1 - 3};
  editor.Up = {x2 - 102, y1 - 23, x2 - 84, y1 - 14};
  editor.Down = {x2 - 102, y1 - 12, x2 - 84, y1 - 3};
  editor.PageUp = {x2 - 81, y1 - 23, x2 - 47, y1 - 14};
  editor.PageDown = {x2 - 81, y1 - 12, x2 - 47, y1 - 3};
  editor.Home = {x2 - 42, y1 - 23, x2 - 8, y1 - 14};
  editor.End = {x2 - 42, y1 - 12, x2 - 8, y1 - 3};
  return editor;
}

}  // namespace

// HasStatusPanel reads LineHeight, so LineHeight must stay declared before it.
ScreenLayout::ScreenLayout(int maxX, int maxY)
    : MaxX(maxX), MaxY(maxY), LineHeight(LineHeightFor(maxY)), HasStatusPanel(LineHeight > 9) {
  const int lh = LineHeight;

  MenuBarWindow = {6, 4, maxX - 11, lh + 4};
  GraphWindow = {46, lh + 14, 413, maxY - 12};
  ToolbarWindow = {6, lh + 14, 32, maxY - 12};
  ObjectWindow = {429, 7 * lh, maxX - 11, 20 * lh + 7};
  // Without a panel the rectangle keeps its default, and SetPanelViewport ignores an empty one.
  if (HasStatusPanel) StatusWindow = {429, 21 * lh + 7, maxX - 11, maxY - 12};
  ChoiceWindow = {429, lh + 14, maxX - 11, 3 * lh + 30};

  MenuBarRect = {6, 4, 565, lh + 4};
  // One pixel taller than GraphView at the top and at the bottom.
  GraphRect = {49, lh + 37, 410, maxY - 25};
  // The height is a fixed 180 pixels: for maxY 479 hits end at y 208 though the window goes on to
  // 467.
  ToolbarRect = {6, lh + 14, 32, lh + 194};
  ObjectTextRect = {432, 8 * lh, maxX - 15, 12 * lh};
  IntervalRect = {432, 14 * lh, maxX - 15, 16 * lh};
  SlotRowRect = {431, lh + 26, 626, 2 * lh + 26};
  MarkRowRect = {431, 2 * lh + 27, 626, 2 * lh + 30};
  KindStripRect = {431, 3 * lh + 20, 627, 3 * lh + 29};
  EditLineRect = {169, 6 * lh + 9, 417, 6 * lh + 17};
  KeypadRect = {129, 9 * lh + 3, 417, 14 * lh + 3};

  MenuBarView = {7, 4, maxX - 40, lh + 4};
  GraphView = {49, lh + 38, 410, maxY - 26};
  GraphMarginView = {49, lh + 27, 410, maxY - 15};
  ObjectView = {432, 7 * lh + 15, maxX - 15, 20 * lh + 4};
  if (HasStatusPanel) StatusView = {432, 21 * lh + 21, maxX - 15, maxY - 13};
  LabelStripView = {129, 6 * lh + 9, 169, 6 * lh + 17};
  EditLineView = {169, 6 * lh + 9, 417, 6 * lh + 17};
  KeypadView = {129, 9 * lh + 3, 417, 14 * lh + 3};
  // Ends one pixel above KindStripView at any pitch, so drawing in one leaves the other alone.
  SlotRowView = {431, lh + 26, 626, 3 * lh + 19};
  KindStripView = {431, 3 * lh + 20, 627, 3 * lh + 29};

  HelpWindow = MakeHelpWindow(maxY, lh);
  EditorWindow = MakeEditorWindow(lh);
}

void SetLayoutPalette(Graphics& graphics) {
  if (graphics.MaxColour() < 15) return;
  for (const PaletteEntry& entry : kPaletteEntries) {
    // The mask turns 100 into 36, 72 into 8 and 127 into 63; the other codes already fit six bits.
    graphics.SetPalette(entry.Entry, static_cast<std::uint8_t>(entry.EgaCode & 0x3F));
  }
}

}  // namespace velk
