/*
 * Evaluates, stores and captions a parametric curve whose y(t) sits in the base class's Definition
 * and whose x(t) sits in XDefinition. XAt and YAt evaluate a formula for one point, while
 * PreparedPoints returns an object that keeps an evaluator per formula for callers that need many
 * points. ToRecord and the stream constructor share the layout in Record, so a change to one must
 * be matched in the other.
 */
#include "model/param_function.h"

#include <istream>
#include <ostream>

#include "formula/point_evaluator.h"
#include "platform/keys.h"

namespace velk {

namespace {

// One line of the two-line caption: cut to width - 3 characters and "..."
// when longer than the width (it then fills the line and breaks by itself).
std::string CaptionLine(const std::string& text, int width, bool breakAfter) {
  // A negative width counts as 0, because casting it to an unsigned type would give a huge limit.
  const std::size_t limit = width > 0 ? static_cast<std::size_t>(width) : 0;
  if (text.size() > limit) return text.substr(0, limit >= 3 ? limit - 3 : 0) + "...";
  return breakAfter ? text + static_cast<char>(kCharEnter) : text;
}

}  // namespace

ParamFunction::ParamFunction(const Formula& y, const Formula& x, const Formula& start, const Formula& end,
                             std::uint8_t colour)
    : GraphObject(kKindTag, y, start, end, colour), XDefinition(x) {
  VarLetter = 'T';
}

ParamFunction::ParamFunction(std::istream& file) : GraphObject(kKindTag) {
  RecordImage record{};
  // On a short read the constructor returns before any field is taken from the record, so the
  // caller must test the stream before using the object.
  if (!file.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(record.size()))) return;
  FromBlock(record.data());
  XDefinition.FromImage(record.data() + Record::kXDefinition);
  Spare = record[Record::kSpare];
}

ParamFunction::RecordImage ParamFunction::ToRecord() const {
  RecordImage record{};
  ToBlock(record.data());
  XDefinition.ToImage(record.data() + Record::kXDefinition);
  record[Record::kSpare] = Spare;
  return record;
}

void ParamFunction::Store(std::ostream& file) const {
  const RecordImage record = ToRecord();
  file.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
}

Real ParamFunction::XAt(Real t) const { return EvaluateFormula(t, 0, XDefinition); }

Real ParamFunction::YAt(Real t) const { return EvaluateFormula(t, 0, Definition); }

namespace {

class PreparedParam final : public CurvePoints {
 public:
  PreparedParam(const Formula& x, const Formula& y) : X(x), Y(y) {}
  Real XAt(Real t) const override { return X.Evaluate(t); }
  Real YAt(Real t) const override { return Y.Evaluate(t); }

 private:
  PointEvaluator X;
  PointEvaluator Y;
};

}  // namespace

std::unique_ptr<CurvePoints> ParamFunction::PreparedPoints() const {
  return std::make_unique<PreparedParam>(XDefinition, Definition);
}

ObjectKind ParamFunction::KindCode() const { return ObjectKind::ParamFunction; }

std::string ParamFunction::Caption() const { return "Y(t)=" + Definition.Text.Str(); }

bool ParamFunction::IsFunctionOfX() const { return false; }

std::string ParamFunction::ShortCaption(int width) const {
  // With width 10, a caption of 12 characters becomes 7 characters and "..." with no break added,
  // while one of 6 characters gets the Enter character that starts the second line.
  return CaptionLine(Caption(), width, true) + CaptionLine("X(t)=" + XDefinition.Text.Str(), width, false);
}

}  // namespace velk
