#pragma once
// The text of the data editor: up to 1000 lines of exactly 31 characters,
// padded with blanks, and the rules by which the editor's keys change it
// and move its cursor, kept apart from its drawing. Lines are code page 852
// bytes; the file the editor writes holds each line, blanks and all,
// followed by CR LF.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/cell_cursor.h"

namespace velk {

inline constexpr int kDataLineWidth = 31;
inline constexpr std::size_t kDataLineLimit = 1000;
inline constexpr int kDataEditorRows = 10;
inline constexpr int kDataLastColumn = kDataLineWidth - 1;
inline constexpr int kDataLastRow = kDataEditorRows - 1;

using DataLines = std::vector<std::string>;

// The text padded with blanks, or cut, to 31 characters.
std::string DataLine(std::string_view text);

// The bytes of the file: every line as 31 characters and CR LF.
std::string DataFileText(const DataLines& lines);

// The "Status" panel's word (code page 852 lines) for a data file that is
// not read because it is longer than `maxBytes`.
std::string DataFileTooLongNotice(std::size_t maxBytes);

// The lines of a text file, as the editor takes them back: one a line (LF
// ends it, a CR before the LF is dropped; a last line without LF counts),
// each padded or cut to 31 characters, at most 1000.
DataLines DataLinesOfText(std::string_view text);

enum class DataEditOutcome { Continue, Leave, Cancel, SaveAs };

class DataLinesEditor {
 public:
  // Brings every line to 31 characters and the list to at most 1000 lines;
  // an empty list gets one blank line.
  explicit DataLinesEditor(DataLines& lines);

  // Acts on the key the list widget returned, with the cursor as the widget
  // left it (the cursor keys and the editor's buttons have moved it), and
  // then corrects the cursor, scrolling the text where it leaves the
  // window.
  //  - a character from " " to "e": in insert mode put in at the cursor,
  //    else over the character there; the cursor moves on, past the last
  //    column to the next line (a blank line is added when none follows);
  //  - Enter: in insert mode splits the line at the cursor; the cursor goes
  //    to the next line's start;
  //  - Backspace deletes before the cursor, Del at it; Del where the line is
  //    blank from the cursor on joins the next line there;
  //  - Ctrl-Y deletes the line; Home and End go to the line's ends; Ins
  //    toggles insert mode; Ctrl-PgUp goes to the first line, Ctrl-PgDn to
  //    the last;
  //  - Esc cancels, F2 leaves, F5 asks to save the lines elsewhere first.
  // A change that would push a character other than a blank off the end of
  // a line (an insert into a full line, a join that does not fit) does
  // nothing, and so does a new line when the list holds 1000.
  DataEditOutcome Apply(std::uint8_t key, std::uint8_t scan, CellCursor& cursor);

  // The index of the line shown on row 0, and the cursor's line.
  int FirstShown() const { return First; }
  int LineOf(const CellCursor& cursor) const { return First + cursor.Row; }
  bool InsertMode() const { return Insert; }
  const DataLines& Lines() const { return Text; }

 private:
  int Count() const { return static_cast<int>(Text.size()); }
  void TypeCharacter(char c, CellCursor& cursor);
  void SplitLine(CellCursor& cursor);
  void DeleteAtCursor(const CellCursor& cursor);
  void Correct(CellCursor& cursor);

  DataLines& Text;
  int First = 0;
  bool Insert = true;
};

}  // namespace velk
