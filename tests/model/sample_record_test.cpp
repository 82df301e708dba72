// A new sample's state, its stored record and blocks, and loading them back:
// byte-exact round trips, and stored counts beyond the arrays refused.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "formula/chi_square_table.h"
#include "model/sample_object.h"
#include "model/workspace_file.h"
#include "platform/cp852.h"
#include "model/sample_fixtures.h"

namespace velk::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;
using R = SampleObject::Record;

// Words are stored low byte first: 7666 is 0x1DF2 and lies in the bytes as F2 1D. The offset is
// not checked, so it must leave room for two bytes.
std::uint16_t WordAt(const Bytes& b, std::size_t offset) {
  return static_cast<std::uint16_t>(b[offset] | (b[offset + 1] << 8));
}
// The inverse of WordAt, used to plant a false count in an otherwise valid record: 1001 is 0x03E9
// and is written as E9 03.
void PutWordAt(Bytes& b, std::size_t offset, std::uint16_t v) {
  b[offset] = static_cast<std::uint8_t>(v & 0xFF);
  b[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A sample read from the bytes, and the stream it was read from.
struct Loaded {
  // Kept beside the sample so that a test can still ask, after the load, how far the reading went
  // and whether it failed.
  std::istringstream In;
  // Null when the load was refused.
  std::unique_ptr<SampleObject> Sample;
};

// The time 10, 0, 0, 0 differs from those the tests here give to new samples, so a loaded sample's
// temporary file name, 10000.STA, can be told from a stored one.
std::unique_ptr<Loaded> LoadFrom(const Bytes& bytes, const std::filesystem::path& dir) {
  auto loaded = std::make_unique<Loaded>();
  loaded->In.str(std::string(bytes.begin(), bytes.end()));
  loaded->Sample = SampleObject::Load(loaded->In, dir, {10, 0, 0, 0});
  return loaded;
}

class SampleRecord : public ::testing::Test {
 protected:
  ScratchDirectory Dir{"record"};
};

TEST_F(SampleRecord, ANewSampleHasNoDataYetAndSevenClassesForFifty) {
  auto s = NewSample(Dir.Path(), 5, {9, 5, 3, 7});
  EXPECT_FALSE(s->HasData);
  EXPECT_EQ(s->Nature, SampleNature::None);
  EXPECT_EQ(s->Source, SampleSource::None);
  EXPECT_EQ(s->SampleSize, 50);
  EXPECT_EQ(s->ClassCount, 7);
  // The Pearson test starts from the confidence level 0.95.
  EXPECT_EQ(s->AlphaIndex, 11);
  // The L suffix matters: where long double is wider than double, plain 0.95 is a different number
  // and the exact comparison would fail.
  EXPECT_EQ(s->Alpha, 0.95L);
  EXPECT_EQ(s->DistinctCount, 0);
  EXPECT_EQ(s->GraphType, SampleGraphType::Histogram);
  EXPECT_EQ(s->VarLetter, 'S');
  EXPECT_EQ(s->Colour, 5);
  EXPECT_TRUE(s->SourceFileName.empty());
  EXPECT_EQ(s->IntervalStart.Value, 0);
  EXPECT_EQ(s->IntervalEnd.Value, 0);
  EXPECT_EQ(s->TempFileName.Str(), (Dir.Path() / "9537.STA").string());
  // The caption is held in code page 852, so the literal from this source has to be converted
  // before the bytes are compared.
  EXPECT_EQ(s->Caption(), ToCp852("Próba stat."));
  EXPECT_EQ(s->KindCode(), ObjectKind::Sample);
  EXPECT_TRUE(s->IsFunctionOfX());
  // Entries 0 to 1001: with the largest accepted size, n = 1000, the stored entries 0 .. n + 1
  // fill the array exactly.
  EXPECT_EQ(s->Observations.size(), 1002u);
}

TEST(InitialClassCount, FollowsTheRuleOfThumb) {
  // All three values agree with 1 + log2(n) rounded to a whole number: 6.64 gives 7, 1 stays 1 and
  // 10.97 gives 11.
  EXPECT_EQ(InitialClassCount(50), 7);
  EXPECT_EQ(InitialClassCount(1), 1);
  EXPECT_EQ(InitialClassCount(1000), 11);
}

TEST_F(SampleRecord, TheShortCaptionHoldsMeanAndDeviationOnTwoLines) {
  auto s = MakeSample(Dir.Path(), {.Text = "2 4 4 4 5 5 7 9", .Classes = 3, .A = 2, .B = 9});
  // Overwrites the computed deviation, so that the second line depends only on this number; the
  // mean stays the computed 40 / 8 = 5.
  s->StdDev = 2.5L;
  EXPECT_EQ(s->ShortCaption(6), "Stat., M=5\rs=2.5");
  EXPECT_EQ(s->ShortCaption(5), "") << "too narrow for the 11 characters of the caption";
}

TEST_F(SampleRecord, TheRecordHasItsSizeAndOffsets) {
  auto s = MakeSample(Dir.Path(), {.Text = "1 2 2 3 10", .Classes = 3, .A = 1, .B = 10});
  s->SourceFileName.Assign("DANE.TXT");
  // With n = 5 and k = 3 the blocks hold n + 2 = 7 or k + 2 = 5 entries, because entries 0 and n +
  // 1 (or k + 1) are stored too: 3177 + 70 + 140 + 10 + 28 = 3425 bytes.
  const Bytes bytes = s->StoredBytes();
  // The record, 7 observations, 7 variants, 5 class counts and 7 runs.
  ASSERT_EQ(bytes.size(), 3177u + 7 * 10 + 7 * 20 + 5 * 2 + 7 * 4);
  EXPECT_EQ(WordAt(bytes, GraphObject::Block::kKindTag), 7666);
  EXPECT_EQ(bytes[GraphObject::Block::kVarLetter], 'S');
  EXPECT_EQ(WordAt(bytes, R::kSampleSize), 5);
  // The distinct values are 1, 2, 3 and 10; the 2 that occurs twice counts once.
  EXPECT_EQ(WordAt(bytes, R::kVariantCount), 4);
  EXPECT_EQ(WordAt(bytes, R::kClassCount), 3);
  EXPECT_EQ(WordAt(bytes, R::kDistinctCount), 4);
  // A stored string is a length byte followed by its characters, so the text starts one byte after
  // the field's offset.
  EXPECT_EQ(bytes[R::kSourceFileName], 8);
  EXPECT_EQ(std::string(bytes.begin() + R::kSourceFileName + 1, bytes.begin() + R::kSourceFileName + 9), "DANE.TXT");
  // The mean is 18 / 5 = 3.6, and the class width below is (10 - 1) / 3 = 3.
  EXPECT_EQ(UnpackReal(bytes.data() + R::kMean), 3.6L);
  EXPECT_EQ(UnpackReal(bytes.data() + R::kClassWidth), 3);
  EXPECT_EQ(UnpackReal(bytes.data() + R::kAlpha), 0.95L);
  EXPECT_EQ(bytes[R::kAlphaIndex], 11);
  EXPECT_EQ(bytes[R::kHasData], 1);
  EXPECT_EQ(bytes[R::kNature], 2);
  EXPECT_EQ(WordAt(bytes, R::kSource), 1);
  // The blocks follow the record: observation 1, then the first class count.
  EXPECT_EQ(UnpackReal(bytes.data() + 3177 + 10), 1);
  // A variant takes 20 bytes, a 10-byte value and then a 10-byte frequency. Entry 1 therefore
  // starts 20 bytes into the block, and the frequency of entry 2 lies at 40 + 10.
  EXPECT_EQ(UnpackReal(bytes.data() + 3177 + 7 * 10 + 20), 1);      // Value[1]
  EXPECT_EQ(UnpackReal(bytes.data() + 3177 + 7 * 10 + 40 + 10), 2);  // Frequency[2]
  // The class counts start after 7 * 10 + 7 * 20 = 7 * 30 bytes of blocks, and the word for entry
  // 0 is skipped. The first class runs from 1 to 4 and holds 1, 2, 2 and 3.
  EXPECT_EQ(WordAt(bytes, 3177 + 7 * 30 + 2), 4);                    // C[1]
}

TEST_F(SampleRecord, AStoredSampleLoadsBackByteForByte) {
  // Each line of a frequency text is a value and its count, so this is n = 4: 1 twice, 2 once and
  // 3 once.
  auto s = MakeSample(Dir.Path(), {.Source = SampleSource::Frequencies, .Text = "1 2\n2 1\n3 1\n"});
  s->ComputeOtherMeans();
  s->Marked = true;
  const Bytes stored = s->StoredBytes();
  auto read = LoadFrom(stored, Dir.Path());
  const auto& loaded = read->Sample;
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(read->In.peek(), std::char_traits<char>::eof()) << "the whole stored form is read, nothing more";
  Bytes again = loaded->StoredBytes();
  // Only the temporary file's name is new.
  EXPECT_EQ(loaded->TempFileName.Str(), (Dir.Path() / "10000.STA").string());
  // The name field takes 256 bytes, the length byte and 255 characters. Copying the old one over
  // the new leaves every other byte of the stored form to the comparison.
  std::copy(stored.begin() + R::kTempFileName, stored.begin() + R::kTempFileName + 256, again.begin() + R::kTempFileName);
  EXPECT_EQ(again, stored);
  EXPECT_FALSE(loaded->Plotted);
  EXPECT_TRUE(loaded->Marked);
}

TEST_F(SampleRecord, TheVariantsBlockHoldsTheEntriesUpToNPlusOne) {
  // Four observations and five variants, the first without observations:
  // every block is laid out from n (and k), the variants as entries
  // 0 .. n + 1, and all of them come back.
  auto s = MakeSample(Dir.Path(), {.Nature = SampleNature::Discrete, .Source = SampleSource::Frequencies,
                                   .Text = "1 0\n6 2\n7 1\n8 1\n9 0\n"});
  // The counts add up to 0 + 2 + 1 + 1 + 0 = 4. The five variants are thus n + 1, the most that
  // entries 0 .. n + 1 can hold when counted from 1.
  ASSERT_EQ(s->SampleSize, 4);
  ASSERT_EQ(s->VariantCount, 5);
  ASSERT_EQ(s->ClassCount, 5);
  const Bytes stored = s->StoredBytes();
  // Observations, variants and runs have n + 2 = 6 entries and the class counts k + 2 = 7, which
  // makes 3395 bytes.
  EXPECT_EQ(stored.size(), 3177u + 6 * 10 + 6 * 20 + 7 * 2 + 6 * 4);
  auto read = LoadFrom(stored, Dir.Path());
  const auto& loaded = read->Sample;
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(read->In.peek(), std::char_traits<char>::eof());
  EXPECT_EQ(loaded->Variants[1], (VariantEntry{1, 0}));
  // Entry 5 is n + 1, the last one stored; a block that ended at n would lose it.
  EXPECT_EQ(loaded->Variants[5], (VariantEntry{9, 0}));
  EXPECT_EQ(loaded->StoredBytes().size(), stored.size());
}

TEST_F(SampleRecord, ARecordWithMoreVariantsThanNPlusOneIsReadByItsSampleSize) {
  // A workspace written elsewhere may count more variants than n + 1; its
  // blocks are still laid out from n, so the file reads whole and what
  // follows it is left for the next object.
  auto s = MakeSample(Dir.Path(), {.Nature = SampleNature::Discrete, .Source = SampleSource::Frequencies,
                                   .Text = "6 2\n7 1\n8 1\n"});
  Bytes bytes = s->StoredBytes();
  // Here n is 4, so 8 is beyond n + 1 = 5 but still within the arrays, and the record is accepted.
  PutWordAt(bytes, R::kVariantCount, 8);
  // A marker for the next object's first byte. If the blocks were sized from the 8 variants, the
  // load would run past it.
  bytes.push_back(0x5A);
  auto read = LoadFrom(bytes, Dir.Path());
  ASSERT_NE(read->Sample, nullptr);
  EXPECT_EQ(read->Sample->VariantCount, 8);
  EXPECT_EQ(read->In.peek(), 0x5A);
}

struct CorruptCase {
  const char* Name;
  std::size_t Offset;
  std::uint16_t Value;
};

class CorruptRecords : public SampleRecord, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptRecords, AreRefusedWithoutReadingPastTheRecord) {
  auto s = MakeSample(Dir.Path(), {.Text = "1 2 2 3 10", .Classes = 3, .A = 1, .B = 10});
  Bytes bytes = s->StoredBytes();
  // A count of 1001 would need entries up to 1002, one more than the arrays have. For 65535 the
  // sum n + 2 would wrap to 1 in 16 bits, so the count itself has to be checked.
  PutWordAt(bytes, GetParam().Offset, GetParam().Value);
  // Plenty of bytes after the record, so that only the check stops it.
  bytes.resize(bytes.size() + 200000, 0x41);
  auto read = LoadFrom(bytes, Dir.Path());
  EXPECT_EQ(read->Sample, nullptr) << GetParam().Name;
  EXPECT_TRUE(read->In.fail());
  // gcount gives the size of the last read: the record was read, and no block after it.
  EXPECT_EQ(read->In.gcount(), static_cast<std::streamsize>(SampleObject::Record::kSize));
}

// The case names become part of the test names, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CorruptRecords,
                         ::testing::Values(CorruptCase{"n1001", R::kSampleSize, 1001},
                                           CorruptCase{"n65535", R::kSampleSize, 65535},
                                           CorruptCase{"m1001", R::kVariantCount, 1001},
                                           CorruptCase{"k1001", R::kClassCount, 1001},
                                           CorruptCase{"k0", R::kClassCount, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SampleRecord, AShortFileIsRefused) {
  auto s = MakeSample(Dir.Path(), {.Text = "1 2 2 3 10", .Classes = 3, .A = 1, .B = 10});
  Bytes bytes = s->StoredBytes();
  // First the last block lacks one byte; then 3000 bytes end inside the 3177-byte record itself.
  bytes.pop_back();
  EXPECT_EQ(LoadFrom(bytes, Dir.Path())->Sample, nullptr);
  bytes.resize(3000);
  EXPECT_EQ(LoadFrom(bytes, Dir.Path())->Sample, nullptr);
}

TEST_F(SampleRecord, TheWorkspaceFileKeepsASampleBetweenOtherObjects) {
  ObjectSlots slots;
  slots.Put(2, MakeSample(Dir.Path(), {.Nature = SampleNature::Discrete, .Text = "3 5 5 8 8 8",
                                       .GraphType = SampleGraphType::Polygon}));
  slots.Put(4, MakeSample(Dir.Path(), {.Text = "1 2 2 3 10", .Classes = 3, .A = 1, .B = 10}));
  const std::string path = Dir.Path("objects.dsk").string();
  ASSERT_TRUE(WriteObjectFile(slots, path).Ok);

  ObjectSlots read;
  ASSERT_EQ(ReadObjectFile(read, path), ObjectFileRead::Read);
  for (int slot : {2, 4}) {
    auto* original = static_cast<SampleObject*>(slots.Object(slot));
    // The cast gives null for an object of another kind, so the check below also catches a sample
    // restored as something else.
    auto* back = dynamic_cast<SampleObject*>(read.Object(slot));
    ASSERT_NE(back, nullptr) << slot;
    Bytes a = original->StoredBytes(), b = back->StoredBytes();
    std::copy(a.begin() + R::kTempFileName, a.begin() + R::kTempFileName + 256, b.begin() + R::kTempFileName);
    EXPECT_EQ(a, b) << slot;
  }
  EXPECT_FALSE(read.IsOccupied(1));
}

}  // namespace
}  // namespace velk::testing
