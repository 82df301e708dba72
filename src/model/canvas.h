#pragma once
// What an object plots itself on: the graphics kernel with the graph
// viewport selected, the one mapping between the world and that viewport's
// pixels, the pen of auxiliary lines, and the abort key. The objects know
// nothing of the program that hands it to them.

#include <cstddef>
#include <cstdint>

#include "model/plot_window.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"

namespace velk {

// The colours a plot draws with besides the object's own.
struct Pen {
  // Dotted auxiliary lines (the sample's guides to the axis).
  std::uint8_t AuxiliaryColour = 15;
};

class Canvas {
 public:
  Canvas(velk::Graphics& graphics, const ScreenMapping& mapping, velk::Input& input, const velk::Pen& pen)
      : Graphics(graphics), Mapping(mapping), Pen(pen), Keys(input) {}

  // The viewport clips everything drawn; pixel (0, 0) is its corner.
  velk::Graphics& Graphics;
  const ScreenMapping Mapping;
  const velk::Pen Pen;

  // True when the user pressed Esc since the last poll; a long plot asks
  // once per step.
  bool AbortRequested() { return Keys.PollAbort() == kCharEsc; }
  // As `polls` of AbortRequested in a row, stopping at the first true.
  bool AbortRequestedIn(std::size_t polls) { return Keys.AbortInPolls(polls); }

 private:
  velk::Input& Keys;
};

}  // namespace velk
