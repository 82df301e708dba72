#include "ui/windows.h"

#include <gtest/gtest.h>

#include "mode_names.h"

#include <vector>

#include "analysis/screen_text.h"
#include "platform/cp852.h"
#include "ui/headless_context.h"

namespace velk {
namespace {

using testing::FillWithPattern;
using testing::MakeHeadlessContext;
using testing::PixelAt;
using testing::Shown;
using testing::ShowsText;
using testing::TextMatch;

class WindowsByMode : public ::testing::TestWithParam<GraphicsMode> {};

// Whether two screens agree outside a rectangle (the status panel, where
// the key prompt's hint stays).
bool SameOutside(const UiContext& app, const std::vector<std::uint8_t>& before, const IntRect& except) {
  for (int y = 0; y < app.Screen.Height; ++y) {
    for (int x = 0; x < app.Screen.Width; ++x) {
      if (except.Contains(x, y)) continue;
      if (app.Screen.At(x, y) != before[static_cast<std::size_t>(y) * app.Screen.Width + x]) return false;
    }
  }
  return true;
}

TEST_P(WindowsByMode, TwoWindowsOpenedAndClosedLeaveTheScreenAsItWas) {
  UiContext app = MakeHeadlessContext(GetParam());
  FillWithPattern(app);
  const IntRect callerView{100, 50, 300, 150};
  SetPanelViewport(app, callerView);
  const std::vector<std::uint8_t> before = app.Screen.Pixels;

  const IntRect first{40, 30, 300, 140};
  OpenWindow(app, first, app.Colours.ResultBack, ToCp852("Pierwsze"));
  // The shadow strips are the inverse of what lay there.
  const int max = app.Graphics.MaxColour();
  EXPECT_EQ(PixelAt(app, first.X2 + 5, first.Y1 + 20), max - before[(first.Y1 + 20) * app.Screen.Width + first.X2 + 5]);
  EXPECT_EQ(PixelAt(app, first.X1 + 30, first.Y2 + 4), max - before[(first.Y2 + 4) * app.Screen.Width + first.X1 + 30]);
  // Where no shadow falls the screen is untouched: right of the window above the strip.
  EXPECT_EQ(PixelAt(app, first.X2 + 5, first.Y1 + 2), before[(first.Y1 + 2) * app.Screen.Width + first.X2 + 5]);

  // The second overlaps the first and its shadow runs past the screen edge.
  const IntRect second{200, 100, app.Graphics.MaxX() - 3, app.Graphics.MaxY() - 3};
  OpenWindow(app, second, app.Colours.WarningBack, ToCp852("Drugie"));
  EXPECT_EQ(app.Windows.Count(), 2u);
  CloseWindow(app);
  CloseWindow(app);

  EXPECT_TRUE(app.Screen.Pixels == before);
  EXPECT_EQ(app.Graphics.GetViewport(), (Viewport{callerView, Clipping::On}));
  EXPECT_EQ(app.Graphics.ViewportSize().ViewW, 200);
  EXPECT_EQ(app.Graphics.ViewportSize().ViewH, 100);
  EXPECT_TRUE(app.Windows.Empty());
}

INSTANTIATE_TEST_SUITE_P(AllModes, WindowsByMode,
                         ::testing::Values(GraphicsMode::Cga, GraphicsMode::Ega, GraphicsMode::Vga,
                                           GraphicsMode::Herc),
                         [](const auto& info) { return testing::ModeName(info.param); });

TEST(Windows, CloseWithAnEmptyStackDoesNothing) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga);
  FillWithPattern(app);
  const std::vector<std::uint8_t> before = app.Screen.Pixels;
  const Viewport view = app.Graphics.GetViewport();
  CloseWindow(app);
  EXPECT_TRUE(app.Screen.Pixels == before);
  EXPECT_EQ(app.Graphics.GetViewport(), view);
}

TEST(DrawFrame, RaisedBevelFillAndInsideWithoutTitle) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga);
  // Background 4 has the edges (15, 13).
  DrawFrame(app, {100, 100, 200, 150}, 4, {});
  EXPECT_EQ(app.Graphics.GetViewport().Rect, (IntRect{100, 100, 200, 150}));
  EXPECT_EQ(app.Graphics.ViewportSize().ViewW, 100);
  EXPECT_EQ(app.Graphics.ViewportSize().ViewH, 50);
  // The frame covers (98, 98)-(202, 152): light top and left, three deep.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(PixelAt(app, 150, 98 + i), 15) << i;
    EXPECT_EQ(PixelAt(app, 98 + i, 120), 15) << i;
    EXPECT_EQ(PixelAt(app, 202 - i, 120), 13) << i;
    EXPECT_EQ(PixelAt(app, 150, 152 - i), 13) << i;
  }
  // The top-left corner pixel is left to the background; the others end dark.
  EXPECT_EQ(PixelAt(app, 98, 98), 4);
  EXPECT_EQ(PixelAt(app, 202, 98), 13);
  EXPECT_EQ(PixelAt(app, 98, 152), 13);
  EXPECT_EQ(PixelAt(app, 150, 125), 4);
  EXPECT_EQ(PixelAt(app, 97, 125), 0);  // nothing outside
  // No shadow without DrawWindow.
  EXPECT_EQ(PixelAt(app, 205, 125), 0);
}

TEST(DrawFrame, CheckeredTitleBarWithTheTitleInAWhiteBox) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga);
  const std::string title = ToCp852("Ab");
  DrawFrame(app, {100, 100, 300, 200}, 7, title);
  // Inside below the 13-pixel title bar.
  EXPECT_EQ(app.Graphics.GetViewport().Rect, (IntRect{100, 113, 300, 200}));
  EXPECT_EQ(app.Graphics.ViewportSize().ViewH, 87);
  // Frame origin (98, 98): band (4, 4)-(200, 12), its outline rows 3 and 13.
  // The checkerboard follows the screen: set bits in TitlePattern, clear ones 0.
  const int bandY = 98 + 6;
  EXPECT_NE(PixelAt(app, 110, bandY), PixelAt(app, 111, bandY));
  EXPECT_EQ(PixelAt(app, 110, bandY) + PixelAt(app, 111, bandY), 15);
  EXPECT_EQ(PixelAt(app, 110, 98 + 3), 0);
  EXPECT_EQ(PixelAt(app, 110, 98 + 13), 0);
  // The box of 8*2+16 = 32 pixels from g = (200 - 32) / 2 = 84.
  const int g = 98 + 84;
  EXPECT_EQ(PixelAt(app, g + 2, bandY), 15);
  EXPECT_EQ(PixelAt(app, g + 30, bandY), 15);
  EXPECT_EQ(PixelAt(app, g, bandY), 0);
  EXPECT_EQ(PixelAt(app, g + 32, bandY), 0);
  // Some ink of the title in the box, in colour 0.
  int ink = 0;
  for (int y = 98 + 5; y < 98 + 13; ++y)
    for (int x = g + 8; x < g + 24; ++x) ink += PixelAt(app, x, y) == 0;
  EXPECT_GT(ink, 5);
}

TEST(DrawFrame, TallTitleBarLeavesTheInsideAt26) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga);
  DrawFrame(app, {100, 100, 300, 200}, 15, ToCp852("Edyt"), TitleBar::Tall);
  EXPECT_EQ(app.Graphics.GetViewport().Rect, (IntRect{100, 126, 300, 200}));
  EXPECT_EQ(app.Graphics.ViewportSize().ViewH, 74);
  EXPECT_EQ(PixelAt(app, 110, 98 + 26), 0);  // the band's outline at y 26
  EXPECT_EQ(PixelAt(app, 110, 98 + 20) + PixelAt(app, 111, 98 + 20), 15);
}

TEST(DrawFrame, LeavesTheDrawingSettingsAlone) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Ega);
  Graphics& g = app.Graphics;
  g.SetColour(5);
  g.SetWriteMode(WriteMode::Xor);
  g.SetLineStyle(LineStyle::User, kDottedLinePattern);
  g.SetFillStyle(FillStyle::Empty, 3);
  g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Bottom);
  GraphicsState before = g.State();
  DrawWindow(app, {50, 50, 200, 100}, 3, ToCp852("T"));
  GraphicsState after = g.State();
  before.View = after.View;
  before.Position = after.Position;
  EXPECT_EQ(after, before);
}

// Cells of the bitmap font's full block, code 219, show where WriteText put
// its characters.
bool CellInked(const UiContext& app, const IntRect& view, int column, int row) {
  const int lh = app.Layout.LineHeight;
  return PixelAt(app, view.X1 + 8 * column + 3, view.Y1 + lh * row + 2 + 3) != 0;
}

TEST(WriteText, WrapsAfterViewWDiv8AndStartsARowOnCharacter13) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga);
  const IntRect view{100, 100, 140, 200};  // ViewW 40: five columns
  SetPanelViewport(app, view);
  app.Graphics.SetColour(15);
  const char b = static_cast<char>(219);
  // Seven blocks from column 2: three on row 1, four on row 2; then 13 ends
  // row 2 early; five blocks fill row 3 exactly, so the 13 after them leaves
  // row 4 empty; the last block is on row 5.
  const std::string text = std::string(7, b) + "\r" + std::string(5, b) + "\r" + std::string(1, b);
  WriteText(app, 2, 1, text);
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(CellInked(app, view, c, 1), c >= 2) << c;
    EXPECT_EQ(CellInked(app, view, c, 2), c < 4) << c;
    EXPECT_TRUE(CellInked(app, view, c, 3)) << c;
    EXPECT_FALSE(CellInked(app, view, c, 4)) << c;
    EXPECT_EQ(CellInked(app, view, c, 5), c == 0) << c;
    EXPECT_FALSE(CellInked(app, view, c, 6)) << c;
  }
}

TEST(ShowHint, WritesTheTopLinesOfTheStatusPanelAndLeavesTheRest) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga);
  const IntRect status = app.Layout.StatusView;
  FillWithPattern(app);
  SetPanelViewport(app, {10, 10, 50, 50});
  app.Graphics.SetColour(3);
  const GraphicsState state = app.Graphics.State();
  ShowHint(app, JoinLines({"Naciśnij", "Enter"}));
  // Nine lines of 14 pixels cleared in BarBack (15), line 9 untouched.
  EXPECT_EQ(PixelAt(app, status.X2, status.Y1), 15);
  EXPECT_EQ(PixelAt(app, status.X2, status.Y1 + 9 * 14 - 1), 15);
  const int belowY = status.Y1 + 9 * 14;
  EXPECT_EQ(PixelAt(app, status.X2, belowY), (status.X2 * 7 + belowY * 3 + status.X2 / 5) % 16);
  // Text in BarInk (0) on rows 0 and 1.
  int row0 = 0, row1 = 0;
  for (int x = status.X1; x < status.X1 + 64; ++x) {
    for (int y = 2; y < 10; ++y) {
      row0 += PixelAt(app, x, status.Y1 + y) == 0;
      row1 += PixelAt(app, x, status.Y1 + 14 + y) == 0;
    }
  }
  EXPECT_GT(row0, 10);
  EXPECT_GT(row1, 10);
  EXPECT_EQ(app.Graphics.State(), state);
  EXPECT_EQ(app.Graphics.ViewportSize().ViewW, 40);
}

// A six-line hint (the expression editor's) followed by a one-line one:
// nothing of the first is left under the second, on EGA and Hercules too,
// where the sixth line only shows its top pixels at the panel's foot.
TEST(ShowHint, AShortHintLeavesNothingOfALongerOneBeforeIt) {
  // Hercules' panel ends just above the sixth line.
  const struct {
    GraphicsMode Mode;
    bool SixthLineShows;
  } cases[] = {{GraphicsMode::Vga, true}, {GraphicsMode::Ega, true}, {GraphicsMode::Herc, false}};
  for (const auto& [mode, sixthLineShows] : cases) {
    SCOPED_TRACE(static_cast<int>(mode));
    UiContext app = MakeHeadlessContext(mode);
    const IntRect status = app.Layout.StatusView;
    const int lh = app.Layout.LineHeight;
    const int ink = app.Graphics.PixelValueOf(app.Colours.BarInk);
    const int back = app.Graphics.PixelValueOf(app.Colours.BarBack);
    // Underscores put ink on the last pixel rows of each line's cell.
    ShowHint(app, JoinLines({"__1__", "__2__", "__3__", "__4__", "__5__", "Esc - rezygnacja ___"}));
    int sixthLine = 0;
    for (int y = status.Y1 + 5 * lh; y <= status.Y2; ++y) {
      for (int x = status.X1; x <= status.X2; ++x) sixthLine += PixelAt(app, x, y) == ink;
    }
    ASSERT_EQ(sixthLine > 0, sixthLineShows);
    ShowHint(app, ToCp852("Enter"));
    const int hintBottom = lh > 12 ? status.Y1 + 9 * lh - 1 : status.Y2;
    int left = 0;
    for (int y = status.Y1 + lh; y <= hintBottom; ++y) {
      for (int x = status.X1; x <= status.X2; ++x) left += PixelAt(app, x, y) != back;
    }
    EXPECT_EQ(left, 0);
  }
}

TEST(ShowHint, DoesNothingOnCga) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Cga);
  FillWithPattern(app);
  const std::vector<std::uint8_t> before = app.Screen.Pixels;
  ShowHint(app, ToCp852("Wybierz potrzebne menu"));
  EXPECT_TRUE(app.Screen.Pixels == before);
}

TEST(WaitKeyPrompt, OnCgaShowsNothingButStillWaits) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Cga, "Enter");
  FillWithPattern(app);
  const std::vector<std::uint8_t> before = app.Screen.Pixels;
  WaitKeyPrompt(app);  // takes the Enter
  EXPECT_TRUE(app.Screen.Pixels == before);
  EXPECT_THROW(WaitKeyPrompt(app), QuitRequested);  // nothing left to wait for
}

TEST(WaitKeyPrompt, AButtonPressEndsItAndThePointerIsHiddenAgain) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga, "rclick:5,5");
  app.Input.ResetMouse();
  WaitKeyPrompt(app);
  EXPECT_FALSE(app.Input.MouseVisible());
}

TEST(Warning, BoxInWarningBackWithCentredLinesClosedAfterAKey) {
  const int lh = 14;
  // Box (160, 168)-(200, 238) for a first line of three characters; the
  // inside starts below the title bar at y 181 and is 40 pixels wide.
  const IntRect box{160, 12 * lh, 200, 17 * lh};
  std::vector<std::uint8_t> shown;
  UiContext app = testing::MakeWatchedContext(GraphicsMode::Vga, {InputEvent::KeyPress(kKeyEsc)},
                                    [&](const Framebuffer& screen, std::size_t) { shown = screen.Pixels; });
  const std::vector<std::uint8_t> before = app.Screen.Pixels;
  bool ok = true;
  Warning(app, ToCp852("Abc"), std::string(30, static_cast<char>(219)), ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(SameOutside(app, before, app.Layout.StatusView));
  EXPECT_TRUE(app.Windows.Empty());

  ASSERT_FALSE(shown.empty());
  auto at = [&](int x, int y) { return shown[static_cast<std::size_t>(y) * 640 + x]; };
  const int insideY = box.Y1 + 13;
  EXPECT_EQ(at(box.X1 + 1, insideY + 2), 4);  // WarningBack
  // The first line centred on ViewW div 2 = 20 and lh: rows lh-4 .. lh+3.
  int ink = 0;
  for (int x = box.X1 + 8; x < box.X1 + 32; ++x) ink += at(x, insideY + lh) == 15;
  EXPECT_GT(ink, 3);
  // The long second line fills the inside and stops at its edge: the frame
  // and the shadow beside it keep their colours.
  EXPECT_EQ(at(box.X1, insideY + 2 * lh), 15);
  EXPECT_EQ(at(box.X2, insideY + 2 * lh), 15);
  EXPECT_EQ(at(box.X2 + 1, insideY + 2 * lh), 13);  // the dark edge of background 4
  EXPECT_EQ(at(box.X2 + 4, insideY + 2 * lh), 15);  // shadow: inverted 0
  EXPECT_EQ(at(box.X2 + 9, insideY + 2 * lh), 0);
}

// The damaged-file box: as wide as its wider line, so the name the copy is
// kept under reads whole; a box that would pass the screen's right edge
// moves left, and one wider than the screen is cut there. Either way the
// box closes without a trace.
TEST(WideWarning, TheBoxFitsItsWidestLineWithinTheScreen) {
  const int lh = 14;
  const std::string first = ToCp852("     Błąd pliku!     ");
  const struct {
    int Length;  // of the second line
    int X1, X2;  // of the box
    bool ReadsWhole;
  } cases[] = {
      {8, 160, 160 + 16 + 8 * 21, true},       // the first line is the wider
      {40, 160, 160 + 16 + 8 * 40, true},      // "kopia w objects-of-the-lesson.dat.bak1"
      {60, 632 - 16 - 480, 632, true},         // moved left to fit
      {90, 2, 632, false},                     // cut at the screen's width
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Length);
    std::string second = "kopia w ";
    while (static_cast<int>(second.size()) < test.Length) second += static_cast<char>('a' + second.size() % 26);
    std::vector<std::uint8_t> shown;
    UiContext app = testing::MakeWatchedContext(GraphicsMode::Vga, {InputEvent::KeyPress(kKeyEsc)},
                                      [&](const Framebuffer& screen, std::size_t) { shown = screen.Pixels; });
    FillWithPattern(app);
    const std::vector<std::uint8_t> before = app.Screen.Pixels;
    WideWarning(app, first, second);
    EXPECT_TRUE(SameOutside(app, before, app.Layout.StatusView));
    ASSERT_FALSE(shown.empty());
    Framebuffer screen(GraphicsMode::Vga);
    screen.Pixels = shown;
    // The frame's light edge just left of the inside, the dark edge of
    // background 4 just right of it, on the row of the second line.
    const int y = 12 * lh + 13 + 2 * lh;
    EXPECT_EQ(screen.At(test.X1 - 1, y), 15);
    EXPECT_EQ(screen.At(test.X2 + 1, y), 13);
    const IntRect inside{test.X1, y - 8, test.X2, y};
    EXPECT_EQ(ShowsText(screen, inside, second, 15, TextMatch::Part), test.ReadsWhole);
  }
}

TEST(Warning, EndingTheProgramWhileItWaitsClosesTheBox) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga);  // no events: the wait ends the program
  FillWithPattern(app);
  const std::vector<std::uint8_t> before = app.Screen.Pixels;
  EXPECT_THROW(Warning(app, ToCp852("Abc"), ToCp852("Def")), QuitRequested);
  EXPECT_TRUE(app.Windows.Empty());
  EXPECT_TRUE(SameOutside(app, before, app.Layout.StatusView));
}

TEST(ScopedWindow, UnwindingClosesTheWindowsInReverseOrder) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Ega);
  FillWithPattern(app);
  const std::vector<std::uint8_t> before = app.Screen.Pixels;
  try {
    ScopedWindow outer(app, {50, 50, 400, 300}, 7, ToCp852("Zewnętrzne"));
    ScopedWindow inner(app, {100, 100, 450, 320}, 3, {});
    WaitKeyPrompt(app);
  } catch (const QuitRequested&) {
  }
  EXPECT_TRUE(app.Windows.Empty());
  EXPECT_TRUE(SameOutside(app, before, app.Layout.StatusView));
}

TEST(ScopedWindow, AWindowClosedByOthersIsNotClosedAgain) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Ega);
  ScopedWindow base(app, {10, 10, 100, 100}, 7, {});
  {
    ScopedWindow menu(app, {20, 20, 120, 120}, 15, {});
    ScopedWindow list(app, {30, 30, 130, 130}, 15, {});
    list.Close();
    CloseWindow(app);  // the menu, as a list closes the window beneath it
    ScopedWindow later(app, {40, 40, 140, 140}, 3, {});
    EXPECT_EQ(app.Windows.Count(), 2u);
  }
  // The menu's guard left the later window and the base alone; the later
  // one closed itself.
  EXPECT_EQ(app.Windows.Count(), 1u);
  EXPECT_EQ(app.Windows.Top().Id, base.Id());
}

TEST(HelpWindow, BottomStripWithThreeButtons) {
  UiContext app = MakeHeadlessContext(GraphicsMode::Vga);
  const HelpWindowLayout& layout = app.Layout.HelpWindow;
  HelpWindow(app, ToCp852("Pomoc"));
  EXPECT_EQ(app.Graphics.GetViewport().Rect, layout.Inside);
  const ColourRoles& c = app.Colours;
  for (const IntRect& button : {layout.CloseButton, layout.NextPageButton, layout.PreviousPageButton}) {
    EXPECT_EQ(PixelAt(app, button.X1, button.Y1), c.BarInk);   // the box's top-left edge
    EXPECT_EQ(PixelAt(app, button.X2, button.Y2), c.BarInk);   // two pixels at right and bottom
    EXPECT_EQ(PixelAt(app, button.X2 - 1, button.Y2 - 1), c.BarInk);
    EXPECT_EQ(PixelAt(app, button.X2 - 2, button.Y1 + 1), c.BarBack);
    EXPECT_EQ(PixelAt(app, button.X1 + 1, button.Y2 - 2), c.BarBack);
  }
  // The close button's mark, and the strip between the buttons.
  EXPECT_EQ(PixelAt(app, layout.CloseButton.X1 + 8, layout.CloseButton.Y1 + 6), c.BarInk);
  EXPECT_EQ(PixelAt(app, layout.CloseButton.X2 + 20, layout.CloseButton.Y1 + 1), c.BarBack);
  // The inside above the strip is HelpBack.
  EXPECT_EQ(PixelAt(app, layout.Inside.X1 + 100, layout.Inside.Y1 + 20), c.HelpBack);
  // The arrows' ink lies over the page buttons.
  auto inkIn = [&](const IntRect& r) {
    int ink = 0;
    for (int y = r.Y1 + 1; y < r.Y2 - 1; ++y)
      for (int x = r.X1 + 1; x < r.X2 - 1; ++x) ink += PixelAt(app, x, y) == c.BarInk;
    return ink;
  };
  EXPECT_GT(inkIn(layout.NextPageButton), 3);
  EXPECT_GT(inkIn(layout.PreviousPageButton), 3);
}

// The file chooser shows its keys in "Status" and then opens the paged
// window beside it; neither the window's frame nor its shadow may touch
// the hint, whose first column the user reads too.
TEST(HelpWindow, TheStatusHintBesideItStaysReadable) {
  const std::vector<std::string> lines = {"Wybierz potrzebny plik", "klawiszami ←, →, ↑,↓", "Enter - wybór",
                                          "Esc - rezygnacja", "PgUp, PgDn - przegląd"};
  for (GraphicsMode mode : {GraphicsMode::Vga, GraphicsMode::Ega}) {
    SCOPED_TRACE(static_cast<int>(mode));
    UiContext app = MakeHeadlessContext(mode);
    ShowHint(app, JoinLines({lines[0], lines[1], lines[2], lines[3], lines[4]}));
    const std::vector<std::uint8_t> before = app.Screen.Pixels;
    HelpWindow(app, ToCp852("Wybór pliku"));
    const IntRect& status = app.Layout.StatusView;
    const int lh = app.Layout.LineHeight;
    const int ink = app.Graphics.PixelValueOf(app.Colours.BarInk);
    for (int row = 0; row < 5 && lh * row + 2 + 7 <= status.Y2 - status.Y1; ++row) {
      SCOPED_TRACE(lines[row]);
      const IntPoint at{status.X1, status.Y1 + lh * row + 2};
      EXPECT_TRUE(ShowsText(app.Screen, {at.X, at.Y, at.X, at.Y}, ToCp852(lines[row]), ink, TextMatch::Part));
    }
    // Nothing of the panel, its frame included, is touched.
    const IntRect& window = app.Layout.StatusWindow;
    int changed = 0;
    for (int y = window.Y1 - 2; y <= window.Y2 + 2; ++y) {
      for (int x = window.X1 - 2; x <= window.X2 + 2; ++x) {
        changed += app.Screen.At(x, y) != before[static_cast<std::size_t>(y) * app.Screen.Width + x];
      }
    }
    EXPECT_EQ(changed, 0);
  }
}

}  // namespace
}  // namespace velk
