#include "platform/png_encoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velk {
namespace {

// The shortest and longest match deflate can say.
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
// How far back a match may reach.
constexpr int kWindow = 32768;

// The distance of the matches from the row before: `rowDistance` where
// deflate's window reaches that far, else 1 (a row longer than the window
// is matched by runs alone).
constexpr int RowMatchDistance(int rowDistance) {
  return rowDistance > 1 && rowDistance <= kWindow ? rowDistance : 1;
}

// Bits go out least significant first, as deflate packs them.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : Out(out) {}
  void Put(std::uint32_t bits, int count) {
    Pending |= static_cast<std::uint64_t>(bits) << Count;
    Count += count;
    if (Count >= 32) {
      const char four[4] = {static_cast<char>(Pending & 0xFF), static_cast<char>((Pending >> 8) & 0xFF),
                            static_cast<char>((Pending >> 16) & 0xFF), static_cast<char>((Pending >> 24) & 0xFF)};
      Out.append(four, 4);
      Pending >>= 32;
      Count -= 32;
    }
  }
  void Finish() {
    for (; Count > 0; Count -= 8) {
      Out += static_cast<char>(Pending & 0xFF);
      Pending >>= 8;
    }
    Count = 0;
  }

 private:
  std::string& Out;
  std::uint64_t Pending = 0;
  int Count = 0;
};

constexpr std::uint32_t Reversed(std::uint32_t code, int length) {
  std::uint32_t reversed = 0;
  for (int i = 0; i < length; ++i) {
    reversed = (reversed << 1) | (code & 1);
    code >>= 1;
  }
  return reversed;
}

// The fixed literal/length code of RFC 1951 section 3.2.6, bit-reversed for
// the writer.
struct FixedCode {
  std::array<std::uint16_t, 288> Code{};
  std::array<std::uint8_t, 288> Length{};
  constexpr FixedCode() {
    for (int symbol = 0; symbol < 288; ++symbol) {
      int length = 0;
      std::uint32_t code = 0;
      if (symbol < 144)
        length = 8, code = 0x30 + symbol;
      else if (symbol < 256)
        length = 9, code = 0x190 + (symbol - 144);
      else if (symbol < 280)
        length = 7, code = symbol - 256;
      else
        length = 8, code = 0xC0 + (symbol - 280);
      Length[symbol] = static_cast<std::uint8_t>(length);
      Code[symbol] = static_cast<std::uint16_t>(Reversed(code, length));
    }
  }
};
constexpr FixedCode kFixed;

constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                   33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                   1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// A symbol with its extra bits, as one run of bits for the writer.
struct CodedBits {
  std::uint32_t Bits = 0;
  int Count = 0;
};

// The length symbol and its extra bits of every match length 3..258.
constexpr auto kLengthCodes = [] {
  std::array<CodedBits, kMaxMatch + 1> codes{};
  for (int length = kMinMatch; length <= kMaxMatch; ++length) {
    int l = 28;
    while (kLengthBase[l] > length) --l;
    const int symbol = 257 + l;
    codes[length].Bits = kFixed.Code[symbol] | static_cast<std::uint32_t>(length - kLengthBase[l])
                                                   << kFixed.Length[symbol];
    codes[length].Count = kFixed.Length[symbol] + kLengthExtra[l];
  }
  return codes;
}();

// The distance code and its extra bits.
CodedBits DistanceCode(int distance) {
  int d = 29;
  while (kDistanceBase[d] > distance) --d;
  return {Reversed(static_cast<std::uint32_t>(d), 5) | static_cast<std::uint32_t>(distance - kDistanceBase[d]) << 5,
          5 + kDistanceExtra[d]};
}

void PutSymbol(BitWriter& bits, int symbol) { bits.Put(kFixed.Code[symbol], kFixed.Length[symbol]); }

// How many bytes from `at` equal those `distance` before, up to `limit`;
// eight at a time, for the matches of a screen run the width of a row.
inline int MatchLength(const std::uint8_t* at, int distance, int limit) {
  const std::uint8_t* before = at - distance;
  int length = 0;
  while (length + 8 <= limit) {
    std::uint64_t a, b;
    std::memcpy(&a, at + length, sizeof a);
    std::memcpy(&b, before + length, sizeof b);
    if (a != b) {
      const std::uint64_t differ = a ^ b;
      return length +
             (std::endian::native == std::endian::little ? std::countr_zero(differ) : std::countl_zero(differ)) / 8;
    }
    length += 8;
  }
  while (length < limit && at[length] == before[length]) ++length;
  return length;
}

// Eight pixels (bytes in screen order) as four bytes of two pixels each,
// the left one in the high half; only the low four bits of a pixel count.
std::uint32_t PackEight(const std::uint8_t* pixels) {
  std::uint64_t eight;
  std::memcpy(&eight, pixels, sizeof eight);
  if constexpr (std::endian::native != std::endian::little) eight = __builtin_bswap64(eight);
  eight &= 0x0F0F0F0F0F0F0F0FULL;
  // Byte 2k becomes pixel 2k in its high half and pixel 2k+1 in its low
  // one; then the even bytes are moved together.
  std::uint64_t pairs = ((eight << 4) | (eight >> 8)) & 0x00FF00FF00FF00FFULL;
  pairs = (pairs | (pairs >> 8)) & 0x0000FFFF0000FFFFULL;
  pairs = (pairs | (pairs >> 16)) & 0x00000000FFFFFFFFULL;
  std::uint32_t four = static_cast<std::uint32_t>(pairs);
  if constexpr (std::endian::native != std::endian::little) four = __builtin_bswap32(four);
  return four;
}

// One row at two pixels a byte: 32 pixels at a time where the processor has
// SSE2 (every x86-64 has), then word by word.
void PackRow(const std::uint8_t* from, int width, std::uint8_t* to) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i lowNibbles = _mm_set1_epi8(0x0F);
  const __m128i lowBytes = _mm_set1_epi16(0x00FF);
  for (; x + 32 <= width; x += 32) {
    // In each 16-bit lane the left pixel is the low byte, the right one the
    // high byte: (left << 4) | right, then the lanes packed to bytes.
    const __m128i first = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)), lowNibbles);
    const __m128i second = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x + 16)), lowNibbles);
    const __m128i firstPairs =
        _mm_or_si128(_mm_slli_epi16(_mm_and_si128(first, lowBytes), 4), _mm_srli_epi16(first, 8));
    const __m128i secondPairs =
        _mm_or_si128(_mm_slli_epi16(_mm_and_si128(second, lowBytes), 4), _mm_srli_epi16(second, 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x / 2), _mm_packus_epi16(firstPairs, secondPairs));
  }
#endif
  for (; x + 8 <= width; x += 8) {
    const std::uint32_t four = PackEight(from + x);
    std::memcpy(to + x / 2, &four, sizeof four);
  }
  for (; x < width; ++x) {
    const std::uint8_t value = from[x] & 15;
    to[x / 2] = static_cast<std::uint8_t>(x % 2 == 0 ? value << 4 : to[x / 2] | value);
  }
}

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Length, type, data and the CRC of type and data.
void PutChunk(std::string& out, const char (&type)[5], std::string_view data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type, 4);
  out.append(data);
  PutBigEndian(out, Crc32(BytesOf(std::string_view(out).substr(start))));
}

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  // Eight tables, so that eight bytes are folded in at a time: table k
  // gives a byte's CRC followed by k zero bytes.
  static constexpr auto kTables = [] {
    std::array<std::array<std::uint32_t, 256>, 8> tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      tables[0][n] = c;
    }
    for (std::uint32_t n = 0; n < 256; ++n) {
      for (int k = 1; k < 8; ++k) tables[k][n] = tables[0][tables[k - 1][n] & 0xFF] ^ (tables[k - 1][n] >> 8);
    }
    return tables;
  }();
  crc = ~crc;
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  for (; left >= 8; left -= 8, p += 8) {
    const std::uint32_t low = crc ^ (static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
    crc = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^ kTables[5][(low >> 16) & 0xFF] ^
          kTables[4][low >> 24] ^ kTables[3][p[4]] ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^ kTables[0][p[7]];
  }
  for (; left > 0; --left, ++p) crc = kTables[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t Adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler) {
  // 5552 bytes is the most that can be summed before the 32-bit sums must
  // be reduced. Within a block, eight bytes at a time: b grows by eight
  // times a and by the bytes weighted 8, 7, ..., 1.
  constexpr std::size_t kBlock = 5552;
  constexpr std::uint32_t kBase = 65521;
  std::uint32_t a = adler & 0xFFFF, b = adler >> 16;
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    std::size_t n = std::min(left, kBlock);
    left -= n;
#if defined(__SSE2__)
    // Sixteen bytes at a time: their sum by _mm_sad_epu8, and their sum
    // weighted 16, 15, ..., 1 by multiplying 16-bit halves.
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightsHigh = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i weightsLow = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    for (; n >= 16; n -= 16, p += 16) {
      const __m128i bytes16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i sums = _mm_sad_epu8(bytes16, zero);
      const std::uint32_t sum =
          static_cast<std::uint32_t>(_mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
      __m128i weighted = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(bytes16, zero), weightsHigh),
                                       _mm_madd_epi16(_mm_unpackhi_epi8(bytes16, zero), weightsLow));
      weighted = _mm_add_epi32(weighted, _mm_srli_si128(weighted, 8));
      weighted = _mm_add_epi32(weighted, _mm_srli_si128(weighted, 4));
      b += 16 * a + static_cast<std::uint32_t>(_mm_cvtsi128_si32(weighted));
      a += sum;
    }
#endif
    for (; n >= 8; n -= 8, p += 8) {
      b += 8 * a + 8u * p[0] + 7u * p[1] + 6u * p[2] + 5u * p[3] + 4u * p[4] + 3u * p[5] + 2u * p[6] + p[7];
      a += 0u + p[0] + p[1] + p[2] + p[3] + p[4] + p[5] + p[6] + p[7];
    }
    for (; n > 0; --n, ++p) {
      a += *p;
      b += a;
    }
    a %= kBase;
    b %= kBase;
  }
  return (b << 16) | a;
}

namespace {

// The bytes to compress, whole in memory: a test's data, or any stream.
class WholeBytes {
 public:
  explicit WholeBytes(std::span<const std::uint8_t> bytes) : Bytes(bytes) {}
  std::size_t Size() const { return Bytes.size(); }
  // The byte at `at`, with everything a match there may compare.
  const std::uint8_t* At(std::size_t at) { return Bytes.data() + at; }
  std::uint32_t Adler() const { return Adler32(Bytes); }

 private:
  std::span<const std::uint8_t> Bytes;
};

// A screen's rows as the image data holds them (a filter byte 0, then two
// pixels a byte), packed a few rows at a time into a window of a few
// kilobytes as the compressor reaches them: the image is never held whole
// at half its size, which would cost more in fresh memory than all of its
// compression.
class PackedScreenRows {
 public:
  // `back`: how far before a position the compressor compares.
  PackedScreenRows(int width, int height, std::span<const std::uint8_t> pixels, std::size_t back)
      : Width(width),
        Height(height),
        Pixels(pixels),
        RowSize(static_cast<std::size_t>((width + 1) / 2) + 1),
        Back(back),
        // Room for what must stay, the longest match ahead, and a few rows.
        Window(back + kMaxMatch + RowSize * 8) {}
  std::size_t Size() const { return RowSize * static_cast<std::size_t>(Height); }
  const std::uint8_t* At(std::size_t at) {
    if (at + kMaxMatch > End && NextRow < Height) Refill(at);
    return Window.data() + (at - Base);
  }
  std::uint32_t Adler() const { return AdlerSum; }

 private:
  void Refill(std::size_t at) {
    // The bytes from `Back` before the position on stay; the rows after
    // them are packed in behind.
    const std::size_t keep = at - std::min(at, Back);
    std::size_t filled = End - keep;
    std::memmove(Window.data(), Window.data() + (keep - Base), filled);
    Base = keep;
    const std::size_t packedFrom = filled;
    while (NextRow < Height && filled + RowSize <= Window.size()) {
      std::uint8_t* row = Window.data() + filled;
      row[0] = 0;
      PackRow(Pixels.data() + static_cast<std::size_t>(NextRow) * Width, Width, row + 1);
      filled += RowSize;
      ++NextRow;
    }
    AdlerSum = Adler32({Window.data() + packedFrom, filled - packedFrom}, AdlerSum);
    End = Base + filled;
  }

  int Width;
  int Height;
  std::span<const std::uint8_t> Pixels;
  std::size_t RowSize;
  std::size_t Back;
  std::vector<std::uint8_t> Window;
  std::size_t Base = 0;  // the stream position of Window[0]
  std::size_t End = 0;   // the stream position after the last packed byte
  int NextRow = 0;
  std::uint32_t AdlerSum = 1;
};

// One final fixed-code block whose matches go back one byte or
// `rowDistance` bytes, the longest of the two at each place, taken when it
// is three bytes or more.
template <class Source>
std::string Deflate(Source& source, int rowDistance) {
  const std::size_t size = source.Size();
  std::string out;
  out.reserve(size / 8 + 64);
  // The zlib header: deflate with a 32 KiB window, no dictionary, the check
  // bits making it a multiple of 31.
  out += static_cast<char>(0x78);
  out += static_cast<char>(0x01);
  BitWriter bits(out);
  bits.Put(1, 1);  // the final block
  bits.Put(1, 2);  // with the fixed codes
  // Only two distances are ever used: their codes once.
  const int back = RowMatchDistance(rowDistance);
  const bool rowMatches = back > 1;
  const std::size_t row = static_cast<std::size_t>(back);
  const CodedBits rowCode = DistanceCode(back);
  const CodedBits runCode = DistanceCode(1);
  std::size_t at = 0;
  while (at < size) {
    const int limit = static_cast<int>(std::min<std::size_t>(kMaxMatch, size - at));
    const std::uint8_t* here = source.At(at);
    int best = 0;
    bool fromRow = false;
    if (rowMatches && at >= row) {
      best = MatchLength(here, back, limit);
      fromRow = true;
    }
    if (best < limit && at >= 1) {
      const int run = MatchLength(here, 1, limit);
      if (run > best) best = run, fromRow = false;
    }
    if (best >= kMinMatch) {
      const CodedBits& length = kLengthCodes[best];
      const CodedBits& distance = fromRow ? rowCode : runCode;
      bits.Put(length.Bits, length.Count);
      bits.Put(distance.Bits, distance.Count);
      at += static_cast<std::size_t>(best);
    } else {
      PutSymbol(bits, *here);
      ++at;
    }
  }
  PutSymbol(bits, 256);  // the end of the block
  bits.Finish();
  PutBigEndian(out, source.Adler());
  return out;
}

}  // namespace

std::string DeflateRows(std::span<const std::uint8_t> bytes, int rowDistance) {
  WholeBytes source(bytes);
  return Deflate(source, rowDistance);
}

std::string EncodePalettePng4(int width, int height, std::span<const std::uint8_t> pixels,
                              const std::array<Rgb, 16>& palette) {
  const int rowBytes = (width + 1) / 2;
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  header += static_cast<char>(4);  // bits a pixel
  header += static_cast<char>(3);  // palette colours
  header.append(3, '\0');          // deflate, adaptive filters, no interlace
  std::string colours;
  for (const Rgb& colour : palette) {
    colours += static_cast<char>(colour.R);
    colours += static_cast<char>(colour.G);
    colours += static_cast<char>(colour.B);
  }
  const int rowDistance = rowBytes + 1;
  PackedScreenRows rows(width, height, pixels, static_cast<std::size_t>(RowMatchDistance(rowDistance)));
  const std::string data = Deflate(rows, rowDistance);
  // The signature and four chunks of twelve bytes beside their data.
  std::string png;
  png.reserve(8 + 4 * 12 + header.size() + colours.size() + data.size());
  png = "\x89PNG\r\n\x1A\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "PLTE", colours);
  PutChunk(png, "IDAT", data);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace velk
