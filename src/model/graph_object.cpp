/*
 * Gives an object its default behaviour as a function y(x): evaluation, captions, plotting, the
 * extent and the fixed-size block stored in a file. Plotting goes through PlotCurveOn, which asks
 * PreparedPoints for the curve, while SampleExtent calls XAt and YAtPoints itself; by default both
 * paths end in the same Definition. ToBlock and FromBlock use one set of offsets and must change
 * together.
 */
#include "model/graph_object.h"

#include <array>
#include <istream>
#include <ostream>

#include "model/canvas.h"
#include "model/curve_plot.h"

namespace velk {

namespace {

// Low byte first whatever the machine's own order: 0x1234 is stored as 34 12.
void WriteWord(std::uint16_t value, std::uint8_t* out) {
  out[0] = static_cast<std::uint8_t>(value & 0xFF);
  out[1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

// A bound is a constant, so it is evaluated once with both variables at 0 and the number is kept
// beside the formula. Changing Definition without Bind would leave Value stale.
void BoundFormula::Bind(const Formula& formula) {
  Definition = formula;
  Value = EvaluateFormula(0, 0, Definition);
}

void BoundFormula::ToImage(std::uint8_t* out) const {
  Definition.ToImage(out + kFormulaOffset);
  out[kSpareOffset] = Spare;
  PackReal(Value, out + kValueOffset);
}

// Value is taken from the image and not evaluated again, and Spare is kept so that ToImage writes
// the same byte back.
void BoundFormula::FromImage(const std::uint8_t* in) {
  Definition.FromImage(in + kFormulaOffset);
  Spare = in[kSpareOffset];
  Value = UnpackReal(in + kValueOffset);
}

// Binding evaluates both ends at once; the extent is left to ComputeExtent.
GraphObject::GraphObject(std::uint16_t kindTag, const Formula& definition, const Formula& start,
                         const Formula& end, std::uint8_t colour)
    : Definition(definition), Colour(colour), KindTagWord(kindTag) {
  IntervalStart.Bind(start);
  IntervalEnd.Bind(end);
}

void GraphObject::Store(std::ostream& file) const {
  const BlockImage block = ToBlock();
  file.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
}

Real GraphObject::XAt(Real t) const { return t; }

Real GraphObject::YAt(Real t) const { return EvaluateFormula(t, 0, Definition); }

// Stops at the end of the shorter span, so a y shorter than t is not overrun.
void GraphObject::YAtPoints(std::span<const Real> t, std::span<Real> y) const {
  for (std::size_t i = 0; i < t.size() && i < y.size(); ++i) y[i] = YAt(t[i]);
}

namespace {

// Keeps only a reference and computes each value on request, so it must not outlive the object.
class ForwardedPoints final : public CurvePoints {
 public:
  explicit ForwardedPoints(const GraphObject& object) : Object(object) {}
  Real XAt(Real t) const override { return Object.XAt(t); }
  Real YAt(Real t) const override { return Object.YAt(t); }

 private:
  const GraphObject& Object;
};

}  // namespace

std::unique_ptr<CurvePoints> GraphObject::PreparedPoints() const { return std::make_unique<ForwardedPoints>(*this); }

ObjectKind GraphObject::KindCode() const { return ObjectKind::YxFunction; }

std::string GraphObject::Caption() const { return "Y(x)=" + Definition.Text.Str(); }

bool GraphObject::CanMark() const { return true; }

bool GraphObject::IsFunctionOfX() const { return true; }

void GraphObject::Plot(Canvas& canvas, int numberOfPoints) {
  canvas.Graphics.SetColour(Colour);
  // The colour has to be set before this call, which draws in the current one. A plot that was
  // aborted leaves Plotted as it was.
  if (PlotCurveOn(*this, canvas, numberOfPoints) == PlotOutcome::Completed) Plotted = true;
}

void GraphObject::ComputeExtent(int numberOfPoints) { SampleExtent(numberOfPoints); }

std::string GraphObject::ShortCaption(int width) const { return ShortenCaption(Caption(), width); }

// Samples the interval in equal steps and widens the extent by each defined coordinate. With no
// defined value the start values remain.
void GraphObject::SampleExtent(int numberOfPoints) {
  const Real a = IntervalStart.Value;
  const Real b = IntervalEnd.Value;
  // A count below 1 is taken as 1, which avoids a division by zero. From 0 to 10 with 5 points the
  // step is 2, giving the six parameters 0, 2, ... 10.
  const Real step = (b - a) / (numberOfPoints < 1 ? 1 : numberOfPoints);
  MinX = MinY = kExtentStartMin;
  MaxX = MaxY = kExtentStartMax;
  // The parameters t = a, a + step, ... up to b are known before any value
  // is, so the values of a chunk of them are asked for at once.
  constexpr std::size_t kChunk = 256;
  std::array<Real, kChunk> ts;
  std::array<Real, kChunk> ys;
  Real t = a;
  // False when the start lies beyond the end, and then nothing is sampled.
  bool more = t <= b;
  while (more) {
    std::size_t count = 0;
    while (more && count < kChunk) {
      ts[count++] = t;
      // A step too small to move t (or none at all, for an interval loaded
      // from a damaged file) would never reach b.
      const Real next = t + step;
      more = next != t && next <= b;
      t = next;
    }
    YAtPoints(std::span<const Real>(ts.data(), count), std::span<Real>(ys.data(), count));
    for (std::size_t i = 0; i < count; ++i) {
      const Real x = XAt(ts[i]);
      const Real y = ys[i];
      // x and y are tested separately, so a parameter whose y is undefined still widens the extent
      // in x.
      if (IsDefined(x)) {
        if (x < MinX) MinX = x;
        if (x > MaxX) MaxX = x;
      }
      if (IsDefined(y)) {
        if (y < MinY) MinY = y;
        if (y > MaxY) MaxY = y;
      }
    }
  }
}

void GraphObject::ToBlock(std::uint8_t* out) const {
  Definition.ToImage(out + Block::kDefinition);
  out[Block::kVarLetter] = static_cast<std::uint8_t>(VarLetter);
  PackReal(MinX, out + Block::kMinX);
  PackReal(MaxX, out + Block::kMaxX);
  PackReal(MinY, out + Block::kMinY);
  PackReal(MaxY, out + Block::kMaxY);
  IntervalStart.ToImage(out + Block::kIntervalStart);
  IntervalEnd.ToImage(out + Block::kIntervalEnd);
  out[Block::kMarked] = Marked ? 1 : 0;
  out[Block::kColour] = Colour;
  out[Block::kPlotted] = Plotted ? 1 : 0;
  WriteWord(KindTagWord, out + Block::kKindTag);
}

GraphObject::BlockImage GraphObject::ToBlock() const {
  // Zeroed first, so that bytes no field covers are written as 0 and not as leftovers of memory.
  BlockImage block{};
  ToBlock(block.data());
  return block;
}

// Plotted is written by ToBlock but reset here, since an object just loaded has not been drawn
// yet.
void GraphObject::FromBlock(const std::uint8_t* in) {
  Definition.FromImage(in + Block::kDefinition);
  VarLetter = static_cast<char>(in[Block::kVarLetter]);
  MinX = UnpackReal(in + Block::kMinX);
  MaxX = UnpackReal(in + Block::kMaxX);
  MinY = UnpackReal(in + Block::kMinY);
  MaxY = UnpackReal(in + Block::kMaxY);
  IntervalStart.FromImage(in + Block::kIntervalStart);
  IntervalEnd.FromImage(in + Block::kIntervalEnd);
  Marked = in[Block::kMarked] != 0;
  Colour = in[Block::kColour];
  // The kind tag is not read back: the file's header names the kind.
  Plotted = false;
}

bool GraphObject::LoadBlock(std::istream& file) {
  BlockImage block{};
  // A short read returns before FromBlock, so a truncated file leaves the object's fields
  // unchanged.
  if (!file.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size()))) {
    return false;
  }
  FromBlock(block.data());
  return true;
}

// Allows two bytes for each unit of width, dots included: width 10 gives a limit of 20, so a
// caption of 25 bytes keeps 17 and gets "...". With a limit below 3, a caption that is too long
// becomes the dots alone.
std::string ShortenCaption(const std::string& caption, int width) {
  const std::size_t limit = width > 0 ? static_cast<std::size_t>(2 * width) : 0;
  if (caption.size() <= limit) return caption;
  const std::size_t kept = limit >= 3 ? limit - 3 : 0;
  return caption.substr(0, kept) + "...";
}

}  // namespace velk
