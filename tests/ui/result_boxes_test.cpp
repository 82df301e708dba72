#include "ui/result_boxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp852.h"
#include "ui/headless_context.h"

namespace velk {
namespace {

// The ink a text leaves when drawn alone at (x, y) of a blank screen.
std::vector<IntPoint> InkOf(GraphicsMode mode, int x, int y, const std::string& text) {
  Framebuffer fb(mode);
  Graphics g(fb);
  g.SetColour(15);
  g.DrawText(x, y, text);
  std::vector<IntPoint> ink;
  for (int py = 0; py < fb.Height; ++py)
    for (int px = 0; px < fb.Width; ++px)
      if (fb.At(px, py) != 0) ink.push_back({px, py});
  return ink;
}

struct Shot {
  std::vector<std::uint8_t> Pixels;
  int Width = 0;
  int At(IntPoint p) const { return Pixels[static_cast<std::size_t>(p.Y) * Width + p.X]; }
};

UiContext WatchedApp(Shot& shot) {
  return testing::MakeWatchedContext(GraphicsMode::Vga, {InputEvent::KeyPress(kKeyEnter)},
                                 [&shot](const Framebuffer& screen, std::size_t) {
                                   shot.Pixels = screen.Pixels;
                                   shot.Width = screen.Width;
                                 });
}

// Each row's text must be there in ResultInk where WriteText puts column 1
// of row r: x = inside + 8, y = inside + lh r + 2.
void ExpectRows(const Shot& shot, const UiContext& app, IntPoint inside, const std::vector<std::string>& rows) {
  const int lh = app.Layout.LineHeight;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto ink = InkOf(GraphicsMode::Vga, inside.X + 8, inside.Y + lh * static_cast<int>(r + 1) + 2, rows[r]);
    ASSERT_FALSE(ink.empty());
    for (IntPoint p : ink) ASSERT_EQ(shot.At(p), app.Colours.ResultInk) << rows[r] << " at " << p.X << "," << p.Y;
  }
}

TEST(ResultBoxes, IntervalResultShowsTheEndsAndTheValueThenCloses) {
  Shot shot;
  UiContext app = WatchedApp(shot);
  const std::vector<std::uint8_t> before = app.Screen.Pixels;
  ShowIntervalResult(app, 200, 100, ToCp852("Całka"), 2, 0.5L, 'L', 10000);
  ASSERT_FALSE(shot.Pixels.empty());
  const int lh = app.Layout.LineHeight;
  // The box (200, 100)-(360, 100 + 5 lh + 5) with its inside below the title.
  EXPECT_EQ(shot.At({203, 100 + 5 * lh}), app.Colours.ResultBack);
  EXPECT_EQ(shot.At({357, 100 + 5 * lh}), app.Colours.ResultBack);
  EXPECT_NE(shot.At({365, 100 + 5 * lh}), 0);  // the shadow beside it
  ExpectRows(shot, app, {200, 113}, {"a=2", "b=0.5", "L=10000"});
  EXPECT_TRUE(app.Windows.Empty());
  for (int y = 90; y < 100 + 5 * lh + 15; ++y)
    for (int x = 190; x < 380; ++x) ASSERT_EQ(app.Screen.At(x, y), before[y * 640 + x]);
}

TEST(ResultBoxes, IntervalAreaResultHasTheAreaRowBeforeTheValue) {
  Shot shot;
  UiContext app = WatchedApp(shot);
  ShowIntervalAreaResult(app, 100, 50, ToCp852("Pole"), -0.25L, 12.5L, 0, 'V', 2);
  const int lh = app.Layout.LineHeight;
  EXPECT_EQ(shot.At({103, 50 + 6 * lh}), app.Colours.ResultBack);  // 6 lh + 5 high
  ExpectRows(shot, app, {100, 63}, {"a=-0.25", "b=12.5", "S=0", "V=2"});
}

TEST(ResultBoxes, PolylineRotationAndAnswer) {
  Shot shot;
  UiContext app = WatchedApp(shot);
  ShowPolylineRotationResult(app, 100, 50, 0.5L, 2);
  ExpectRows(shot, app, {100, 63}, {"S=0.5", "V=2"});

  Shot answer;
  UiContext app2 = WatchedApp(answer);
  ShowAnswer(app2, 100, 50, -10000);
  // The value alone at (8, 4) of the inside; the box is 3 lh high.
  for (IntPoint p : InkOf(GraphicsMode::Vga, 108, 63 + 4, "-10000")) EXPECT_EQ(answer.At(p), app2.Colours.ResultInk);
  EXPECT_EQ(answer.At({103, 50 + 3 * 14 - 1}), app2.Colours.ResultBack);
  // The frame's dark edge covers y2 to y2 + 2.
  EXPECT_EQ(answer.At({103, 50 + 3 * 14}), app2.EdgeColours[7].Dark);
  EXPECT_EQ(answer.At({103, 50 + 3 * 14 + 2}), app2.EdgeColours[7].Dark);
}

}  // namespace
}  // namespace velk
