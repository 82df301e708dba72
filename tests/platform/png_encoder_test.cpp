#include "platform/png_encoder.h"

#include <unistd.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "png_reader.h"

namespace velk {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::span<const std::uint8_t> Of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

Bytes Noise(std::size_t size, unsigned seed, int values = 256) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random() % values);
  return bytes;
}

// The checksums' published check values, and Adler-32 against its
// definition over lengths around the blocks the fast sums work in.
TEST(Checksums, TheirCheckValuesAndTheDefinition) {
  EXPECT_EQ(Crc32(Of("123456789")), 0xCBF43926u);
  EXPECT_EQ(Crc32(Of("")), 0u);
  EXPECT_EQ(Crc32(Of("IEND")), 0xAE426082u);  // the CRC every PNG ends with
  EXPECT_EQ(Adler32(Of("Wikipedia")), 0x11E60398u);
  EXPECT_EQ(Adler32(Of("")), 1u);
  for (std::size_t size : {1u, 7u, 8u, 15u, 16u, 17u, 5551u, 5552u, 5553u, 100000u}) {
    for (int values : {256, 2}) {
      const Bytes bytes = Noise(size, static_cast<unsigned>(size), values);
      const Bytes ones(size, 255);
      for (const Bytes* data : {&bytes, &ones}) {
        std::uint32_t a = 1, b = 0;
        for (std::uint8_t byte : *data) {
          a = (a + byte) % 65521;
          b = (b + a) % 65521;
        }
        EXPECT_EQ(Adler32(*data), (b << 16 | a)) << size;
      }
    }
  }
}

// Whatever the bytes, zlib reads back exactly them: runs, repeated rows,
// matches at the longest length and just past it, noise, nothing at all.
TEST(DeflateRows, ZlibInflatesEveryStreamToItsBytes) {
  const struct {
    const char* Name;
    Bytes Data;
    int RowDistance;
  } cases[] = {
      {"nothing", {}, 321},
      {"one byte", {7}, 321},
      {"three equal bytes", {5, 5, 5}, 1},
      {"a run of 258", Bytes(259, 3), 1},
      {"a run of 259", Bytes(260, 3), 1},
      {"a run of 1000", Bytes(1000, 0), 1},
      {"noise", Noise(20000, 1), 321},
      {"noise in two values", Noise(20000, 2, 2), 361},
      {"repeated rows",
       [] {
         Bytes rows;
         const Bytes row = Noise(321, 3);
         for (int i = 0; i < 50; ++i) rows.insert(rows.end(), row.begin(), row.end());
         return rows;
       }(),
       321},
      {"a screen of 640 x 480", Noise(321 * 480, 4, 3), 321},
      {"rows longer than the window", Bytes(70000, 9), 40000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string stream = DeflateRows(c.Data, c.RowDistance);
    Bytes back(c.Data.size() + 16);
    uLongf size = back.size();
    ASSERT_EQ(uncompress(back.data(), &size, reinterpret_cast<const Bytef*>(stream.data()), stream.size()), Z_OK);
    back.resize(size);
    EXPECT_EQ(back, c.Data);
  }
  // A blank screen is runs of the longest match, about 20 bits for every
  // 258 bytes.
  const Bytes blank(321 * 480, 0x11);
  EXPECT_LT(DeflateRows(blank, 321).size(), blank.size() / 80);
}

// Odd widths, a half byte at the end of each row, all sixteen indices: the
// file reads back pixel for pixel with its palette; of a stray byte only
// its low four bits count.
TEST(EncodePalettePng4, ReadsBackPixelForPixel) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("velk-png4-" + std::to_string(::getpid()) + ".png");
  std::array<Rgb, 16> palette{};
  for (int i = 0; i < 16; ++i) palette[i] = {static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i), 7};
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1, 1}, {5, 3}, {33, 2}, {720, 348}}) {
    SCOPED_TRACE(width);
    const Bytes pixels = Noise(static_cast<std::size_t>(width) * height, static_cast<unsigned>(width));
    Bytes indices = pixels;
    for (auto& index : indices) index &= 15;
    std::ofstream(path, std::ios::binary) << EncodePalettePng4(width, height, pixels, palette);
    const auto png = testing::ReadPalettePng(path.string());
    ASSERT_TRUE(png.Ok);
    EXPECT_EQ(png.BitDepth, 4);
    EXPECT_EQ(png.Width, width);
    EXPECT_EQ(png.Height, height);
    EXPECT_EQ(png.Palette, std::vector<Rgb>(palette.begin(), palette.end()));
    EXPECT_EQ(png.Pixels, indices);
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace velk
