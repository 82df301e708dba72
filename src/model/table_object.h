#pragma once
// The value table: up to 1000 points (x, y) with distinct x and the
// least-squares polynomial of degree 0 to 7 through them. The polynomial is
// the object's function (what it evaluates, plots and hands to the analysis
// commands); the points are drawn as small circles on top of the curve. The
// table is typed in the data editor, read from a text file or pointed at on
// the graph (objects/table_object_ui.h). The polyline derives from it and shares its record, its points
// and its keyboard and screen input.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formula/least_squares.h"
#include "formula/pstring.h"
#include "model/graph_object.h"
#include "model/temporary_file.h"

namespace velk {

// What the pairs of a data file give a table or a polyline.
enum class PointsVerdict {
  Accepted,
  Refused,    // fewer than two pairs: no message
  AllXEqual,  // "Niedopuszczalna tablica wartości"
};

class TableObject : public GraphObject {
 public:
  static constexpr std::uint16_t kKindTag = 7758;
  static constexpr int kMaxPoints = 1000;
  static constexpr int kMaxDegree = 7;
  // Entries 0 .. 1001 of the point array; 1 .. N hold the points.
  static constexpr int kPointEntries = kMaxPoints + 2;
  // What entries N + 1 .. 1000 hold after a read: no point.
  static constexpr Real kNoPoint = 1e100L;

  // The stored record, byte-exact: the 2474-byte block, then these.
  struct Record {
    static constexpr std::size_t kPoints = 2474;  // a reference, stored as 0
    static constexpr std::size_t kPointCount = 2478;
    static constexpr std::size_t kDegree = 2480;  // the polyline's Closure
    static constexpr std::size_t kCoefficients = 2481;
    static constexpr std::size_t kHasData = 2561;
    static constexpr std::size_t kSourceFileName = 2562;
    static constexpr std::size_t kTempFileName = 2818;
    static constexpr std::size_t kSize = 3074;
  };
  using RecordImage = std::array<std::uint8_t, Record::kSize>;
  static constexpr std::size_t kPointImageSize = 20;

  // CreateTable: `count` zero points, degree 0, no data yet, the formula as
  // definition and both interval ends, and a new temporary file name.
  TableObject(std::uint16_t count, const Formula& formula, std::uint8_t colour);
  // LoadTable: the record and its points from an open file. A file that
  // ends first, or a record no table can hold (more than 1000 points, a
  // degree above 7), leaves the stream failed.
  explicit TableObject(std::istream& file);
  // Done: erases the temporary file, when the object created one.
  ~TableObject() override;
  TableObject(const TableObject&) = delete;
  TableObject& operator=(const TableObject&) = delete;

  void Store(std::ostream& file) const override;
  Real YAt(Real x) const override;
  ObjectKind KindCode() const override;
  // The polynomial as y(x) functions are plotted, then each point as a pixel
  // with a circle of radius 3 around it.
  void Plot(Canvas& canvas, int numberOfPoints) override;
  // FitPolynomial.
  void ComputeExtent(int numberOfPoints) override;

  // Takes the pairs of a data file's text (ReadTableText here,
  // ReadPolylineText for a polyline).
  virtual PointsVerdict ReadSourceText(std::string_view text);
  // Reads SourceFileName through ReadSourceText. A file that cannot be
  // read counts as one without numbers.
  PointsVerdict ReadSourceFile();

  // ReadTableFile: the pairs of SourceFileName sorted by X, one point for
  // each X. Fewer than two pairs, or a table whose X are all equal, are
  // refused and the table stays as it was. The degree is lowered to N - 1
  // when the new table has fewer points than it needs.
  PointsVerdict ReadTableFile();
  PointsVerdict ReadTableText(std::string_view text);

  // The least-squares polynomial of the degree, its text as the definition,
  // and the extent over [A, B] widened to contain every point. When the
  // normal equations cannot be solved into finite coefficients at that
  // degree (X very close together, or powers beyond the number range), the
  // highest degree below it that can be is used and kept.
  void FitPolynomial(int numberOfPoints);

  // Points 1 .. N.
  std::span<const TablePoint> TablePoints() const;
  // Points 1 .. N become `points` (at most 1000); entries past them hold
  // no point; A and B become the first and the last X.
  void ReplacePoints(std::span<const TablePoint> points);

  // Creates the object's own temporary file, unless it did before, and
  // names it in TempFileName; false when no file could be created.
  bool ClaimTempFile();
  // Writes the temporary file; true when written.
  bool WriteOwnTempFile(std::string_view bytes);
  const std::filesystem::path& TempFilePath() const { return Temp.Path(); }

  std::vector<TablePoint> Points;  // kPointEntries entries
  std::uint16_t PointCount = 0;
  std::uint8_t Degree = 0;
  std::array<Real, kMaxDegree + 1> Coefficients{};
  bool HasData = false;
  PString<255> SourceFileName;
  PString<255> TempFileName;

 protected:
  TableObject(std::uint16_t kindTag, std::uint16_t count, const Formula& formula, std::uint8_t colour,
              std::string_view tempExtension);
  TableObject(std::uint16_t kindTag, std::istream& file, std::string_view tempExtension);

  // Writes the parts of the record after the block. A polyline writes its
  // reserved bytes (where a table keeps its coefficients) as it found them.
  virtual void ToRecord(std::uint8_t* out) const;

  // The coefficient bytes of the record as read (zero for a new object).
  std::array<std::uint8_t, 10 * (kMaxDegree + 1)> CoefficientBytes{};

 private:
  void Load(std::istream& file);
  // False for a record no object of the kind can hold.
  bool FromRecord(const std::uint8_t* in);

  // Named from the time the object was made or loaded, in the current
  // directory; erased with the object when it created the file.
  TemporaryFile Temp;
};

// A file's name as the record holds it: the full path, or the bare name
// when the path is longer than the record's 255 characters (cut, it would
// name some other file).
PString<255> StoredFileName(const std::string& path);

}  // namespace velk
