#include "model/yx_function.h"

#include <istream>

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

}  // namespace velk
