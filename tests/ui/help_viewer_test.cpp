#include "ui/help_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "ui/headless_context.h"
#include "ui/help_file.h"

namespace velk {
namespace {

using testing::ObservedContext;

// Each line holds its number and the topic's title, so no two lines of a test file are alike and a
// wrong page or topic shows.
HelpTopicSource Topic(const std::string& title, int lineCount) {
  HelpTopicSource topic{title, {}};
  for (int i = 1; i <= lineCount; ++i) topic.Lines.push_back("line " + std::to_string(i) + " of " + title);
  return topic;
}

HelpFile FileOf(const std::vector<HelpTopicSource>& topics) {
  auto file = HelpFile::FromBytes(BuildHelpFile(topics));
  EXPECT_TRUE(file.has_value());
  return *file;
}

TEST(HelpFile, TheBuiltImageReadsBackTopicByTopic) {
  const HelpFile file = FileOf({Topic("Pierwszy", 3), Topic("Drugi", 12)});
  EXPECT_EQ(file.TopicCount(), 2);
  EXPECT_EQ(file.Entry(1).Title.Str(), "Pierwszy");
  EXPECT_EQ(file.Entry(1).FirstRecord, kHelpFirstRecord);
  // Topics are numbered from 1 and each line takes one record, so the second topic starts three
  // records after the first.
  EXPECT_EQ(file.Entry(2).FirstRecord, kHelpFirstRecord + 3);
  const auto lines = file.TopicLines(2);
  ASSERT_TRUE(lines.has_value());
  ASSERT_EQ(lines->size(), 12u);
  EXPECT_EQ((*lines)[11].Str(), "line 12 of Drugi");
}

TEST(HelpFile, TheHeaderHasItsFixedPlaces) {
  const std::string bytes = BuildHelpFile({Topic("A", 2)});
  ASSERT_GE(bytes.size(), kHelpHeaderSize);
  EXPECT_EQ(bytes[0], 1);  // the title's length
  EXPECT_EQ(bytes[1], 'A');
  // The cast keeps a byte above 127 from reading as negative where char is signed.
  EXPECT_EQ(static_cast<unsigned char>(bytes[22]), 2);  // line count, little-endian
  EXPECT_EQ(static_cast<unsigned char>(bytes[24]), kHelpFirstRecord);
  EXPECT_EQ(bytes[kHelpCountOffset], 1);
  // The header takes the room of the first kHelpFirstRecord records, and the topic's two lines add
  // one record each.
  EXPECT_EQ(bytes.size(), kHelpRecordSize * (kHelpFirstRecord + 2));
}

TEST(HelpFile, ShortOrDamagedFilesGiveNothing) {
  EXPECT_FALSE(HelpFile::FromBytes(std::string(kHelpHeaderSize - 1, '\0')).has_value());
  // A topic whose records lie beyond the end of the file.
  std::string bytes = BuildHelpFile({Topic("A", 5)});
  // Cuts off the record of the fifth line. The file still opens, because its header is whole, but
  // the topic is refused altogether instead of giving its first four lines.
  bytes.resize(bytes.size() - kHelpRecordSize);
  const auto file = HelpFile::FromBytes(bytes);
  ASSERT_TRUE(file.has_value());
  EXPECT_FALSE(file->TopicLines(1).has_value());
  // A stored topic count beyond the capacity is taken as the capacity.
  std::string many = BuildHelpFile({});
  // 200 does not fit a signed char, so the reader must take this byte as unsigned to see a count
  // that is too large.
  many[kHelpCountOffset] = static_cast<char>(200);
  EXPECT_EQ(HelpFile::FromBytes(many)->TopicCount(), kHelpTopicCapacity);
  EXPECT_FALSE(OpenHelp("/nonexistent/Velk1pol.Hlp").has_value());
  EXPECT_FALSE(OpenHelp("/").has_value());  // a directory
}

TEST(HelpPageLines, TenLinesAPageAndAnEmptyPageAfterAFullLastOne) {
  struct Case {
    int Lines, Page, First, Last;
  };
  // Last is exclusive, and both ends stop at the line count: page 2 of 20 lines would start at 20,
  // which gives the empty range 20 to 20, while page 2 of 25 lines gives 20 to 25.
  const Case cases[] = {{20, 0, 0, 10}, {20, 1, 10, 20}, {20, 2, 20, 20}, {25, 2, 20, 25}, {3, 0, 0, 3}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(HelpPageLines(c.Lines, c.Page), std::make_pair(c.First, c.Last)) << c.Lines << " lines, page " << c.Page;
  }
}

TEST(HelpTopicOfContext, FollowsTheTopicCountForTheEditorsAndTheMenuBar) {
  struct Case {
    std::uint8_t Context;
    int Topic;
  };
  const Case cases[] = {{1, 43}, {8, 44}, {16, 42}, {4, 8}, {6, 13}, {7, 11}, {9, 14}, {14, 1}, {10, 31}, {13, 15}, {18, 35}, {19, 34}, {20, 19}, {21, 20}, {3, 0}, {99, 0},
                        // A file of 45 topics has none for the file chooser; contexts above 100 name their topic.
                        {kHelpContextFileChooser, 0}, {100, 0}, {101, 1}, {HelpContextOfTopic(27), 27},
                        {HelpContextOfTopic(46), 46}, {147, 0}};
  for (const Case& c : cases) EXPECT_EQ(HelpTopicOfContext(c.Context, 45), c.Topic) << int(c.Context);
  // The shipped file's 46th topic is the file chooser's; the others keep their numbers.
  for (const Case& c : {Case{1, 43}, Case{8, 44}, Case{16, 42}, Case{kHelpContextFileChooser, 46}}) {
    EXPECT_EQ(HelpTopicOfContext(c.Context, 46), c.Topic) << int(c.Context);
  }
  // The byte arithmetic of a file with fewer topics than the subtrahend.
  EXPECT_EQ(HelpTopicOfContext(1, 1), 255);
}

TEST(ShowTopic, PagesWithinTheTopicAndClosesWithEsc) {
  ObservedContext test("PgDn PgDn PgDn PgUp Esc");
  std::vector<std::vector<std::uint8_t>> pages;
  test.OnWait = [&pages, &test] {
    const UiContext& app = test.TheUi;
    const IntRect inside = app.Layout.HelpWindow.Inside;
    std::vector<std::uint8_t> pixels;
    for (int y = inside.Y1; y <= inside.Y2; ++y)
      for (int x = inside.X1; x <= inside.X2; ++x) pixels.push_back(app.Screen.At(x, y));
    pages.push_back(std::move(pixels));
  };
  UiContext& app = test.TheUi;
  const std::vector<std::uint8_t> before = app.Screen.Pixels;
  HelpViewer viewer(FileOf({Topic("Dwadzieścia", 20)}));
  viewer.ShowTopic(app, 1);
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_NE(pages[0], pages[1]);  // page 0, then page 1
  EXPECT_NE(pages[1], pages[2]);  // the empty page 2
  EXPECT_EQ(pages[2], pages[3]);  // PgDn on the last page stays there
  EXPECT_EQ(pages[4], pages[1]);  // PgUp back to page 1
  EXPECT_TRUE(app.Windows.Empty());
  EXPECT_EQ(app.Screen.Pixels, before);
  EXPECT_TRUE(viewer.HelpIdle());
  EXPECT_EQ(app.ClickMode, ClickMode::MainScreen);
}

// The inside of the help window at each wait, to tell the pages apart.
void RecordPages(ObservedContext& test, std::vector<std::vector<std::uint8_t>>& pages) {
  test.OnWait = [&pages, &test] {
    const UiContext& app = test.TheUi;
    const IntRect inside = app.Layout.HelpWindow.Inside;
    std::vector<std::uint8_t> pixels;
    for (int y = inside.Y1; y <= inside.Y2 - app.Layout.LineHeight - 2; ++y)
      for (int x = inside.X1; x <= inside.X2; ++x) pixels.push_back(app.Screen.At(x, y));
    pages.push_back(std::move(pixels));
  };
}

TEST(ShowTopic, TheWindowsButtonsTurnThePagesAndClose) {
  ObservedContext probe("");
  const HelpWindowLayout& layout = probe.TheUi.Layout.HelpWindow;
  const auto centre = [](const IntRect& r) {
    return std::to_string((r.X1 + r.X2) / 2) + "," + std::to_string((r.Y1 + r.Y2) / 2);
  };
  ObservedContext test("click:" + centre(layout.NextPageButton) + " click:" + centre(layout.PreviousPageButton) +
                   " click:" + centre(layout.CloseButton));
  std::vector<std::vector<std::uint8_t>> pages;
  RecordPages(test, pages);
  HelpViewer viewer(FileOf({Topic("A", 15)}));
  viewer.ShowTopic(test.TheUi, 1);
  ASSERT_GE(pages.size(), 3u);
  // Page 1 was shown at some wait, and page 0 again before the close.
  EXPECT_NE(std::find_if(pages.begin(), pages.end(), [&](const auto& p) { return p != pages.front(); }), pages.end());
  EXPECT_EQ(pages.back(), pages.front());
  EXPECT_TRUE(test.TheUi.Windows.Empty());
}

TEST(ShowTopic, F1InsideHelpDoesNothing) {
  ObservedContext test("F1 Ctrl-F1 Esc");
  UiContext& app = test.TheUi;
  HelpViewer viewer(FileOf({Topic("A", 3), Topic("B", 3)}));
  app.ShowContextHelp = [&viewer](UiContext& ui, int) { viewer.ShowTopic(ui, 2); };
  app.ShowHelpContents = [&viewer](UiContext& ui) { viewer.ShowContents(ui); };
  std::size_t mostWindows = 0;
  test.OnWait = [&] { mostWindows = std::max(mostWindows, app.Windows.Count()); };
  viewer.ShowTopic(app, 1);
  EXPECT_EQ(mostWindows, 1u);
  EXPECT_TRUE(app.Windows.Empty());
}

TEST(ShowTopic, NothingWithoutAFileOrForATopicItDoesNotHold) {
  ObservedContext test("");
  HelpViewer missing(std::nullopt);
  EXPECT_FALSE(missing.HelpAvailable());
  missing.ShowTopic(test.TheUi, 1);  // the script is empty: a wait would end the test
  missing.ShowContents(test.TheUi);
  HelpViewer two(FileOf({Topic("A", 3), Topic("B", 3)}));
  two.ShowTopic(test.TheUi, 0);
  two.ShowTopic(test.TheUi, 3);
  two.ShowTopic(test.TheUi, 47);
  EXPECT_TRUE(test.TheUi.Windows.Empty());
}

TEST(ShowContents, AChosenTitleShowsItsTopic) {
  // Right to the second title, Enter; the topic's window, then Esc.
  ObservedContext test("Right Enter Esc");
  UiContext& app = test.TheUi;
  std::vector<std::size_t> windows;
  test.OnWait = [&] { windows.push_back(app.Windows.Count()); };
  HelpViewer viewer(FileOf({Topic("A", 3), Topic("B", 3), Topic("C", 3)}));
  viewer.ShowContents(app);
  // The contents (two windows) for Right and Enter, then the topic alone.
  EXPECT_EQ(windows, (std::vector<std::size_t>{2, 2, 1}));
  EXPECT_TRUE(app.Windows.Empty());
  EXPECT_TRUE(viewer.HelpIdle());
}

TEST(ShowContents, ACellBeyondTheLastTopicShowsNothing) {
  ObservedContext test("Down Down Enter");
  UiContext& app = test.TheUi;
  std::vector<std::size_t> windows;
  test.OnWait = [&] { windows.push_back(app.Windows.Count()); };
  HelpViewer viewer(FileOf({Topic("A", 3), Topic("B", 3), Topic("C", 3), Topic("D", 3)}));
  viewer.ShowContents(app);  // topic 7 of 4: the contents close and nothing follows
  EXPECT_EQ(windows, (std::vector<std::size_t>{2, 2, 2}));
  EXPECT_TRUE(app.Windows.Empty());
}

// The help file the build makes: every topic the program can ask for is
// there and says something.
TEST(ShippedHelpFile, EveryTopicTheProgramAsksForHasText) {
  const auto file = OpenHelp(std::string(VELK_BINARY_DIR) + "/" + std::string(kHelpFileName));
  ASSERT_TRUE(file.has_value());
  const int n = file->TopicCount();
  EXPECT_EQ(n, 46);
  std::vector<int> asked;
  for (int item = 1; item <= 41; ++item) asked.push_back(item);  // the menu items
  for (int context = 1; context <= kHelpContextFileChooser; ++context) {
    const int topic = HelpTopicOfContext(static_cast<std::uint8_t>(context), n);
    if (topic != 0) asked.push_back(topic);
  }
  for (int t = 1; t <= n; ++t) asked.push_back(t);  // the contents offer every one
  for (int topic : asked) {
    ASSERT_LE(topic, n);
    EXPECT_GT(file->Entry(topic).Title.size(), 0u) << topic;
    const auto lines = file->TopicLines(topic);
    ASSERT_TRUE(lines.has_value()) << topic;
    EXPECT_GE(lines->size(), 3u) << topic;
  }
}

}  // namespace
}  // namespace velk
