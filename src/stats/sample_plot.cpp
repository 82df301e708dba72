// The four graphs of a sample: the histogram of the class densities, the
// discrete and the continuous empirical distribution functions, and the
// polygon of the variants' relative frequencies. Each ends with the
// markers of the mean and of the mean plus and minus the standard
// deviation on the x axis.

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "platform/graphics.h"
#include "stats/sample_object.h"
#include "view/plot_window.h"

namespace velk {
namespace {

// Solid lines in the object's colour and the line style in force; the
// auxiliary lines dotted in the colour of the edit frame, after which the
// object's colour and the line settings in force come back.
class SampleCanvas {
 public:
  SampleCanvas(App& app, const SampleObject& sample)
      : G(app.Graphics),
        Mapping{app.PlotWindow, ViewSize{app.ViewW, app.ViewH}},
        Colour(sample.Colour),
        AuxiliaryColour(app.Colours.EditFrame),
        Left(app.PlotWindow.MinX),
        Right(app.PlotWindow.MaxX) {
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

void DrawHistogram(const SampleObject& s, SampleCanvas& canvas) {
  const Real n = s.SampleSize;
  const Real h = s.ClassWidth;
  const Real a = s.IntervalStart.Value;
  Real x1 = s.XAt(a);
  Real previous = s.ClassFrequency(1) / n / h;
  canvas.Solid(canvas.WL(), 0, x1, 0);
  Real x2 = a;
  for (int i = 1; i <= s.ClassCount; ++i) {
    x2 += h;
    const Real height = s.ClassFrequency(i) / n / h;
    canvas.Solid(x1, height, x2, height);
    canvas.Solid(x1, previous, x1, height);
    canvas.Dotted(x1, std::min(std::fabs(previous), std::fabs(height)), x1, 0);
    x1 = x2;
    previous = height;
  }
  canvas.Solid(x1, 0, canvas.WR(), 0);
  canvas.Dotted(x1, 0, x1, previous);
}

void DrawDiscreteCdf(const SampleObject& s, SampleCanvas& canvas) {
  const int m = s.VariantCount;
  Real total = 0;
  for (int i = 1; i <= m; ++i) total += FrequencyOf(s, i);
  Real cumulative = 0;
  Real previous = 0;
  canvas.Solid(ValueOf(s, 1), 0, canvas.WL(), 0);
  for (int i = 1; i <= m - 1; ++i) {
    cumulative += FrequencyOf(s, i);
    const Real y = cumulative / total;
    canvas.Solid(ValueOf(s, i), previous, ValueOf(s, i), y);
    canvas.Solid(ValueOf(s, i), y, ValueOf(s, i + 1), y);
    canvas.Dotted(ValueOf(s, i + 1), y, ValueOf(s, i + 1), 0);
    previous = y;
  }
  canvas.Solid(ValueOf(s, m), previous, ValueOf(s, m), 1);
  canvas.Solid(ValueOf(s, m), 1, canvas.WR(), 1);
}

void DrawContinuousCdf(const SampleObject& s, SampleCanvas& canvas) {
  const Real n = s.SampleSize;
  const Real a = s.IntervalStart.Value;
  Real xp = a;
  Real yp = 0;
  canvas.Solid(canvas.WL(), 0, a, 0);
  Real x2 = a;
  for (int i = 1; i <= s.ClassCount; ++i) {
    x2 += s.ClassWidth;
    const Real y2 = s.ClassCounts[static_cast<std::size_t>(i)] / n;
    canvas.Solid(xp, yp, x2, y2);
    canvas.Dotted(xp, yp, xp, 0);
    xp = x2;
    yp = y2;
  }
  canvas.Solid(xp, 1, canvas.WR(), 1);
  canvas.Dotted(xp, yp, xp, 0);
}

void DrawPolygon(const SampleObject& s, SampleCanvas& canvas) {
  const Real n = s.SampleSize;
  Real xp = ValueOf(s, 1);
  Real yp = FrequencyOf(s, 1) / n;
  for (int i = 2; i <= s.VariantCount; ++i) {
    const Real xc = ValueOf(s, i);
    const Real yc = FrequencyOf(s, i) / n;
    canvas.Solid(xp, yp, xc, yc);
    canvas.Dotted(xp, yp, xp, 0);
    xp = xc;
    yp = yc;
  }
  canvas.Dotted(xp, yp, xp, 0);
}

}  // namespace

void SampleObject::Plot(App& app) {
  SampleCanvas canvas(app, *this);
  switch (GraphType) {
    case SampleGraphType::Histogram: DrawHistogram(*this, canvas); break;
    case SampleGraphType::DiscreteCdf: DrawDiscreteCdf(*this, canvas); break;
    case SampleGraphType::ContinuousCdf: DrawContinuousCdf(*this, canvas); break;
    case SampleGraphType::Polygon: DrawPolygon(*this, canvas); break;
    default: break;  // a type no input gives: only the markers
  }
  canvas.Markers(Mean, StdDev);
  Plotted = true;
}

void SampleObject::PlotMarkers(App& app) const {
  const GraphicsStateGuard guard(app.Graphics);
  SampleCanvas(app, *this).Markers(Mean, StdDev);
}

}  // namespace velk
