#include "ui/data_lines.h"

#include <algorithm>

#include "platform/cp852.h"
#include "platform/keys.h"

namespace velk {

namespace {

constexpr std::uint8_t kCharCtrlY = 25;
constexpr std::uint8_t kFirstTyped = ' ';
constexpr std::uint8_t kLastTyped = 'e';  // up to "e": digits, signs and exponents
constexpr std::uint8_t kScanF2 = kScanF1 + 1;
constexpr std::uint8_t kScanF5 = kScanF1 + 4;

bool BlankFrom(const std::string& line, std::size_t column) {
  return line.find_first_not_of(' ', column) == std::string::npos;
}

// The length of the line without its trailing blanks.
std::size_t Used(const std::string& line) {
  const std::size_t last = line.find_last_not_of(' ');
  return last == std::string::npos ? 0 : last + 1;
}

}  // namespace

std::string DataLine(std::string_view text) {
  std::string line(text.substr(0, std::min<std::size_t>(text.size(), kDataLineWidth)));
  line.resize(kDataLineWidth, ' ');
  return line;
}

std::string DataFileText(const DataLines& lines) {
  std::string text;
  text.reserve(lines.size() * (kDataLineWidth + 2));
  for (const std::string& line : lines) {
    text += DataLine(line);
    text += "\r\n";
  }
  return text;
}

std::string DataFileTooLongNotice(std::size_t maxBytes) {
  const std::size_t megabytes = maxBytes >> 20;
  return ToCp852("Nie wczytano pliku:") + "\r" + ToCp852("ma ponad " + std::to_string(megabytes) + " MB");
}

DataLines DataLinesOfText(std::string_view text) {
  DataLines lines;
  while (!text.empty() && lines.size() < kDataLineLimit) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(DataLine(line));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

DataLinesEditor::DataLinesEditor(DataLines& lines) : Text(lines) {
  if (Text.size() > kDataLineLimit) Text.resize(kDataLineLimit);
  for (std::string& line : Text) line = DataLine(line);
  if (Text.empty()) Text.push_back(DataLine({}));
}

DataEditOutcome DataLinesEditor::Apply(std::uint8_t key, std::uint8_t scan, CellCursor& cursor) {
  // The cursor may stand below the text (a click there, a page key) until
  // corrected; what acts on its line corrects it first.
  Correct(cursor);
  if (key == kCharEsc) return DataEditOutcome::Cancel;
  // F2 and F5, or the "Zap" and "Plik" buttons, whose click the widget
  // turned into their scan codes.
  if (scan == kScanF2) return DataEditOutcome::Leave;
  if (scan == kScanF5) return DataEditOutcome::SaveAs;

  std::string& line = Text[static_cast<std::size_t>(LineOf(cursor))];
  const auto column = static_cast<std::size_t>(cursor.Column);
  if (key >= kFirstTyped && key <= kLastTyped) {
    TypeCharacter(static_cast<char>(key), cursor);
  } else if (key == kCharEnter) {
    SplitLine(cursor);
  } else if (key == kCharBackspace) {
    if (cursor.Column > 0) {
      line = DataLine(line.substr(0, column - 1) + line.substr(column));
      --cursor.Column;
    }
  } else if (key == kCharCtrlY) {
    Text.erase(Text.begin() + LineOf(cursor));
    if (Text.empty()) Text.push_back(DataLine({}));
  } else if (key == 0) {
    switch (scan) {
      case kScanHome: cursor.Column = 0; break;
      case kScanEnd: cursor.Column = kDataLastColumn; break;
      case kScanIns: Insert = !Insert; break;
      case kScanDel: DeleteAtCursor(cursor); break;
      case kScanCtrlPgUp:
        First = 0;
        cursor.Row = 0;
        break;
      case kScanCtrlPgDn:
        First = std::max(0, Count() - kDataEditorRows);
        cursor.Row = Count() - 1 - First;
        break;
      default: break;  // the cursor keys have moved the cursor already
    }
  }
  Correct(cursor);
  return DataEditOutcome::Continue;
}

void DataLinesEditor::TypeCharacter(char c, CellCursor& cursor) {
  const int index = LineOf(cursor);
  std::string& line = Text[static_cast<std::size_t>(index)];
  const auto column = static_cast<std::size_t>(cursor.Column);
  if (Insert) {
    if (line.back() != ' ') return;  // the last character would fall off
    line.insert(column, 1, c);
    line.resize(kDataLineWidth);
  } else {
    line[column] = c;
  }
  // Typing on past the last line's end goes on in a new line, in either
  // mode: without one the cursor would come back to the start of this
  // line and the next characters would overwrite what was just typed.
  if (++cursor.Column > kDataLastColumn && index == Count() - 1 && Text.size() < kDataLineLimit) {
    Text.push_back(DataLine({}));
  }
}

void DataLinesEditor::SplitLine(CellCursor& cursor) {
  const int index = LineOf(cursor);
  if (Insert && Text.size() < kDataLineLimit) {
    std::string& line = Text[static_cast<std::size_t>(index)];
    const auto column = static_cast<std::size_t>(cursor.Column);
    std::string rest = DataLine(std::string_view(line).substr(column));
    line = DataLine(std::string_view(line).substr(0, column));
    Text.insert(Text.begin() + index + 1, std::move(rest));
  }
  cursor.Column = 0;
  ++cursor.Row;
}

void DataLinesEditor::DeleteAtCursor(const CellCursor& cursor) {
  const int index = LineOf(cursor);
  std::string& line = Text[static_cast<std::size_t>(index)];
  const auto column = static_cast<std::size_t>(cursor.Column);
  if (!BlankFrom(line, column)) {
    line = DataLine(line.substr(0, column) + line.substr(column + 1));
    return;
  }
  if (index + 1 >= Count()) return;
  const std::string& next = Text[static_cast<std::size_t>(index) + 1];
  if (column + Used(next) > kDataLineWidth) return;  // it would not fit whole
  line = DataLine(line.substr(0, column) + next);
  Text.erase(Text.begin() + index + 1);
}

void DataLinesEditor::Correct(CellCursor& cursor) {
  if (cursor.Column < 0) {
    cursor.Column = kDataLastColumn;
    --cursor.Row;
  } else if (cursor.Column > kDataLastColumn) {
    cursor.Column = 0;
    ++cursor.Row;
  }
  // Above the window the text scrolls down, never past the first line.
  if (cursor.Row < 0) {
    First = std::max(0, First + cursor.Row);
    cursor.Row = 0;
  }
  // The cursor stays on the text; when the lines at and below it are gone
  // it moves up, scrolling where it must.
  const int last = Count() - 1;
  if (First + cursor.Row > last) {
    cursor.Row = last - First;
    if (cursor.Row < 0) {
      First = last;
      cursor.Row = 0;
    }
  }
  // Below the window the text scrolls up; the line under the cursor exists,
  // so this never passes the last line.
  if (cursor.Row > kDataLastRow) {
    First += cursor.Row - kDataLastRow;
    cursor.Row = kDataLastRow;
  }
}

}  // namespace velk
