// Builds the 8x8 screen font in code page 852 order from a Linux console
// font (PSF version 1 or 2, gzip-compressed, with a Unicode table), and
// writes it as a C++ header: 256 glyphs of eight row bytes, leftmost pixel
// in bit 7.
//
//   bitmap_font_gen FONT.psf.gz OUTPUT.h
//
// The console font lacks the two triangles of codes 16 and 17, which are
// drawn here, draws double box lines as single ones and has a wrong Ń,
// which are redrawn here; every other code must be found through the Unicode table, or the
// build stops naming the missing character.

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/cp852_table.h"

namespace {

using Glyph = std::array<std::uint8_t, 8>;

constexpr Glyph kRightTriangle = {0x80, 0xE0, 0xF8, 0xFE, 0xF8, 0xE0, 0x80, 0x00};
constexpr Glyph kLeftTriangle = {0x02, 0x0E, 0x3E, 0xFE, 0x3E, 0x0E, 0x02, 0x00};

// The console font draws the double-line box characters with the glyphs of
// the single-line ones; where it does, these are used instead.
struct DoubleLineGlyph {
  char32_t Double;
  char32_t Single;
  Glyph Rows;
};
constexpr DoubleLineGlyph kDoubleLines[] = {
    {U'\u2551', U'\u2502', {0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66}},  // ║
    {U'\u2550', U'\u2500', {0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00}},  // ═
    {U'\u2554', U'\u250C', {0x00, 0x00, 0x00, 0x7F, 0x60, 0x67, 0x66, 0x66}},  // ╔
    {U'\u2557', U'\u2510', {0x00, 0x00, 0x00, 0xFE, 0x06, 0xE6, 0x66, 0x66}},  // ╗
    {U'\u255A', U'\u2514', {0x66, 0x66, 0x66, 0x67, 0x60, 0x7F, 0x00, 0x00}},  // ╚
    {U'\u255D', U'\u2518', {0x66, 0x66, 0x66, 0xE6, 0x06, 0xFE, 0x00, 0x00}},  // ╝
    {U'\u2560', U'\u251C', {0x66, 0x66, 0x66, 0x67, 0x60, 0x67, 0x66, 0x66}},  // ╠
    {U'\u2563', U'\u2524', {0x66, 0x66, 0x66, 0xE6, 0x06, 0xE6, 0x66, 0x66}},  // ╣
    {U'\u2566', U'\u252C', {0x00, 0x00, 0x00, 0xFF, 0x00, 0xE7, 0x66, 0x66}},  // ╦
    {U'\u2569', U'\u2534', {0x66, 0x66, 0x66, 0xE7, 0x00, 0xFF, 0x00, 0x00}},  // ╩
    {U'\u256C', U'\u253C', {0x66, 0x66, 0x66, 0xE7, 0x00, 0xE7, 0x66, 0x66}},  // ╬
};

// The console font's glyph for Ń (U+0143) is that of Ļ; this one replaces it.
constexpr Glyph kCapitalNAcute = {0x0C, 0x18, 0xE6, 0xF6, 0xDE, 0xCE, 0xC6, 0x00};

struct ConsoleFont {
  int Count = 0;
  int Height = 0;
  int RowBytes = 1;
  std::vector<std::uint8_t> Bitmaps;
  std::map<char32_t, int> GlyphOf;  // Unicode character -> glyph index
};

bool ReadGzip(const char* path, std::vector<std::uint8_t>& data) {
  gzFile file = gzopen(path, "rb");
  if (file == nullptr) return false;
  std::uint8_t buffer[8192];
  int n;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0) data.insert(data.end(), buffer, buffer + n);
  const bool ok = n == 0;
  gzclose(file);
  return ok;
}

std::uint32_t Le32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

// Reads one UTF-8 character of a PSF2 Unicode table.
char32_t NextUtf8(const std::vector<std::uint8_t>& d, std::size_t& at) {
  const std::uint8_t lead = d[at++];
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
  while (extra-- > 0 && at < d.size()) value = (value << 6) | (d[at++] & 0x3F);
  return value;
}

bool ParseFont(const std::vector<std::uint8_t>& d, ConsoleFont& font, std::string& error) {
  std::size_t table = 0;
  bool psf2 = false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    const std::uint8_t mode = d[2];
    font.Count = (mode & 1) ? 512 : 256;
    font.Height = d[3];
    if (!(mode & 2)) { error = "the font has no Unicode table"; return false; }
    font.Bitmaps.assign(d.begin() + 4, d.begin() + 4 + std::size_t(font.Count) * font.Height);
    table = 4 + std::size_t(font.Count) * font.Height;
  } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572u) {
    psf2 = true;
    const std::uint32_t header = Le32(d, 8), flags = Le32(d, 12);
    font.Count = static_cast<int>(Le32(d, 16));
    const std::uint32_t bytesPerGlyph = Le32(d, 20);
    font.Height = static_cast<int>(Le32(d, 24));
    font.RowBytes = font.Height > 0 ? static_cast<int>(bytesPerGlyph / font.Height) : 1;
    if (!(flags & 1)) { error = "the font has no Unicode table"; return false; }
    table = header + std::size_t(font.Count) * bytesPerGlyph;
    if (table > d.size()) { error = "the font file is truncated"; return false; }
    font.Bitmaps.assign(d.begin() + header, d.begin() + table);
  } else {
    error = "not a PSF console font";
    return false;
  }
  if (font.Height != 8) { error = "the font is not 8 pixels high"; return false; }
  if (table > d.size()) { error = "the font file is truncated"; return false; }
  int glyph = 0;
  bool inSequence = false;
  for (std::size_t at = table; at < d.size() && glyph < font.Count;) {
    char32_t value;
    if (psf2) {
      if (d[at] == 0xFF) { ++at; ++glyph; inSequence = false; continue; }
      if (d[at] == 0xFE) { ++at; inSequence = true; continue; }
      value = NextUtf8(d, at);
    } else {
      if (at + 1 >= d.size()) break;
      value = d[at] | (d[at + 1] << 8);
      at += 2;
      if (value == 0xFFFF) { ++glyph; inSequence = false; continue; }
      if (value == 0xFFFE) { inSequence = true; continue; }
    }
    // Combining sequences name composed forms; single characters are enough.
    if (!inSequence) font.GlyphOf.emplace(value, glyph);
  }
  return true;
}

Glyph GlyphAt(const ConsoleFont& font, int index) {
  Glyph g{};
  for (int row = 0; row < 8; ++row) {
    g[row] = font.Bitmaps[std::size_t(index) * 8 * font.RowBytes + std::size_t(row) * font.RowBytes];
  }
  return g;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FONT.psf.gz OUTPUT.h\n", argv[0]);
    return 2;
  }
  std::vector<std::uint8_t> data;
  if (!ReadGzip(argv[1], data)) {
    std::fprintf(stderr, "%s: cannot read the console font %s\n", argv[0], argv[1]);
    return 1;
  }
  ConsoleFont font;
  std::string error;
  if (!ParseFont(data, font, error)) {
    std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], error.c_str());
    return 1;
  }
  std::array<Glyph, 256> glyphs{};
  int missing = 0;
  for (int code = 1; code < 256; ++code) {
    if (code == 16) { glyphs[code] = kRightTriangle; continue; }
    if (code == 17) { glyphs[code] = kLeftTriangle; continue; }
    auto it = font.GlyphOf.find(velk::kCp852Characters[code]);
    if (it == font.GlyphOf.end()) {
      std::fprintf(stderr, "%s: %s has no glyph for code %d (U+%04X)\n", argv[0], argv[1], code,
                   static_cast<unsigned>(velk::kCp852Characters[code]));
      ++missing;
      continue;
    }
    glyphs[code] = GlyphAt(font, it->second);
    if (velk::kCp852Characters[code] == U'\u0143') glyphs[code] = kCapitalNAcute;
    for (const DoubleLineGlyph& line : kDoubleLines) {
      auto single = font.GlyphOf.find(line.Single);
      if (line.Double == velk::kCp852Characters[code] && single != font.GlyphOf.end() &&
          GlyphAt(font, single->second) == glyphs[code]) {
        glyphs[code] = line.Rows;
      }
    }
  }
  if (missing > 0) return 1;

  std::ofstream out(argv[2]);
  out << "// Generated by tools/bitmap_font_gen.cpp from " << argv[1] << "; do not edit.\n"
      << "#pragma once\n#include <array>\n#include <cstdint>\n\nnamespace velk {\n\n"
      << "inline constexpr std::array<std::uint8_t, 2048> kBitmapFontGlyphs = {\n";
  for (int code = 0; code < 256; ++code) {
    out << "   ";
    for (std::uint8_t row : glyphs[code]) {
      char hex[8];
      std::snprintf(hex, sizeof hex, " 0x%02X,", row);
      out << hex;
    }
    out << "  // " << code << "\n";
  }
  out << "};\n\n}  // namespace velk\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
