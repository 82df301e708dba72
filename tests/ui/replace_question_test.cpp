#include "ui/replace_question.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ui/file_chooser.h"
#include "ui/headless_context.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using testing::ObservedContext;

class ReplaceQuestion : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() /
          ("velk-replace-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(::getpid()));
    fs::remove_all(Dir);
    fs::create_directories(Dir / "sub");
    std::ofstream(Dir / "taken.dsk") << "mine";
    fs::create_symlink(Dir / "nowhere", Dir / "dangling");
  }
  void TearDown() override { fs::remove_all(Dir); }

  // What ChooseFileToWrite returned, and how many questions it asked: each
  // box of the warnings' place counts once, however many keys it waited for.
  struct Outcome {
    fs::path Chosen;
    int Questions = 0;
  };
  Outcome Run(const std::string& script) const {
    ObservedContext test(script);
    UiContext& app = test.TheUi;
    FileChooserPlace place = StartingPlace();
    place.Directory = Dir;
    Outcome outcome;
    WindowId last = 0;
    test.OnWait = [&] {
      if (app.Windows.Empty()) return;
      const SavedWindow& top = app.Windows.Top();
      if (top.Corner == IntPoint{160, 12 * app.Layout.LineHeight} && top.Id != last) {
        last = top.Id;
        ++outcome.Questions;
      }
    };
    outcome.Chosen = ChooseFileToWrite(app, place, kExtraEntryNew);
    EXPECT_TRUE(app.Windows.Empty()) << script;
    return outcome;
  }

  fs::path Dir;
};

TEST_F(ReplaceQuestion, ATakenNameIsWrittenOnlyOnT) {
  const struct {
    const char* Script;
    const char* Chosen;  // nullptr: given up
    int Questions;
  } cases[] = {
      {"Enter \"free.dsk\" Enter", "free.dsk", 0},
      {"Enter \"taken.dsk\" Enter T", "taken.dsk", 1},
      {"Enter \"taken.dsk\" Enter t", "taken.dsk", 1},
      // N and Esc go back to the chooser, where another name can be given.
      {"Enter \"taken.dsk\" Enter N Enter \"free.dsk\" Enter", "free.dsk", 1},
      {"Enter \"taken.dsk\" Enter n Esc", nullptr, 1},
      {"Enter \"taken.dsk\" Enter Esc Esc", nullptr, 1},
      {"Enter \"taken.dsk\" Enter rclick:10,10 Esc", nullptr, 1},
      // Other keys and the left button are no answer.
      {"Enter \"taken.dsk\" Enter Enter Space y click:300,300 Alt-T T", "taken.dsk", 1},
      {"Enter \"taken.dsk\" Enter Esc Enter \"taken.dsk\" Enter T", "taken.dsk", 2},
      // A link is a file the user keeps, whether it leads anywhere or not.
      {"Enter \"dangling\" Enter Esc Esc", nullptr, 1},
      // A directory cannot be replaced: nothing is asked, the write says so.
      {"Enter \"sub\" Enter", "sub", 0},
  };
  for (const auto& c : cases) {
    const Outcome outcome = Run(c.Script);
    EXPECT_EQ(outcome.Chosen, c.Chosen ? Dir / c.Chosen : fs::path()) << c.Script;
    EXPECT_EQ(outcome.Questions, c.Questions) << c.Script;
  }
}

TEST_F(ReplaceQuestion, AFileChosenInTheListIsAskedAboutToo) {
  // The list: the extra entry, "\..", "\sub", then "taken.dsk" (a link to
  // nothing is not listed).
  EXPECT_EQ(Run("Down Enter T").Chosen, Dir / "taken.dsk");
  EXPECT_EQ(Run("Down Enter N Esc").Chosen, fs::path());
}

TEST_F(ReplaceQuestion, TheBoxSaysWhatItAsksAndGoesAway) {
  ObservedContext test("T");
  UiContext& app = test.TheUi;
  bool seen = false;
  test.OnWait = [&] {
    const int lh = app.Layout.LineHeight;
    // The box of the warnings, in their colours, a line of 20 characters.
    ASSERT_FALSE(app.Windows.Empty());
    EXPECT_EQ(app.Windows.Top().Corner, (IntPoint{160, 12 * lh}));
    EXPECT_EQ(app.Windows.Top().Image.Width, 10 + 16 + 8 * 20);
    EXPECT_EQ(app.Screen.At(170, 12 * lh + 20), app.Graphics.PixelValueOf(app.Colours.WarningBack));
    int ink = 0;
    for (int y = 12 * lh + 14; y < 17 * lh; ++y)
      for (int x = 162; x < 160 + 8 * 20 + 14; ++x) ink += app.Screen.At(x, y) == app.Graphics.PixelValueOf(15);
    EXPECT_GT(ink, 8 * 20);
    seen = true;
  };
  EXPECT_TRUE(AskReplace(app));
  EXPECT_TRUE(seen);
  EXPECT_TRUE(app.Windows.Empty());
}

}  // namespace
}  // namespace velk
