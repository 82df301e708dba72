#pragma once
// The files of value tables and polylines: the text data files they are
// read from (numbers in pairs X, Y), and the writing of the temporary file
// each object keeps for its keyboard and screen input.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formula/least_squares.h"

namespace velk {

// A table or a polyline holds at most this many points, read from at most
// twice as many numbers.
inline constexpr int kMaxTablePoints = 1000;
// Data files larger than this are not read; a full table written by the
// data editor is about 33 kB.
inline constexpr std::size_t kMaxDataFileBytes = 16u << 20;

// The pairs of a data file's numbers, X, Y, X, Y, ... in their order.
// Numbers are read with ReadNumberExpression; texts that do not translate
// and values of magnitude 1e100 or more are skipped. Reading stops at the end
// of the text or after 2000 accepted numbers; a last X without its Y is
// dropped.
std::vector<TablePoint> ReadNumberPairs(std::string_view text);

// The points sorted by X ascending, one point for each X: of points with
// equal X the first in file order stays (the sort is stable).
std::vector<TablePoint> SortedDistinctX(std::vector<TablePoint> points);

// The whole of a regular file, or nullopt for anything else (a missing
// file, a directory, a FIFO, a device, one larger than kMaxDataFileBytes)
// and for a read error; it never blocks.
std::optional<std::string> ReadDataText(const std::string& path);

// Replaces the file by the bytes through a temporary file beside it, so
// that nothing but the whole text ever stands under the name; false when it
// could not be written.
bool WriteTempFile(const std::string& path, std::string_view bytes);

}  // namespace velk
