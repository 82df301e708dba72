/*
 * Draws the slot row and the object panel, and turns slot choices and marks into changes of
 * app.Slots. Changes come first and drawing second: SetCurrentSlot and ToggleMark alter the slots,
 * then redraw both panels, and ChooseSlots drives the two from a key loop. Drawing leaves the
 * panel's viewport set, so code that draws next must set its own.
 */
#include "objects/object_panel.h"

#include <string>

#include "app/app.h"
#include "objects/object_ui.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/list_select.h"
#include "ui/screen_layout.h"
#include "ui/windows.h"

namespace velk {

namespace {

// Fills whatever viewport is set, so the caller selects the panel first; the fill settings are put
// back afterwards.
void FillViewport(App& app, int colour) {
  const FillSettings saved = app.Graphics.GetFillSettings();
  app.Graphics.SetFillStyle(FillStyle::Solid, colour);
  app.Graphics.Bar(0, 0, app.Graphics.ViewportSize().ViewW, app.Graphics.ViewportSize().ViewH);
  app.Graphics.SetFillSettings(saved);
}

}  // namespace

// An x left of the row counts as slot 1. An offset of two cell widths and 3 pixels gives cell 2,
// so slot 3; beyond the last cell the count wraps round to slot 1.
int SlotAtColumn(const App& app, int x) {
  const int offset = x - app.Layout.SlotRowRect.X1;
  const int cell = offset >= 0 ? offset / kSlotCellWidth : 0;
  return cell % kSlotCount + 1;
}

void DrawSlotRow(App& app, bool highlight) {
  UpdateMarkedSet(app.Slots);
  Graphics& g = app.Graphics;
  const int lh = app.Layout.LineHeight;
  SetPanelViewport(app, app.Layout.SlotRowView);
  FillViewport(app, app.Colours.PanelBack);

  g.SetColour(app.Colours.GridInk);
  g.SetLineStyle(LineStyle::User, kDottedLinePattern);
  for (int i = 1; i <= kSlotCount; ++i) {
    g.Rectangle((i - 1) * kSlotCellWidth, 0, i * kSlotCellWidth, lh);
    g.Line((i - 1) * kSlotCellWidth + 1, lh + 3, i * kSlotCellWidth - 1, lh + 3);
  }
  g.SetLineStyle(LineStyle::Solid);

  // The labels are cell text: the bitmap font from their top left corner,
  // whatever a caller left set.
  const TextSettings savedText = g.GetTextSettings();
  g.SetTextSettings(TextSettings{});
  for (int i = 1; i <= kSlotCount; ++i) {
    const GraphObject* object = app.Slots.Object(i);
    if (object == nullptr) continue;
    g.SetColour(object->Colour);
    // An object with the letter X in slot 3 is labelled "X3"; the digit sum holds only for slots 1
    // to 9.
    const std::string label{object->VarLetter, static_cast<char>('0' + i)};
    g.DrawText(i * kSlotCellWidth - 27, 2, label);
    if (object->Marked) {
      g.Line((i - 1) * kSlotCellWidth, lh + 2, i * kSlotCellWidth, lh + 2);
      g.Line((i - 1) * kSlotCellWidth, lh + 3, i * kSlotCellWidth, lh + 3);
    }
  }
  g.SetTextSettings(savedText);

  // The frame comes last, over the dotted cell borders it shares.
  if (highlight) {
    const int c = app.Slots.CurrentSlot;
    g.SetColour(app.Colours.SlotFrame);
    g.Rectangle((c - 1) * kSlotCellWidth, 0, c * kSlotCellWidth, lh);
  }
}

void ClearObjectPanel(App& app) {
  SetPanelViewport(app, app.Layout.ObjectView);
  FillViewport(app, app.Colours.PanelBack);
}

// The marks decide what is shown, not the current slot: several give a list of captions, one gives
// that object's details, none leaves the panel blank.
void ShowObjectPanel(App& app) {
  UpdateMarkedSet(app.Slots);
  const MarkedSet& set = app.Slots.Marked;
  if (set.MarkedCount > 1) {
    ClearObjectPanel(app);
    const int width = app.Graphics.ViewportSize().ViewW / 8;
    for (int k = 0; k < set.MarkedCount; ++k) {
      const GraphObject* object = app.Slots.Object(set.MarkedList[k]);
      app.Graphics.SetColour(object->Colour);
      WriteText(app, 0, 2 * k, object->ShortCaption(width));
    }
  } else if (set.MarkedCount == 1) {
    ShowInfo(app, *app.Slots.Object(set.MarkedList[0]));
  } else {
    ClearObjectPanel(app);
  }
}

void SetCurrentSlot(App& app, int slot, bool highlight) {
  if (slot < 1 || slot > kSlotCount) return;
  app.Slots.CurrentSlot = slot;
  DrawSlotRow(app, highlight);
  ShowObjectPanel(app);
}

void ToggleMark(App& app, int slot, bool highlight) {
  if (slot < 1 || slot > kSlotCount) return;
  GraphObject* object = app.Slots.Object(slot);
  // An empty slot or an object that cannot be marked stays as it is, but both panels are still
  // redrawn.
  if (object != nullptr && object->CanMark()) object->Marked = !object->Marked;
  DrawSlotRow(app, highlight);
  ShowObjectPanel(app);
}

void ChooseSlots(App& app) {
  ScopedValue<std::uint8_t> help(app.HelpContext, 4);
  CellCursor cursor{app.Slots.CurrentSlot - 1, 0};
  DrawSlotRow(app, false);
  ShowHint(app, JoinLines({"Wybierz potrzebną", "funkcję, uzywając", "klawiszy ←,→.", "Enter, Esc - wyjście",
                           "Space - zaznaczenie"}));
  const KeySet chars = MakeKeySet({kCharEnter, kClickMarkRow, kClickSlotRow, kCharEsc, kCharSpace});
  const KeySet scans = MakeKeySet({kScanLeft, kScanRight});
  for (;;) {
    // Redrawing the object panel on the previous pass moved the viewport, so it is set again each
    // time.
    SetPanelViewport(app, app.Layout.SlotRowView);
    ChoiceEvent event;
    SelectCell(app, kSlotCellWidth, kSlotCount - 1, 0, chars, scans, cursor, event, Highlight::Remove);
    // The slot is taken over before the key is examined, so Esc keeps the new slot just as Enter
    // does, and Space marks the slot under the cursor.
    SetCurrentSlot(app, cursor.Column + 1, false);
    if (event.Key == kCharSpace || event.Key == kClickMarkRow) ToggleMark(app, app.Slots.CurrentSlot, false);
    if (event.Key == kCharEnter || event.Key == kCharEsc) break;
  }
  DrawSlotRow(app, true);
}

}  // namespace velk
