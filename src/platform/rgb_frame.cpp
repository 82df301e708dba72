#include "platform/rgb_frame.h"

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
// The palette's three channels as shuffle tables, built once a frame.
struct ChannelTables {
  alignas(16) std::uint8_t Reds[16];
  alignas(16) std::uint8_t Greens[16];
  alignas(16) std::uint8_t Blues[16];
};

ChannelTables ChannelTablesOf(const std::array<Rgb, 16>& palette) {
  ChannelTables tables{};
  for (int i = 0; i < 16; ++i) {
    tables.Reds[i] = palette[i].R;
    tables.Greens[i] = palette[i].G;
    tables.Blues[i] = palette[i].B;
  }
  return tables;
}

// Sixteen pixels a step: with only sixteen colours, one byte shuffle per
// colour channel looks them all up at once, several times faster than a
// table read per pixel. Returns how many pixels it converted.
__attribute__((target("ssse3"))) int ConvertRowShuffled(const std::uint8_t* source, std::uint32_t* out,
                                                        int count, const ChannelTables& tables) {
  const __m128i red = _mm_load_si128(reinterpret_cast<const __m128i*>(tables.Reds));
  const __m128i green = _mm_load_si128(reinterpret_cast<const __m128i*>(tables.Greens));
  const __m128i blue = _mm_load_si128(reinterpret_cast<const __m128i*>(tables.Blues));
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
  const int width = frame.Width;
  int shuffledWidth = 0;
#if defined(__x86_64__)
  ChannelTables channels{};
  if (__builtin_cpu_supports("ssse3")) {
    shuffledWidth = width - width % 16;
    channels = ChannelTablesOf(frame.Palette);
  }
#endif
  // The table serves the pixels the shuffle leaves: none at the screens'
  // widths of 640 and 720 on a current processor.
  std::array<std::uint32_t, 256> table{};
  if (shuffledWidth < width) table = XrgbTableOf(frame.Palette);
  const std::uint8_t* source = frame.Pixels.data();
  auto* row = reinterpret_cast<std::uint8_t*>(pixels);
  for (int y = 0; y < frame.Height; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(row);
#if defined(__x86_64__)
    if (shuffledWidth > 0) ConvertRowShuffled(source, out, shuffledWidth, channels);
#endif
    if (shuffledWidth < width) ConvertRowScalar(source + shuffledWidth, out + shuffledWidth, width - shuffledWidth, table);
    source += width;
    row += pitchBytes;
  }
}

}  // namespace velk
