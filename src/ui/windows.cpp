#include "ui/windows.h"

#include <algorithm>

#include "platform/cp852.h"

namespace velk {
namespace {

IntRect FullScreen(const Graphics& graphics) { return {0, 0, graphics.MaxX(), graphics.MaxY()}; }

// Puts back everything a window routine changed except the viewport (and
// the position, which setting a viewport resets), which it leaves on the
// window's inside on purpose.
class DrawingSettingsGuard {
 public:
  explicit DrawingSettingsGuard(Graphics& graphics) : Target(graphics), Saved(graphics.State()) {}
  ~DrawingSettingsGuard() {
    GraphicsState now = Target.State();
    GraphicsState restored = Saved;
    restored.View = now.View;
    restored.Position = now.Position;
    Target.SetState(restored);
  }
  DrawingSettingsGuard(const DrawingSettingsGuard&) = delete;
  DrawingSettingsGuard& operator=(const DrawingSettingsGuard&) = delete;

 private:
  Graphics& Target;
  GraphicsState Saved;
};

void InvertArea(Graphics& graphics, int x1, int y1, int x2, int y2) {
  ScreenImage image = graphics.GetImage(x1, y1, x2, y2);
  graphics.PutImage(x1, y1, image, PutMode::Inverted);
}

// The band across a frame drawn in its viewport (the window and 2 pixels
// around it) whose inside is `w` wide.
void DrawTitleBar(UiContext& ui, int w, std::string_view title, TitleBar bar) {
  Graphics& g = ui.Graphics;
  const int bandBottom = bar == TitleBar::Tall ? kTallTitleBarHeight - 1 : kTitleBarHeight - 1;
  g.SetFillPattern(kTitleBarPattern, ui.Colours.TitlePattern);
  g.Bar(4, 4, w, bandBottom);
  g.SetColour(0);
  g.Rectangle(4, 3, w, bandBottom + 1);

  const int boxWidth = 8 * static_cast<int>(title.size()) + 16;
  const int left = (w - boxWidth) / 2;
  g.SetFillStyle(FillStyle::Solid, 15);
  g.Bar(left, 4, left + boxWidth, 12);
  g.SetColour(0);
  g.Rectangle(left, 3, left + boxWidth, 13);
  g.SetTextStyle(TextFont::Bitmap, 1);
  g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
  g.DrawText(left + 8, 5, title);
}

WindowId Open(UiContext& ui, const IntRect& rect, int back, std::string_view title, TitleBar bar) {
  Graphics& g = ui.Graphics;
  const Viewport inForce = g.GetViewport();
  g.SetViewport(FullScreen(g));
  ScreenImage saved = g.GetImage(rect.X1 - 2, rect.Y1 - 2, rect.X2 + 7, rect.Y2 + 7);
  const WindowId id = ui.Windows.Push({rect.X1, rect.Y1}, std::move(saved), inForce);
  DrawWindow(ui, rect, back, title, bar);
  return id;
}

}  // namespace

void SetPanelViewport(UiContext& ui, const IntRect& rect) {
  if (rect.IsEmpty()) return;
  ui.Graphics.SetViewport(rect, Clipping::On);
}

void ClearPanelForText(UiContext& ui, const IntRect& rect, int back, int ink) {
  Graphics& g = ui.Graphics;
  SetPanelViewport(ui, rect);
  g.SetFillStyle(FillStyle::Solid, back);
  g.Bar(0, 0, ui.Graphics.ViewportSize().ViewW, ui.Graphics.ViewportSize().ViewH);
  g.SetTextStyle(TextFont::Bitmap, 1);
  g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
  g.SetWriteMode(WriteMode::Copy);
  g.SetColour(ink);
}

void DrawFrame(UiContext& ui, const IntRect& rect, int back, std::string_view title, TitleBar bar) {
  Graphics& g = ui.Graphics;
  DrawingSettingsGuard guard(g);
  const int w = rect.X2 - rect.X1, h = rect.Y2 - rect.Y1;
  g.SetViewport({rect.X1 - 2, rect.Y1 - 2, rect.X2 + 2, rect.Y2 + 2}, Clipping::On);
  g.SetWriteMode(WriteMode::Copy);
  g.SetLineStyle(LineStyle::Solid);
  g.SetFillStyle(FillStyle::Solid, back);
  g.Bar(0, 0, w + 4, h + 4);

  // A raised bevel: light above and left, dark right and below, three
  // pixels deep.
  const EdgePair edges = ui.EdgeColours[back & 15];
  for (int i = 0; i < 3; ++i) {
    g.SetColour(edges.Light);
    g.Line(i + 1, i, w - i + 4, i);
    g.Line(i, i + 1, i, h - i + 4);
    g.SetColour(edges.Dark);
    g.Line(w - i + 4, i, w - i + 4, h - i + 4);
    g.Line(i, h - i + 4, w - i + 4, h - i + 4);
  }

  if (title.empty()) {
    g.SetViewport(rect, Clipping::On);
    return;
  }
  DrawTitleBar(ui, w, title, bar);
  const int barHeight = bar == TitleBar::Tall ? kTallTitleBarHeight : kTitleBarHeight;
  g.SetViewport({rect.X1, rect.Y1 + barHeight, rect.X2, rect.Y2}, Clipping::On);
}

void DrawWindow(UiContext& ui, const IntRect& rect, int back, std::string_view title, TitleBar bar) {
  Graphics& g = ui.Graphics;
  g.SetViewport(FullScreen(g));
  InvertArea(g, rect.X2 + 3, rect.Y1 + 5, rect.X2 + 7, rect.Y2 + 2);
  InvertArea(g, rect.X1 + 7, rect.Y2 + 3, rect.X2 + 7, rect.Y2 + 5);
  DrawFrame(ui, rect, back, title, bar);
}

WindowId OpenWindow(UiContext& ui, const IntRect& rect, int back, std::string_view title) {
  return Open(ui, rect, back, title, TitleBar::Normal);
}

WindowId OpenTallWindow(UiContext& ui, const IntRect& rect, int back, std::string_view title) {
  return Open(ui, rect, back, title, TitleBar::Tall);
}

void CloseWindow(UiContext& ui) {
  std::optional<SavedWindow> top = ui.Windows.Pop();
  if (!top) return;
  Graphics& g = ui.Graphics;
  g.SetViewport(FullScreen(g));
  g.PutImage(top->Corner.X - 2, top->Corner.Y - 2, top->Image, PutMode::Copy);
  SetPanelViewport(ui, top->SavedView.Rect);
}

void CloseWindowsDownTo(UiContext& ui, WindowId id) {
  if (!ui.Windows.Contains(id)) return;
  while (!ui.Windows.Empty()) {
    const WindowId top = ui.Windows.Top().Id;
    CloseWindow(ui);
    if (top == id) return;
  }
}

ScopedWindow::ScopedWindow(UiContext& ui, const IntRect& rect, int back, std::string_view title, TitleBar bar)
    : Ui(ui),
      Window(bar == TitleBar::Tall ? OpenTallWindow(ui, rect, back, title) : OpenWindow(ui, rect, back, title)) {}

void ScopedWindow::Close() {
  if (Window == 0) return;
  CloseWindowsDownTo(Ui, Window);
  Window = 0;
}

void WriteText(UiContext& ui, int column, int row, std::string_view text) {
  Graphics& g = ui.Graphics;
  const TextSettings savedText = g.GetTextSettings();
  g.SetTextStyle(TextFont::Bitmap, 1);
  g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
  const int lh = ui.Layout.LineHeight;
  const int perRow = ui.Graphics.ViewportSize().ViewW / 8;
  int c = column, r = row;
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) == 13) {
      c = 0;
      ++r;
      continue;
    }
    g.DrawText(8 * c, lh * r + 2, std::string_view(&ch, 1));
    if (++c >= perRow) {
      c = 0;
      ++r;
    }
  }
  g.SetTextSettings(savedText);
}

std::string JoinLines(std::initializer_list<std::string_view> utf8Lines) {
  std::string joined;
  bool first = true;
  for (std::string_view line : utf8Lines) {
    // A flag and not a test for empty text, so that an empty first line still gets its separator.
    if (!first) joined.push_back('\r');
    joined += ToCp852(line);
    first = false;
  }
  return joined;
}

void ShowHint(UiContext& ui, std::string_view text) {
  const int lh = ui.Layout.LineHeight;
  if (lh < 10 || !ui.Layout.HasStatusPanel) return;
  const GraphicsStateGuard keep(ui.Graphics);
  Graphics& g = ui.Graphics;
  SetPanelViewport(ui, ui.Layout.StatusView);
  // On VGA the hint has the top nine lines: the lines below them show the
  // scale and the file name. On EGA and Hercules the panel holds five whole
  // lines and a sliver, all of it the hint's: a six-line hint shows the top
  // of its last line there, which a shorter hint must not leave behind.
  const int lines = lh / 14 * 4 + 5;
  const bool linesBelow = lh > 12;
  g.SetFillStyle(FillStyle::Solid, ui.Colours.BarBack);
  const ViewSize view = ui.Graphics.ViewportSize();
  g.Bar(0, 0, view.ViewW, linesBelow ? lines * lh - 1 : view.ViewH);
  g.SetColour(ui.Colours.BarInk);
  WriteText(ui, 0, 0, text);
}

void WaitKeyPrompt(UiContext& ui) {
  ShowHint(ui, ToCp852("Naciśnij Enter lub Esc"));
  ShownMouse pointer(ui.Input);
  ui.Input.WaitEvent();
}

namespace {

// The box's place: 160 pixels from the left and as wide as the first line,
// or as wide as the wider line, moved left where it would pass the screen's
// right edge (its saved area reaches 7 pixels right of it, the shadow, and
// 2 left of it) and cut only at the screen's width.
IntRect MessageBoxRect(const UiContext& ui, std::string_view line1, std::string_view line2, BoxWidth width) {
  const int lh = ui.Layout.LineHeight;
  if (width == BoxWidth::FirstLine) return {160, 12 * lh, 176 + 8 * static_cast<int>(line1.size()), 17 * lh};
  const int wide = 16 + 8 * static_cast<int>(std::max(line1.size(), line2.size()));
  const int rightmost = ui.Screen.Width - 1 - 7;
  const int x1 = std::max(2, std::min(160, rightmost - wide));
  return {x1, 12 * lh, std::min(rightmost, x1 + wide), 17 * lh};
}

}  // namespace

MessageBox::MessageBox(UiContext& ui, std::string_view line1, std::string_view line2, BoxWidth width)
    : Box(ui, MessageBoxRect(ui, line1, line2, width), ui.Colours.WarningBack, ToCp852("Uwaga!")) {
  const int lh = ui.Layout.LineHeight;
  Graphics& g = ui.Graphics;
  DrawingSettingsGuard guard(g);
  g.SetColour(15);
  g.SetTextStyle(TextFont::Bitmap, 1);
  g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Centre);
  g.DrawText(g.ViewportSize().ViewW / 2, lh, line1);
  g.DrawText(g.ViewportSize().ViewW / 2, 2 * lh, line2);
}

void Warning(UiContext& ui, std::string_view line1, std::string_view line2) {
  const MessageBox box(ui, line1, line2);
  WaitKeyPrompt(ui);
}

void WideWarning(UiContext& ui, std::string_view line1, std::string_view line2) {
  const MessageBox box(ui, line1, line2, BoxWidth::WiderLine);
  WaitKeyPrompt(ui);
}

void Warning(UiContext& ui, std::string_view line1, std::string_view line2, bool& ok) {
  ok = false;
  Warning(ui, line1, line2);
}

WindowId HelpWindow(UiContext& ui, std::string_view title) {
  const HelpWindowLayout& layout = ui.Layout.HelpWindow;
  const WindowId id = OpenWindow(ui, layout.Window, ui.Colours.HelpBack, title);
  Graphics& g = ui.Graphics;
  DrawingSettingsGuard guard(g);
  const int lh = ui.Layout.LineHeight;
  const int w = ui.Graphics.ViewportSize().ViewW, h = ui.Graphics.ViewportSize().ViewH;
  const int top = h - lh - 1, bottom = h - 1;
  g.SetFillStyle(FillStyle::Solid, ui.Colours.BarBack);
  g.Bar(1, top, w - 1, bottom);
  // Each button: a BarInk box with a BarBack inside, inset one pixel at the
  // top and left and two at the right and bottom, so it looks pressed out.
  const int buttons[3][2] = {{1, 19}, {w - 39, w - 21}, {w - 19, w - 1}};
  for (const auto& button : buttons) {
    g.SetFillStyle(FillStyle::Solid, ui.Colours.BarInk);
    g.Bar(button[0], top, button[1], bottom);
    g.SetFillStyle(FillStyle::Solid, ui.Colours.BarBack);
    g.Bar(button[0] + 1, top + 1, button[1] - 2, bottom - 2);
  }
  g.SetFillStyle(FillStyle::Solid, ui.Colours.BarInk);
  g.Bar(5, h - lh + 2, 14, h - 5);
  g.SetColour(ui.Colours.BarInk);
  g.SetTextStyle(TextFont::Bitmap, 1);
  g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
  g.DrawText(8, h - lh, ToCp852("                                       ↓ ↑"));
  return id;
}

}  // namespace velk
