// The table's record, its points, its polynomial and its plot; the dialogs
// are in objects/table_object_ui.cpp.

#include "model/table_object.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "model/canvas.h"
#include "model/table_object_files.h"

namespace velk {

namespace {

constexpr int kPointCircleRadius = 3;

}  // namespace

// A path of 255 characters is kept whole; from 256 on only its last component is stored.
PString<255> StoredFileName(const std::string& path) {
  if (path.size() <= PString<255>::kCapacity) return PString<255>(path);
  return PString<255>(std::filesystem::path(path).filename().string());
}

TableObject::TableObject(std::uint16_t count, const Formula& formula, std::uint8_t colour)
    : TableObject(kKindTag, count, formula, colour, ".APR") {}

TableObject::TableObject(std::istream& file) : TableObject(kKindTag, file, ".APR") {}

namespace {

// The directory an object's temporary file goes to: the current one, or
// none (the bare name) when that cannot be found.
std::filesystem::path TempFileDirectory() {
  std::error_code error;
  std::filesystem::path directory = std::filesystem::current_path(error);
  if (error) directory.clear();
  return directory;
}

}  // namespace

TableObject::TableObject(std::uint16_t kindTag, std::uint16_t count, const Formula& formula,
                         std::uint8_t colour, std::string_view tempExtension)
    : GraphObject(kindTag, formula, formula, formula, colour),
      Points(kPointEntries, TablePoint{}),
      PointCount(std::min<std::uint16_t>(count, kMaxPoints)),
      Temp(CurrentTimeOfDay(), tempExtension, TempFileDirectory()) {
  // The points are all zero here, so both interval ends get the value 0 whatever the formula gave
  // them. ReplacePoints sets them again once there are real points.
  IntervalStart.Value = Points[1].X;
  IntervalEnd.Value = Points[PointCount].X;
  VarLetter = 'P';
  TempFileName = StoredFileName(Temp.Path().string());
}

TableObject::TableObject(std::uint16_t kindTag, std::istream& file, std::string_view tempExtension)
    : GraphObject(kindTag), Points(kPointEntries, TablePoint{}),
      Temp(CurrentTimeOfDay(), tempExtension, TempFileDirectory()) {
  // Temp is already built at this point, which Load needs in order to put this object's own file
  // name over the one in the record.
  Load(file);
}

TableObject::~TableObject() = default;

// Reads the fixed record first, because its point count tells how many bytes of points follow. A
// constructor cannot return a verdict, so failure is left in the stream's state, which LoadObject
// tests before it hands the object out.
void TableObject::Load(std::istream& file) {
  RecordImage record{};
  if (!file.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(record.size()))) return;
  FromBlock(record.data());
  if (!FromRecord(record.data())) {
    // Without a count that fits the point array the points cannot be read,
    // nor anything after them.
    PointCount = 0;
    // The read itself succeeded, so without this the caller would take the refused record for a
    // good one.
    file.setstate(std::ios::failbit);
    return;
  }
  // The file holds entries 0 to N + 1, not just the N points: a count of 3 means 5 entries of 20
  // bytes, 100 in all. The count is at most 1000 here, so the last index, 1001, still fits Points.
  std::vector<std::uint8_t> image((PointCount + 2u) * kPointImageSize);
  if (!file.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(image.size()))) {
    // No entry has been unpacked yet, so the count from the record would present zero points as
    // data.
    PointCount = 0;
    return;
  }
  for (std::size_t i = 0; i < PointCount + 2u; ++i) {
    Points[i] = {UnpackReal(&image[i * kPointImageSize]), UnpackReal(&image[i * kPointImageSize + 10])};
  }
  // The name in the record belonged to the object that was saved; this one has a temporary file
  // name of its own.
  TempFileName = StoredFileName(Temp.Path().string());
}

void TableObject::ToRecord(std::uint8_t* out) const {
  std::memset(out + Record::kPoints, 0, 4);
  // Low byte first, as FromRecord reads it: 1000 is stored as E8 03.
  out[Record::kPointCount] = static_cast<std::uint8_t>(PointCount & 0xFF);
  out[Record::kPointCount + 1] = static_cast<std::uint8_t>(PointCount >> 8);
  out[Record::kDegree] = Degree;
  // Eight coefficients of 10 bytes fill offsets 2481 to 2560, right up to kHasData.
  for (std::size_t j = 0; j < Coefficients.size(); ++j) PackReal(Coefficients[j], out + Record::kCoefficients + 10 * j);
  out[Record::kHasData] = HasData ? 1 : 0;
  SourceFileName.ToImage(out + Record::kSourceFileName);
  TempFileName.ToImage(out + Record::kTempFileName);
}

// Fills the fields before judging them, so after false the object holds refused values, and Load
// has to reset the count.
bool TableObject::FromRecord(const std::uint8_t* in) {
  PointCount = static_cast<std::uint16_t>(in[Record::kPointCount] | (in[Record::kPointCount + 1] << 8));
  Degree = in[Record::kDegree];
  std::memcpy(CoefficientBytes.data(), in + Record::kCoefficients, CoefficientBytes.size());
  for (std::size_t j = 0; j < Coefficients.size(); ++j) Coefficients[j] = UnpackReal(in + Record::kCoefficients + 10 * j);
  HasData = in[Record::kHasData] != 0;
  SourceFileName.FromImage(in + Record::kSourceFileName);
  TempFileName.FromImage(in + Record::kTempFileName);
  // The kind is known from the tag: this runs while the object is built,
  // before a derived kind's operations exist.
  return PointCount <= kMaxPoints && (KindTag() != kKindTag || Degree <= kMaxDegree);
}

void TableObject::Store(std::ostream& file) const {
  // Zeroed first, so bytes that neither ToBlock nor ToRecord sets are written as 0. ToRecord is
  // virtual and lets a derived kind put its own data after the block.
  RecordImage record{};
  ToBlock(record.data());
  ToRecord(record.data());
  file.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  // Must match Load in size and order, with the entries before and after the points included.
  // Objects follow one another in a workspace file without a length, so a difference here would
  // misplace the next one.
  std::vector<std::uint8_t> image((PointCount + 2u) * kPointImageSize);
  for (std::size_t i = 0; i < PointCount + 2u; ++i) {
    PackReal(Points[i].X, &image[i * kPointImageSize]);
    PackReal(Points[i].Y, &image[i * kPointImageSize + 10]);
  }
  file.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
}

// Uses the result of the last FitPolynomial; changing the points alone does not change the curve.
Real TableObject::YAt(Real x) const { return EvaluatePolynomial(Coefficients, Degree, x); }

ObjectKind TableObject::KindCode() const { return ObjectKind::Table; }

std::span<const TablePoint> TableObject::TablePoints() const {
  return std::span<const TablePoint>(Points).subspan(1, PointCount);
}

// The interval ends are taken by position, not by comparing, so the points must come in ascending
// X. With no points the old ends stay.
void TableObject::ReplacePoints(std::span<const TablePoint> points) {
  const std::size_t n = std::min<std::size_t>(points.size(), kMaxPoints);
  std::copy_n(points.begin(), n, Points.begin() + 1);
  // With 3 points this fills entries 4 to 1000, wiping what a longer table left there; entries 0
  // and 1001 are not touched.
  std::fill(Points.begin() + 1 + static_cast<std::ptrdiff_t>(n), Points.begin() + kMaxPoints + 1,
            TablePoint{kNoPoint, kNoPoint});
  PointCount = static_cast<std::uint16_t>(n);
  if (n > 0) {
    IntervalStart.Value = Points[1].X;
    IntervalEnd.Value = Points[n].X;
  }
}

PointsVerdict TableObject::ReadSourceText(std::string_view text) { return ReadTableText(text); }

PointsVerdict TableObject::ReadSourceFile() {
  const std::optional<std::string> text = ReadDataText(SourceFileName.Str());
  // The call is virtual, so a derived kind applies its own rules to the text, while ReadTableFile
  // keeps to the table's rules for any kind.
  return ReadSourceText(text ? std::string_view(*text) : std::string_view());
}

PointsVerdict TableObject::ReadTableFile() {
  const std::optional<std::string> text = ReadDataText(SourceFileName.Str());
  return ReadTableText(text ? std::string_view(*text) : std::string_view());
}

PointsVerdict TableObject::ReadTableText(std::string_view text) {
  const std::vector<TablePoint> pairs = ReadNumberPairs(text);
  // Both refusals come before ReplacePoints, which is what leaves the old table intact.
  if (pairs.size() <= 1) return PointsVerdict::Refused;
  const std::vector<TablePoint> points = SortedDistinctX(pairs);
  // The pairs (2, 1) and (2, 5) shrink to one point and end here.
  if (points.size() <= 1) return PointsVerdict::AllXEqual;
  ReplacePoints(points);
  // Degree 5 with 3 points becomes 2. At least two points are present, so the subtraction cannot
  // go below 1. The coefficients stay old until FitPolynomial runs.
  if (Degree + 1 > PointCount) Degree = static_cast<std::uint8_t>(PointCount - 1);
  return PointsVerdict::Accepted;
}

void TableObject::Plot(Canvas& canvas, int numberOfPoints) {
  const bool wasPlotted = Plotted;
  // Cleared so that the flag, once the base class has plotted, tells whether this run finished and
  // not an earlier one.
  Plotted = false;
  GraphObject::Plot(canvas, numberOfPoints);
  if (!Plotted) {
    // The user stopped the curve: the points are not drawn either.
    Plotted = wasPlotted;
    return;
  }
  const ScreenMapping& mapping = canvas.Mapping;
  Graphics& g = canvas.Graphics;
  g.SetColour(Colour);
  for (const TablePoint& p : TablePoints()) {
    const int x = mapping.X(p.X);
    const int y = mapping.Y(p.Y);
    g.PutPixel(x, y, Colour);
    g.Circle(x, y, kPointCircleRadius);
  }
}

// More than a measurement: it refits, and so may change the degree, the coefficients and the
// definition text.
void TableObject::ComputeExtent(int numberOfPoints) { FitPolynomial(numberOfPoints); }

void TableObject::FitPolynomial(int numberOfPoints) {
  const std::span<const TablePoint> points = TablePoints();
  // N points determine a polynomial of degree N - 1 at most; an empty table gives 0 instead of -1.
  const int highest = std::max(0, static_cast<int>(points.size()) - 1);
  int degree = std::min<int>(Degree, highest);
  // ToRecord stores all eight coefficients, so those of an earlier, higher degree must not linger
  // above the new one.
  Coefficients.fill(0);
  while (degree > 0 && !FitLeastSquares(points, degree, Coefficients)) --degree;
  // The loop stops at degree 0 without trying it, so the constant is fitted here, whether it was
  // asked for or reached by lowering. If even that fails, the polynomial is 0.
  if (degree == 0 && !FitLeastSquares(points, 0, Coefficients)) Coefficients.fill(0);
  Degree = static_cast<std::uint8_t>(degree);
  const Real xFrom = points.empty() ? 0 : points.front().X;
  const Real xTo = points.empty() ? 0 : points.back().X;
  Definition.Text.Assign(PolynomialText(Coefficients, Degree, xFrom, xTo));
  SampleExtent(numberOfPoints);
  // Must follow SampleExtent, whose range covers the curve only. For (0, 0), (1, 3), (2, 0) at
  // degree 0 the curve is y = 1, and the points widen the range to 0 to 3.
  for (const TablePoint& p : points) {
    if (p.Y > MaxY) MaxY = p.Y;
    if (p.Y < MinY) MinY = p.Y;
  }
}

bool TableObject::ClaimTempFile() {
  const bool claimed = Temp.Claim();
  // Claim may have moved on to another free name, so the record's copy is taken after it.
  TempFileName = StoredFileName(Temp.Path().string());
  return claimed;
}

bool TableObject::WriteOwnTempFile(std::string_view bytes) {
  // Nothing is written unless the claim succeeded, since the unclaimed name may be that of
  // somebody else's file.
  return ClaimTempFile() && WriteTempFile(Temp.Path().string(), bytes);
}

}  // namespace velk
