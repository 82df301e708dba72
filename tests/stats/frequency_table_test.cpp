// The lines of "Tabl. częstości", character for character.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/sample_commands.h"
#include "model/sample_fixtures.h"

namespace velk::testing {
namespace {

std::string Line(const std::string& text) { return text + std::string(31 - text.size(), ' '); }

class FrequencyTable : public ::testing::Test {
 protected:
  ScratchDirectory Dir{"table"};
};

TEST_F(FrequencyTable, AContinuousRawSampleListsItsClassesAndEndsWithB) {
  auto s = MakeSample(Dir.Path(), {.Text = "1 2 2 3 10", .Classes = 3, .A = 1, .B = 10});
  EXPECT_EQ(FrequencyTableLines(*s, false),
            (std::vector<std::string>{Line("1"), Line("         4         4"), Line("4"),
                                      Line("         0         4"), Line("7"), Line("         1         5"),
                                      Line("10")}));
}

TEST_F(FrequencyTable, TheRelativeTableCutsItsSharesToEightCharacters) {
  auto s = MakeSample(Dir.Path(), {.Text = "1 2 2 3 3 10", .Classes = 3, .A = 1, .B = 10});
  const std::vector<std::string> lines = FrequencyTableLines(*s, true);
  ASSERT_EQ(lines.size(), 7u);
  // 5/6 and 1/6 of the six observations.
  // The second number goes in before the 20th character of the line as the
  // first insertion left it.
  EXPECT_EQ(lines[1], Line("         0.833333  0.833333"));
  EXPECT_EQ(lines[5], Line("         0.166666  1"));
}

TEST_F(FrequencyTable, OtherSamplesListTheirVariantsWithCumulativeFrequencies) {
  auto s = MakeSample(Dir.Path(), {.Nature = SampleNature::Discrete, .Text = "3 5 5 8 8 8"});
  EXPECT_EQ(FrequencyTableLines(*s, false),
            (std::vector<std::string>{Line("3        1         1"), Line("5        2         3"),
                                      Line("8        3         6")}));
  EXPECT_EQ(FrequencyTableLines(*s, true)[1], Line("5        0.333333  0.5"));
}

TEST_F(FrequencyTable, ALongValueIsSplitByTheNextInsertion) {
  auto s = MakeSample(Dir.Path(), {.Nature = SampleNature::Discrete, .Source = SampleSource::Frequencies,
                                   .Text = "1.23456789 2\n2.5 1\n3 1\n"});
  // The frequency goes in before the 10th character, inside "1.23456789",
  // and the cumulative frequency before the 20th of what that left.
  EXPECT_EQ(FrequencyTableLines(*s, false)[0], Line("1.2345678" "2" "9        2"));
}

}  // namespace
}  // namespace velk::testing
