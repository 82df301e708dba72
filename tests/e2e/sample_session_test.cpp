// Samples as a user makes them: typed into the data editor, read from a
// file, drawn, described and kept in the workspace between runs; their
// temporary files gone when the program ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "e2e/program_runner.h"
#include "model/graph_object.h"
#include "model/sample_object.h"
#include "platform/png_reader.h"
#include "ui/screen_layout.h"

namespace velk::testing {
namespace {

using namespace snapshot_checks;

using Bytes = std::vector<std::uint8_t>;

bool AnyTemporaryFile(const ProgramDirectory& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path("."))) {
    if (entry.path().extension() == ".STA") return true;
  }
  return false;
}

// A continuous sample typed in the editor, three classes, the interval
// offered kept; then the graphs drawn.
const char* const kTypedSample =
    "Alt-S F4 Down Enter Enter\n"
    "\"1\" Enter \"2\" Enter \"2\" Enter \"3\" Enter \"4\" Enter \"4\" Enter \"7\" Enter \"10\" F2\n"
    "\"3\" Enter Enter Enter F5 snap:plot.png\n";

TEST(SampleSession, ATypedSampleIsDrawnStoredAndItsTemporaryFileErased) {
  ProgramDirectory dir("sample-typed");
  const ProgramRun run = dir.Run(kTypedSample);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const PalettePng png = ReadPalettePng(dir.Path("plot.png").string());
  ASSERT_TRUE(png.Ok);
  EXPECT_GT(CountColour(png, kVga.GraphView, 11), 200) << "the histogram in the first slot's colour";
  EXPECT_GT(CountColour(png, kVga.GraphView, 14), 20) << "its dotted boundaries";
  EXPECT_FALSE(AnyTemporaryFile(dir)) << "erased with the sample at exit";

  const Bytes file = dir.ReadBytes("VELK1.DSK");
  ASSERT_GE(file.size(), 12u + SampleObject::Record::kSize);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{0, 255, 3, 1}));
  const std::uint8_t* record = file.data() + 12;
  EXPECT_EQ(record[GraphObject::Block::kKindTag] | (record[GraphObject::Block::kKindTag + 1] << 8), 7666);
  EXPECT_EQ(record[SampleObject::Record::kSampleSize], 8);
  EXPECT_EQ(record[SampleObject::Record::kClassCount], 3);
  // n = 8, k = 3: the record and its four blocks.
  EXPECT_EQ(file.size(), 12u + 3177 + 10 * 10 + 10 * 20 + 5 * 2 + 10 * 4);
}

TEST(SampleSession, TheSampleSurvivesTheNextStartByteForByte) {
  ProgramDirectory dir("sample-restart");
  ASSERT_EQ(dir.Run(kTypedSample).ExitCode, 0);
  const Bytes first = dir.ReadBytes("VELK1.DSK");
  // The next run only draws it and asks for its characteristics.
  const ProgramRun second = dir.Run("F5 snap:again.png\n");
  ASSERT_EQ(second.ExitCode, 0) << second.Stderr;
  const Bytes again = dir.ReadBytes("VELK1.DSK");
  ASSERT_EQ(again.size(), first.size());
  // Everything but the new temporary file's name is as stored before.
  const std::size_t nameStart = 12 + SampleObject::Record::kTempFileName;
  EXPECT_TRUE(std::equal(first.begin(), first.begin() + nameStart, again.begin()));
  EXPECT_TRUE(std::equal(first.begin() + nameStart + 256, first.end(), again.begin() + nameStart + 256));
  const PalettePng png = ReadPalettePng(dir.Path("again.png").string());
  EXPECT_GT(CountColour(png, kVga.GraphView, 11), 200);
  EXPECT_FALSE(AnyTemporaryFile(dir));
}

TEST(SampleSession, ABadDataFileLeavesTheSlotAsItWas) {
  ProgramDirectory dir("sample-badfile");
  // A file with four numbers among text and huge values: too few.
  dir.WriteBytes("dane.txt", Bytes{'a', ' ', '1', '\r', '\n', '2', ' ', '1', 'e', '+', '9', '9', '9', '\n',
                                   '3', ' ', '1', '/', '0', ' ', '4', '\n', '\n'});
  // From the file, as raw observations; then F5 draws nothing.
  const ProgramRun run = dir.Run("Alt-S F4 Enter Down Down Down Enter Right Right Enter Enter F5 snap:after.png\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const PalettePng png = ReadPalettePng(dir.Path("after.png").string());
  EXPECT_EQ(CountColour(png, kVga.SlotRowRect, 11), 0) << "no sample in slot 1";
  const Bytes file = dir.ReadBytes("VELK1.DSK");
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{0, 255, 0, 0}));
}

}  // namespace
}  // namespace velk::testing
