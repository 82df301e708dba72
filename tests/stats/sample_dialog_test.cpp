// The input dialog of a sample, driven by keys: the nature and source
// lists with their enable rules, the keyboard inputs through the data
// editor and the temporary file, the files through the chooser.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "objects/object_commands.h"
#include "objects/object_ui.h"
#include "platform/cp852.h"
#include "model/sample_fixtures.h"
#include "stats/screen_checks.h"
#include "ui/data_lines.h"
#include "ui/headless_app.h"

namespace velk::testing {
namespace {

std::string Contents(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Keys of the dialog's lists: the nature (Discrete first), the source.
constexpr const char* kDiscrete = "Enter ";
constexpr const char* kContinuous = "Down Enter ";
constexpr const char* kKeyboardObservations = "Enter ";
constexpr const char* kKeyboardFrequencies = "Down Enter ";
constexpr const char* kFromFile = "Down Down Down Enter ";

class SampleDialog : public ::testing::Test {
 protected:
  // Runs the dialog on the sample with the keys; the screen of every wait
  // is kept.
  bool Run(SampleObject& sample, const std::string& keys) {
    Observed = std::make_unique<ObservedApp>(keys);
    Observed->OnWait = [this] {
      Shots.push_back(Observed->TheApp.Screen);
      if (OnWait) OnWait();
    };
    return EditDefinition(Observed->TheApp, sample);
  }
  App& TheApp() { return Observed->TheApp; }
  bool AnyShotShows(const std::string& cp852, int colour, IntRect area = {0, 0, 639, 479}) const {
    for (const Framebuffer& shot : Shots) {
      if (FindsText(shot, area, cp852, colour)) return true;
    }
    return false;
  }

  ScratchDirectory Dir{"dialog"};
  std::unique_ptr<ObservedApp> Observed;
  std::vector<Framebuffer> Shots;
  std::function<void()> OnWait;
};

TEST_F(SampleDialog, ContinuousObservationsFromTheKeyboard) {
  auto s = NewSample(Dir.Path());
  std::string fileWhileOpen;
  OnWait = [&] {
    if (std::filesystem::exists(s->TempFilePath())) fileWhileOpen = Contents(s->TempFilePath());
  };
  // The editor, F2; the number of classes 3; the interval offered kept.
  ASSERT_TRUE(Run(*s, std::string(kContinuous) + kKeyboardObservations +
                          "\"1\" Enter \"2\" Enter \"2\" Enter \"3\" Enter \"10\" F2 \"3\" Enter Enter Enter"));
  EXPECT_TRUE(s->HasData);
  EXPECT_EQ(s->Nature, SampleNature::Continuous);
  EXPECT_EQ(s->Source, SampleSource::Observations);
  EXPECT_EQ(s->SampleSize, 5);
  EXPECT_EQ(s->ClassCount, 3);
  // The interval comes from the smallest and the largest observation.
  EXPECT_EQ(s->IntervalStart.Definition.Text.Str(), "1");
  EXPECT_EQ(s->IntervalEnd.Definition.Text.Str(), "10");
  EXPECT_EQ(s->ClassCounts[1], 4);
  EXPECT_EQ(s->ClassCounts[2], 4);
  EXPECT_EQ(s->ClassCounts[3], 5);
  // The editor wrote the temporary file, 31 characters and CR LF a line,
  // and the sample read it back from there.
  EXPECT_EQ(s->SourceFileName, s->TempFileName);
  const std::string written = Contents(s->TempFilePath());
  EXPECT_EQ(written.substr(0, 33), DataLine("1") + "\r\n");
  EXPECT_EQ(written.size(), 5u * 33);
  EXPECT_EQ(fileWhileOpen, written) << "the file the last waits saw";
  const std::filesystem::path temp = s->TempFilePath();
  s.reset();
  EXPECT_FALSE(std::filesystem::exists(temp)) << "Done erases the temporary file";
}

TEST_F(SampleDialog, TheEditorOffersTheDataAgainAndEscKeepsThem) {
  auto s = MakeSample(Dir.Path(), {.Text = "1.5 2 2 3 10", .Classes = 3, .A = 1, .B = 10});
  const std::vector<std::uint8_t> before = s->StoredBytes();
  EXPECT_FALSE(Run(*s, std::string(kContinuous) + kKeyboardObservations + "Esc"));
  // The editor's rows showed the observations (the first under the cursor).
  const IntRect text = TheApp().Layout.EditorWindow.Inside;
  const int lh = TheApp().Layout.LineHeight;
  EXPECT_TRUE(AnyShotShows("2 ", TheApp().Colours.BarInk, {text.X1, text.Y1 + lh, text.X1, text.Y1 + lh + 2}));
  EXPECT_TRUE(AnyShotShows("10 ", TheApp().Colours.BarInk, {text.X1, text.Y1 + 4 * lh, text.X1, text.Y1 + 4 * lh + 2}));
  EXPECT_EQ(s->StoredBytes(), before);
}

TEST_F(SampleDialog, EscInTheListsCancels) {
  auto s = NewSample(Dir.Path());
  EXPECT_FALSE(Run(*s, "Esc"));
  EXPECT_FALSE(Run(*s, std::string(kDiscrete) + "Esc"));
  EXPECT_FALSE(s->HasData);
  EXPECT_FALSE(std::filesystem::exists(s->TempFilePath())) << "no keyboard input, no temporary file";
}

TEST_F(SampleDialog, ADiscreteSampleCannotBecomeContinuous) {
  auto s = MakeSample(Dir.Path(), {.Nature = SampleNature::Discrete, .Text = "1 2 2 3 3"});
  const std::vector<std::uint8_t> before = s->StoredBytes();
  // "Ciągła" is greyed; choosing it shows the list again, from its first
  // item, until Esc.
  EXPECT_FALSE(Run(*s, std::string(kContinuous) + kContinuous + "Esc"));
  EXPECT_EQ(Shots.size(), 5u) << "every key was read: the list came back twice";
  const IntRect box{180, 7 * TheApp().Layout.LineHeight, 310, 7 * TheApp().Layout.LineHeight + 40};
  EXPECT_TRUE(AnyShotShows(ToCp852("Ciągła"), TheApp().Colours.DisabledInk, box));
  EXPECT_EQ(s->StoredBytes(), before);
}

TEST_F(SampleDialog, RawObservationsCannotBeReenteredAsFrequencies) {
  auto s = MakeSample(Dir.Path(), {.Text = "1 2 2 3 10", .Classes = 3, .A = 1, .B = 10});
  EXPECT_FALSE(Run(*s, std::string(kContinuous) + kKeyboardFrequencies + "Down Down Enter Esc"));
  EXPECT_EQ(Shots.size(), 8u) << "every key was read: the source list came back after each greyed choice";
  EXPECT_TRUE(AnyShotShows(ToCp852("Częstości z klawiatury"), TheApp().Colours.DisabledInk));
  EXPECT_EQ(s->Source, SampleSource::Observations);
}

TEST_F(SampleDialog, ARefusedFrequencyInputReturnsToTheEditorWithItsLines) {
  auto s = NewSample(Dir.Path());
  // Three observations are too few: the editor opens again on "1 2",
  // "2 1"; one more line and F2 make four.
  ASSERT_TRUE(Run(*s, std::string(kDiscrete) + kKeyboardFrequencies +
                          "\"1 2\" Enter \"2 1\" F2 Down End Enter \"3 1\" F2"));
  EXPECT_EQ(s->SampleSize, 4);
  EXPECT_EQ(s->VariantCount, 3);
  EXPECT_EQ(s->ClassCount, 3) << "the classes of frequency input are its lines";
  EXPECT_EQ(s->Nature, SampleNature::Discrete);
  EXPECT_EQ(s->Source, SampleSource::Frequencies);
  EXPECT_EQ(s->GraphType, SampleGraphType::Polygon) << "a discrete sample shows no histogram";
}

TEST_F(SampleDialog, MoreVariantsThanObservationsPlusOneAreRefusedAndTheDataKept) {
  // Three lines of count 0 added to four observations in three variants
  // make six variants: "Próba niedopuszczalna", the editor again, and Esc
  // leaves the sample with its data.
  auto s = MakeSample(Dir.Path(), {.Nature = SampleNature::Discrete, .Source = SampleSource::Frequencies,
                                   .Text = "1 2\n2 1\n3 1\n"});
  const std::vector<std::uint8_t> before = s->StoredBytes();
  EXPECT_FALSE(Run(*s, std::string(kDiscrete) + kKeyboardFrequencies +
                           "Down Down End Enter \"4 0\" Enter \"5 0\" Enter \"6 0\" F2 Enter Esc"));
  const App& app = TheApp();
  EXPECT_TRUE(AnyShotShows(ToCp852("Próba niedopuszczalna"), 15,
                           {160, 12 * app.Layout.LineHeight, 639, 17 * app.Layout.LineHeight}));
  EXPECT_EQ(s->StoredBytes(), before);
}

TEST_F(SampleDialog, RelativeFrequenciesFromTheKeyboardAskForTheSize) {
  auto s = NewSample(Dir.Path());
  ASSERT_TRUE(Run(*s, std::string(kDiscrete) + "Down Down Enter \"1 0.25\" Enter \"2 0.75\" F2 \"8\" Enter"));
  EXPECT_EQ(s->Source, SampleSource::RelativeFrequencies);
  EXPECT_EQ(s->SampleSize, 8);
  EXPECT_EQ(s->Variants[1], (VariantEntry{1, 2}));
  EXPECT_EQ(s->Variants[2], (VariantEntry{2, 6}));
  // Entered again, the editor shows each value with its share of n.
  Shots.clear();
  EXPECT_FALSE(Run(*s, std::string(kDiscrete) + "Down Down Enter Esc"));
  const IntRect text = TheApp().Layout.EditorWindow.Inside;
  const int lh = TheApp().Layout.LineHeight;
  EXPECT_TRUE(AnyShotShows("2    0.75 ", TheApp().Colours.BarInk, {text.X1, text.Y1 + lh, text.X1, text.Y1 + lh + 2}));
}

TEST_F(SampleDialog, AFrequencyFileGivesOneClassALine) {
  std::ofstream(Dir.Path("czestosci.txt")) << "10 2\r\n20 3\r\n30 1\r\n40 4\r\n";
  auto s = NewSample(Dir.Path());
  // The chooser starts in the current directory.
  const WorkingDirectory here(Dir.Path());
  // Past the extra entry and "\..", the file; then "Częstości z pliku".
  const bool ok = Run(*s, std::string(kContinuous) + kFromFile + "Right Right Enter Down Enter");
  ASSERT_TRUE(ok);
  EXPECT_EQ(s->SourceFileName.Str(), Dir.Path("czestosci.txt").string());
  EXPECT_EQ(s->Source, SampleSource::Frequencies);
  EXPECT_EQ(s->ClassCount, 4);
  EXPECT_EQ(s->ClassWidth, 10);
  EXPECT_EQ(s->IntervalStart.Value, 5);
  EXPECT_FALSE(std::filesystem::exists(s->TempFilePath())) << "a file input needs no temporary file";
}

TEST_F(SampleDialog, AGreyedKindOfFileEndsTheDialog) {
  std::ofstream(Dir.Path("dane.txt")) << "1 2 3 4 5 6\n";
  auto s = MakeSample(Dir.Path(), {.Text = "1 2 2 3 10", .Classes = 3, .A = 1, .B = 10});
  const std::vector<std::uint8_t> before = s->StoredBytes();
  const WorkingDirectory here(Dir.Path());
  EXPECT_FALSE(Run(*s, std::string(kContinuous) + kFromFile + "Right Right Enter Down Enter"));
  EXPECT_EQ(s->StoredBytes(), before);
}

TEST(NewSample, AltSThenF4MakesASampleAndACancelLeavesNoFile) {
  ScratchDirectory dir("new-sample");
  const WorkingDirectory here(dir.Path());
  {
    ObservedApp observed(std::string(kDiscrete) + kKeyboardObservations + "\"1\" Enter \"1\" Esc");
    App& app = observed.TheApp;
    app.Slots.NewObjectKind = ObjectKind::Sample;
    NewObject(app);
    EXPECT_FALSE(app.Slots.IsOccupied(1));
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "the cancelled sample's temporary file is gone";
  {
    ObservedApp observed(std::string(kDiscrete) + kKeyboardObservations +
                         "\"1\" Enter \"2\" Enter \"2\" Enter \"3\" Enter \"4\" F2");
    App& app = observed.TheApp;
    app.Slots.NewObjectKind = ObjectKind::Sample;
    NewObject(app);
    auto* s = dynamic_cast<SampleObject*>(app.Slots.Object(1));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->Marked);
    EXPECT_EQ(s->VarLetter, 'S');
    EXPECT_EQ(s->Colour, 11);
    EXPECT_EQ(s->TempFilePath().parent_path(), dir.Path());
    EXPECT_TRUE(std::filesystem::exists(s->TempFilePath()));
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(NewSample, ARangeTypedInTheIntervalDialogSetsTheClassWidth) {
  // Observations 0.3 .. 9.6 in 4 classes over a typed [2, 10]: NewObject
  // groups after the input and again at its end, and both times h is 2
  // from the typed range, the classes starting at 0.3, 2.3, 4.3 and 6.3.
  ScratchDirectory dir("typed-range");
  const WorkingDirectory here(dir.Path());
  ObservedApp observed(std::string(kContinuous) + kKeyboardObservations +
                       "\"0.3\" Enter \"1.1\" Enter \"2.2\" Enter \"2.4\" Enter \"4.0\" Enter \"4.4\" Enter "
                       "\"6.2\" Enter \"6.4\" Enter \"8.1\" Enter \"9.6\" F2 \"4\" Enter \"2\" Enter \"10\" Enter");
  App& app = observed.TheApp;
  app.Slots.NewObjectKind = ObjectKind::Sample;
  NewObject(app);
  auto* s = dynamic_cast<SampleObject*>(app.Slots.Object(1));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->IntervalStart.Definition.Text.Str(), "2");
  EXPECT_EQ(s->ClassWidth, 2);
  EXPECT_EQ(s->IntervalStart.Value, 0.3L);
  EXPECT_EQ(s->IntervalEnd.Value, 10);
  const std::vector<int> counts(s->ClassCounts.begin(), s->ClassCounts.begin() + 5);
  EXPECT_EQ(counts, (std::vector<int>{0, 3, 5, 7, 10}));
}

}  // namespace
}  // namespace velk::testing
