#include "ui/platform/rgb_frame.h"

#include <array>
#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace velk {
namespace {

// One pixel value for every possible byte; bytes above 15 show as their
// low four bits.
std::array<std::uint32_t, 256> XrgbTableOf(const std::array<Rgb, 16>& palette) {
  std::array<std::uint32_t, 256> table{};
  for (std::size_t value = 0; value < table.size(); ++value) {
    const Rgb& c = palette[value & 15];
    table[value] = (std::uint32_t{c.R} << 16) | (std::uint32_t{c.G} << 8) | c.B;
  }
  return table;
}

void ConvertRowScalar(const std::uint8_t* source, std::uint32_t* out, int count,
                      const std::array<std::uint32_t, 256>& table) {
  for (int x = 0; x < count; ++x) out[x] = table[source[x]];
}

#if defined(__x86_64__)
// Sixteen pixels a step: with only sixteen colours, one byte shuffle per
// colour channel looks them all up at once, several times faster than a
// table read per pixel. Returns how many pixels it converted.
__attribute__((target("ssse3"))) int ConvertRowShuffled(const std::uint8_t* source, std::uint32_t* out,
                                                        int count, const std::array<Rgb, 16>& palette) {
  alignas(16) std::uint8_t reds[16], greens[16], blues[16];
  for (int i = 0; i < 16; ++i) {
    reds[i] = palette[i].R;
    greens[i] = palette[i].G;
    blues[i] = palette[i].B;
  }
  const __m128i red = _mm_load_si128(reinterpret_cast<const __m128i*>(reds));
  const __m128i green = _mm_load_si128(reinterpret_cast<const __m128i*>(greens));
  const __m128i blue = _mm_load_si128(reinterpret_cast<const __m128i*>(blues));
  const __m128i lowNibble = _mm_set1_epi8(15);
  const __m128i zero = _mm_setzero_si128();
  int x = 0;
  for (; x + 16 <= count; x += 16) {
    const __m128i index =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x)), lowNibble);
    const __m128i r = _mm_shuffle_epi8(red, index);
    const __m128i g = _mm_shuffle_epi8(green, index);
    const __m128i b = _mm_shuffle_epi8(blue, index);
    // Little-endian 0x00RRGGBB is the byte order B, G, R, 0.
    const __m128i bgLow = _mm_unpacklo_epi8(b, g), bgHigh = _mm_unpackhi_epi8(b, g);
    const __m128i r0Low = _mm_unpacklo_epi8(r, zero), r0High = _mm_unpackhi_epi8(r, zero);
    auto* target = reinterpret_cast<__m128i*>(out + x);
    _mm_storeu_si128(target, _mm_unpacklo_epi16(bgLow, r0Low));
    _mm_storeu_si128(target + 1, _mm_unpackhi_epi16(bgLow, r0Low));
    _mm_storeu_si128(target + 2, _mm_unpacklo_epi16(bgHigh, r0High));
    _mm_storeu_si128(target + 3, _mm_unpackhi_epi16(bgHigh, r0High));
  }
  return x;
}
#endif

}  // namespace

void ConvertToXrgb(const Framebuffer& frame, std::uint32_t* pixels, int pitchBytes) {
  const auto table = XrgbTableOf(frame.Palette);
#if defined(__x86_64__)
  const bool shuffle = __builtin_cpu_supports("ssse3");
#endif
  const std::uint8_t* source = frame.Pixels.data();
  auto* row = reinterpret_cast<std::uint8_t*>(pixels);
  const int width = frame.Width;
  for (int y = 0; y < frame.Height; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(row);
    int done = 0;
#if defined(__x86_64__)
    if (shuffle) done = ConvertRowShuffled(source, out, width, frame.Palette);
#endif
    ConvertRowScalar(source + done, out + done, width - done, table);
    source += width;
    row += pitchBytes;
  }
}

}  // namespace velk
