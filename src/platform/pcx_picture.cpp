/*
 * Converts sixteen-colour pictures between run-length coded plane bytes and one colour index per
 * pixel, and paints them on a framebuffer. Drawing reads the file under a size cap, decodes all of
 * it, and only then copies the visible part, so a failed read or decode leaves the screen
 * untouched. Encoding lays pixels out in the order the decoder expects and fills the header fields
 * it checks, so the two must change together.
 */
#include "platform/pcx_picture.h"

#include <algorithm>

#include "platform/framebuffer.h"
#include "platform/safe_file.h"

namespace velk {
namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::uint8_t kManufacturer = 10;
constexpr int kPlanes = 4;
// A picture larger than any screen is no title picture.
constexpr int kMaxSide = 4096;
// A coded picture of that size cannot be larger.
constexpr std::size_t kMaxFileSize = kHeaderSize + 2 * static_cast<std::size_t>(kMaxSide) * kMaxSide * kPlanes / 8;

// Little-endian. The casts to unsigned keep a byte of 0x80 or more from being sign-extended where
// char is signed. The caller makes sure that at + 1 is inside the bytes.
int Word(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]) | (static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

void PutWord(std::string& bytes, std::size_t at, int value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

std::optional<PcxPicture> DecodePcx(std::string_view bytes) {
  if (bytes.size() < kHeaderSize) return std::nullopt;
  if (static_cast<std::uint8_t>(bytes[0]) != kManufacturer || static_cast<std::uint8_t>(bytes[3]) > 2 ||
      static_cast<std::uint8_t>(bytes[65]) != kPlanes) {
    return std::nullopt;
  }
  const int bytesPerLine = Word(bytes, 66);
  const int lines = Word(bytes, 10) - Word(bytes, 6) + 1;
  // Bounds both sides before anything is allocated: at most 512 bytes a line, so 4096 by 4096
  // pixels.
  if (bytesPerLine <= 0 || bytesPerLine * 8 > kMaxSide || lines <= 0 || lines > kMaxSide) return std::nullopt;

  PcxPicture picture;
  picture.Width = bytesPerLine * 8;
  picture.Height = lines;
  picture.Pixels.assign(static_cast<std::size_t>(picture.Width) * picture.Height, 0);
  const std::size_t rowBytes = static_cast<std::size_t>(bytesPerLine);
  const std::size_t total = rowBytes * kPlanes * static_cast<std::size_t>(lines);
  std::size_t written = 0;  // decoded bytes so far
  const auto put = [&](std::uint8_t value) {
    const std::size_t line = written / (rowBytes * kPlanes);
    const std::size_t plane = written / rowBytes % kPlanes;
    const std::size_t column = written % rowBytes;
    std::uint8_t* row = &picture.Pixels[line * static_cast<std::size_t>(picture.Width)];
    for (int bit = 0; bit < 8; ++bit) {
      if (value & (0x80 >> bit)) row[column * 8 + static_cast<std::size_t>(bit)] |= static_cast<std::uint8_t>(1 << plane);
    }
    ++written;
  };
  std::size_t at = kHeaderSize;
  while (written < total && at < bytes.size()) {
    const std::uint8_t byte = static_cast<std::uint8_t>(bytes[at++]);
    if (byte > 192) {
      if (at >= bytes.size()) break;
      const std::uint8_t value = static_cast<std::uint8_t>(bytes[at++]);
      for (int i = 0; i < byte - 192 && written < total; ++i) put(value);
    } else {
      put(byte);
    }
  }
  return picture;
}

std::string EncodePcx(const PcxPicture& picture) {
  std::string out(kHeaderSize, '\0');
  const int bytesPerLine = picture.Width / 8;
  out[0] = static_cast<char>(kManufacturer);
  out[1] = 5;  // version
  out[2] = 1;  // run-length coded
  out[3] = 1;  // bits per pixel and plane
  // The minimum fields stay 0 from the fill, so the inclusive maxima are one less than the sides.
  PutWord(out, 8, picture.Width - 1);
  PutWord(out, 10, picture.Height - 1);
  out[65] = kPlanes;
  PutWord(out, 66, bytesPerLine);
  std::vector<std::uint8_t> plain;
  for (int y = 0; y < picture.Height; ++y) {
    for (int plane = 0; plane < kPlanes; ++plane) {
      for (int column = 0; column < bytesPerLine; ++column) {
        std::uint8_t value = 0;
        for (int bit = 0; bit < 8; ++bit) {
          if (picture.At(column * 8 + bit, y) & (1 << plane)) value |= static_cast<std::uint8_t>(0x80 >> bit);
        }
        plain.push_back(value);
      }
    }
  }
  for (std::size_t i = 0; i < plain.size();) {
    // A run stops at 63 because 192 + 63 = 255 is the largest count byte.
    std::size_t run = 1;
    while (i + run < plain.size() && plain[i + run] == plain[i] && run < 63) ++run;
    // A lone byte above 192 would read back as a count, so it goes out as a run of one: 200
    // becomes 193, 200.
    if (run > 1 || plain[i] > 192) {
      out += static_cast<char>(192 + run);
      out += static_cast<char>(plain[i]);
    } else {
      out += static_cast<char>(plain[i]);
    }
    i += run;
  }
  return out;
}

std::string PcxFileName(std::string_view name) {
  std::string file(name);
  if (file.find('.') == std::string::npos) file += ".PCX";
  return file;
}

bool ShowPcx(Framebuffer& screen, int x, int y, const IntRect& clip, const std::filesystem::path& directory,
             std::string_view name) {
  const std::optional<std::string> bytes = ReadRegularFile(directory / PcxFileName(name), kMaxFileSize);
  if (!bytes) return false;
  const std::optional<PcxPicture> picture = DecodePcx(*bytes);
  if (!picture) return false;
  // Column 21 becomes 21 - 5 = 16.
  const int left = x - x % 8;
  const IntRect whole{0, 0, screen.Width - 1, screen.Height - 1};
  const IntRect area = clip.Intersected(whole);
  for (int row = 0; row < picture->Height && y + row <= area.Y2; ++row) {
    if (y + row < area.Y1) continue;
    for (int column = 0; column < picture->Width && left + column <= area.X2; ++column) {
      if (left + column >= area.X1) screen.At(left + column, y + row) = picture->At(column, row);
    }
  }
  return true;
}

}  // namespace velk
