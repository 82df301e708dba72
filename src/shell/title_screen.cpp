/*
 * Shows the title window and holds it until the user responds. ShowTitle picks the layout by
 * colour depth, then by whether the picture could be drawn; both text layouts go through
 * WriteRows. The window closes when its scope ends, so WaitKeyPrompt has to come before that.
 */
#include "shell/title_screen.h"

#include <array>
#include <span>

#include "app/app.h"
#include "platform/cp852.h"
#include "platform/pcx_picture.h"
#include "shell/about_box.h"
#include "ui/windows.h"

namespace velk {
namespace {

constexpr std::string_view kTitleLine = " Program do nauki analizy i statystyki";
constexpr std::string_view kRule = "       ────────────────────────       ";

struct TitleRow {
  int Row;
  std::string_view Text;
};

// Each text is padded to 38 characters; the padding does the centring, since WriteRows starts
// every row at column 1.
constexpr std::array<TitleRow, 6> kTextTitle{{
    {3, "           Badanie funkcji:           "},
    {4, "  wykresy, całki, nierówności itd.;   "},
    {5, "statystyka matematyczna, aproksymacja."},
    {7, "      W czasie pracy F1 - pomoc.      "},
    {8, kTitleLine},
    {9, kRule},
}};

void WriteRows(App& app, std::span<const TitleRow> rows) {
  const GraphicsStateGuard guard(app.Graphics);
  app.Graphics.SetColour(app.Colours.ResultInk);
  app.Graphics.SetTextStyle(TextFont::Bitmap, 1);
  for (const TitleRow& row : rows) WriteText(app, 1, row.Row, ToCp852(row.Text));
}

void DrawTextTitle(App& app) {
  DrawLargeLogo(app, 45);
  WriteRows(app, kTextTitle);
}

}  // namespace

void ShowTitle(App& app, const std::filesystem::path& pictureDirectory) {
  const int lh = app.Layout.LineHeight;
  if (app.Graphics.MaxColour() < 15) {
    ScopedWindow window(app, IntRect{90, 9 * lh, 440, 18 * lh + 4}, app.Colours.DialogBack, "");
    DrawTextTitle(app);
    WaitKeyPrompt(app);
    return;
  }
  ScopedWindow window(app, IntRect{80, 9 * lh, 400, 12 * lh + 132}, app.Colours.DialogBack, "");
  // The position repeats the window's top-left corner, so the two must change together. An empty
  // directory skips the attempt and leads to the text title.
  const bool pictured = !pictureDirectory.empty() && ShowPcx(app.Screen, 80, 9 * lh, app.Graphics.GetViewport().Rect,
                                                             pictureDirectory, kTitlePictureName);
  if (pictured) {
    // Uses the same 132 pixels that the window's height allows besides three text lines: at line
    // height 14 this is 132 / 14 + 1 = 10, with the rule in row 11.
    const int row = 132 / lh + 1;
    const std::array<TitleRow, 2> lines{{{row, kTitleLine}, {row + 1, kRule}}};
    WriteRows(app, lines);
  } else {
    DrawTextTitle(app);
  }
  WaitKeyPrompt(app);
}

}  // namespace velk
