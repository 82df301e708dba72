#include "platform/pcx_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/framebuffer.h"

namespace velk {
namespace {

// A header for `bytesPerLine` bytes a plane row and `lines` lines.
std::string Header(int bytesPerLine, int lines, int planes = 4, int bitsPerPixel = 1) {
  std::string header(128, '\0');
  header[0] = 10;
  header[3] = static_cast<char>(bitsPerPixel);
  header[6] = 0;
  header[10] = static_cast<char>(lines - 1);
  header[65] = static_cast<char>(planes);
  header[66] = static_cast<char>(bytesPerLine);
  return header;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

TEST(PcxFileName, AppendsTheExtensionOnlyToANameWithoutADot) {
  EXPECT_EQ(PcxFileName("LOGO"), "LOGO.PCX");
  EXPECT_EQ(PcxFileName("LOGO.BIN"), "LOGO.BIN");
}

TEST(DecodePcx, RunsLiteralsAndPlanes) {
  // Plane rows of one line: 192 (a literal), 193 0 (one zero), a run of
  // 255, and 5.
  const auto picture = DecodePcx(Header(1, 1) + Bytes({192, 193, 0, 193, 255, 5}));
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->Width, 8);
  ASSERT_EQ(picture->Height, 1);
  // x = 0: plane 0 (192 = 1100 0000) and plane 2; x = 5: plane 2 and plane 3 (5 = 0000 0101).
  EXPECT_EQ(picture->At(0, 0), 1 + 4);
  EXPECT_EQ(picture->At(1, 0), 1 + 4);
  EXPECT_EQ(picture->At(2, 0), 4);
  EXPECT_EQ(picture->At(5, 0), 4 + 8);
  EXPECT_EQ(picture->At(7, 0), 4 + 8);
}

TEST(DecodePcx, RunsCrossPlanesAndLinesAndShortDataLeavesZeros) {
  // One run of 6 bytes of 255: all four planes of line 0, two of line 1.
  const auto picture = DecodePcx(Header(1, 3) + Bytes({198, 255}));
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->At(3, 0), 15);
  EXPECT_EQ(picture->At(3, 1), 3);
  EXPECT_EQ(picture->At(3, 2), 0);
}

TEST(DecodePcx, RefusesUnsuitableHeaders) {
  const std::string data = Bytes({255, 255, 255, 255});
  EXPECT_FALSE(DecodePcx(Header(1, 1, 1) + data).has_value());     // one plane
  EXPECT_FALSE(DecodePcx(Header(1, 1, 4, 8) + data).has_value());  // 8 bits a pixel
  std::string wrongMaker = Header(1, 1) + data;
  wrongMaker[0] = 9;
  EXPECT_FALSE(DecodePcx(wrongMaker).has_value());
  EXPECT_FALSE(DecodePcx(Header(1, 1).substr(0, 127)).has_value());
  EXPECT_TRUE(DecodePcx(Header(1, 1, 4, 2) + data).has_value());   // 2 bits a pixel pass
}

TEST(EncodePcx, ThePictureReadsBackPixelForPixel) {
  PcxPicture picture;
  picture.Width = 24;
  picture.Height = 5;
  for (int i = 0; i < picture.Width * picture.Height; ++i) picture.Pixels.push_back(static_cast<std::uint8_t>((i * 7 + i / 24) % 16));
  const auto back = DecodePcx(EncodePcx(picture));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Width, 24);
  EXPECT_EQ(back->Height, 5);
  EXPECT_EQ(back->Pixels, picture.Pixels);
}

TEST(ShowPcx, DrawsAtAByteBoundaryOrNothing) {
  Framebuffer screen(GraphicsMode::Vga);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("velk-pcx-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  PcxPicture picture;
  picture.Width = 8;
  picture.Height = 2;
  picture.Pixels.assign(16, 12);
  std::ofstream(dir / "LOGO.PCX", std::ios::binary) << EncodePcx(picture);

  const IntRect whole{0, 0, 639, 479};
  const std::vector<std::uint8_t> before = screen.Pixels;
  EXPECT_FALSE(ShowPcx(screen, 0, 0, whole, dir, "NONE"));
  EXPECT_EQ(screen.Pixels, before);

  ASSERT_TRUE(ShowPcx(screen, 13, 20, whole, dir, "LOGO"));  // 13 rounds down to 8
  EXPECT_EQ(screen.At(8, 20), 12);
  EXPECT_EQ(screen.At(15, 21), 12);
  EXPECT_EQ(screen.At(16, 20), before[20 * 640 + 16]);
  EXPECT_EQ(screen.At(8, 22), before[22 * 640 + 8]);
  // At the screen's edge the picture is cut.
  EXPECT_TRUE(ShowPcx(screen, 636, 479, whole, dir, "LOGO"));
  // And at the edge of the area given, the window it is shown in: of the
  // picture at 96..103 x 50..51 only 102..103 x 51 lies in it.
  Framebuffer clipped(GraphicsMode::Vga);
  EXPECT_TRUE(ShowPcx(clipped, 100, 50, {102, 51, 104, 60}, dir, "LOGO"));
  int drawn = 0;
  for (const std::uint8_t pixel : clipped.Pixels) drawn += pixel == 12;
  EXPECT_EQ(drawn, 2);
  EXPECT_EQ(clipped.At(102, 51), 12);
  EXPECT_EQ(clipped.At(103, 51), 12);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velk
