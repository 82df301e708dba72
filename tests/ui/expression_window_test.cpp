/*
 * Checks the expression window by what it paints and by what its editor returns. Text on the
 * screen is compared with a reference: the same string is drawn alone at the same place on a blank
 * screen, and the two patterns of ink must agree. Keypad and edit-line positions are worked out
 * from the layout by small helpers shared by the drawing and the click tests. Editing tests run a
 * script through one helper, which keeps the key, the final text and a copy of the screen at each
 * wait.
 */
#include "ui/expression_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp852.h"
#include "ui/headless_context.h"
#include "ui/windows.h"

namespace velk {
namespace {

using testing::CountColourIn;
using testing::ObservedContext;

// The pixels of `rect` that hold `colour`, row by row.
std::vector<bool> InkOf(const Framebuffer& screen, const IntRect& rect, int colour) {
  // Both edges of the rectangle belong to it. Two results can be compared when they come from
  // rectangles of the same size, since the shape is not stored.
  std::vector<bool> ink;
  for (int y = rect.Y1; y <= rect.Y2; ++y) {
    for (int x = rect.X1; x <= rect.X2; ++x) ink.push_back(screen.At(x, y) == colour);
  }
  return ink;
}

// The same for a text drawn alone at (x, y) of a blank screen.
std::vector<bool> ReferenceInk(std::string_view cp852, int x, int y, const IntRect& rect) {
  // Ink is 15 here whatever colour the window uses; InkOf turns both into true and false, so
  // shapes are compared apart from colour. The text must be in code page 852, and whatever falls
  // outside the rectangle is ignored.
  Framebuffer blank(GraphicsMode::Vga);
  Graphics g(blank);
  g.SetColour(15);
  g.DrawText(x, y, cp852);
  return InkOf(blank, rect, 15);
}

// Cell rectangles of the keypad in screen pixels.
IntRect KeyFace(const UiContext& app, int row, int column) {
  const IntRect& pad = app.Layout.KeypadView;
  const int lh = app.Layout.LineHeight;
  // Keys repeat every 36 pixels but are 35 wide, which leaves a column of one pixel between them.
  // Column 2 covers offsets 73 to 107 from the keypad's edge, and column 3 starts at 109.
  // Downwards the faces touch, each being one line high.
  const int x = pad.X1 + 1 + 36 * column, y = pad.Y1 + 1 + lh * row;
  return {x, y, x + 34, y + lh - 1};
}
IntRect KeyLabel(const UiContext& app, int row, int column) {
  const IntRect face = KeyFace(app, row, column);
  // Room for four characters of 8 by 8 pixels, offsets 2 to 33 across and 3 to 10 down, which is
  // just enough for "Wpr.".
  return {face.X1 + 2, face.Y1 + 3, face.X1 + 33, face.Y1 + 10};
}
IntPoint KeyCentre(const UiContext& app, int row, int column) {
  const IntRect face = KeyFace(app, row, column);
  return {(face.X1 + face.X2) / 2, (face.Y1 + face.Y2) / 2};
}
// One character cell of the edit line.
IntRect EditCell(const UiContext& app, int column) {
  const IntRect& line = app.Layout.EditLineView;
  return {line.X1 + 8 * column, line.Y1, line.X1 + 8 * column + 7, line.Y1 + 7};
}

TEST(ExpressionWindow, DrawsTheFrameTheKeypadAndTheVariableKey) {
  ObservedContext test("");
  UiContext& app = test.TheUi;
  auto window = OpenExpressionWindow(app, 'T', "");
  const Framebuffer& s = app.Screen;
  const int lh = app.Layout.LineHeight;
  // As with every window, the viewport is left on its inside.
  const IntRect inside{120, 6 * lh - 15 + 13, 425, 15 * lh - 2};
  EXPECT_EQ(app.Graphics.GetViewport().Rect, inside);

  // The edit-line frame, (7, 8)-(ViewW - 6, 22) of the window's inside.
  EXPECT_EQ(s.At(inside.X1 + 7, inside.Y1 + 8), app.Colours.EditFrame);
  EXPECT_EQ(s.At(inside.X2 - 6, inside.Y1 + 22), app.Colours.EditFrame);

  for (int row = 0; row < Keypad::kRows; ++row) {
    for (int column = 0; column < Keypad::kColumns; ++column) {
      const IntRect face = KeyFace(app, row, column);
      // Light edges at the top and left, dark ones at the bottom and right make the key look
      // raised. The points lie one pixel away from the corners, so the corner pixels themselves
      // are not tested.
      EXPECT_EQ(s.At(face.X1, face.Y1 + 1), 15) << row << "," << column;
      EXPECT_EQ(s.At(face.X1 + 1, face.Y1), 15);
      EXPECT_EQ(s.At(face.X2, face.Y2 - 1), app.Colours.KeypadInk);
      EXPECT_EQ(s.At(face.X2 - 1, face.Y2), app.Colours.KeypadInk);
    }
  }
  const IntRect sin = KeyLabel(app, 0, 0);
  EXPECT_EQ(InkOf(s, sin, app.Colours.KeypadInk), ReferenceInk("Sin", sin.X1, sin.Y1, sin));
  // The label here is the letter passed when the window was opened, so it changes with the caller.
  const IntRect letter = KeyLabel(app, Keypad::kVariableRow, Keypad::kVariableColumn);
  EXPECT_EQ(InkOf(s, letter, app.Colours.KeypadInk), ReferenceInk("T", letter.X1, letter.Y1, letter));

  // The three editing keys stand out in colour 5.
  for (auto [row, column, label] : {std::tuple{2, 7, "Del"}, {3, 7, "Bs"}, {4, 7, "Wpr."}}) {
    const IntRect r = KeyLabel(app, row, column);
    EXPECT_EQ(InkOf(s, r, 5), ReferenceInk(label, r.X1, r.Y1, r)) << label;
    // No pixel in the usual ink may remain, which shows that the label has colour 5 throughout.
    EXPECT_EQ(CountColourIn(s, r, app.Colours.KeypadInk), 0) << label;
  }
  window.Close();
  EXPECT_TRUE(app.Windows.Empty());
}

TEST(ExpressionWindow, ShowsTheDefaultTitleAndTheEditorsHint) {
  ObservedContext test("");
  UiContext& app = test.TheUi;
  auto window = OpenExpressionWindow(app, 'X', "");
  const Framebuffer& s = app.Screen;
  // The title box is centred on the window's width, 8 pixels a character;
  // the frame is drawn from 2 pixels outside the window's corner.
  const std::string title = ToCp852("Wprowadź wyrażenie");
  // The title has 18 characters, so the box is 8 * 18 + 16 = 160 wide in a window of 305. The text
  // starts at 118 + 72 + 8 = 198 and ends at 341, 144 pixels in all. The length has to be taken
  // after the conversion, because the two Polish letters take two bytes each in UTF-8.
  const int w = 425 - 120, boxWidth = 8 * static_cast<int>(title.size()) + 16;
  const int titleX = 118 + (w - boxWidth) / 2 + 8, titleY = 6 * app.Layout.LineHeight - 15 - 2 + 5;
  const IntRect titleRect{titleX, titleY, titleX + boxWidth - 17, titleY + 7};
  EXPECT_EQ(InkOf(s, titleRect, 0), ReferenceInk(title, titleX, titleY, titleRect));

  ASSERT_TRUE(app.Layout.HasStatusPanel);
  const IntRect& status = app.Layout.StatusView;
  const int lh = app.Layout.LineHeight;
  const std::string lines[] = {ToCp852("Wprowadź wyrażenie, u-"), ToCp852("usuwają symbole")};
  const int rows[] = {0, 7};
  for (int i = 0; i < 2; ++i) {
    const int y = status.Y1 + lh * rows[i] + 2;
    const IntRect r{status.X1, y, status.X1 + 8 * static_cast<int>(lines[i].size()) - 1, y + 7};
    EXPECT_EQ(InkOf(s, r, app.Colours.BarInk), ReferenceInk(lines[i], status.X1, y, r)) << i;
  }
}

TEST(ShowLabel, ClearsTheStripAndWritesTheText) {
  ObservedContext test("");
  UiContext& app = test.TheUi;
  auto window = OpenExpressionWindow(app, ' ', "");
  // Five wide letters go first so that the next, shorter label would show any remains of them. The
  // area compared is 40 pixels wide and includes the fifth cell, which must end up blank.
  ShowLabel(app, "WWWWW");
  ShowLabel(app, "  x=");
  const IntRect& strip = app.Layout.LabelStripView;
  const Framebuffer& s = app.Screen;
  const IntRect text{strip.X1, strip.Y1, strip.X1 + 39, strip.Y1 + 7};
  EXPECT_EQ(InkOf(s, text, app.Colours.ResultInk), ReferenceInk("  x=", strip.X1, strip.Y1, text));
  const int cleared =
      CountColourIn(s, strip, app.Colours.StatusBack) + CountColourIn(s, strip, app.Colours.ResultInk);
  // Background and ink together must fill the strip, so no pixel of another colour is left
  // anywhere in it.
  EXPECT_EQ(cleared, strip.Width() * strip.Height());
}

// What is left of a finished run. Frames[i] is the screen after i events of the script, the first
// one being the untouched window.
struct EditRun {
  std::uint8_t Key;
  std::string Text;
  std::vector<Framebuffer> Frames;  // the screen at each wait
};

EditRun RunEdit(std::string_view script, std::string_view initial, char letter = 'X') {
  ObservedContext test(script);
  EditRun run;
  // Stores a full copy of the screen, as the editor goes on drawing on the same one.
  test.OnWait = [&] { run.Frames.push_back(test.TheUi.Screen); };
  auto window = OpenExpressionWindow(test.TheUi, letter, "");
  ExpressionText text(initial);
  run.Key = EditExpression(window, text);
  run.Text = text.Str();
  return run;
}

TEST(EditExpression, KeyboardAndKeypadEdits) {
  struct Case {
    const char* Script;
    const char* Initial;
    std::uint8_t Key;
    const char* Result;
  };
  // The highlight starts at row 0, column 0 and the edit position at 0. The first character typed
  // replaces the initial text, so "2" alone remains of "sin(x)". Keys that move or delete keep the
  // text: Del turns "abc" into "bc", Backspace at position 0 does nothing, and End then one step
  // left puts "X" at position 2, giving "abXc". After Esc or a right click the text is the initial
  // one again, although "Z" had been typed.
  const Case cases[] = {
      {"Enter", "sin(x)", 13, "sin(x)"},
      {"\"2\" Enter", "sin(x)", 13, "2"},
      {"Backspace Enter", "abc", 13, "abc"},
      {"\"Z\" Esc", "abc", 27, "abc"},
      {"\"Z\" rclick:300,300", "abc", 27, "abc"},
      // Punctuation with no use in a formula neither edits nor uses up the
      // first key; "," is taken.
      {"\"!:\" \"Z\" Enter", "abc", 13, "Z"},
      {"\",\" Enter", "abc", 13, ","},
      // Space presses the highlighted key: row 1, column 4 is "2".
      {"Right Right Right Right Down Space Enter", "abc", 13, "2"},
      // The arrows wrap: row 2, column 7 is "Del", which deletes at the edit position.
      {"Down Down Left Space Enter", "abc", 13, "bc"},
      {"Down Down Down Down Left Space", "abc", 13, "abc"},  // "Wpr." accepts
      // Shift-← arrives as Ctrl-←.
      {"End Shift-Left \"X\" Enter", "abc", 13, "abXc"},
      {"End Home Del Enter", "abc", 13, "bc"},
      // The variable key inserts the letter the window was opened with.
      {"Down Down Right Right Right Space Space Enter", "", 13, "XX"},
  };
  for (const Case& c : cases) {
    const EditRun run = RunEdit(c.Script, c.Initial);
    EXPECT_EQ(run.Key, c.Key) << c.Script;
    EXPECT_EQ(run.Text, c.Result) << c.Script;
  }
}

TEST(EditExpression, ClicksOnTheKeypadAndTheEditLine) {
  ObservedContext probe("");
  const UiContext& app = probe.TheUi;
  const IntPoint seven = KeyCentre(app, 1, 5), sqrt = KeyCentre(app, 3, 1), accept = KeyCentre(app, 4, 7);
  const IntRect& line = app.Layout.EditLineView;
  auto click = [](IntPoint p) { return "click:" + std::to_string(p.X) + "," + std::to_string(p.Y) + " "; };

  // The click on "7" replaces "abc" as a typed digit would, and the next key adds its whole name,
  // "Sqrt", at the edit position.
  EditRun run = RunEdit(click(seven) + click(sqrt) + click(accept), "abc");
  EXPECT_EQ(run.Key, 13);
  EXPECT_EQ(run.Text, "7Sqrt");

  // Column 2 of the edit line, then a click far right of the text's end.
  run = RunEdit(click({line.X1 + 2 * 8 + 3, line.Y1 + 4}) + "\"X\" " + click({line.X2 - 2, line.Y1 + 4}) + "\"Y\" Enter",
                "abcdef");
  // The first click falls in column 2, as 19 / 8 is 2, and keeps the text, so "X" goes before "c".
  // The second one, beyond the text, is taken as its end, and "Y" is appended.
  EXPECT_EQ(run.Text, "abXcdefY");
}

TEST(EditExpression, TheInitialTextSitsOnItsSelectionBarUntilTheFirstKey) {
  const EditRun run = RunEdit("\"Z\" Enter", "abc");
  ObservedContext probe("");
  const UiContext& app = probe.TheUi;
  // One wait before "Z" and one before Enter; the indexing below relies on both.
  ASSERT_EQ(run.Frames.size(), 2u);
  const Framebuffer& before = run.Frames[0];
  const Framebuffer& after = run.Frames[1];
  const IntRect& line = app.Layout.EditLineView;
  // Three characters of 8 pixels, offsets 0 to 23, so the bar must end exactly with "abc".
  const IntRect textArea{line.X1, line.Y1, line.X1 + 23, line.Y2};
  const IntRect rest{line.X1 + 24, line.Y1, line.X2, line.Y2};

  EXPECT_GT(CountColourIn(before, textArea, app.Colours.EditSelBack), 0);
  EXPECT_EQ(CountColourIn(before, rest, app.Colours.EditSelBack), 0);
  EXPECT_EQ(CountColourIn(after, line, app.Colours.EditSelBack), 0);

  // After the first key: "Z" alone, the cursor "_" under column 1.
  const IntRect z = EditCell(app, 0);
  EXPECT_EQ(InkOf(after, z, app.Colours.EditInk), ReferenceInk("Z", z.X1, z.Y1, z));
  const IntRect cursor = EditCell(app, 1);
  EXPECT_EQ(InkOf(after, cursor, app.Colours.EditInk), ReferenceInk("_", cursor.X1, cursor.Y1, cursor));
}

TEST(EditExpression, ALongTextScrollsSoThatTheCursorStaysVisible) {
  const std::string typed = "1234567890ABCDEFGHIJabcdefghijKLMNOPQRST";  // 40 characters
  const EditRun run = RunEdit("\"" + typed + "\" Enter", "");
  EXPECT_EQ(run.Text, typed);
  ObservedContext probe("");
  const UiContext& app = probe.TheUi;
  // Taken at the wait for Enter, when all 40 characters are in.
  const Framebuffer& last = run.Frames.back();
  // Characters 11 to 40 fill columns 0 to 29, the cursor stands at 30.
  for (int column : {0, 15, 29}) {
    const IntRect cell = EditCell(app, column);
    // The first ten characters have scrolled out: column 0 shows typed[10], "A", and column 29
    // shows typed[39], "T".
    const std::string expected(1, typed[10 + column]);
    EXPECT_EQ(InkOf(last, cell, app.Colours.EditInk), ReferenceInk(expected, cell.X1, cell.Y1, cell)) << column;
  }
  const IntRect cursor = EditCell(app, 30);
  EXPECT_EQ(InkOf(last, cursor, app.Colours.EditInk), ReferenceInk("_", cursor.X1, cursor.Y1, cursor));
}

TEST(EditExpression, SetsTheEditorsModesAndRestoresThem) {
  ObservedContext test("\"1\" Enter");
  UiContext& app = test.TheUi;
  std::vector<std::tuple<ClickMode, int, int, int>> seen;
  test.OnWait = [&] { seen.emplace_back(app.ClickMode, app.HelpContext, app.PageStepX, app.PageStepY); };
  auto window = OpenExpressionWindow(app, 'X', "");
  // Read after the window has opened, since the editor has to give back the viewport of the
  // window, not that of the whole screen.
  const Viewport before = app.Graphics.GetViewport();
  const int viewW = app.Graphics.ViewportSize().ViewW;
  ExpressionText text("5");
  EditExpression(window, text);
  // Without a recorded wait the loop below would pass without checking anything.
  ASSERT_FALSE(seen.empty());
  for (const auto& s : seen) {
    EXPECT_EQ(s, std::make_tuple(ClickMode::Expression, int{kHelpContextExpression}, 0, 0));
  }
  // The window is still open here, so these values were put back by EditExpression itself and not
  // by closing the window.
  EXPECT_EQ(app.ClickMode, ClickMode::MainScreen);
  EXPECT_EQ(app.PageStepX, 8);
  EXPECT_EQ(app.PageStepY, 9);
  EXPECT_EQ(app.Graphics.GetViewport(), before);
  EXPECT_EQ(app.Graphics.ViewportSize().ViewW, viewW);
}

}  // namespace
}  // namespace velk
