/*
 * Clears the two status rows and writes the scale mode and the file name there, the name first
 * shortened to the number of 8-pixel columns in the viewport.
 */
#include "view/scale_status.h"

#include "app/app.h"
#include "formula/text_utils.h"
#include "platform/cp852.h"
#include "ui/windows.h"

namespace velk {

std::string ShortenedFileName(std::string_view name, int width) {
  const std::string lower = LowerCase(name);
  if (static_cast<int>(lower.size()) <= width) return lower;
  const std::size_t slash = lower.find_last_of("/\\:");
  const std::string_view fileName =
      slash == std::string::npos ? std::string_view(lower) : std::string_view(lower).substr(slash + 1);
  // Room for the start of the path beside the dots and the last component: with width 20 and a
  // 12-character component it is 5, and 5 + 3 + 12 fills the row. It goes negative when the
  // component alone is too long, and then no start is kept.
  const int head = width - static_cast<int>(fileName.size()) - 3;
  std::string shortened = lower.substr(0, head > 0 ? static_cast<std::size_t>(head) : 0);
  shortened += "...";
  shortened += fileName;
  return shortened;
}

void DrawScaleStatus(App& app, const PlotWindow& window, std::string_view currentFileName) {
  const int lh = app.Layout.LineHeight;
  if (lh <= 12 || !app.Layout.HasStatusPanel) return;
  const GraphicsStateGuard keep(app.Graphics);
  Graphics& g = app.Graphics;
  SetPanelViewport(app, app.Layout.StatusView);
  g.SetFillStyle(FillStyle::Solid, app.Colours.BarBack);
  g.Bar(0, kScaleStatusRow * lh, app.Graphics.ViewportSize().ViewW, (kFileNameStatusRow + 1) * lh);
  g.SetColour(app.Colours.BarInk);
  g.SetTextStyle(TextFont::Bitmap, 1);
  g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
  WriteText(app, 0, kScaleStatusRow, ToCp852(window.AutoScale ? "Skala=Auto" : "Skala=Użytkownika"));
  WriteText(app, 0, kFileNameStatusRow, ShortenedFileName(currentFileName, app.Graphics.ViewportSize().ViewW / 8));
}

}  // namespace velk
