// Feeds arbitrary bytes to the data editor's rules as an initial text and
// then keys (a character, a scan code and a cursor move, as the list widget
// hands them over) and checks after every key that the text keeps its
// shape and the cursor stays on it, and that no non-blank character is
// lost except by the keys that delete.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/keys.h"
#include "ui/data_lines.h"

namespace {

std::size_t NonBlanks(const velk::DataLines& lines) {
  std::size_t n = 0;
  for (const std::string& line : lines) n += static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) { return c != ' '; }));
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velk;
  if (size < 2) return 0;
  const std::size_t textSize = std::min<std::size_t>(static_cast<std::size_t>(data[0]) * 16, size - 1);
  DataLines lines = DataLinesOfText(std::string_view(reinterpret_cast<const char*>(data + 1), textSize));
  DataLinesEditor editor(lines);
  CellCursor cursor{0, 0};
  for (std::size_t i = 1 + textSize; i + 2 < size; i += 3) {
    const std::uint8_t key = data[i];
    const std::uint8_t scan = key == 0 ? data[i + 1] : 0;
    // The widget's own moves: a step or a page in either direction, or a
    // click anywhere on the grid.
    switch (data[i + 2] % 6) {
      case 0: break;
      case 1: cursor.Column += (data[i + 2] & 8) ? 1 : -1; break;
      case 2: cursor.Row += (data[i + 2] & 8) ? 1 : -1; break;
      case 3: cursor.Row += (data[i + 2] & 8) ? 9 : -9; break;
      case 4: cursor.Row = (data[i + 2] & 8) ? 1000 : -1000; break;
      case 5: cursor = {data[i + 2] % 32, data[i + 2] % 10}; break;
    }
    const std::size_t before = NonBlanks(lines);
    const DataEditOutcome outcome = editor.Apply(key, scan, cursor);
    if (lines.empty() || lines.size() > kDataLineLimit) std::abort();
    for (const std::string& line : lines) {
      if (line.size() != static_cast<std::size_t>(kDataLineWidth)) std::abort();
    }
    if (cursor.Column < 0 || cursor.Column > kDataLastColumn || cursor.Row < 0 || cursor.Row > kDataLastRow) std::abort();
    if (editor.LineOf(cursor) >= static_cast<int>(lines.size())) std::abort();
    const bool deletes = key == kCharBackspace || key == 25 || (key == 0 && scan == kScanDel);
    const bool overwrites = !editor.InsertMode() && key >= ' ' && key <= 'e';
    if (!deletes && !overwrites && NonBlanks(lines) < before) std::abort();
    if (outcome != DataEditOutcome::Continue) break;
  }
  return 0;
}
