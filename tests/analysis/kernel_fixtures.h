#pragma once
// Objects for the kernel and drawing tests: y(x) functions over a given
// interval, one that counts its evaluations, and the unit circle as a
// parametric curve. The ones with values of their own derive from
// GraphObject itself, whose YAtPoints asks YAt point by point.

#include <cmath>
#include <memory>

#include "model/yx_function.h"
#include "objects/object_fixtures.h"

namespace velk::testing {

inline std::unique_ptr<YxFunction> MakeFunction(const char* text, const char* start, const char* end) {
  return std::make_unique<YxFunction>(MakeFormula(text), MakeFormula(start), MakeFormula(end), 11);
}

// A y(x) function that counts how often the kernels ask it for y.
class CountingFunction : public GraphObject {
 public:
  CountingFunction(const char* text, const char* start, const char* end)
      : GraphObject(YxFunction::kKindTag, MakeFormula(text), MakeFormula(start), MakeFormula(end), 11) {}
  Real YAt(Real t) const override {
    ++Calls;
    return GraphObject::YAt(t);
  }
  mutable int Calls = 0;
};

// x = cos t, y = sin t over [A, B]: a curve whose parameter is not x.
class UnitCircle : public GraphObject {
 public:
  UnitCircle(const char* start, const char* end)
      : GraphObject(YxFunction::kKindTag, MakeFormula("T"), MakeFormula(start), MakeFormula(end), 10) {}
  Real XAt(Real t) const override { return std::cos(t); }
  Real YAt(Real t) const override { return std::sin(t); }
  ObjectKind KindCode() const override { return ObjectKind::ParamFunction; }
  bool IsFunctionOfX() const override { return false; }
};

}  // namespace velk::testing
