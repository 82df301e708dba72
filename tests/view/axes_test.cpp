#include "view/axes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "../ui/headless_app.h"
#include "formula/format_real.h"
#include "platform/cp852.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "ui/screen_layout.h"
#include "ui/windows.h"

namespace velk {
namespace {

// The graph viewport of the 640x480 main screen, cleared to the graph
// background as ClearGraph leaves it before the axes are drawn.
class AxesTest : public ::testing::Test {
 protected:
  AxesTest() : Screen(GraphicsMode::Vga), Kernel(Screen), Layout(639, 479) {
    Kernel.SetViewport(Layout.GraphView);
    View = ViewSizeOf(Layout.GraphView);
    Kernel.SetFillStyle(FillStyle::Solid, Roles.GraphBack);
    Kernel.Bar(0, 0, View.ViewW, View.ViewH);
  }

  // A pixel of the viewport.
  int At(int x, int y) const {
    return Screen.At(Layout.GraphView.X1 + x, Layout.GraphView.Y1 + y);
  }

  Framebuffer Screen;
  Graphics Kernel;
  ScreenLayout Layout;
  ColourRoles Roles;
  ViewSize View;
};

TEST_F(AxesTest, TheGraphViewportIsSizedAsTheMappingExpects) {
  EXPECT_EQ(View, (ViewSize{361, 401}));
}

TEST_F(AxesTest, MinusFiveToFiveShowsElevenByElevenGridDots) {
  const WorldRect window{};
  DrawAxes(Kernel, window, View, Roles);

  std::set<std::pair<int, int>> dots;
  for (int i = -5; i <= 5; ++i) {
    for (int j = -5; j <= 5; ++j) {
      dots.insert({WorldToScreenX(window, View, i), WorldToScreenY(window, View, j)});
    }
  }
  ASSERT_EQ(dots.size(), 121u);
  for (const auto& [x, y] : dots) EXPECT_EQ(At(x, y), kAxisColour) << x << "," << y;

  // Everything else in the axis colour belongs to the axes, their arrows or
  // the unit marks.
  const int x0 = WorldToScreenX(window, View, 0);
  const int y0 = WorldToScreenY(window, View, 0);
  const int xs = WorldToScreenX(window, View, 1);
  const int ys = WorldToScreenY(window, View, 1);
  auto explained = [&](int x, int y) {
    const IntRect upArrow{x0 - 3, 0, x0 + 4, 7};
    const IntRect rightArrow{View.ViewW - 8, y0 - 3, View.ViewW - 1, y0 + 4};
    const IntRect xUnit{xs, y0, xs + 14, y0 + 20};
    const IntRect yUnit{x0, ys - 2, x0 + 20, ys + 14};
    return x == x0 || y == y0 || dots.contains({x, y}) || upArrow.Contains(x, y) ||
           rightArrow.Contains(x, y) || xUnit.Contains(x, y) || yUnit.Contains(x, y);
  };
  for (int y = 0; y <= View.ViewH; ++y) {
    for (int x = 0; x <= View.ViewW; ++x) {
      if (At(x, y) == kAxisColour) {
        ASSERT_TRUE(explained(x, y)) << x << "," << y;
      }
    }
  }
}

TEST_F(AxesTest, DrawsBothAxesWithTheirShadows) {
  const WorldRect window{};
  DrawAxes(Kernel, window, View, Roles);
  const int x0 = WorldToScreenX(window, View, 0);
  const int y0 = WorldToScreenY(window, View, 0);
  const int xs = WorldToScreenX(window, View, 1);
  const int ys = WorldToScreenY(window, View, 1);
  // 180.5 and 200.5 round to the even neighbours.
  ASSERT_EQ(x0, 180);
  ASSERT_EQ(y0, 201);

  for (int y = 0; y <= View.ViewH; ++y) {
    // The x axis' shadow is drawn after the y axis and crosses it.
    EXPECT_EQ(At(x0, y), y == y0 + 1 ? kAxisShadowColour : kAxisColour) << "row " << y;
    // Below the arrow, except where the x axis and the y unit mark cross.
    if (y > 7 && y != y0 && y != ys) {
      EXPECT_EQ(At(x0 + 1, y), kAxisShadowColour) << "row " << y;
    }
  }
  for (int x = 0; x <= View.ViewW - 4; ++x) {
    EXPECT_EQ(At(x, y0), kAxisColour) << "column " << x;
    // Left of the arrow, except where the x unit mark crosses.
    if (x < View.ViewW - 8 && x != xs) {
      EXPECT_EQ(At(x, y0 + 1), kAxisShadowColour) << "column " << x;
    }
  }
  // The x axis stops short of the right edge, where its arrow is.
  EXPECT_NE(At(View.ViewW - 1, y0 + 1), kAxisShadowColour);
  EXPECT_NE(At(View.ViewW, y0 + 1), kAxisShadowColour);
}

TEST_F(AxesTest, UnitMarksSitAtOneStepFromTheOrigin) {
  const WorldRect window{};
  DrawAxes(Kernel, window, View, Roles);
  const int x0 = WorldToScreenX(window, View, 0);
  const int y0 = WorldToScreenY(window, View, 0);
  const int xs = WorldToScreenX(window, View, 1);
  const int ys = WorldToScreenY(window, View, 1);
  for (int i = 0; i <= kUnitMarkLength; ++i) {
    EXPECT_EQ(At(xs, y0 + i), kAxisColour) << i;
    EXPECT_EQ(At(x0 + i, ys), kAxisColour) << i;
  }
  EXPECT_NE(At(xs, y0 + kUnitMarkLength + 1), kAxisColour);
  EXPECT_NE(At(x0 + kUnitMarkLength + 1, ys), kAxisColour);

  // Their labels "1" in the stroked font, right of and below each mark.
  auto inkIn = [&](const IntRect& box) {
    int count = 0;
    for (int y = box.Y1; y <= box.Y2; ++y) {
      for (int x = box.X1; x <= box.X2; ++x) count += At(x, y) == kAxisColour;
    }
    return count;
  };
  EXPECT_GT(inkIn({xs + 2, y0 + 6, xs + 12, y0 + 20}), 3);
  EXPECT_GT(inkIn({x0 + 6, ys - 2, x0 + 16, ys + 12}), 3);
}

TEST_F(AxesTest, AWindowWithoutTheOriginDrawsNoAxes) {
  // Neither x = 0 nor y = 0 inside: no axis, no shadow, no unit mark.
  const WorldRect window{1, 11, 2, 12};
  DrawAxes(Kernel, window, View, Roles);
  int shadow = 0;
  int axisInk = 0;
  for (int y = 0; y <= View.ViewH; ++y) {
    for (int x = 0; x <= View.ViewW; ++x) {
      shadow += At(x, y) == kAxisShadowColour;
      axisInk += At(x, y) == kAxisColour;
    }
  }
  EXPECT_EQ(shadow, 0);
  // Only the grid: the whole numbers 1..11 by 2..12.
  EXPECT_EQ(axisInk, 11 * 11);
}

TEST_F(AxesTest, OnlyTheVisibleAxisIsDrawn) {
  // x = 0 outside, y = 0 inside: the x axis with its y unit mark would lie at
  // the invisible y axis, the x unit mark belongs to the missing y axis.
  const WorldRect window{1, 11, -5, 5};
  DrawAxes(Kernel, window, View, Roles);
  const int y0 = WorldToScreenY(window, View, 0);
  int shadow = 0;
  for (int y = 0; y <= View.ViewH; ++y) {
    for (int x = 0; x <= View.ViewW; ++x) {
      if (At(x, y) == kAxisShadowColour) {
        ++shadow;
        EXPECT_EQ(y, y0 + 1) << x;
      }
    }
  }
  // All along the axis up to its arrow, which covers a few of its pixels.
  int shadowLeftOfArrow = 0;
  for (int x = 0; x < View.ViewW - 8; ++x) shadowLeftOfArrow += At(x, y0 + 1) == kAxisShadowColour;
  EXPECT_EQ(shadowLeftOfArrow, View.ViewW - 8);
  EXPECT_LE(shadow, View.ViewW - 4 + 1);
  // No unit mark below the x axis (left of its arrow); grid rows lie 40
  // pixels apart.
  for (int y = y0 + 2; y <= y0 + 20; ++y) {
    for (int x = 0; x < View.ViewW - 8; ++x) EXPECT_NE(At(x, y), kAxisColour) << x << "," << y;
  }
}

// Compares the ink of one corner label with the text drawn alone.
class CornerLabelTest : public AxesTest {
 protected:
  void ExpectLabel(int left, int top, const std::string& utf8) {
    const std::string text = ToCp852(utf8);
    const int width = 8 * static_cast<int>(text.size()) + 2;
    Framebuffer reference(GraphicsMode::Vga);
    Graphics kernel(reference);
    kernel.SetViewport(Layout.GraphView);
    constexpr int kInk = 15;  // unlike the cleared screen
    kernel.SetColour(kInk);
    kernel.DrawText(left + 1, top + 1, text);
    for (int y = top; y <= top + 10; ++y) {
      for (int x = left; x <= left + width; ++x) {
        const bool ink = reference.At(Layout.GraphView.X1 + x, Layout.GraphView.Y1 + y) == kInk;
        const int actual = At(x, y);
        // A grid dot may be drawn over the label.
        const int expected = ink ? Roles.ResultInk : Roles.ResultBack;
        ASSERT_TRUE(actual == expected || actual == kAxisColour)
            << utf8 << " at " << x << "," << y << ": " << actual;
      }
    }
  }
};

TEST_F(CornerLabelTest, NameTheBoundsWithArrowsToTheirEdges) {
  const WorldRect window{};
  DrawAxes(Kernel, window, View, Roles);
  ExpectLabel(0, 0, "◄◄MinX=-5  ↑MaxY=5");
  const std::string bottom = "MinY=-5↓  MaxX=5►►";
  ExpectLabel(View.ViewW - 8 * static_cast<int>(ToCp852(bottom).size()) - 2, View.ViewH - 10,
              bottom);
  // The label's background ends where its text does.
  const int width = 8 * static_cast<int>(ToCp852("◄◄MinX=-5  ↑MaxY=5").size()) + 2;
  EXPECT_NE(At(width + 1, 5), Roles.ResultBack);
}

TEST_F(CornerLabelTest, FormatTheBoundsAsResultsAreFormatted) {
  // Neither axis crosses the labels here; the bounds take both shortened
  // forms and the plain one.
  const WorldRect window{-0.002L, -0.0000012L, 12345.678L, 123456.75L};
  DrawAxes(Kernel, window, View, Roles);
  ExpectLabel(0, 0, "◄◄MinX=" + FormatReal(window.MinX) + "  ↑MaxY=" + FormatReal(window.MaxY));
  const std::string bottom = "MinY=" + FormatReal(window.MinY) + "↓  MaxX=" + FormatReal(window.MaxX) + "►►";
  ExpectLabel(View.ViewW - 8 * static_cast<int>(ToCp852(bottom).size()) - 2, View.ViewH - 10,
              bottom);
}

TEST_F(AxesTest, LeavesTheDrawingStateAsItFoundIt) {
  Kernel.SetColour(3);
  Kernel.SetWriteMode(WriteMode::Xor);
  Kernel.SetLineStyle(LineStyle::User, 0xF0F0);
  Kernel.SetTextStyle(TextFont::Stroked, 7);
  const GraphicsState before = Kernel.State();
  DrawAxes(Kernel, WorldRect{}, View, Roles);
  EXPECT_EQ(Kernel.State(), before);
  // Drawn in copy mode and solid although the caller left Xor and a pattern.
  EXPECT_EQ(At(WorldToScreenX(WorldRect{}, View, 0), 100), kAxisColour);
}

TEST_F(AxesTest, OnTheAppItDrawsIntoTheGraphViewportItsSizeGives) {
  App app = testing::MakeHeadlessApp(GraphicsMode::Vga);
  SetPanelViewport(app, app.Layout.GraphView);
  app.Graphics.SetFillStyle(FillStyle::Solid, app.Colours.GraphBack);
  app.Graphics.Bar(0, 0, app.Graphics.ViewportSize().ViewW, app.Graphics.ViewportSize().ViewH);
  const WorldRect window{-2, 9, -0.5L, 0.25L};
  DrawAxes(app, window);
  DrawAxes(Kernel, window, View, Roles);
  for (int y = 0; y <= View.ViewH; ++y) {
    for (int x = 0; x <= View.ViewW; ++x) {
      ASSERT_EQ(app.Screen.At(Layout.GraphView.X1 + x, Layout.GraphView.Y1 + y), At(x, y)) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace velk
