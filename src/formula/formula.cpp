/*
 * Moves a formula to and from its fixed-size stored image and hands its code to the translator.
 * The array forms of the image calls wrap the pointer forms, which need kImageSize bytes at the
 * pointer.
 */
#include "formula/formula.h"

namespace velk {

void Formula::ToImage(std::uint8_t* out) const {
  Text.ToImage(out + kTextOffset);
  Code.ToImage(out + kCodeOffset);
  // Ten bytes per constant: the last starts at 512 + 280 = 792 and ends at 802, the image size.
  for (std::size_t i = 0; i < kConstantCount; ++i) PackReal(Constants[i], out + kConstantsOffset + 10 * i);
}

void Formula::FromImage(const std::uint8_t* in) {
  Text.FromImage(in + kTextOffset);
  Code.FromImage(in + kCodeOffset);
  for (std::size_t i = 0; i < kConstantCount; ++i) Constants[i] = UnpackReal(in + kConstantsOffset + 10 * i);
}

Formula::Image Formula::ToImage() const {
  Image image{};
  ToImage(image.data());
  return image;
}

Formula Formula::FromImage(const Image& image) {
  Formula formula;
  formula.FromImage(image.data());
  return formula;
}

bool TranslateFormula(Formula& formula) {
  bool error = false;
  return TranslateFormula(formula.Code, formula.Constants, error);
}

bool TranslateText(std::string_view text, Formula& formula) {
  formula.Text.Assign(text);
  formula.Code.Assign(text);
  return TranslateFormula(formula);
}

}  // namespace velk
