/*
 * Draws the plot a second time with a recorder on the graphics kernel and turns the recorded
 * shapes into SVG text. GraphWindowSvg redraws inside an OffScreenDrawing, which then puts back
 * the pixels, the window and the plotted flags, and records as pixel squares what differs between
 * the restored screen and the redrawn one. SvgRecorder appends to one Body in drawing order, so
 * later shapes cover earlier ones. Joined lines and runs of pixels keep a path element open, which
 * has to be closed before another element starts.
 */
#include "view/svg_export.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "app/app.h"
#include "platform/cp852.h"
#include "ui/windows.h"
#include "view/numbered_export.h"
#include "view/view_commands.h"

namespace velk {
namespace {

// Ten significant digits without trailing zeros: 12 becomes "12" and 12.5 stays "12.5".
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// The point of a pixel's centre in the area's units.
std::string Point(IntPoint p, const IntRect& area) {
  // With area.X1 = 100, pixel column 110 becomes 10.5, so an upright stroke one unit wide covers
  // just the column from 10 to 11.
  return Number(p.X - area.X1 + 0.5) + " " + Number(p.Y - area.Y1 + 0.5);
}

// Text for XML: the screen font's pictures of the codes below 32 (the
// arrows of the corner labels, the triangles) as the characters they show,
// other control codes as blanks, and the markup characters escaped.
std::string Escaped(std::string_view cp852) {
  std::string out;
  for (char c : cp852) {
    switch (static_cast<unsigned char>(c)) {
      // These continue statements move on to the next character, past the blank and the escaping
      // below.
      case 16: out += "►"; continue;
      case 17: out += "◄"; continue;
      case 24: out += "↑"; continue;
      case 25: out += "↓"; continue;
      case 26: out += "→"; continue;
      case 27: out += "←"; continue;
      default: break;
    }
    if (static_cast<unsigned char>(c) < 32) {
      out += ' ';
      continue;
    }
    const std::string utf8 = FromCp852(std::string_view(&c, 1));
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += utf8; break;
    }
  }
  return out;
}

// Restores the screen, the plotted flags and the recorder however the
// drawing ends.
class OffScreenDrawing {
 public:
  // Everything is saved before the recorder goes in, because the redraw overwrites the pixels and
  // ClearGraph resets the plotted flags. Slots count from 1 and the array from 0; an empty slot is
  // saved as not plotted.
  OffScreenDrawing(App& app, DrawingRecorder& recorder)
      : Program(app), SavedPixels(app.Screen.Pixels), SavedWindow(app.PlotWindow), Guard(app.Graphics) {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      const GraphObject* object = app.Slots.Object(slot);
      SavedPlotted[slot - 1] = object != nullptr && object->Plotted;
    }
    Program.Graphics.SetRecorder(&recorder);
  }
  // The recorder is detached first, so it outlives its use by the kernel. Guard, being a member,
  // restores the graphics state after this body has run.
  ~OffScreenDrawing() {
    Program.Graphics.SetRecorder(nullptr);
    Program.Screen.Pixels = SavedPixels;
    // Assigns only the PlotWindow part of the application's window, the same part that the
    // constructor copied.
    static_cast<PlotWindow&>(Program.PlotWindow) = SavedWindow;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      if (GraphObject* object = Program.Slots.Object(slot)) object->Plotted = SavedPlotted[slot - 1];
    }
  }
  OffScreenDrawing(const OffScreenDrawing&) = delete;
  OffScreenDrawing& operator=(const OffScreenDrawing&) = delete;

 private:
  App& Program;
  std::vector<std::uint8_t> SavedPixels;
  PlotWindow SavedWindow;
  GraphicsStateGuard Guard;
  std::array<bool, kSlotCount> SavedPlotted{};
};

}  // namespace

SvgRecorder::SvgRecorder(const IntRect& area, const Framebuffer& screen, const Graphics& graphics)
    : Area(area), Screen(screen), Kernel(graphics) {}

std::string SvgRecorder::ColourOf(int colour) const {
  // The mask keeps the index within the first 16 palette entries.
  const Rgb rgb = Screen.Palette[Kernel.PixelValueOf(colour) & 15];
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.R, rgb.G, rgb.B);
  return text;
}

// Body may end inside the d attribute of an unfinished path; the closing quote, the paint and the
// end of the element are added here. With nothing open it does nothing, so callers need not check
// first.
void SvgRecorder::Close() {
  if (Current == Open::Path) {
    Body += "\" fill=\"none\" stroke=\"" + ColourOf(OpenColour) + "\"";
    // Square caps would close the one-pixel gaps of a dotted line.
    if (OpenPattern != 0xFFFF) Body += " stroke-dasharray=\"1 1\" stroke-linecap=\"butt\"";
    Body += "/>\n";
  } else if (Current == Open::Pixels) {
    Body += "\" fill=\"" + ColourOf(OpenColour) + "\"/>\n";
  }
  Current = Open::None;
}

void SvgRecorder::Line(IntPoint a, IntPoint b, int colour, std::uint16_t pattern, const IntRect& clip) {
  // Only the clip rectangle is tested, not the line; what sticks out of the area is cut by the
  // clip path that Document puts around the body.
  if (!Touches(clip)) return;
  // A line continues the open path only if it starts exactly where the last one ended, in the same
  // colour and pattern: (0,0)-(5,5) followed by (5,5)-(9,2) gives one path with two L steps, while
  // (9,2)-(5,5) would start a new one.
  const bool joins = Current == Open::Path && OpenColour == colour && OpenPattern == pattern &&
                     OpenEnd.X == a.X && OpenEnd.Y == a.Y;
  if (!joins) {
    Close();
    Body += "<path d=\"M " + Point(a, Area);
    Current = Open::Path;
    OpenColour = colour;
    OpenPattern = pattern;
  }
  Body += " L " + Point(b, Area);
  OpenEnd = b;
}

void SvgRecorder::Arc(IntPoint centre, int xRadius, int yRadius, int startAngle, int endAngle, int colour,
                      const IntRect& clip) {
  if (!Touches(clip)) return;
  Close();
  const std::string stroke = "\" fill=\"none\" stroke=\"" + ColourOf(colour) + "\"/>\n";
  const double cx = centre.X - Area.X1 + 0.5, cy = centre.Y - Area.Y1 + 0.5;
  // An SVG arc whose two ends coincide draws nothing, so a full turn has to be an ellipse.
  if (endAngle - startAngle >= 360) {
    Body += "<ellipse cx=\"" + Number(cx) + "\" cy=\"" + Number(cy) + "\" rx=\"" + Number(xRadius) +
            "\" ry=\"" + Number(yRadius) + stroke;
    return;
  }
  const double start = startAngle * std::numbers::pi / 180, end = endAngle * std::numbers::pi / 180;
  // Only the large-arc flag needs the sweep, brought into 0 to 360 so that arcs across the zero
  // angle work: from 300 to 60 degrees is -240, which becomes 120 and the small arc, while from 0
  // to 270 gives the large one.
  double sweep = std::fmod(endAngle - startAngle, 360.0);
  if (sweep < 0) sweep += 360;
  // Angles run counter-clockwise on the screen, which is SVG's negative
  // sweep with its rows growing downwards.
  Body += "<path d=\"M " + Number(cx + xRadius * std::cos(start)) + " " + Number(cy - yRadius * std::sin(start)) +
          " A " + Number(xRadius) + " " + Number(yRadius) + " 0 " + (sweep > 180 ? "1" : "0") + " 0 " +
          Number(cx + xRadius * std::cos(end)) + " " + Number(cy - yRadius * std::sin(end)) + stroke;
}

// The id is the index the definition is about to take in Patterns (p0, p1 and so on), so it must
// be formed before the push_back. Each call adds a definition, also for a fill seen before.
std::string SvgRecorder::PatternOf(const FillSettings& fill) {
  // Appended, not added to a literal: GCC 12 warns falsely of overlapping
  // copies in "literal" + std::string (-Wrestrict).
  const std::string id = std::string(1, 'p').append(std::to_string(Patterns.size()));
  // The pattern repeats from the screen's top-left corner.
  std::string def = "<pattern id=\"" + id + "\" patternUnits=\"userSpaceOnUse\" x=\"" +
                    Number(-Area.X1) + "\" y=\"" + Number(-Area.Y1) +
                    "\" width=\"8\" height=\"8\"><rect width=\"8\" height=\"8\" fill=\"" + ColourOf(0) +
                    "\"/><path d=\"";
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      // The highest bit of a row is its leftmost pixel: 0x80 sets column 0 alone. Set bits become
      // unit squares over a tile of colour 0.
      if ((fill.Pattern[row] >> (7 - column)) & 1) {
        def.append(1, 'M').append(std::to_string(column)).append(1, ' ').append(std::to_string(row)).append("h1v1h-1z");
      }
    }
  }
  def += "\" fill=\"" + ColourOf(fill.Colour) + "\"/></pattern>\n";
  Patterns.push_back(def);
  return "url(#" + id + ")";
}

void SvgRecorder::Bar(const IntRect& area, const FillSettings& fill) {
  // The bar is cut to the area here. Rectangles are placed by pixel edges, not centres, so no half
  // unit is added.
  const IntRect inside = area.Intersected(Area);
  if (inside.IsEmpty()) return;
  Close();
  std::string paint;
  switch (fill.Style) {
    case FillStyle::Empty: paint = ColourOf(0); break;
    case FillStyle::Solid: paint = ColourOf(fill.Colour); break;
    case FillStyle::User: paint = PatternOf(fill); break;
  }
  Body += "<rect x=\"" + Number(inside.X1 - Area.X1) + "\" y=\"" + Number(inside.Y1 - Area.Y1) + "\" width=\"" +
          Number(inside.Width()) + "\" height=\"" + Number(inside.Height()) + "\" fill=\"" + paint + "\"/>\n";
}

void SvgRecorder::Pixel(IntPoint at, int colour) {
  if (!Area.Contains(at)) return;
  // Pixels in a row with one colour share a path element; column 3, row 4 of the area adds "M3
  // 4h1v1h-1z", a closed unit square.
  if (Current != Open::Pixels || OpenColour != colour) {
    Close();
    Body += "<path d=\"";
    Current = Open::Pixels;
    OpenColour = colour;
  }
  Body.append(1, 'M').append(std::to_string(at.X - Area.X1)).append(1, ' ');
  Body.append(std::to_string(at.Y - Area.Y1)).append("h1v1h-1z");
}

void SvgRecorder::Text(IntPoint topLeft, std::string_view cp852, int size, int colour, const IntRect& clip) {
  if (!Touches(clip)) return;
  Close();
  // The bitmap font is 8 pixels wide per size step, and textLength makes whatever font the viewer
  // has fill the same width: 5 characters at size 2 take 80 units. SVG places text by its
  // baseline, here 7 pixels per size step below the top.
  const int width = 8 * size * static_cast<int>(cp852.size());
  Body += "<text x=\"" + Number(topLeft.X - Area.X1) + "\" y=\"" + Number(topLeft.Y - Area.Y1 + 7 * size) +
          "\" font-family=\"monospace\" font-size=\"" + Number(9.5 * size) + "\" textLength=\"" +
          Number(width) + "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" + ColourOf(colour) + "\">" +
          Escaped(cp852) + "</text>\n";
}

std::string SvgRecorder::Document() {
  // Without this the last path would stay unfinished in the text.
  Close();
  const std::string w = Number(Area.Width()), h = Number(Area.Height());
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" + h +
                    "\" viewBox=\"0 0 " + w + " " + h + "\" stroke-linecap=\"square\" stroke-width=\"1\">\n<defs>\n";
  svg += "<clipPath id=\"graph\"><rect width=\"" + w + "\" height=\"" + h + "\"/></clipPath>\n";
  for (const std::string& pattern : Patterns) svg += pattern;
  svg += "</defs>\n<g clip-path=\"url(#graph)\">\n" + Body + "</g>\n</svg>\n";
  return svg;
}

std::string GraphWindowSvg(App& app) {
  const IntRect& area = app.Layout.GraphView;
  SvgRecorder recorder(area, app.Screen, app.Graphics);
  std::vector<std::uint8_t> redrawn;
  {
    const OffScreenDrawing drawing(app, recorder);
    // The window as it is, not the automatic one a replot would fit.
    app.PlotWindow.AutoScale = false;
    if (app.PlotWindow.GraphShown) {
      Replot(app);
    } else {
      ClearGraph(app);
    }
    // Copied before the block ends, since the destructor of OffScreenDrawing puts the old pixels
    // back; below, app.Screen is again what the user sees.
    redrawn = app.Screen.Pixels;
  }
  // What commands drew over the picture since (hatching, shading, the
  // circles at roots, tangents) is no object's drawing: it goes on top as
  // the pixels it is.
  for (int y = area.Y1; y <= area.Y2; ++y) {
    // Both bounds are inclusive. Going along the rows lets neighbours of one colour join into one
    // path.
    for (int x = area.X1; x <= area.X2; ++x) {
      const std::uint8_t shown = app.Screen.At(x, y);
      if (shown != redrawn[static_cast<std::size_t>(y) * app.Screen.Width + x]) recorder.Pixel({x, y}, shown);
    }
  }
  return recorder.Document();
}

void ExportGraphSvg(App& app) {
  WriteNumberedExport(app, ".svg", GraphWindowSvg(app), "Zapisano rysunek:", "Nie zapisano pliku SVG!");
}

}  // namespace velk
