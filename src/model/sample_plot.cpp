// The four graphs of a sample: the histogram of the class densities, the
// discrete and the continuous empirical distribution functions, and the
// polygon of the variants' relative frequencies. Each ends with the
// markers of the mean and of the mean plus and minus the standard
// deviation on the x axis.

#include <algorithm>
#include <cmath>

#include "model/canvas.h"
#include "model/plot_window.h"
#include "model/sample_object.h"
#include "platform/graphics.h"

namespace velk {
namespace {

// Solid lines in the object's colour and the line style in force; the
// auxiliary lines dotted in the canvas's auxiliary colour, after which the
// object's colour and the line settings in force come back.
class SamplePainter {
 public:
  SamplePainter(Canvas& canvas, const SampleObject& sample)
      : G(canvas.Graphics),
        Mapping(canvas.Mapping),
        Colour(sample.Colour),
        AuxiliaryColour(canvas.Pen.AuxiliaryColour),
        Left(canvas.Mapping.Window.MinX),
        Right(canvas.Mapping.Window.MaxX) {
    G.SetColour(Colour);
  }

  void Solid(Real x1, Real y1, Real x2, Real y2) { G.Line(Mapping.X(x1), Mapping.Y(y1), Mapping.X(x2), Mapping.Y(y2)); }

  void Dotted(Real x1, Real y1, Real x2, Real y2) {
    const LineSettings saved = G.GetLineSettings();
    G.SetLineStyle(LineStyle::User, kDottedLinePattern);
    G.SetColour(AuxiliaryColour);
    Solid(x1, y1, x2, y2);
    G.SetColour(Colour);
    G.SetLineStyle(saved.Style, saved.Pattern);
  }

  // "|" under the mean and the increment sign under the mean plus and minus
  // the standard deviation, in the object's colour.
  void Markers(Real mean, Real deviation) {
    const TextSettings savedText = G.GetTextSettings();
    G.SetTextStyle(TextFont::Bitmap, 1);
    G.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    const int y = Mapping.Y(0);
    G.DrawText(Mapping.X(mean) - 3, y, "|");
    G.DrawText(Mapping.X(mean - deviation) - 3, y, "\x7F");
    G.DrawText(Mapping.X(mean + deviation) - 3, y, "\x7F");
    G.SetTextSettings(savedText);
  }

  Real WL() const { return Left; }
  Real WR() const { return Right; }

 private:
  Graphics& G;
  ScreenMapping Mapping;
  int Colour;
  int AuxiliaryColour;
  Real Left;
  Real Right;
};

Real ValueOf(const SampleObject& s, int i) { return s.Variants[static_cast<std::size_t>(i)].Value; }
Real FrequencyOf(const SampleObject& s, int i) { return s.Variants[static_cast<std::size_t>(i)].Frequency; }

void DrawHistogram(const SampleObject& s, SamplePainter& painter) {
  const Real n = s.SampleSize;
  const Real h = s.ClassWidth;
  const Real a = s.IntervalStart.Value;
  Real x1 = s.XAt(a);
  Real previous = s.ClassFrequency(1) / n / h;
  painter.Solid(painter.WL(), 0, x1, 0);
  Real x2 = a;
  for (int i = 1; i <= s.ClassCount; ++i) {
    x2 += h;
    const Real height = s.ClassFrequency(i) / n / h;
    painter.Solid(x1, height, x2, height);
    painter.Solid(x1, previous, x1, height);
    painter.Dotted(x1, std::min(std::fabs(previous), std::fabs(height)), x1, 0);
    x1 = x2;
    previous = height;
  }
  painter.Solid(x1, 0, painter.WR(), 0);
  painter.Dotted(x1, 0, x1, previous);
}

void DrawDiscreteCdf(const SampleObject& s, SamplePainter& painter) {
  const int m = s.VariantCount;
  Real total = 0;
  for (int i = 1; i <= m; ++i) total += FrequencyOf(s, i);
  Real cumulative = 0;
  Real previous = 0;
  painter.Solid(ValueOf(s, 1), 0, painter.WL(), 0);
  for (int i = 1; i <= m - 1; ++i) {
    cumulative += FrequencyOf(s, i);
    const Real y = cumulative / total;
    painter.Solid(ValueOf(s, i), previous, ValueOf(s, i), y);
    painter.Solid(ValueOf(s, i), y, ValueOf(s, i + 1), y);
    painter.Dotted(ValueOf(s, i + 1), y, ValueOf(s, i + 1), 0);
    previous = y;
  }
  painter.Solid(ValueOf(s, m), previous, ValueOf(s, m), 1);
  painter.Solid(ValueOf(s, m), 1, painter.WR(), 1);
}

void DrawContinuousCdf(const SampleObject& s, SamplePainter& painter) {
  const Real n = s.SampleSize;
  const Real a = s.IntervalStart.Value;
  Real xp = a;
  Real yp = 0;
  painter.Solid(painter.WL(), 0, a, 0);
  Real x2 = a;
  for (int i = 1; i <= s.ClassCount; ++i) {
    x2 += s.ClassWidth;
    const Real y2 = s.ClassCounts[static_cast<std::size_t>(i)] / n;
    painter.Solid(xp, yp, x2, y2);
    painter.Dotted(xp, yp, xp, 0);
    xp = x2;
    yp = y2;
  }
  painter.Solid(xp, 1, painter.WR(), 1);
  painter.Dotted(xp, yp, xp, 0);
}

void DrawPolygon(const SampleObject& s, SamplePainter& painter) {
  const Real n = s.SampleSize;
  Real xp = ValueOf(s, 1);
  Real yp = FrequencyOf(s, 1) / n;
  for (int i = 2; i <= s.VariantCount; ++i) {
    const Real xc = ValueOf(s, i);
    const Real yc = FrequencyOf(s, i) / n;
    painter.Solid(xp, yp, xc, yc);
    painter.Dotted(xp, yp, xp, 0);
    xp = xc;
    yp = yc;
  }
  painter.Dotted(xp, yp, xp, 0);
}

}  // namespace

void SampleObject::Plot(Canvas& canvas, int) {
  SamplePainter painter(canvas, *this);
  switch (GraphType) {
    case SampleGraphType::Histogram: DrawHistogram(*this, painter); break;
    case SampleGraphType::DiscreteCdf: DrawDiscreteCdf(*this, painter); break;
    case SampleGraphType::ContinuousCdf: DrawContinuousCdf(*this, painter); break;
    case SampleGraphType::Polygon: DrawPolygon(*this, painter); break;
    default: break;  // a type no input gives: only the markers
  }
  painter.Markers(Mean, StdDev);
  Plotted = true;
}

void SampleObject::PlotMarkers(Canvas& canvas) const {
  const GraphicsStateGuard guard(canvas.Graphics);
  SamplePainter(canvas, *this).Markers(Mean, StdDev);
}

}  // namespace velk
