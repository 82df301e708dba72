/*
 * Checks what graph objects share, mostly through y(x) functions built from text: the byte layout
 * of the stored block, construction, captions, the sampled extent and the ways of getting points.
 * The storage tests go from fields to bytes with ToBlock or Store and back through the stream
 * constructor. The extent tests call SampleExtent first and then read MinX to MaxY, which it
 * fills. Small derived kinds with their own YAt show that the bulk and prepared paths agree with
 * the virtual methods.
 */
#include "model/graph_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <limits>
#include <sstream>
#include <string>

#include "model/param_function.h"
#include "model/polar_function.h"
#include "model/yx_function.h"
#include "model/model_fixtures.h"

namespace velk {
namespace {

using testing::MakeFormula;

YxFunction MakeFunction(const char* text, const char* a, const char* b, std::uint8_t colour = 11) {
  return YxFunction(MakeFormula(text), MakeFormula(a), MakeFormula(b), colour);
}

TEST(GraphObjectBlock, FieldsSitAtTheirStoredOffsets) {
  // Checked at compile time. An interval end takes 813 bytes, a formula of 803 and a value of 10:
  // the start's formula is at 843 and its value at 1646, the end's at 1656 and 2459, which leads
  // to the marked flag at 2469.
  static_assert(GraphObject::Block::kSize == 2474);
  static_assert(BoundFormula::kImageSize == 813);
  static_assert(GraphObject::Block::kIntervalEnd + BoundFormula::kImageSize == GraphObject::Block::kMarked);

  YxFunction f = MakeFunction("SIN(X)", "-PI", "2");
  // Different values for the two bounds, so that exchanged offsets would show.
  f.MinY = -1;
  f.MaxX = 2;
  f.Marked = true;
  f.Plotted = true;
  const GraphObject::BlockImage block = f.ToBlock();

  // Texts are stored with their length in front of the characters.
  EXPECT_EQ(block[0], 6);  // length of "SIN(X)"
  EXPECT_EQ(block[1], 'S');
  EXPECT_EQ(block[802], 'X');
  EXPECT_EQ(UnpackReal(&block[813]), 2.0L);
  EXPECT_EQ(UnpackReal(&block[823]), -1.0L);
  EXPECT_EQ(block[843], 3);  // length of "-PI"
  // Compared exactly: the 10 stored bytes must lose nothing of the value. The next check allows
  // for the rounding of PI.
  EXPECT_EQ(UnpackReal(&block[1646]), f.IntervalStart.Value);
  EXPECT_NEAR(static_cast<double>(UnpackReal(&block[1646])), -3.14159265358979, 1e-12);
  EXPECT_EQ(block[1656], 1);  // length of "2"
  EXPECT_EQ(UnpackReal(&block[2459]), 2.0L);
  EXPECT_EQ(block[2469], 1);
  EXPECT_EQ(block[2470], 11);
  EXPECT_EQ(block[2471], 1);
  // The kind tag of y(x), 14378, little-endian.
  EXPECT_EQ(block[2472], 14378 & 0xFF);
  // 14378 = 56 * 256 + 42, so the bytes are 42 and 56. The number is written out here, so a
  // changed constant in the class would fail.
  EXPECT_EQ(block[2473], 14378 >> 8);
}

TEST(GraphObjectBlock, ReadingGivesBackTheSameBytesAndIsNeverPlotted) {
  YxFunction f = MakeFunction("X^2-1", "-2", "3", 13);
  f.MinX = -2;
  f.MaxX = 3;
  f.MinY = -1;
  f.MaxY = 8;
  f.Marked = true;
  f.Plotted = true;
  std::stringstream file;
  f.Store(file);
  ASSERT_EQ(file.str().size(), 2474u);

  YxFunction g(file);
  ASSERT_FALSE(file.fail());
  EXPECT_FALSE(g.Plotted);
  EXPECT_TRUE(g.Marked);
  EXPECT_EQ(g.Colour, 13);
  EXPECT_EQ(g.Definition.Text.Str(), "X^2-1");
  // 3^2 - 1 = 8 shows that the formula can be evaluated after reading, not just that its text came
  // back.
  EXPECT_EQ(g.YAt(3), 8.0L);
  EXPECT_EQ(g.IntervalEnd.Value, 3.0L);
  EXPECT_EQ(g.MaxY, 8.0L);

  // Plotted is the one field that reading does not restore; once it is set again, all 2474 bytes
  // must agree.
  g.Plotted = true;
  EXPECT_EQ(g.ToBlock(), f.ToBlock());
}

TEST(GraphObjectBlock, AShortFileFailsAndLeavesTheObjectEmpty) {
  // 2000 of the 2474 bytes, all 1: a partly copied block would show up as a definition text of
  // length 1.
  std::stringstream file(std::string(2000, '\x01'));
  YxFunction g(file);
  EXPECT_TRUE(file.fail());
  EXPECT_TRUE(g.Definition.Text.empty());
  EXPECT_FALSE(g.Marked);
}

TEST(GraphObjectConstruction, TheCommonConstructorBindsTheIntervalAndClearsTheFlags) {
  const YxFunction f = MakeFunction("1/X", "-PI/2", "2^3", 5);
  EXPECT_EQ(f.VarLetter, 'X');
  EXPECT_EQ(f.Colour, 5);
  EXPECT_FALSE(f.Marked);
  EXPECT_FALSE(f.Plotted);
  EXPECT_EQ(f.IntervalStart.Definition.Text.Str(), "-PI/2");
  EXPECT_NEAR(static_cast<double>(f.IntervalStart.Value), -1.5707963267949, 1e-12);
  EXPECT_EQ(f.IntervalEnd.Value, 8.0L);
  EXPECT_EQ(f.KindCode(), ObjectKind::YxFunction);
  EXPECT_EQ(f.KindTag(), YxFunction::kKindTag);
  EXPECT_TRUE(f.CanMark());
  EXPECT_TRUE(f.IsFunctionOfX());
  EXPECT_EQ(f.XAt(1.25L), 1.25L);
  EXPECT_EQ(f.YAt(4), 0.25L);
  // A pole is reported through the value itself, which is ResultLimit or more.
  EXPECT_GE(f.YAt(0), ResultLimit);
}

TEST(GraphObjectCaption, ShortCaptionCutsAtTwiceTheWidth) {
  const YxFunction f = MakeFunction("SIN(X)+COS(X)", "-5", "5");
  EXPECT_EQ(f.Caption(), "Y(x)=SIN(X)+COS(X)");  // 18 characters
  struct Case {
    int Width;
    const char* Expected;
  };
  const Case cases[] = {
      {9, "Y(x)=SIN(X)+COS(X)"},  // exactly 2 * width: kept whole
      {8, "Y(x)=SIN(X)+C..."},    // 2 * 8 - 3 characters and "..."
      {2, "Y..."},
  };
  for (const Case& c : cases) EXPECT_EQ(f.ShortCaption(c.Width), c.Expected) << c.Width;
}

TEST(GraphObjectExtent, SamplingFindsTheDefinedRange) {
  YxFunction f = MakeFunction("X*X", "-1", "2");
  f.SampleExtent(96);  // step 1/32: every sample point is exact, 0 and 2 among them
  EXPECT_EQ(f.MinX, -1.0L);
  EXPECT_EQ(f.MaxX, 2.0L);
  EXPECT_EQ(f.MinY, 0.0L);
  EXPECT_EQ(f.MaxY, 4.0L);
  // The step is 3 / 3 = 1, so even this coarse sampling meets the minimum at 0.
  f.SampleExtent(3);  // t = -1, 0, 1, 2
  EXPECT_EQ(f.MinY, 0.0L);
  EXPECT_EQ(f.MaxY, 4.0L);
}

TEST(GraphObjectExtent, UndefinedValuesNeverEnter) {
  YxFunction f = MakeFunction("1/X", "-1", "1");
  f.SampleExtent(2);  // t = -1, 0, 1: the pole gives no value
  EXPECT_EQ(f.MinY, -1.0L);
  EXPECT_EQ(f.MaxY, 1.0L);
  EXPECT_EQ(f.MinX, -1.0L);
  EXPECT_EQ(f.MaxX, 1.0L);
}

TEST(GraphObjectExtent, AnObjectUndefinedOnItsWholeIntervalKeepsItsStartValues) {
  YxFunction f = MakeFunction("SQRT(X)", "-5", "-1");
  f.SampleExtent(100);
  // The start values are the wrong way round, so the first defined y replaces both; a minimum
  // above the maximum means that no y was found. 4e400 is beyond the range of a double and needs
  // the wider Real.
  EXPECT_EQ(f.MinY, 4e400L);
  EXPECT_EQ(f.MaxY, -4e400L);
  // The x of a y(x) point is its parameter, always defined.
  EXPECT_EQ(f.MinX, -5.0L);
}

TEST(GraphObjectExtent, AnEndlessIntervalFromADamagedFileStillEnds) {
  YxFunction f = MakeFunction("X", "0", "1");
  // The step becomes infinite as well. A plain walk would go from 0 to infinity and stay there,
  // since infinity plus infinity still satisfies t <= end.
  f.IntervalEnd.Value = std::numeric_limits<Real>::infinity();
  f.SampleExtent(100);
  EXPECT_EQ(f.MinY, 0.0L);
}

// The extent from parameters sampled in chunks is the one a point-by-point
// walk over the same parameters finds, across chunk boundaries and poles.
TEST(GraphObjectExtent, ManyPointsGiveThePointByPointExtent) {
  // A pole inside the interval, a curve defined throughout, and one that is undefined from just
  // above 1 to the end at 1.5.
  for (const char* text : {"1/(X-0.3)", "SIN(5*X)*X^2", "SQRT(1-X*X)"}) {
    for (int points : {255, 256, 1000}) {
      YxFunction f = MakeFunction(text, "-1", "1.5");
      f.SampleExtent(points);
      Real minY = 4e400L;
      Real maxY = -4e400L;
      const Real step = (f.IntervalEnd.Value - f.IntervalStart.Value) / points;
      // The step is added up instead of computing start + i * step. The two round differently, and
      // the comparisons below are exact, so SampleExtent has to arrive at the very same
      // parameters.
      for (Real t = f.IntervalStart.Value; t <= f.IntervalEnd.Value; t += step) {
        const Real y = EvaluateFormula(t, 0, f.Definition);
        if (IsDefined(y)) {
          minY = std::min(minY, y);
          maxY = std::max(maxY, y);
        }
      }
      EXPECT_EQ(f.MinY, minY) << text << " over " << points;
      EXPECT_EQ(f.MaxY, maxY) << text << " over " << points;
    }
  }
}

// A kind with a curve of its own (here y = 2t) gets its own values into the
// extent without knowing of the points-at-once operation.
TEST(GraphObjectExtent, AKindWithItsOwnYAtKeepsIt) {
  class Doubled : public YxFunction {
   public:
    using YxFunction::YxFunction;
    Real YAt(Real t) const override { return 2 * t; }
    // Goes back to the base version, which takes its values from the virtual YAt. A version that
    // evaluates the definition X would give -1 and 3 instead of the -2 and 6 expected below.
    void YAtPoints(std::span<const Real> t, std::span<Real> y) const override { GraphObject::YAtPoints(t, y); }
  };
  Doubled f(MakeFormula("X"), MakeFormula("-1"), MakeFormula("3"), 11);
  f.SampleExtent(4);
  EXPECT_EQ(f.MinY, -2.0L);
  EXPECT_EQ(f.MaxY, 6.0L);
}

// The prepared curve of every kind with formulas, and of a kind with a
// curve of its own, gives XAt and YAt bit for bit, undefined points
// included.
TEST(GraphObjectPreparedPoints, GiveTheObjectsOwnValues) {
  class Doubled : public YxFunction {
   public:
    using YxFunction::YxFunction;
    Real YAt(Real t) const override { return 2 * t; }
    // As with YAtPoints above, the base version is chosen so that the points follow this YAt and
    // not the stored formula X.
    std::unique_ptr<CurvePoints> PreparedPoints() const override { return GraphObject::PreparedPoints(); }
  };
  // From -4 to 4 each formula meets undefined points: 1/X and 1/F at 0, LN(T) up to 0, SQRT(4-T*T)
  // beyond 2 on both sides.
  const Formula a = MakeFormula("-4");
  const Formula b = MakeFormula("4");
  const YxFunction yx(MakeFormula("SIN(X)*X^2+1/X"), a, b, 11);
  const ParamFunction param(MakeFormula("LN(T)+T"), MakeFormula("SQRT(4-T*T)"), a, b, 11);
  const PolarFunction polar(MakeFormula("1/F"), a, b, 11);
  const Doubled doubled(MakeFormula("X"), a, b, 11);
  const GraphObject* const objects[] = {&yx, &param, &polar, &doubled};
  // Compares the 10 bytes that carry the value; the rest of a Real is padding with no fixed
  // content. Unlike ==, this tells 0 from -0 and accepts equal NaN patterns.
  const auto same = [](Real u, Real v) { return std::memcmp(&u, &v, 10) == 0; };
  for (const GraphObject* object : objects) {
    const std::unique_ptr<CurvePoints> points = object->PreparedPoints();
    // 0.125 is exact in binary, so the walk hits 0 and both ends precisely, 65 points in all.
    for (Real t = -4; t <= 4; t += 0.125L) {
      EXPECT_TRUE(same(points->XAt(t), object->XAt(t))) << object->Caption() << " x at " << static_cast<double>(t);
      EXPECT_TRUE(same(points->YAt(t), object->YAt(t))) << object->Caption() << " y at " << static_cast<double>(t);
    }
  }
}

TEST(BoundFormulaBind, KeepsTheFormulaAndItsValue) {
  Formula formula;
  ASSERT_TRUE(TranslateText("PI/2", formula));
  BoundFormula bound;
  bound.Bind(formula);
  EXPECT_EQ(bound.Definition.Text.Str(), "PI/2");
  // The translated code must be carried over along with the text, since evaluation works from the
  // formula and not only from Value.
  EXPECT_EQ(bound.Definition.Code, formula.Code);
  EXPECT_NEAR(bound.Value, 1.5707963267948966L, 1e-15L);
}

}  // namespace
}  // namespace velk
