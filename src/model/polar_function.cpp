#include "model/polar_function.h"

#include <cmath>
#include <istream>

namespace velk {

PolarFunction::PolarFunction(const Formula& radius, const Formula& start, const Formula& end,
                             std::uint8_t colour)
    : GraphObject(kKindTag, radius, start, end, colour) {
  VarLetter = 'F';
}

PolarFunction::PolarFunction(std::istream& file) : GraphObject(kKindTag) { LoadBlock(file); }

// An undefined radius gives an undefined point. Its product with the cosine
// or sine would stay above the limit nearly everywhere, but not where the
// factor is 0: at t = 0 the y of "1/F" would read as a defined 0 and enter
// the extent.
Real PolarFunction::XAt(Real t) const {
  const Real r = EvaluateFormula(t, 0, Definition);
  return IsDefined(r) ? r * std::cos(t) : UndefinedValue;
}

Real PolarFunction::YAt(Real t) const {
  const Real r = EvaluateFormula(t, 0, Definition);
  return IsDefined(r) ? r * std::sin(t) : UndefinedValue;
}

ObjectKind PolarFunction::KindCode() const { return ObjectKind::PolarFunction; }

std::string PolarFunction::Caption() const { return "R(f)=" + Definition.Text.Str(); }

bool PolarFunction::IsFunctionOfX() const { return false; }

}  // namespace velk
