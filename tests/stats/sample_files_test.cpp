// Data files read into a sample on the screen: what is accepted, the
// messages of the refusals, and files that are no data files at all.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "objects/sample_object_ui.h"
#include "platform/cp852.h"
#include "model/sample_fixtures.h"
#include "stats/screen_checks.h"
#include "ui/headless_app.h"

namespace velk::testing {
namespace {

// Each test writes a small data file into a scratch directory, reads it into a sample with one of
// the readers, then checks the sample and the screens kept at the waits. The scripted keys must
// answer whatever the reader asks, so a derived fixture passes its own script.
class SampleFiles : public ::testing::Test {
 protected:
  explicit SampleFiles(const std::string& keys = "Enter") : Observed(keys) {
    Observed.OnWait = [this] {
      // Every shot is a copy of the whole screen, so their number stops at 8; later waits leave no
      // picture.
      if (Shots.size() < 8) Shots.push_back(Observed.TheApp.Screen);
    };
  }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    // Binary mode keeps the line ends exactly as the test spells them, CR LF or bare LF.
    std::ofstream file(Dir.Path(name), std::ios::binary);
    file << text;
    return Dir.Path(name);
  }
  // Searches the kept shots, not the present screen, because the message may already be closed
  // when the reader returns. Only the message area and colour 15 count.
  bool WarningShows(const char* line) const {
    const App& app = Observed.TheApp;
    const IntRect box{160, 12 * app.Layout.LineHeight, 639, 17 * app.Layout.LineHeight};
    for (const Framebuffer& shot : Shots) {
      if (FindsText(shot, box, ToCp852(line), 15)) return true;
    }
    return false;
  }

  ScratchDirectory Dir{"files"};
  ObservedApp Observed;
  std::vector<Framebuffer> Shots;
};

TEST_F(SampleFiles, ARawFileWithCrLfLinesTextAndBlankLinesIsRead) {
  auto s = NewSample(Dir.Path());
  // The heading and the blank lines give no observation, while "3 4" gives two: 1.5, 2, 3, 4 and 5
  // make the size 5.
  const auto path = Write("dane.txt", "Pomiary:\r\n\r\n1.5\r\n2\r\n\n  3 4\r\n5e+0\r\n");
  ASSERT_TRUE(ReadObservationsFile(Observed.TheApp, *s, path));
  EXPECT_EQ(s->SampleSize, 5);
  EXPECT_EQ(s->Source, SampleSource::Observations);
  EXPECT_EQ(s->Observations[1], 1.5L);
  EXPECT_EQ(s->Observations[5], 5);
  // Observations count from 1, so index 6 is the first one past the data and must hold the unused
  // mark.
  EXPECT_EQ(s->Observations[6], kUnusedObservation);
  EXPECT_TRUE(Shots.empty()) << "no message";
}

TEST_F(SampleFiles, ARefusedFileShowsItsMessageAndKeepsThePreviousData) {
  auto s = MakeSample(Dir.Path(), {.Text = "1 2 2 3 10", .Classes = 3, .A = 1, .B = 10});
  const std::vector<std::uint8_t> before = s->StoredBytes();
  const auto path = Write("rowne.txt", "7 7 7 7 7\n");
  EXPECT_FALSE(ReadObservationsFile(Observed.TheApp, *s, path));
  EXPECT_TRUE(WarningShows("Próba niedopuszczalna"));
  EXPECT_EQ(s->StoredBytes(), before);
}

TEST_F(SampleFiles, UnequalMidpointsAreRefusedForTheContinuousChoiceOnly) {
  auto s = NewSample(Dir.Path());
  // The midpoints 1, 2, 4 lie 1 and 2 apart. The last argument, true, asks for a continuous
  // sample; with false the same lines are three variants of 2 each, 6 observations.
  const auto path = Write("srodki.txt", "1 2\n2 2\n4 2\n");
  EXPECT_FALSE(ReadFrequenciesFile(Observed.TheApp, *s, path, true));
  EXPECT_TRUE(WarningShows("Nierównoodległe środki przedziałów!"));
  EXPECT_EQ(s->Source, SampleSource::None);
  EXPECT_TRUE(ReadFrequenciesFile(Observed.TheApp, *s, path, false));
  EXPECT_EQ(s->Source, SampleSource::Frequencies);
  EXPECT_EQ(s->SampleSize, 6);
  EXPECT_EQ(s->VariantCount, 3);
}

TEST_F(SampleFiles, FilesThatAreNoDataFilesReadAsEmpty) {
  auto s = NewSample(Dir.Path());
  // Opening a fifo for plain reading waits until a writer comes, and none does here, so a reader
  // that simply opened it would hang the test.
  ASSERT_EQ(::mkfifo(Dir.Path("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(Dir.Path("katalog"));
  for (const char* name : {"fifo", "katalog", "brak.txt"}) {
    EXPECT_FALSE(ReadObservationsFile(Observed.TheApp, *s, Dir.Path(name))) << name;
  }
  EXPECT_TRUE(Shots.empty()) << "refused without a message, and nothing blocked";
  EXPECT_FALSE(s->HasData);
}

class RelativeFiles : public SampleFiles {
 protected:
  // The size 10 typed, then the message (if any) closed.
  RelativeFiles() : SampleFiles("\"10\" Enter Enter") {}
};

TEST_F(RelativeFiles, AskForTheSampleSizeFirst) {
  auto s = NewSample(Dir.Path());
  // With size 10 the shares are 2.5 and 7.5 observations; they become 2 and 8, which still add up
  // to 10, where rounding both up would give 11.
  const auto path = Write("wzgl.txt", "1 0.25\r\n2 0.75\r\n");
  ASSERT_TRUE(ReadRelativeFrequenciesFile(Observed.TheApp, *s, path, false));
  EXPECT_EQ(s->SampleSize, 10);
  EXPECT_EQ(s->Variants[1], (VariantEntry{1, 2}));
  EXPECT_EQ(s->Variants[2], (VariantEntry{2, 8}));
  EXPECT_EQ(s->Source, SampleSource::RelativeFrequencies);
}

TEST_F(RelativeFiles, ASumOtherThanOneIsShown) {
  auto s = NewSample(Dir.Path());
  // 0.5 + 0.498 = 0.998, and the message must show that sum as well.
  const auto path = Write("wzgl.txt", "1 0.5\n2 0.498\n");
  EXPECT_FALSE(ReadRelativeFrequenciesFile(Observed.TheApp, *s, path, false));
  EXPECT_TRUE(WarningShows("Suma częstości względnych <>1"));
  EXPECT_TRUE(WarningShows("(=0.998)"));
}

// Uses its own app because the fixture's script would type a size; here Esc is the only key.
TEST(RelativeFilesEsc, EscInTheSizeEntryRefuses) {
  ScratchDirectory dir("files-esc");
  ObservedApp observed("Esc");
  auto s = NewSample(dir.Path());
  std::ofstream(dir.Path("wzgl.txt")) << "1 0.25\n2 0.75\n";
  EXPECT_FALSE(ReadRelativeFrequenciesFile(observed.TheApp, *s, dir.Path("wzgl.txt"), false));
  EXPECT_EQ(s->Source, SampleSource::None);
}

}  // namespace
}  // namespace velk::testing
