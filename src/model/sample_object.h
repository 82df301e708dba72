#pragma once
// A statistical sample of at most 1000 observations, entered as raw
// observations, as values with frequencies or as values with relative
// frequencies, from the keyboard (through the data editor) or from a data
// file. A discrete sample's distinct values are its variants; a continuous
// one is grouped into classes of equal width. The sample keeps its sorted
// observations and its variants, derives the classes, the plot range and
// the summary statistics in ComputeExtent, and draws one of four graphs.
// Its input dialog and readers on the screen are in
// objects/sample_object_ui.h.

#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "formula/pstring.h"
#include "model/graph_object.h"
#include "model/sample_data.h"
#include "model/temporary_file.h"

namespace velk {

enum class SampleNature : std::uint8_t { None = 0, Discrete = 1, Continuous = 2 };
enum class SampleSource : std::uint16_t { None = 0, Observations = 1, Frequencies = 2, RelativeFrequencies = 3 };
enum class SampleGraphType : std::uint8_t {
  Histogram = 0,      // "Kolumnowy": class densities
  DiscreteCdf = 1,    // "F*(x) dyskretna": steps of the variants
  ContinuousCdf = 2,  // "F*(x) ciągła": polygon of the cumulative classes
  Polygon = 3,        // "Liniowy": relative frequencies of the variants
};

inline constexpr const char* kSampleTempExtension = ".STA";
// The index among the tabulated levels of the confidence level 1 - alpha a
// new sample's Pearson test starts from: 0.95.
inline constexpr std::uint8_t kInitialAlphaIndex = 11;
// The numbers of classes "L-ba odc. przedz." accepts.
inline constexpr int kMinClassCount = 2;
inline constexpr int kMaxClassCount = 30;

class SampleObject final : public GraphObject {
 public:
  static constexpr std::uint16_t kKindTag = 7666;

  // The stored record: the 2474-byte block of every kind, then the
  // sample's fields. The four array references are meaningless when read
  // back and are written as they were found.
  struct Record {
    static constexpr std::size_t kArrayReferences = 2474;  // 16 bytes
    static constexpr std::size_t kGraphType = 2490;
    static constexpr std::size_t kSourceFileName = 2491;
    static constexpr std::size_t kTempFileName = 2747;
    static constexpr std::size_t kPlotTop = 3003;
    static constexpr std::size_t kPlotBottom = 3013;
    static constexpr std::size_t kMinValue = 3023;
    static constexpr std::size_t kMaxValue = 3033;
    static constexpr std::size_t kSampleSize = 3043;
    static constexpr std::size_t kVariantCount = 3045;
    static constexpr std::size_t kMean = 3047;
    static constexpr std::size_t kStdDev = 3057;
    static constexpr std::size_t kClassWidth = 3067;
    static constexpr std::size_t kPeakDensity = 3077;
    static constexpr std::size_t kPeakRelFrequency = 3087;
    static constexpr std::size_t kCdfTop = 3097;
    static constexpr std::size_t kGeometricMean = 3107;
    static constexpr std::size_t kHarmonicMean = 3117;
    static constexpr std::size_t kQuadraticMean = 3127;
    static constexpr std::size_t kClassCount = 3137;
    static constexpr std::size_t kAlphaIndex = 3139;
    static constexpr std::size_t kAlpha = 3140;
    static constexpr std::size_t kDistinctCount = 3150;
    static constexpr std::size_t kHasData = 3152;
    static constexpr std::size_t kReserved = 3153;
    static constexpr std::size_t kMode = 3154;
    static constexpr std::size_t kMedian = 3164;
    static constexpr std::size_t kNature = 3174;
    static constexpr std::size_t kSource = 3175;
    static constexpr std::size_t kSize = 3177;
  };
  using RecordImage = std::array<std::uint8_t, Record::kSize>;

  // A new sample without data (CreateSample): the formula is its
  // definition and both interval ends, count the expected sample size from
  // which the number of classes is guessed. Its temporary file gets its
  // name from the time of day, in `directory`.
  SampleObject(std::uint16_t count, const Formula& formula, std::uint8_t colour,
               const std::filesystem::path& directory = std::filesystem::current_path(),
               const TimeOfDay& time = CurrentTimeOfDay());
  // Releases the arrays and erases the temporary file (Done).
  ~SampleObject() override = default;
  SampleObject(const SampleObject&) = delete;
  SampleObject& operator=(const SampleObject&) = delete;

  // Reads a stored sample from the file's current position (LoadSample):
  // the record, then its four blocks. Null when the file ends first or the
  // record is corrupt (counts beyond the arrays, or no class at all); the
  // stream is then failed and nothing beyond the arrays was read. The
  // loaded sample gets a new temporary file name in `directory`.
  static std::unique_ptr<SampleObject> Load(std::istream& file,
                                            const std::filesystem::path& directory = std::filesystem::current_path(),
                                            const TimeOfDay& time = CurrentTimeOfDay());

  // The virtual operations.
  void Store(std::ostream& file) const override;
  Real YAt(Real x) const override;
  ObjectKind KindCode() const override;
  std::string Caption() const override;
  // One of the four graphs, then the markers of the mean and of the mean
  // plus and minus the standard deviation.
  void Plot(Canvas& canvas, int numberOfPoints) override;
  // The markers alone, as Plot ends with them, drawn again: they stand on
  // the x axis, which on a histogram runs through the bottom corner label
  // that is drawn again after the graphs, and they stay over it.
  void PlotMarkers(Canvas& canvas) const;
  // ComputeSampleExtent.
  void ComputeExtent(int numberOfPoints) override;
  std::string ShortCaption(int width) const override;

  bool IsDiscrete() const { return Nature == SampleNature::Discrete; }

  // The grouping of ComputeExtent, which needs nothing of the screen: the
  // runs, the range and class width, the cumulative class counts, the plot
  // range, then the mean, standard deviation, mode and median.
  void ComputeSampleExtent();
  // The number of observations strictly below t.
  int CountBelow(Real t) const;
  void ComputeMoments(Real sum, Real sumOfSquares);
  void ComputeModeMedian();
  // The harmonic, geometric and quadratic means of "Info stat.".
  void ComputeOtherMeans();

  // Copies accepted data into the arrays: observations 1 .. n, the unused
  // ones after them 1e100, variants 1 .. m; the size, the variant count and
  // the source.
  void AcceptData(const SampleData& data, SampleSource source);

  // The count and the relative frequency, f[i] and f[i] / n, of class i
  // (1 .. ClassCount).
  int ClassFrequency(int i) const;

  // The record, and the four blocks after it, as Store writes them.
  RecordImage ToRecord() const;
  std::vector<std::uint8_t> StoredBytes() const;

  const std::filesystem::path& TempFilePath() const { return Temp.Path(); }
  bool ClaimTempFile();

  // The four arrays, index 0 .. 1001.
  std::vector<Real> Observations;
  std::vector<VariantEntry> Variants;
  std::vector<std::uint16_t> ClassCounts;
  std::vector<RunEntry> Runs;

  SampleGraphType GraphType = SampleGraphType::Histogram;
  PString<255> SourceFileName;
  PString<255> TempFileName;
  Real PlotTop = 0;
  Real PlotBottom = 0;
  Real MinValue = 0;
  Real MaxValue = 0;
  std::uint16_t SampleSize = 0;
  std::uint16_t VariantCount = 0;
  Real Mean = 0;
  Real StdDev = 0;
  Real ClassWidth = 0;
  Real PeakDensity = 0;
  Real PeakRelFrequency = 0;
  Real CdfTop = 0;
  Real GeometricMean = 0;
  Real HarmonicMean = 0;
  Real QuadraticMean = 0;
  std::uint16_t ClassCount = 0;
  std::uint8_t AlphaIndex = kInitialAlphaIndex;
  Real Alpha = 0;
  std::uint16_t DistinctCount = 0;
  bool HasData = false;
  std::uint8_t Reserved = 0;
  Real Mode = 0;
  Real Median = 0;
  SampleNature Nature = SampleNature::None;
  SampleSource Source = SampleSource::None;

 private:
  // An empty sample to be read from a file.
  SampleObject(const std::filesystem::path& directory, const TimeOfDay& time);
  void AllocateArrays();
  void FromRecord(const RecordImage& record);

  std::array<std::uint8_t, 16> ArrayReferences{};
  TemporaryFile Temp;
};

// The number of classes a sample of `count` observations starts with:
// round(1 + 3.322 lg count), 7 for 50.
int InitialClassCount(int count);

}  // namespace velk
