// Builds the small stroked font from a Hershey font in the .jhf text form
// (one glyph a line, ASCII 32 to 126 in order), adds the letters of code
// page 852 with diacritics by putting marks on their base letters, draws
// the screen font's arrows, triangles and the house of code 127, and writes
// it all as a C++ header in code page 852 order.
//
//   stroke_font_gen FONT.jhf OUTPUT.h
//
// Units are those of the Hershey data: y grows downwards, capitals run from
// -12 to the baseline at 9.

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp852_table.h"

namespace {

struct Point {
  int X;
  int Y;
};
using Path = std::vector<Point>;

struct Glyph {
  int Left = 0;
  int Right = 0;
  std::vector<Path> Paths;
};

std::optional<Glyph> ParseJhfLine(const std::string& line) {
  if (line.size() < 10) return std::nullopt;
  int count = 0;
  try {
    count = std::stoi(line.substr(5, 3));
  } catch (...) {
    return std::nullopt;
  }
  const std::string pairs = line.substr(8);
  if (count < 1 || pairs.size() < std::size_t(count) * 2) return std::nullopt;
  Glyph glyph;
  glyph.Left = pairs[0] - 'R';
  glyph.Right = pairs[1] - 'R';
  Path path;
  for (int i = 1; i < count; ++i) {
    const char x = pairs[2 * i], y = pairs[2 * i + 1];
    if (x == ' ' && y == 'R') {
      if (!path.empty()) glyph.Paths.push_back(path);
      path.clear();
      continue;
    }
    path.push_back({x - 'R', y - 'R'});
  }
  if (!path.empty()) glyph.Paths.push_back(path);
  return glyph;
}

enum class Mark { Acute, Dot, Diaeresis, Caron, Circumflex, Ring, DoubleAcute, Breve, Ogonek, Cedilla, Stroke };

struct Composition {
  char32_t Character;
  char Base;
  Mark With;
};

constexpr Composition kCompositions[] = {
    {U'ą', 'a', Mark::Ogonek},  {U'Ą', 'A', Mark::Ogonek},  {U'ę', 'e', Mark::Ogonek},
    {U'Ę', 'E', Mark::Ogonek},  {U'ć', 'c', Mark::Acute},   {U'Ć', 'C', Mark::Acute},
    {U'ń', 'n', Mark::Acute},   {U'Ń', 'N', Mark::Acute},   {U'ó', 'o', Mark::Acute},
    {U'Ó', 'O', Mark::Acute},   {U'ś', 's', Mark::Acute},   {U'Ś', 'S', Mark::Acute},
    {U'ź', 'z', Mark::Acute},   {U'Ź', 'Z', Mark::Acute},   {U'ż', 'z', Mark::Dot},
    {U'Ż', 'Z', Mark::Dot},     {U'ł', 'l', Mark::Stroke},  {U'Ł', 'L', Mark::Stroke},
    {U'á', 'a', Mark::Acute},   {U'Á', 'A', Mark::Acute},   {U'é', 'e', Mark::Acute},
    {U'É', 'E', Mark::Acute},   {U'í', 'i', Mark::Acute},   {U'Í', 'I', Mark::Acute},
    {U'ú', 'u', Mark::Acute},   {U'Ú', 'U', Mark::Acute},   {U'ý', 'y', Mark::Acute},
    {U'Ý', 'Y', Mark::Acute},   {U'ĺ', 'l', Mark::Acute},   {U'Ĺ', 'L', Mark::Acute},
    {U'ŕ', 'r', Mark::Acute},   {U'Ŕ', 'R', Mark::Acute},   {U'ä', 'a', Mark::Diaeresis},
    {U'Ä', 'A', Mark::Diaeresis}, {U'ë', 'e', Mark::Diaeresis}, {U'Ë', 'E', Mark::Diaeresis},
    {U'ö', 'o', Mark::Diaeresis}, {U'Ö', 'O', Mark::Diaeresis}, {U'ü', 'u', Mark::Diaeresis},
    {U'Ü', 'U', Mark::Diaeresis}, {U'č', 'c', Mark::Caron},   {U'Č', 'C', Mark::Caron},
    {U'ď', 'd', Mark::Caron},   {U'Ď', 'D', Mark::Caron},   {U'ě', 'e', Mark::Caron},
    {U'Ě', 'E', Mark::Caron},   {U'ľ', 'l', Mark::Caron},   {U'Ľ', 'L', Mark::Caron},
    {U'ň', 'n', Mark::Caron},   {U'Ň', 'N', Mark::Caron},   {U'ř', 'r', Mark::Caron},
    {U'Ř', 'R', Mark::Caron},   {U'š', 's', Mark::Caron},   {U'Š', 'S', Mark::Caron},
    {U'ť', 't', Mark::Caron},   {U'Ť', 'T', Mark::Caron},   {U'ž', 'z', Mark::Caron},
    {U'Ž', 'Z', Mark::Caron},   {U'â', 'a', Mark::Circumflex}, {U'Â', 'A', Mark::Circumflex},
    {U'î', 'i', Mark::Circumflex}, {U'Î', 'I', Mark::Circumflex}, {U'ô', 'o', Mark::Circumflex},
    {U'Ô', 'O', Mark::Circumflex}, {U'ů', 'u', Mark::Ring},  {U'Ů', 'U', Mark::Ring},
    {U'ő', 'o', Mark::DoubleAcute}, {U'Ő', 'O', Mark::DoubleAcute}, {U'ű', 'u', Mark::DoubleAcute},
    {U'Ű', 'U', Mark::DoubleAcute}, {U'ă', 'a', Mark::Breve}, {U'Ă', 'A', Mark::Breve},
    {U'ç', 'c', Mark::Cedilla}, {U'Ç', 'C', Mark::Cedilla}, {U'ş', 's', Mark::Cedilla},
    {U'Ş', 'S', Mark::Cedilla}, {U'ţ', 't', Mark::Cedilla}, {U'Ţ', 'T', Mark::Cedilla},
    {U'đ', 'd', Mark::Stroke},  {U'Đ', 'D', Mark::Stroke},
};

// The screen font's graphic characters the texts write in the small font.
struct DrawnGlyph {
  int Code;
  int Left;
  int Right;
  std::vector<Path> Paths;
};

std::vector<DrawnGlyph> DrawnGlyphs() {
  return {
      {16, -7, 7, {{{-4, -8}, {5, -2}, {-4, 4}, {-4, -8}}, {{-2, -5}, {2, -2}, {-2, 1}}}},
      {17, -7, 7, {{{4, -8}, {-5, -2}, {4, 4}, {4, -8}}, {{2, -5}, {-2, -2}, {2, 1}}}},
      {24, -6, 6, {{{0, -10}, {0, 6}}, {{-4, -6}, {0, -10}, {4, -6}}}},
      {25, -6, 6, {{{0, -10}, {0, 6}}, {{-4, 2}, {0, 6}, {4, 2}}}},
      {26, -9, 9, {{{-7, -2}, {7, -2}}, {{3, -6}, {7, -2}, {3, 2}}}},
      {27, -9, 9, {{{-7, -2}, {7, -2}}, {{-3, -6}, {-7, -2}, {-3, 2}}}},
      {127, -9, 9, {{{-6, 9}, {-6, -2}, {0, -10}, {6, -2}, {6, 9}, {-6, 9}}}},
  };
}

Path Diamond(int x, int bottom, int r) {
  return {{x, bottom - 2 * r}, {x - r, bottom - r}, {x, bottom}, {x + r, bottom - r}, {x, bottom - 2 * r}};
}

Glyph Compose(const Glyph& base, char baseLetter, Mark mark) {
  Glyph glyph = base;
  const bool lower = baseLetter >= 'a' && baseLetter <= 'z';
  if (lower && mark != Mark::Ogonek && mark != Mark::Cedilla && mark != Mark::Stroke) {
    // An accent replaces the dot of i.
    std::erase_if(glyph.Paths, [](const Path& p) {
      return std::all_of(p.begin(), p.end(), [](Point q) { return q.Y < -6; });
    });
  }
  int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX;
  for (const Path& p : glyph.Paths) {
    for (Point q : p) {
      minX = std::min(minX, q.X);
      maxX = std::max(maxX, q.X);
      minY = std::min(minY, q.Y);
    }
  }
  const int cx = (minX + maxX) / 2;
  const int b = minY - 3;  // bottom of a mark above the letter
  auto add = [&glyph](Path p) { glyph.Paths.push_back(std::move(p)); };
  switch (mark) {
    case Mark::Acute: add({{cx - 1, b}, {cx + 3, b - 4}}); break;
    case Mark::Dot: add(Diamond(cx, b, 2)); break;
    case Mark::Diaeresis: add(Diamond(cx - 3, b, 1)); add(Diamond(cx + 3, b, 1)); break;
    case Mark::Caron: add({{cx - 3, b - 4}, {cx, b}, {cx + 3, b - 4}}); break;
    case Mark::Circumflex: add({{cx - 3, b}, {cx, b - 4}, {cx + 3, b}}); break;
    case Mark::Ring:
      add({{cx - 1, b - 4}, {cx + 1, b - 4}, {cx + 2, b - 3}, {cx + 2, b - 1}, {cx + 1, b},
           {cx - 1, b}, {cx - 2, b - 1}, {cx - 2, b - 3}, {cx - 1, b - 4}});
      break;
    case Mark::DoubleAcute:
      add({{cx - 3, b}, {cx, b - 4}});
      add({{cx + 1, b}, {cx + 4, b - 4}});
      break;
    case Mark::Breve: add({{cx - 3, b - 4}, {cx - 2, b - 1}, {cx, b}, {cx + 2, b - 1}, {cx + 3, b - 4}}); break;
    case Mark::Ogonek: add({{maxX, 9}, {maxX - 2, 11}, {maxX - 2, 13}, {maxX - 1, 14}, {maxX + 1, 14}}); break;
    case Mark::Cedilla: add({{cx, 9}, {cx, 11}, {cx + 2, 12}, {cx + 1, 14}, {cx - 2, 14}}); break;
    case Mark::Stroke:
      if (baseLetter == 'l') add({{cx - 3, 0}, {cx + 3, -4}});
      if (baseLetter == 'L') add({{minX - 2, 2}, {minX + 4, -3}});
      if (baseLetter == 'd') add({{maxX - 4, -9}, {maxX + 2, -9}});
      if (baseLetter == 'D') add({{minX - 2, -2}, {minX + 4, -2}});
      break;
  }
  return glyph;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FONT.jhf OUTPUT.h\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read the Hershey font %s\n", argv[0], argv[1]);
    return 1;
  }
  std::vector<std::optional<Glyph>> glyphs(256);
  std::string line;
  int code = 32;
  while (code < 127 && std::getline(in, line)) {
    if (line.empty()) continue;
    glyphs[code] = ParseJhfLine(line);
    if (!glyphs[code]) {
      std::fprintf(stderr, "%s: %s: glyph %d does not parse\n", argv[0], argv[1], code - 31);
      return 1;
    }
    ++code;
  }
  if (code < 127) {
    std::fprintf(stderr, "%s: %s holds only %d glyphs, not the 95 of ASCII\n", argv[0], argv[1], code - 32);
    return 1;
  }
  for (const DrawnGlyph& drawn : DrawnGlyphs()) glyphs[drawn.Code] = Glyph{drawn.Left, drawn.Right, drawn.Paths};
  for (int c = 128; c < 256; ++c) {
    for (const Composition& comp : kCompositions) {
      if (comp.Character == velk::kCp852Characters[c]) {
        glyphs[c] = Compose(*glyphs[static_cast<unsigned char>(comp.Base)], comp.Base, comp.With);
      }
    }
  }

  // A character the font cannot draw shows as a question mark.
  for (auto& glyph : glyphs) {
    if (!glyph) glyph = glyphs['?'];
  }

  std::ofstream out(argv[2]);
  out << "// Generated by tools/stroke_font_gen.cpp from " << argv[1] << "; do not edit.\n"
      << "#pragma once\n#include \"platform/stroke_font.h\"\n\nnamespace velk {\n\n";
  std::vector<std::string> points;
  out << "inline constexpr StrokeGlyph kStrokeGlyphs[256] = {\n";
  for (int c = 0; c < 256; ++c) {
    const std::size_t first = points.size();
    const int left = glyphs[c]->Left, right = glyphs[c]->Right;
    for (const Path& p : glyphs[c]->Paths) {
      for (std::size_t i = 0; i < p.size(); ++i) {
        // Appended: GCC 12 warns falsely of "literal" + std::string.
        std::string point(1, '{');
        point.append(std::to_string(p[i].X)).append(", ").append(std::to_string(p[i].Y)).append(", ");
        point.append(i == 0 ? "true" : "false").append(1, '}');
        points.push_back(std::move(point));
      }
    }
    out << "    {" << left << ", " << right << ", " << first << ", " << points.size() - first
        << "},  // " << c << "\n";
  }
  out << "};\n\n// A point that starts a stroke lifts the pen before moving to it.\n"
      << "inline constexpr StrokePoint kStrokePoints[" << points.size() << "] = {\n";
  for (std::size_t i = 0; i < points.size(); ++i) out << "    " << points[i] << ",\n";
  out << "};\n\n}  // namespace velk\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
