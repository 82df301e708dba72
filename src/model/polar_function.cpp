/*
 * Turns a radius formula into points of the plane. XAt and YAt of both the curve and its prepared
 * form evaluate the radius at t and pass it with the angle to PolarX or PolarY, so the two paths
 * treat an undefined radius alike.
 */
#include "model/polar_function.h"

#include <cmath>
#include <istream>

#include "formula/point_evaluator.h"

namespace velk {

PolarFunction::PolarFunction(const Formula& radius, const Formula& start, const Formula& end,
                             std::uint8_t colour)
    : GraphObject(kKindTag, radius, start, end, colour) {
  VarLetter = 'F';
}

// A polar curve adds no stored fields of its own to the common block, so loading that block is the
// whole of reading it.
PolarFunction::PolarFunction(std::istream& file) : GraphObject(kKindTag) { LoadBlock(file); }

Real PolarFunction::XAt(Real t) const { return PolarX(EvaluateFormula(t, 0, Definition), t); }

Real PolarFunction::YAt(Real t) const { return PolarY(EvaluateFormula(t, 0, Definition), t); }

namespace {

class PreparedPolar final : public CurvePoints {
 public:
  explicit PreparedPolar(const Formula& radius) : Radius(radius) {}
  Real XAt(Real t) const override { return PolarFunction::PolarX(Radius.Evaluate(t), t); }
  Real YAt(Real t) const override { return PolarFunction::PolarY(Radius.Evaluate(t), t); }

 private:
  PointEvaluator Radius;
};

}  // namespace

std::unique_ptr<CurvePoints> PolarFunction::PreparedPoints() const {
  return std::make_unique<PreparedPolar>(Definition);
}

ObjectKind PolarFunction::KindCode() const { return ObjectKind::PolarFunction; }

std::string PolarFunction::Caption() const { return "R(f)=" + Definition.Text.Str(); }

bool PolarFunction::IsFunctionOfX() const { return false; }

}  // namespace velk
