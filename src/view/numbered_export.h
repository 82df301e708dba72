#pragma once
// The files the graph window's exports write for worksheets: the next free
// name velk001 ... velk999 in the working directory, never over a file and
// never in part, and a word in the "Status" panel either way.

#include <string_view>

namespace velk {

class App;

// Writes `contents` under the next free name with `extension` (".svg");
// the pending hint names the file under `savedLine`, or says `failedLine`
// and why nothing was written.
void WriteNumberedExport(App& app, std::string_view extension, std::string_view contents,
                         std::string_view savedLine, std::string_view failedLine);

}  // namespace velk
