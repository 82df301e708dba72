#pragma once
// The elementary functions of one compilation of elementary_lanes.h: the
// portable one (elementary.cpp) or the one for processors with AVX2 and FMA
// (elementary_avx2.cpp). Both give the same bits; the second is faster.

#include <cstddef>

#include "formula/elementary.h"

namespace velk::elementary {

struct Dispatch {
  Real (*Sin)(Real);
  Real (*Cos)(Real);
  Real (*Tan)(Real);
  Real (*Cot)(Real);
  Real (*Atan)(Real);
  Real (*Acot)(Real);
  Real (*Asin)(Real);
  Real (*Acos)(Real);
  Real (*Exp)(Real);
  Real (*Ln)(Real);
  Real (*Lg)(Real);
  Real (*PowerByLogarithm)(Real, Real);
  void (*Block)(ElementaryFunction, const Real*, Real*, std::size_t);
};

const Dispatch& PortableFunctions();
const Dispatch& Avx2Functions();
// Avx2Functions() where the processor has AVX2 and FMA, else
// PortableFunctions().
const Dispatch& FunctionsForThisProcessor();

// FunctionsForThisProcessor(), chosen once. Inline, so that a caller pays
// only the test that the choice is made.
inline const Dispatch& ChosenFunctions() {
  static const Dispatch& chosen = FunctionsForThisProcessor();
  return chosen;
}

}  // namespace velk::elementary
