#pragma once
// The common base of the seven object kinds: every object is a parametric
// curve t -> (XAt(t), YAt(t)) over its interval [A, B], and every command
// works on it through the virtual operations below.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>

#include "formula/formula.h"
#include "formula/real.h"

namespace velk {

class Canvas;

// The kind codes; they are the bytes of the workspace file's header.
enum class ObjectKind : std::uint8_t {
  YxFunction = 0,
  PolarFunction = 1,
  ParamFunction = 2,
  Sample = 3,
  Table = 4,
  ImplicitCurve = 5,
  Polyline = 6,
};
inline constexpr int kObjectKindCount = 7;

// A formula that keeps its value at x = y = 0, so that interval ends may be
// typed as expressions ("PI/2") and are still used as plain numbers.
struct BoundFormula {
  static constexpr std::size_t kFormulaOffset = 0;
  static constexpr std::size_t kSpareOffset = 802;
  static constexpr std::size_t kValueOffset = 803;
  static constexpr std::size_t kImageSize = 813;

  Formula Definition;
  std::uint8_t Spare = 0;
  Real Value = 0;

  // Copies the formula and evaluates it.
  void Bind(const Formula& formula);

  void ToImage(std::uint8_t* out) const;
  void FromImage(const std::uint8_t* in);
};

// The start values of an extent: beyond anything a formula can return, so
// the first defined value replaces them.
inline constexpr Real kExtentStartMin = 4e400L;
inline constexpr Real kExtentStartMax = -4e400L;

// An object's curve at one parameter after another, for a walk along it
// (the plot's adaptive steps): XAt and YAt's values, bit for bit, with the
// kind's formulas compiled once (formula/point_evaluator.h) where it has
// formulas.
class CurvePoints {
 public:
  virtual ~CurvePoints() = default;
  virtual Real XAt(Real t) const = 0;
  virtual Real YAt(Real t) const = 0;
};

class GraphObject {
 public:
  // The stored block of the function kinds, byte-exact.
  struct Block {
    static constexpr std::size_t kDefinition = 0;
    static constexpr std::size_t kVarLetter = 802;
    static constexpr std::size_t kMinX = 803;
    static constexpr std::size_t kMaxX = 813;
    static constexpr std::size_t kMinY = 823;
    static constexpr std::size_t kMaxY = 833;
    static constexpr std::size_t kIntervalStart = 843;
    static constexpr std::size_t kIntervalEnd = 1656;
    static constexpr std::size_t kMarked = 2469;
    static constexpr std::size_t kColour = 2470;
    static constexpr std::size_t kPlotted = 2471;
    static constexpr std::size_t kKindTag = 2472;
    static constexpr std::size_t kSize = 2474;
  };
  using BlockImage = std::array<std::uint8_t, Block::kSize>;

  GraphObject(const GraphObject&) = default;
  GraphObject& operator=(const GraphObject&) = default;

  // The operations every kind has. The dialogs and the info panel of a
  // kind belong to the commands: objects/object_ui.h holds them, a table of
  // them for each kind.

  // Appends the stored form to an open file; failures show in the stream's
  // state.
  virtual void Store(std::ostream& file) const;
  virtual ~GraphObject() = default;
  // The curve point at parameter t.
  virtual Real XAt(Real t) const;
  virtual Real YAt(Real t) const;
  virtual ObjectKind KindCode() const;
  // A one-line description, code page 852.
  virtual std::string Caption() const;
  virtual bool CanMark() const;
  // Is the object the graph of a function of x.
  virtual bool IsFunctionOfX() const;
  // Draws on the canvas, sampling a curve in steps of 1/numberOfPoints of
  // the window's width, and sets Plotted when the drawing completes.
  virtual void Plot(Canvas& canvas, int numberOfPoints);
  // Sets MinX..MaxY; the kinds that sample take numberOfPoints steps.
  virtual void ComputeExtent(int numberOfPoints);
  // The caption cut to fit two panel lines of `width` characters.
  virtual std::string ShortCaption(int width) const;

  // The sampling of the default ComputeExtent, over NumberOfPoints steps.
  void SampleExtent(int numberOfPoints);

  // y[i] = YAt(t[i]) for every i (t and y of one size), for callers that
  // know their parameters before they need the values. Kinds whose YAt
  // evaluates a formula evaluate it at all the points at once.
  virtual void YAtPoints(std::span<const Real> t, std::span<Real> y) const;
  // The curve for a walk along it; the object must stay as it is while the
  // walk lasts. Kinds without formulas of their own answer through XAt and
  // YAt.
  virtual std::unique_ptr<CurvePoints> PreparedPoints() const;

  // The 2474-byte block. Reading ignores the kind tag and the stored
  // Plotted flag: a loaded object is never plotted.
  void ToBlock(std::uint8_t* out) const;
  void FromBlock(const std::uint8_t* in);
  BlockImage ToBlock() const;

  std::uint16_t KindTag() const { return KindTagWord; }

  Formula Definition;
  char VarLetter = 'X';
  Real MinX = 0;
  Real MaxX = 0;
  Real MinY = 0;
  Real MaxY = 0;
  BoundFormula IntervalStart;
  BoundFormula IntervalEnd;
  bool Marked = false;
  std::uint8_t Colour = 15;
  bool Plotted = false;

 protected:
  // The common constructor of the function kinds.
  GraphObject(std::uint16_t kindTag, const Formula& definition, const Formula& start,
              const Formula& end, std::uint8_t colour);
  // An empty object, to be filled from a file.
  explicit GraphObject(std::uint16_t kindTag) : KindTagWord(kindTag) {}

  // Reads the block from a file over this object; false (and the stream's
  // fail state) when the file ends first.
  bool LoadBlock(std::istream& file);

 private:
  // Which kind the stored block belongs to; written as its tag word.
  std::uint16_t KindTagWord;
};

// The default ShortCaption rule on any caption.
std::string ShortenCaption(const std::string& caption, int width);

}  // namespace velk
