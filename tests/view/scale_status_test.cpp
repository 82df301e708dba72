/*
 * Checks the shortened file name as text and the status panel as pixels. The drawing tests run on
 * a headless screen, where InkWidth turns a panel row into the width of its text, and that width
 * is compared with a count of 8-pixel characters. The text itself is therefore not read back, only
 * its length and whether older text was cleared.
 */
#include "view/scale_status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../ui/headless_app.h"
#include "platform/cp852.h"

namespace velk {
namespace {

using testing::MakeHeadlessApp;

TEST(ShortenedFileNameTest, KeepsTheFileNameWhole) {
  struct Case {
    std::string_view Name;
    int Width;
    std::string_view Shown;
  };
  // A long name keeps its start and the whole file name around three dots: "/home/anna" is 10
  // characters, the dots 3 and "wykresy.dsk" 11, together 24.
  const Case cases[] = {
      {"VELK1.DSK", 24, "velk1.dsk"},
      {"/HOME/ANNA/WYKRESY.DSK", 24, "/home/anna/wykresy.dsk"},
      {"/home/anna/exact/24ch.dsk", 25, "/home/anna/exact/24ch.dsk"},
      {"/home/anna/Documents/Graphs/WYKRESY.DSK", 24, "/home/anna...wykresy.dsk"},
      {"C:\\VELK\\DANE\\FUNKCJE\\PRZYKLAD.DSK", 24, "c:\\velk\\d...przyklad.dsk"},
      {"/data/a_file_name_longer_than_the_panel.dsk", 24, "...a_file_name_longer_than_the_panel.dsk"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortenedFileName(c.Name, c.Width), c.Shown) << c.Name;
    const int length = static_cast<int>(c.Name.size());
    // A shortened name fills the width exactly, except when the file name alone leaves no room for
    // any path. Then it starts with the dots and may run past the width.
    if (length > c.Width && c.Shown.size() >= 3 && c.Shown.substr(0, 3) != "...") {
      EXPECT_EQ(static_cast<int>(ShortenedFileName(c.Name, c.Width).size()), c.Width) << c.Name;
    }
  }
  // Code page 852 letters keep their bytes.
  const std::string polish = ToCp852("ŁUK.DSK");
  // Only the ASCII letters become small; the first letter keeps its capital form.
  EXPECT_EQ(ShortenedFileName(polish, 24), ToCp852("Łuk.dsk"));
}

// Columns of the status panel's row `row` that hold ink.
int InkWidth(const App& app, int row) {
  const IntRect view = app.Layout.StatusView;
  const int lh = app.Layout.LineHeight;
  // Only the rightmost column is kept, so gaps between letters do not matter, and a row without
  // ink gives -1+1 = 0.
  int last = -1;
  for (int y = view.Y1 + row * lh; y < view.Y1 + (row + 1) * lh && y <= view.Y2; ++y) {
    for (int x = view.X1; x <= view.X2; ++x) {
      if (app.Screen.At(x, y) == app.Colours.BarInk) last = std::max(last, x - view.X1);
    }
  }
  return last + 1;
}

TEST(DrawScaleStatusTest, ShowsTheModeAndTheFileOnTallScreens) {
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  // The main screen's background, so that ink of colour 0 shows.
  app.Graphics.SetFillStyle(FillStyle::Solid, app.Colours.ScreenBack);
  app.Graphics.Bar(0, 0, app.Graphics.MaxX(), app.Graphics.MaxY());
  PlotWindow window;
  const Viewport before = app.Graphics.GetViewport();
  const int viewW = app.Graphics.ViewportSize().ViewW;
  DrawScaleStatus(app, window, "/HOME/ANNA/Documents/Graphs/WYKRESY.DSK");
  // The panel is drawn through its own viewport, and the caller's must be back afterwards.
  EXPECT_EQ(app.Graphics.GetViewport(), before);
  EXPECT_EQ(app.Graphics.ViewportSize().ViewW, viewW);
  const int autoWidth = InkWidth(app, kScaleStatusRow);
  // The lower bound shows that the tenth character was drawn, the upper one that nothing follows
  // it.
  EXPECT_GT(autoWidth, 8 * 9);  // "Skala=Auto"
  EXPECT_LE(autoWidth, 8 * 10);
  const int nameWidth = InkWidth(app, kFileNameStatusRow);
  EXPECT_GT(nameWidth, 8 * 23);  // cut to the panel's 24 characters
  EXPECT_LE(nameWidth, 8 * 24);

  window.AutoScale = false;
  // Drawn over the first result on purpose: the empty name has to leave its row without ink.
  DrawScaleStatus(app, window, "");
  const int userWidth = InkWidth(app, kScaleStatusRow);
  EXPECT_GT(userWidth, 8 * 16);  // "Skala=Użytkownika", the old text cleared
  EXPECT_LE(userWidth, 8 * 17);
  EXPECT_EQ(InkWidth(app, kFileNameStatusRow), 0);
}

TEST(DrawScaleStatusTest, DrawsNothingOnLowerScreens) {
  for (GraphicsMode mode : {GraphicsMode::Ega, GraphicsMode::Herc, GraphicsMode::Cga}) {
    App app = MakeHeadlessApp(mode);
    const std::vector<std::uint8_t> before = app.Screen.Pixels;
    DrawScaleStatus(app, PlotWindow{}, "VELK1.DSK");
    EXPECT_EQ(app.Screen.Pixels, before);
  }
}

}  // namespace
}  // namespace velk
