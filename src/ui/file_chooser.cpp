/*
 * Lets the user browse directories and drives in a window and hands back the path of a file picked
 * or typed. ChooseFile runs two nested loops: the outer one lists the directory held in the
 * caller's place and draws the drive line, the inner one draws a page, waits in SelectCell and
 * acts on the key or click. Moving about changes the place and ends the inner loop, so the listing
 * is read afresh. The drawing helpers work from the screen rectangles of RectsFor and put back the
 * graphics state they change.
 */
#include "ui/file_chooser.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/file_list.h"
#include "ui/help_viewer.h"
#include "ui/line_edit.h"
#include "ui/list_select.h"
#include "ui/windows.h"

namespace velk {

namespace fs = std::filesystem;

namespace {

constexpr int kOkWidth = 22;
constexpr int kOkHeight = 19;
constexpr int kNameFieldWidth = 98;

std::string ChooserHint() {
  return JoinLines({"Wybierz potrzebny plik", "klawiszami ←, →, ↑,↓", "Enter - wybór", "Esc - rezygnacja",
                    "PgUp, PgDn - przegląd"});
}

// What the chooser shows, in screen pixels.
struct ChooserRects {
  IntRect Inside;  // the window's inside, below its title bar
  IntRect DriveLine;
  IntRect List;
  IntRect Ok;
};

// Shifts the layout, which is relative to the window's inside, to screen pixels. The right edge of
// the drive line is inclusive: three drives take 3 * 16 = 48 pixels, from x + 12 to x + 59.
ChooserRects RectsFor(const UiContext& ui, const FileChooserLayout& layout, std::size_t driveCount) {
  const int lh = ui.Layout.LineHeight;
  ChooserRects rects;
  rects.Inside = ui.Layout.HelpWindow.Inside;
  const int x = rects.Inside.X1, y = rects.Inside.Y1;
  rects.DriveLine = {x + layout.DriveLine.X, y,
                     x + layout.DriveLine.X + kDriveCellWidth * static_cast<int>(driveCount) - 1, y + lh - 3};
  rects.List = layout.ListPanel.Translated(x, y);
  rects.Ok = layout.OkButton.Translated(x, y);
  return rects;
}

// The directory's path, its end kept when it is too long for the room.
std::string ShownDirectory(const fs::path& directory, int room) {
  // Converted before it is measured, as one byte is one character in code page 852 but not in
  // UTF-8.
  std::string shown = ToCp852(directory.string());
  if (room < 4) return {};
  // With room for 20, a path of 25 characters becomes "..." and its last 17. The check above
  // leaves at least one character after the dots.
  if (static_cast<int>(shown.size()) > room) shown = "..." + shown.substr(shown.size() - static_cast<std::size_t>(room - 3));
  return shown;
}

// The drive letters from the window's (12, 1), the current one inverted,
// and after them the directory shown.
void DrawDriveLine(UiContext& ui, const ChooserRects& rects, const FileChooserLayout& layout,
                   const DriveList& drives, const FileChooserPlace& place) {
  const GraphicsStateGuard keep(ui.Graphics);
  Graphics& g = ui.Graphics;
  const int lh = ui.Layout.LineHeight;
  SetPanelViewport(ui, rects.Inside);
  const int bottom = rects.DriveLine.Y2 - rects.Inside.Y1;
  g.SetFillStyle(FillStyle::Solid, ui.Colours.HelpBack);
  // The full width is cleared, so a longer path drawn earlier leaves nothing behind.
  g.Bar(0, 0, ui.Graphics.ViewportSize().ViewW, bottom);
  g.SetTextStyle(TextFont::Bitmap, 1);
  g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
  g.SetWriteMode(WriteMode::Copy);
  g.SetColour(ui.Colours.ResultInk);
  int x = layout.DriveLine.X;
  for (const Drive& drive : drives) {
    g.DrawText(x, layout.DriveLine.Y, std::string{drive.Letter, ':'});
    if (drive.Letter == place.CurrentDrive) {
      // The letter must be drawn before its cell is read back, since the inverted copy is the
      // highlight.
      const ScreenImage cell = g.GetImage(x, 0, x + kDriveCellWidth - 1, std::min(bottom, lh - 3));
      g.PutImage(x, 0, cell, PutMode::Inverted);
    }
    x += kDriveCellWidth;
  }
  const int textX = x + 8;
  g.DrawText(textX, layout.DriveLine.Y, ShownDirectory(place.Directory, (ui.Graphics.ViewportSize().ViewW - textX - 4) / 8));
}

void DrawOkButton(UiContext& ui, const ChooserRects& rects) {
  const GraphicsStateGuard keep(ui.Graphics);
  Graphics& g = ui.Graphics;
  // The button's rectangle is in screen pixels, so the viewport has to be the whole screen.
  SetPanelViewport(ui, {0, 0, g.MaxX(), g.MaxY()});
  const IntRect& ok = rects.Ok;
  g.SetFillStyle(FillStyle::Solid, 0);
  g.Bar(ok.X1, ok.Y1, ok.X2, ok.Y2);
  g.SetFillStyle(FillStyle::Solid, ui.Colours.BarBack);
  // Leaves a border of one pixel at the left and top and of two at the right and bottom.
  g.Bar(ok.X1 + 1, ok.Y1 + 1, ok.X2 - 2, ok.Y2 - 2);
  g.SetTextStyle(TextFont::Bitmap, 1);
  g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
  g.SetColour(ui.Colours.BarInk);
  g.DrawText(ok.X1 + (kOkWidth - 16) / 2, ok.Y1 + (kOkHeight - 8) / 2, "Ok");
}

// Entry 0 is the extra entry, cut as the names are; entry i > 0 the
// directory's entry i - 1.
std::string_view ShownEntry(std::string_view extra, const std::vector<FileEntry>& entries, std::size_t index) {
  if (index == 0) return extra.substr(0, std::min(extra.size(), kShownFileNameWidth));
  return entries[index - 1].Shown;
}

void DrawPage(UiContext& ui, const IntRect& list, std::string_view extra, const std::vector<FileEntry>& entries,
              int page) {
  const GraphicsStateGuard keep(ui.Graphics);
  Graphics& g = ui.Graphics;
  const int lh = ui.Layout.LineHeight;
  ClearPanelForText(ui, list, ui.Colours.BarBack, ui.Colours.BarInk);
  const std::size_t total = entries.size() + 1;
  for (int cell = 0; cell < kFilesPerPage; ++cell) {
    // On page 1, cell 4 is index 34, which is entries[33], drawn in column 1 of row 1. The total
    // counts the extra entry too, hence the break at entries.size() + 1.
    const std::size_t index = static_cast<std::size_t>(page) * kFilesPerPage + cell;
    if (index >= total) break;
    g.DrawText(kFileCellWidth * (cell % kFileColumns) + 2, lh * (cell / kFileColumns) + 2,
               ShownEntry(extra, entries, index));
  }
}

// A directory the chooser may enter: one it can search. Listing it may
// still fail, which leaves only the extra entry.
bool CanEnter(const fs::path& directory) {
  std::error_code error;
  return fs::is_directory(directory, error) && ::access(directory.c_str(), X_OK) == 0;
}

// A directory that cannot be entered leaves the place as it was, without a message; the caller
// then lists the old one again.
void EnterDirectory(FileChooserPlace& place, const DriveList& drives, const fs::path& directory) {
  if (!CanEnter(directory)) return;
  place.Directory = directory;
  place.CurrentDrive = DriveOfDirectory(drives, directory, place.CurrentDrive);
}

// Unlike EnterDirectory, takes the letter from the drive picked and does not work it out from the
// path.
void EnterDrive(FileChooserPlace& place, const Drive& drive) {
  if (!CanEnter(drive.Place)) return;
  place.CurrentDrive = drive.Letter;
  place.Directory = drive.Place;
}

// The characters and click codes handed to SelectCell. Drive letters are added in both cases,
// which relies on Drive::Letter being a capital: 'W' also adds 'w'.
KeySet ChooserChars(const DriveList& drives) {
  KeySet chars = MakeKeySet({kClickHelpNextPage, kClickHelpPreviousPage, kCharEnter, kClickHelpClose, kCharEsc,
                             kClickFileOk, kClickFileDrive, kClickFileList});
  for (const Drive& drive : drives) {
    chars.set(static_cast<unsigned char>(drive.Letter));
    chars.set(static_cast<unsigned char>(drive.Letter - 'A' + 'a'));
  }
  return chars;
}

bool IsLetter(std::uint8_t key) { return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z'); }

}  // namespace

// With a line height of 16 the list panel is {12, 16, 324, 176} and the button {329, 16, 350, 34};
// the button's edges are inclusive, which gives 22 x 19.
FileChooserLayout FileChooserLayoutFor(int lineHeight) {
  const int lh = lineHeight;
  FileChooserLayout layout;
  layout.DriveLine = {12, 1};
  layout.ListPanel = {12, lh, 12 + kFileColumns * kFileCellWidth, 11 * lh};
  layout.OkButton = {layout.ListPanel.X2 + 5, lh, layout.ListPanel.X2 + 5 + kOkWidth - 1, lh + kOkHeight - 1};
  layout.NameField = {1, 1, 1 + kNameFieldWidth, 1 + lh};
  return layout;
}

FileChooserPlace StartingPlace() {
  FileChooserPlace place;
  place.Drives = SystemDrives();
  place.CurrentDrive = 'W';
  // Without a drive W: the browsing starts at "/"; ChooseFile sets CurrentDrive again from the
  // directory.
  place.Directory = DriveOfLetter(place.Drives, 'W').value_or(Drive{'C', "/"}).Place;
  return place;
}

fs::path ChooseFile(UiContext& ui, FileChooserPlace& place, std::string_view extraEntry) {
  // This one list serves the drawing, the clicks and the letters below, so cell numbers and drives
  // agree throughout the call.
  const DriveList drives = ExistingDrives(place.Drives);
  place.CurrentDrive = DriveOfDirectory(drives, place.Directory, place.CurrentDrive);
  ShowHint(ui, ChooserHint());

  // The guards undo themselves in reverse order on every return: the regions first, then the
  // window closes, then the modes, and the graphics state last.
  const GraphicsStateGuard keep(ui.Graphics);
  const ScopedValue<velk::ClickMode> clicks(ui.ClickMode, ClickMode::HelpOrFile);
  const ScopedValue<std::uint8_t> help(ui.HelpContext, kHelpContextFileChooser);
  // The page keys turn pages here; they do not move the highlight.
  const ScopedValue<std::uint8_t> stepX(ui.PageStepX, 0);
  const ScopedValue<std::uint8_t> stepY(ui.PageStepY, 0);
  const FileChooserLayout layout = FileChooserLayoutFor(ui.Layout.LineHeight);
  const ChooserRects rects = RectsFor(ui, layout, drives.size());
  ScopedWindow window(ui, HelpWindow(ui, ToCp852("Wybór pliku")));
  const ScopedValue<FileChooserRegions> regions(ui.FileChooser, {rects.DriveLine, rects.List, rects.Ok});
  DrawOkButton(ui, rects);
  DrawFrame(ui, rects.List, ui.Colours.BarBack, {});

  const KeySet chars = ChooserChars(drives);
  const KeySet scans = MakeKeySet({kScanPgUp, kScanPgDn});
  for (;;) {
    // A directory that cannot be read gives no entries, so total is 1 and the extra entry can
    // still be picked. Page and highlight start over with each listing.
    const std::vector<FileEntry> entries = ReadDirectoryEntries(place.Directory);
    const std::size_t total = entries.size() + 1;
    DrawDriveLine(ui, rects, layout, drives, place);
    int page = 0;
    CellCursor cursor{0, 0};
    bool readAgain = false;
    while (!readAgain) {
      DrawPage(ui, rects.List, extraEntry, entries, page);
      // DrawPage has put the old viewport back. Both SelectCell and the name field below work in
      // the list's own coordinates.
      SetPanelViewport(ui, rects.List);
      ChoiceEvent event;
      // Takes the last column and row, 2 and 9, not their counts. The cursor outlives a page turn,
      // so on a short page it may rest on an empty cell.
      SelectCell(ui, kFileCellWidth, kFileColumns - 1, kFileRows - 1, chars, scans, cursor, event);
      std::uint8_t key = event.Key;
      if (key == kClickFileOk) key = kCharEnter;
      // A scan code counts only when no character came with it.
      if (key == 0 && event.Scan == kScanPgDn) key = kClickHelpNextPage;
      if (key == 0 && event.Scan == kScanPgUp) key = kClickHelpPreviousPage;
      const std::size_t index =
          static_cast<std::size_t>(page) * kFilesPerPage + kFileColumns * cursor.Row + cursor.Column;

      if (key == kClickHelpClose || key == kCharEsc) return {};
      if (key == kClickHelpNextPage) {
        // With 30 items in total the first page is the last, as 30 < 30 fails; with 31 there is a
        // second.
        if (static_cast<std::size_t>(page + 1) * kFilesPerPage < total) ++page;
      } else if (key == kClickHelpPreviousPage) {
        if (page > 0) --page;
      } else if (key == kClickFileDrive) {
        // The pointer is in screen pixels: 37 pixels right of the first cell's edge is cell 2.
        const int cell = (event.Pointer.X - rects.DriveLine.X1) / kDriveCellWidth;
        if (cell >= 0 && cell < static_cast<int>(drives.size())) EnterDrive(place, drives[cell]);
        readAgain = true;
      } else if (IsLetter(key)) {
        if (const auto drive = DriveOfLetter(drives, static_cast<char>(key))) EnterDrive(place, *drive);
        // Set even when the drive was refused or unknown; the listing then starts again at its
        // first page.
        readAgain = true;
      } else if (key == kCharEnter && index < total) {
        if (index == 0) {
          std::string typed;
          const IntRect& field = layout.NameField;
          if (LineEdit(ui, field.X1, field.Y1, field.X2 - field.X1, field.Y2 - field.Y1, typed) != kCharEnter ||
              typed.empty()) {
            // Goes back to DrawPage, which wipes the name field and keeps the page and highlight.
            continue;
          }
          // A drive the machine lacks leaves the user in the list.
          if (const std::optional<fs::path> path = TypedPath(drives, place.Directory, typed)) return *path;
        } else if (const FileEntry& entry = entries[index - 1]; entry.IsDirectory) {
          // The parent is taken from the path itself, because appending ".." would break the rule
          // that Directory is lexically normal.
          EnterDirectory(place, drives, entry.Name == ".." ? place.Directory.parent_path() : place.Directory / entry.Name);
          readAgain = true;
        } else {
          // Built from the name on disk, since the shown one may be cut and lower-cased.
          return place.Directory / entry.Name;
        }
      }
      // A click in the list (31) has only moved the highlight.
    }
  }
}

}  // namespace velk
