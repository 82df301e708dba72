// Decodes arbitrary bytes as a PCX picture; a picture that decodes has the
// size its header names, and encoding it again gives the same pixels.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/pcx_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velk;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto picture = DecodePcx(bytes);
  if (!picture) return 0;
  if (picture->Width <= 0 || picture->Height <= 0 || picture->Width % 8 != 0 ||
      picture->Pixels.size() != static_cast<std::size_t>(picture->Width) * picture->Height) {
    std::abort();
  }
  for (std::uint8_t pixel : picture->Pixels) {
    if (pixel > 15) std::abort();
  }
  const auto again = DecodePcx(EncodePcx(*picture));
  if (!again || again->Pixels != picture->Pixels) std::abort();
  return 0;
}
