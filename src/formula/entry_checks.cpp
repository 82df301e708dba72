#include "formula/entry_checks.h"

#include <string>

#include "formula/text_utils.h"

namespace velk {

EntryVerdict CheckFormulaEntry(Formula& formula, bool checkValue) {
  formula.Code = UpperCase(formula.Text);
  if (!TranslateFormula(formula)) return EntryVerdict::FormulaError;
  if (checkValue && !IsDefined(EvaluateFormula(0, 0, formula))) return EntryVerdict::BadValue;
  return EntryVerdict::Accepted;
}

int ReadNumberExpression(std::istream& file, Real& value) {
  value = NoNumber;
  auto status = [&file] { return file.bad() ? kFileReadError : 0; };
  using Traits = std::istream::traits_type;

  auto c = file.get();
  while (!Traits::eq_int_type(c, Traits::eof()) && !IsNumberChar(Traits::to_char_type(c))) c = file.get();
  if (Traits::eq_int_type(c, Traits::eof())) return status();

  std::string text;
  while (!Traits::eq_int_type(c, Traits::eof()) && IsNumberChar(Traits::to_char_type(c))) {
    text.push_back(Traits::to_char_type(c));
    c = file.get();
  }

  // A run longer than any formula can hold is no number: cutting it would
  // read a different value than the one written.
  if (text.size() > PString<255>::kCapacity) return status();
  Formula formula;
  formula.Code.Assign(UpperCase(text));
  if (!TranslateFormula(formula)) return status();
  value = EvaluateFormula(0, 0, formula);
  return status();
}

}  // namespace velk
