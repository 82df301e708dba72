/*
 * Keeps a statistical sample, groups it into classes, computes its statistics and converts it to
 * and from its stored bytes. AcceptData copies sorted observations and variants into arrays
 * counted from 1, and ComputeSampleExtent then derives the runs, cumulative class counts, plot
 * bounds, moments, mode and median from them. YAt and ClassFrequency read those results, so they
 * are current only after that step. ComputeOtherMeans runs apart from it and needs only the
 * observations. StoredBytes and Load must agree on the order and sizes of the record and the four
 * blocks after it.
 */
#include "model/sample_object.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

#include "formula/chi_square_table.h"
#include "formula/format_real.h"
#include "formula/formula.h"
#include "platform/cp852.h"

namespace velk {
namespace {

// Stores the low byte first whatever the machine's own byte order, so 0x1234 becomes 0x34, 0x12.
// GetWord reverses it.
void PutWord(std::uint16_t value, std::uint8_t* out) {
  out[0] = static_cast<std::uint8_t>(value & 0xFF);
  out[1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t GetWord(const std::uint8_t* in) {
  return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

constexpr std::size_t kRealSize = 10;
// A variant is two packed reals, its value and its frequency; a run below is two words, its length
// and its last index.
constexpr std::size_t kVariantSize = 20;
constexpr std::size_t kCountSize = 2;
constexpr std::size_t kRunSize = 4;

// The sizes of the four blocks after the record.
struct BlockSizes {
  std::size_t Observations;
  std::size_t Variants;
  std::size_t ClassCounts;
  std::size_t Runs;
};

// The block of variants holds entries 0 .. n + 1 like the observations:
// input never gives a sample more variants than that.
BlockSizes BlocksOf(int sampleSize, int classCount) {
  // The two extra entries are index 0 and the one after the data. For 50 observations and 7
  // classes the blocks hold 52, 52, 9 and 52 entries, which is 520 + 1040 + 18 + 208 = 1786 bytes
  // after the record.
  return {static_cast<std::size_t>(sampleSize + 2), static_cast<std::size_t>(sampleSize + 2),
          static_cast<std::size_t>(classCount + 2), static_cast<std::size_t>(sampleSize + 2)};
}

// The value the interval dialog gave a bound: its formula at the origin,
// or, when that has no value, what the bound holds.
Real DialogValue(const BoundFormula& bound) {
  const Real value = EvaluateFormula(0, 0, bound.Definition);
  return IsDefined(value) ? value : bound.Value;
}

}  // namespace

int InitialClassCount(int count) {
  if (count < 1) return 1;
  const long long k = RoundHalfEven(1 + 3.322L * std::log(static_cast<Real>(count)) / std::log(10.0L));
  return static_cast<int>(std::clamp<long long>(k, 1, kMaxObservations));
}


// The one formula serves as the definition and as both interval bounds. The arrays start as zeros;
// count sets only the sample size and the first class count, and real data arrive later through
// AcceptData.
SampleObject::SampleObject(std::uint16_t count, const Formula& formula, std::uint8_t colour,
                           const std::filesystem::path& directory, const TimeOfDay& time)
    : GraphObject(kKindTag, formula, formula, formula, colour), Temp(time, kSampleTempExtension, directory) {
  AllocateArrays();
  AlphaIndex = kInitialAlphaIndex;
  Alpha = SignificanceLevels[kInitialAlphaIndex];
  SampleSize = count;
  ClassCount = static_cast<std::uint16_t>(InitialClassCount(count));
  VarLetter = 'S';
  TempFileName = Temp.RecordName();
}

// Used by Load: the arrays must exist before the blocks are read into them, while the remaining
// fields come from FromRecord.
SampleObject::SampleObject(const std::filesystem::path& directory, const TimeOfDay& time)
    : GraphObject(kKindTag), Temp(time, kSampleTempExtension, directory) {
  AllocateArrays();
}

// Every array gets its full length at once, so any sample size up to kMaxObservations leaves room
// for entry n + 1 and the code below can index without resizing.
void SampleObject::AllocateArrays() {
  Observations.assign(kSampleArrayLength, 0);
  Variants.assign(kSampleArrayLength, VariantEntry{});
  ClassCounts.assign(kSampleArrayLength, 0);
  Runs.assign(kSampleArrayLength, RunEntry{});
}

bool SampleObject::ClaimTempFile() {
  const bool claimed = Temp.Claim();
  // The name is read again after the claim, whether or not it succeeded, so that the record
  // carries the name Temp holds now.
  TempFileName = Temp.RecordName();
  return claimed;
}

// The record.

SampleObject::RecordImage SampleObject::ToRecord() const {
  // Starting from zeros gives any byte not written below a fixed value. FromRecord reads the same
  // fields at the same offsets, so a new field has to be added to both.
  RecordImage r{};
  ToBlock(r.data());
  std::copy(ArrayReferences.begin(), ArrayReferences.end(), r.begin() + Record::kArrayReferences);
  r[Record::kGraphType] = static_cast<std::uint8_t>(GraphType);
  SourceFileName.ToImage(r.data() + Record::kSourceFileName);
  TempFileName.ToImage(r.data() + Record::kTempFileName);
  PackReal(PlotTop, r.data() + Record::kPlotTop);
  PackReal(PlotBottom, r.data() + Record::kPlotBottom);
  PackReal(MinValue, r.data() + Record::kMinValue);
  PackReal(MaxValue, r.data() + Record::kMaxValue);
  PutWord(SampleSize, r.data() + Record::kSampleSize);
  PutWord(VariantCount, r.data() + Record::kVariantCount);
  PackReal(Mean, r.data() + Record::kMean);
  PackReal(StdDev, r.data() + Record::kStdDev);
  PackReal(ClassWidth, r.data() + Record::kClassWidth);
  PackReal(PeakDensity, r.data() + Record::kPeakDensity);
  PackReal(PeakRelFrequency, r.data() + Record::kPeakRelFrequency);
  PackReal(CdfTop, r.data() + Record::kCdfTop);
  PackReal(GeometricMean, r.data() + Record::kGeometricMean);
  PackReal(HarmonicMean, r.data() + Record::kHarmonicMean);
  PackReal(QuadraticMean, r.data() + Record::kQuadraticMean);
  PutWord(ClassCount, r.data() + Record::kClassCount);
  r[Record::kAlphaIndex] = AlphaIndex;
  PackReal(Alpha, r.data() + Record::kAlpha);
  PutWord(DistinctCount, r.data() + Record::kDistinctCount);
  r[Record::kHasData] = HasData ? 1 : 0;
  r[Record::kReserved] = Reserved;
  PackReal(Mode, r.data() + Record::kMode);
  PackReal(Median, r.data() + Record::kMedian);
  r[Record::kNature] = static_cast<std::uint8_t>(Nature);
  PutWord(static_cast<std::uint16_t>(Source), r.data() + Record::kSource);
  return r;
}

void SampleObject::FromRecord(const RecordImage& r) {
  FromBlock(r.data());
  std::copy(r.begin() + Record::kArrayReferences, r.begin() + Record::kArrayReferences + 16, ArrayReferences.begin());
  GraphType = static_cast<SampleGraphType>(r[Record::kGraphType]);
  SourceFileName.FromImage(r.data() + Record::kSourceFileName);
  TempFileName.FromImage(r.data() + Record::kTempFileName);
  PlotTop = UnpackReal(r.data() + Record::kPlotTop);
  PlotBottom = UnpackReal(r.data() + Record::kPlotBottom);
  MinValue = UnpackReal(r.data() + Record::kMinValue);
  MaxValue = UnpackReal(r.data() + Record::kMaxValue);
  SampleSize = GetWord(r.data() + Record::kSampleSize);
  VariantCount = GetWord(r.data() + Record::kVariantCount);
  Mean = UnpackReal(r.data() + Record::kMean);
  StdDev = UnpackReal(r.data() + Record::kStdDev);
  ClassWidth = UnpackReal(r.data() + Record::kClassWidth);
  PeakDensity = UnpackReal(r.data() + Record::kPeakDensity);
  PeakRelFrequency = UnpackReal(r.data() + Record::kPeakRelFrequency);
  CdfTop = UnpackReal(r.data() + Record::kCdfTop);
  GeometricMean = UnpackReal(r.data() + Record::kGeometricMean);
  HarmonicMean = UnpackReal(r.data() + Record::kHarmonicMean);
  QuadraticMean = UnpackReal(r.data() + Record::kQuadraticMean);
  ClassCount = GetWord(r.data() + Record::kClassCount);
  AlphaIndex = r[Record::kAlphaIndex];
  Alpha = UnpackReal(r.data() + Record::kAlpha);
  DistinctCount = GetWord(r.data() + Record::kDistinctCount);
  HasData = r[Record::kHasData] != 0;
  Reserved = r[Record::kReserved];
  Mode = UnpackReal(r.data() + Record::kMode);
  Median = UnpackReal(r.data() + Record::kMedian);
  Nature = static_cast<SampleNature>(r[Record::kNature]);
  Source = static_cast<SampleSource>(GetWord(r.data() + Record::kSource));
}

// Writes the record, then observations, variants, class counts and runs. The lengths come from
// SampleSize and ClassCount, not from VariantCount, and Load works them out the same way, so these
// counts must match the arrays when the sample is stored.
std::vector<std::uint8_t> SampleObject::StoredBytes() const {
  const BlockSizes sizes = BlocksOf(SampleSize, ClassCount);
  std::vector<std::uint8_t> bytes(Record::kSize + sizes.Observations * kRealSize + sizes.Variants * kVariantSize +
                                  sizes.ClassCounts * kCountSize + sizes.Runs * kRunSize);
  const RecordImage record = ToRecord();
  // From here on, out moves through the buffer by the size of each entry, so the order of the
  // loops is the order of the blocks.
  std::uint8_t* out = std::copy(record.begin(), record.end(), bytes.data());
  for (std::size_t i = 0; i < sizes.Observations; ++i, out += kRealSize) PackReal(Observations[i], out);
  for (std::size_t i = 0; i < sizes.Variants; ++i, out += kVariantSize) {
    PackReal(Variants[i].Value, out);
    PackReal(Variants[i].Frequency, out + kRealSize);
  }
  for (std::size_t i = 0; i < sizes.ClassCounts; ++i, out += kCountSize) PutWord(ClassCounts[i], out);
  for (std::size_t i = 0; i < sizes.Runs; ++i, out += kRunSize) {
    PutWord(Runs[i].RunLength, out);
    PutWord(Runs[i].LastIndex, out + 2);
  }
  return bytes;
}

void SampleObject::Store(std::ostream& file) const {
  const std::vector<std::uint8_t> bytes = StoredBytes();
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Returns null on any failure and leaves the stream failed in each case. The record has to be read
// first because its counts fix how many bytes follow.
std::unique_ptr<SampleObject> SampleObject::Load(std::istream& file, const std::filesystem::path& directory,
                                                 const TimeOfDay& time) {
  RecordImage record{};
  if (!file.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(record.size()))) return nullptr;
  std::unique_ptr<SampleObject> sample(new SampleObject(directory, time));
  sample->FromRecord(record);
  const int n = sample->SampleSize;
  const int m = sample->VariantCount;
  const int k = sample->ClassCount;
  // The blocks' lengths follow from n, m and k; counts this program never
  // writes would reach beyond the arrays, and a sample without a class has
  // nothing to group into.
  if (n > kMaxObservations || m > kMaxObservations || k < 1 || k > kMaxObservations) {
    // Refused counts mark the stream as failed too, so that a caller testing only the stream sees
    // the same result as after a short file.
    file.setstate(std::ios::failbit);
    return nullptr;
  }
  const BlockSizes sizes = BlocksOf(n, k);
  // The bytes after the record are read in one piece, so a file that ends early is refused before
  // any array entry is filled.
  std::vector<std::uint8_t> bytes(sizes.Observations * kRealSize + sizes.Variants * kVariantSize +
                                  sizes.ClassCounts * kCountSize + sizes.Runs * kRunSize);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return nullptr;
  const std::uint8_t* in = bytes.data();
  for (std::size_t i = 0; i < sizes.Observations; ++i, in += kRealSize) sample->Observations[i] = UnpackReal(in);
  for (std::size_t i = 0; i < sizes.Variants; ++i, in += kVariantSize) {
    sample->Variants[i] = {UnpackReal(in), UnpackReal(in + kRealSize)};
  }
  for (std::size_t i = 0; i < sizes.ClassCounts; ++i, in += kCountSize) sample->ClassCounts[i] = GetWord(in);
  for (std::size_t i = 0; i < sizes.Runs; ++i, in += kRunSize) sample->Runs[i] = {GetWord(in), GetWord(in + 2)};
  // The name in the record was that of the object that was stored; this object has its own Temp,
  // so its name replaces the loaded one.
  sample->TempFileName = sample->Temp.RecordName();
  sample->Plotted = false;
  return sample;
}

// The small operations.

ObjectKind SampleObject::KindCode() const { return ObjectKind::Sample; }

std::string SampleObject::Caption() const { return ToCp852("Próba stat."); }

std::string SampleObject::ShortCaption(int width) const {
  // Too narrow a list gets nothing from a sample: it has no shorter form.
  if (2 * width < static_cast<int>(Caption().size())) return {};
  return "Stat., M=" + FormatReal(Mean) + "\r" + "s=" + FormatReal(StdDev);
}

// ClassCounts is cumulative, so a class's own count is the difference of two neighbours. Entry 0
// stays 0 for the first class: counts 0, 3, 8, 10 give classes of 3, 5 and 2. Indexes outside 1 ..
// ClassCount give 0.
int SampleObject::ClassFrequency(int i) const {
  if (i < 1 || i > ClassCount || i >= kSampleArrayLength) return 0;
  return static_cast<int>(ClassCounts[static_cast<std::size_t>(i)]) - static_cast<int>(ClassCounts[static_cast<std::size_t>(i - 1)]);
}

Real SampleObject::YAt(Real x) const {
  const int k = ClassCount;
  const Real n = SampleSize;
  if (k < 1) return 0;
  switch (GraphType) {
    case SampleGraphType::Histogram:
    case SampleGraphType::DiscreteCdf: {
      // The class of x; beyond the last boundary it is the last class.
      const Real a = IntervalStart.Value;
      const Real h = ClassWidth;
      // Walks the boundaries upwards until x is no longer past one. With a = 0, h = 2, k = 5 and x
      // = 4.5, the boundaries 2 and 4 are passed and the walk ends at 6 with b = 3.
      int b = 1;
      Real t = a + h;
      while (b < k && x > t) {
        t += h;
        ++b;
      }
      // Dividing by the width as well turns the relative frequency into a density, so that a bar's
      // area is its share of the sample: 5 of 10 observations in a class of width 2 give 0.25.
      if (GraphType == SampleGraphType::Histogram) return ClassFrequency(b) / n / h;
      // The cumulative count needs no division by the width: 8 of 10 observations up to the end of
      // this class give 0.8.
      return ClassCounts[static_cast<std::size_t>(b)] / n;
    }
    case SampleGraphType::Polygon: {
      // The relative frequency of the variant at x, the polygon's vertex
      // there; between the variants the polygon is no density and gives 0.
      Real frequency = 0;
      for (int i = 1; i <= VariantCount; ++i) {
        // The comparison is exact, and variants listed twice with the same value add their
        // frequencies.
        if (Variants[static_cast<std::size_t>(i)].Value == x) frequency += Variants[static_cast<std::size_t>(i)].Frequency;
      }
      return frequency / n;
    }
    case SampleGraphType::ContinuousCdf:
    default:
      return 0;
  }
}

// The grouping.

int SampleObject::CountBelow(Real t) const {
  // Relies on ascending observations, as it stops at the first one that is not below t. For 1, 2,
  // 2, 5 and t = 2 the answer is 1, because equal values do not count.
  int i = 0;
  while (i < SampleSize && t > Observations[static_cast<std::size_t>(i + 1)]) ++i;
  return i;
}

// Shifts the reader's lists, counted from 0, to arrays counted from 1 and cuts them at
// kMaxObservations. The lists must already be in ascending order, since nothing here sorts them.
// Only the data, their counts and the source change; the classes and statistics are those of the
// earlier data until ComputeSampleExtent runs.
void SampleObject::AcceptData(const SampleData& data, SampleSource source) {
  const int n = std::min<int>(static_cast<int>(data.Observations.size()), kMaxObservations);
  const int m = std::min<int>(static_cast<int>(data.Variants.size()), kMaxObservations);
  for (int i = 1; i <= kMaxObservations; ++i) {
    Observations[static_cast<std::size_t>(i)] = i <= n ? data.Observations[static_cast<std::size_t>(i - 1)] : kUnusedObservation;
  }
  // Entries past m are cleared, so that what a shorter input leaves of a
  // longer one is never stored.
  for (int i = 1; i < kSampleArrayLength; ++i) {
    Variants[static_cast<std::size_t>(i)] = i <= m ? data.Variants[static_cast<std::size_t>(i - 1)] : VariantEntry{};
  }
  SampleSize = static_cast<std::uint16_t>(n);
  VariantCount = static_cast<std::uint16_t>(m);
  Source = source;
}

void SampleObject::ComputeExtent(int) { ComputeSampleExtent(); }

// Fixes the interval and class width first, then counts runs and classes, then sets the plot
// bounds and finally the statistics. The order matters: ComputeModeMedian reads the class counts,
// IntervalStart, ClassWidth and DistinctCount, all of which are set on the way.
void SampleObject::ComputeSampleExtent() {
  const int n = SampleSize;
  const int m = VariantCount;
  const int k = ClassCount;
  auto x = [this](int i) -> Real& { return Observations[static_cast<std::size_t>(i)]; };

  x(0) = 0;
  // The entries beside the data are stored with the sample, so they get a fixed 0; AcceptData may
  // have left kUnusedObservation in this one.
  x(n + 1) = 0;
  MinValue = x(1);
  MaxValue = x(n);

  Real a = IntervalStart.Value;
  Real b = IntervalEnd.Value;
  Real h = 0;
  if (Nature == SampleNature::Discrete) {
    // Discrete data get classes of width 1 that start at the smallest variant, so the interval
    // dialog's bounds play no part.
    a = Variants[1].Value;
    b = Variants[static_cast<std::size_t>(m)].Value;
    h = 1;
  } else if (Source == SampleSource::Frequencies || Source == SampleSource::RelativeFrequencies) {
    // The values are taken as the midpoints of equally wide classes, so the interval reaches half
    // a class beyond each end. Five values from 1 to 9 give h = 2, a = 0 and b = 10.
    h = (x(n) - x(1)) / (m - 1);
    a = x(1) - h / 2;
    b = x(n) + h / 2;
  } else {
    // The range the interval dialog gave, as its bound formulas still hold
    // it: the values below are widened to the observations and written
    // back, and a width taken from those would change with every run.
    a = DialogValue(IntervalStart);
    b = DialogValue(IntervalEnd);
    h = (b - a) / k;
  }
  // Only the bounds widen here, h does not. With dialog bounds 2 and 12 and k = 5, h is 2; an
  // observation of 1 then moves the start to 1 and leaves the width at 2.
  a = std::min(a, MinValue);
  b = std::max(b, MaxValue);
  IntervalStart.Value = a;
  IntervalEnd.Value = b;
  ClassWidth = h;

  std::fill(Runs.begin(), Runs.begin() + n + 2, RunEntry{});
  // The counts past the last class are cleared too: with frequency input
  // there may be more classes than observations.
  std::fill(ClassCounts.begin(), ClassCounts.begin() + std::min(std::max(n, k) + 2, kSampleArrayLength), 0);

  Real sum = 0;
  Real sumOfSquares = 0;
  // Runs are counted from 1, and previous starts as the first observation so that it opens run 1
  // instead of a second one. The observations 1, 1, 3 give run 1 with length 2 and last index 2,
  // and run 2 with length 1 and last index 3.
  int j = 1;
  Real previous = x(1);
  for (int i = 1; i <= n; ++i) {
    if (x(i) != previous) {
      previous = x(i);
      ++j;
    }
    RunEntry& run = Runs[static_cast<std::size_t>(j)];
    ++run.RunLength;
    run.LastIndex = static_cast<std::uint16_t>(i);
    sum += x(i);
    sumOfSquares += x(i) * x(i);
  }
  DistinctCount = static_cast<std::uint16_t>(j);

  // The cumulative counts; observations at or beyond the last boundary
  // fall into the last class. The boundaries grow, so each count goes on
  // from the one before instead of scanning from the first observation
  // again (the same counts in O(n + k)); boundaries that do not grow, from
  // a width of 0 or less, are counted afresh.
  Real t = a + h;
  Real previousBoundary = t;
  int below = 0;
  int largest = 0;
  for (int i = 1; i <= k; ++i) {
    if (i < k) {
      // The negated comparison is also true for a NaN boundary, which a plain "less than" would
      // let pass.
      if (!(t >= previousBoundary)) below = 0;
      while (below < n && t > x(below + 1)) ++below;
      previousBoundary = t;
    }
    ClassCounts[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i < k ? below : n);
    // Can be asked for inside the loop because ClassFrequency needs only entries i and i - 1, and
    // both are final by now.
    largest = std::max(largest, ClassFrequency(i));
    t += h;
  }

  MinX = a - h / 2;
  MaxX = b + h / 2;
  Real peakFrequency = 0;
  for (int i = 1; i <= m; ++i) peakFrequency = std::max(peakFrequency, Variants[static_cast<std::size_t>(i)].Frequency);
  PeakRelFrequency = peakFrequency / n;
  // The cast keeps the quotient from being a whole-number division. A largest class of 3 out of 4
  // observations with width 2 gives 0.375.
  PeakDensity = Nature == SampleNature::Discrete ? 1 : largest / static_cast<Real>(n) / h;
  CdfTop = 1;

  // The top leaves 5 percent of space above the peak of the chosen graph, and the bottom lies 2
  // percent of that top below zero. A histogram peak of 0.375 gives MaxY = 0.39375 and MinY =
  // -0.007875.
  switch (GraphType) {
    case SampleGraphType::Histogram: MaxY = 1.05L * PeakDensity; break;
    case SampleGraphType::Polygon: MaxY = 1.05L * PeakRelFrequency; break;
    default: MaxY = 1.05L; break;
  }
  PlotTop = MaxY;
  MinY = -0.02L * MaxY;
  PlotBottom = MinY;

  ComputeMoments(sum, sumOfSquares);
  ComputeModeMedian();
}

// Works from the two sums alone, without another pass over the data, and divides by n - 1. For 1,
// 2, 3 the sums are 6 and 14, so the mean is 2 and the variance is 14 / 2 - 4 * 3 / 2 = 1.
void SampleObject::ComputeMoments(Real sum, Real sumOfSquares) {
  const Real n = SampleSize;
  Mean = sum / n;
  // The absolute value guards against a slightly negative rounding result.
  StdDev = std::sqrt(std::fabs(sumOfSquares / (n - 1) - Mean * Mean * n / (n - 1)));
  // Observations that are all equal have no spread; the small value keeps StdDev from being 0.
  if (StdDev == 0) StdDev = 0.001L;
}

// Finds the fullest class and places the mode inside it by comparing it with its neighbours, then
// takes the median straight from the ordered observations.
void SampleObject::ComputeModeMedian() {
  const int k = ClassCount;
  const Real h = ClassWidth;
  int best = 0;
  int c = 1;
  Real left = IntervalStart.Value;
  Real classStart = IntervalStart.Value;
  for (int i = 1; i <= k; ++i) {
    // Ties go to the later class.
    if (ClassFrequency(i) >= best) {
      best = ClassFrequency(i);
      c = i;
      left = classStart;
    }
    classStart += h;
  }
  const int fc = ClassFrequency(c);
  // A class at either end has no neighbour on that side, which counts as an empty class.
  const int fprev = c > 1 ? ClassFrequency(c - 1) : 0;
  const int fnext = c < k ? ClassFrequency(c + 1) : 0;
  if (DistinctCount == k) {
    // With as many distinct values as classes the mode is simply the middle of the chosen class.
    Mode = left + h / 2;
  } else {
    // The mode leans towards the fuller neighbour: left = 4, h = 2 and counts 3, 5, 2 give 4 + 2 *
    // 2 / 5 = 4.8. As ties go to the later class, fnext is below fc, so the divisor stays above 0
    // once there is an observation.
    Mode = left + (fc - fprev) * h / (2 * fc - fprev - fnext);
  }

  const int n = SampleSize;
  auto x = [this](int i) { return Observations[static_cast<std::size_t>(std::clamp(i, 0, kSampleArrayLength - 1))]; };
  // Five observations give the third one; four give the average of the second and third.
  Median = n % 2 != 0 ? x((n + 1) / 2) : (x(n / 2) + x(n / 2 + 1)) / 2;
}

// Collects the sums for all three means in one pass and writes the fields only at the end. For 1,
// 2, 4 the harmonic mean is 3 / 1.75 = 1.714, the geometric mean is the cube root of 8, which is
// 2, and the quadratic mean is the root of 21 / 3, about 2.646.
void SampleObject::ComputeOtherMeans() {
  constexpr Real kProductLimit = 1e1000L;
  const int n = SampleSize;
  Real product = 1;
  Real reciprocals = 0;
  Real squares = 0;
  for (int i = 1; i <= n; ++i) {
    const Real v = Observations[static_cast<std::size_t>(i)];
    // A zero has no reciprocal and is left out of this sum.
    if (v != 0) reciprocals += 1 / v;
    // Once the product is this large the later observations stay out of
    // it, so that it cannot overflow.
    if (std::fabs(product) < kProductLimit) product *= v;
    squares += v * v;
  }
  if (reciprocals != 0) reciprocals = n / reciprocals;
  squares = std::sqrt(squares / n);
  // The n-th root is taken through the logarithm of the magnitude, with the sign put back
  // afterwards. A product of 0 is left alone, since its logarithm is not finite.
  if (product != 0) product = (product < 0 ? -1 : 1) * std::exp(std::log(std::fabs(product)) / n);
  HarmonicMean = reciprocals;
  GeometricMean = product;
  QuadraticMean = squares;
}

}  // namespace velk
