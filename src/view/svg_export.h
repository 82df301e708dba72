#pragma once
// The graph window as an SVG picture for worksheets: the axes, grid and
// labels and every plotted object drawn once more with a recorder on the
// graphics kernel, and the shapes written as vectors in their colours —
// lines joined into paths at the plot's own points, arcs and circles as
// arcs and ellipses, bars and patterns as rectangles and patterns, single
// pixels as pixel squares, texts of the bitmap font as texts. What
// commands drew over the plot afterwards (hatching, shading, marks) lies
// on top as its pixels. The screen itself is left as it was.

#include <string>
#include <vector>

#include "platform/drawing_recorder.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"

namespace velk {

class App;

// Collects the shapes drawn inside `area` (screen pixels) in coordinates of
// that area, one pixel a unit, pixel centres at half units.
class SvgRecorder final : public DrawingRecorder {
 public:
  SvgRecorder(const IntRect& area, const Framebuffer& screen, const Graphics& graphics);

  void Line(IntPoint a, IntPoint b, int colour, std::uint16_t pattern, const IntRect& clip) override;
  void Arc(IntPoint centre, int xRadius, int yRadius, int startAngle, int endAngle, int colour,
           const IntRect& clip) override;
  void Bar(const IntRect& area, const FillSettings& fill) override;
  void Pixel(IntPoint at, int colour) override;
  void Text(IntPoint topLeft, std::string_view cp852, int size, int colour, const IntRect& clip) override;

  // The whole document.
  std::string Document();

 private:
  enum class Open { None, Path, Pixels };
  void Close();
  std::string ColourOf(int colour) const;
  std::string PatternOf(const FillSettings& fill);
  bool Touches(const IntRect& clip) const { return !clip.Intersected(Area).IsEmpty(); }

  IntRect Area;
  const Framebuffer& Screen;
  const Graphics& Kernel;
  std::vector<std::string> Patterns;  // <pattern> definitions
  std::string Body;
  // The path being joined: its colour and pattern and where it ends.
  Open Current = Open::None;
  int OpenColour = -1;
  std::uint16_t OpenPattern = 0;
  IntPoint OpenEnd;
};

// The SVG document of the graph window as it shows now: the plot's shapes,
// and the pixels where the screen differs from a fresh plot on top.
std::string GraphWindowSvg(App& app);

// Ctrl-E: writes GraphWindowSvg into the working directory under the next
// free name velk001.svg ... velk999.svg, never over a file and never in
// part; the name written, or why nothing was, goes to the "Status" panel.
void ExportGraphSvg(App& app);

}  // namespace velk
