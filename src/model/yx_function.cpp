/*
 * Uses the parameter itself as x and the formula's value as y, either for a whole batch of points
 * at once or one by one through a prepared evaluator.
 */
#include "model/yx_function.h"

#include <istream>

#include "formula/point_evaluator.h"

namespace velk {

YxFunction::YxFunction(const Formula& definition, const Formula& start, const Formula& end,
                       std::uint8_t colour)
    : GraphObject(kKindTag, definition, start, end, colour) {
  VarLetter = 'X';
}

YxFunction::YxFunction(std::istream& file) : GraphObject(kKindTag) { LoadBlock(file); }

ObjectKind YxFunction::KindCode() const { return ObjectKind::YxFunction; }

void YxFunction::YAtPoints(std::span<const Real> t, std::span<Real> y) const {
  EvaluateFormulaBatch(Definition, t, 0, y);
}

namespace {

class PreparedYx final : public CurvePoints {
 public:
  // The evaluator is built once here, so YAt does not set it up again for each point.
  explicit PreparedYx(const Formula& definition) : Y(definition) {}
  Real XAt(Real t) const override { return t; }
  Real YAt(Real t) const override { return Y.Evaluate(t); }

 private:
  PointEvaluator Y;
};

}  // namespace

std::unique_ptr<CurvePoints> YxFunction::PreparedPoints() const { return std::make_unique<PreparedYx>(Definition); }

}  // namespace velk
