#pragma once
// How the graph cursor shows the point it is on. Both settings outlive a
// single use of the cursor: the coordinate type is the user's choice, and
// a command that wants the value readout or the rubber line sets the line
// mode for the time of one call and puts Plain back afterwards.

#include <cstdint>

namespace velk {

enum class CoordinateType : std::uint8_t {
  Rectangular = 0,  // "x=" ... " y=" ..., guide lines to both axes
  Polar = 1,        // "r=" ... " f=" ..., a guide line to the origin
};

enum class CursorLineMode : std::uint8_t {
  ValueReadout = 0,  // the current object's value at the point, labelled "z"
  RubberLine = 1,    // a line from the start point; the value labelled "r"
  Plain = 2,
};

}  // namespace velk
