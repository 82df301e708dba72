#include "ui/help_viewer.h"

#include <algorithm>

#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/list_select.h"
#include "ui/screen_layout.h"
#include "ui/windows.h"

namespace velk {
namespace {

// A press of the left button, as the list widget reads it.
constexpr std::uint8_t kLeftButton = 1;

// The help viewer is busy for the life of a scope, also when the program is
// asked to end in the middle of it.
class BusyHelp {
 public:
  // The destructor sets the flag to true, not to its former value, so a scope may start only while
  // Idle is true and scopes must not nest.
  explicit BusyHelp(bool& idle) : Idle(idle) { Idle = false; }
  ~BusyHelp() { Idle = true; }
  BusyHelp(const BusyHelp&) = delete;
  BusyHelp& operator=(const BusyHelp&) = delete;

 private:
  bool& Idle;
};

void DrawPage(UiContext& ui, const std::vector<PString<kHelpLineCapacity>>& lines, int page) {
  Graphics& g = ui.Graphics;
  const int lh = ui.Layout.LineHeight;
  g.SetFillStyle(FillStyle::Solid, ui.Colours.HelpBack);
  g.Bar(1, 1, ui.Graphics.ViewportSize().ViewW - 1, 11 * lh);
  g.SetColour(ui.Colours.ResultInk);
  const auto [first, last] = HelpPageLines(static_cast<int>(lines.size()), page);
  for (int i = first; i < last; ++i) WriteText(ui, 1, 1 + i - first, lines[static_cast<std::size_t>(i)].View());
}

}  // namespace

int HelpTopicOfContext(std::uint8_t context, int topicCount) {
  // The editors and the menu bar count from the end of the first 45
  // topics, so a help file of 45 topics keeps its layout; the shipped file
  // adds the file chooser's topic as a 46th beyond them.
  const int counted = std::min(topicCount, kHelpTopicCapacity - 1);
  const auto fromCount = [counted](int back) { return static_cast<std::uint8_t>(counted - back); };
  switch (context) {
    case 1: return fromCount(2);
    case 4: return 8;
    case 6: return 13;
    case 7: return 11;
    case 8: return fromCount(1);
    case 9: return 14;
    case 10: return 31;  // the kind list of "Ustanowić typ"
    case 11: return 33;
    case 12: return 39;
    case 13: return 15;  // the tangent explorer
    case 14: return 1;
    case 15: return 2;
    case 16: return fromCount(3);
    case 17: return 30;
    case 18: return 35;  // the list of "Typ wykresu"
    case 19: return 34;  // the list of "Typ współrzędnych"
    case 20: return 19;  // the distance cursor
    case 21: return 20;  // the transformations
    case kHelpContextFileChooser: return topicCount == kHelpTopicCapacity ? kHelpTopicCapacity : 0;
    default:
      if (context > kHelpContextTopicBase && context - kHelpContextTopicBase <= kHelpTopicCapacity) {
        return context - kHelpContextTopicBase;
      }
      return 0;
  }
}

// The range is half-open and clamped: 25 lines give {20, 25} for page 2, and 20 lines give {20,
// 20}, an empty page.
std::pair<int, int> HelpPageLines(int lineCount, int page) {
  const int first = std::min(kHelpLinesPerPage * page, lineCount);
  const int last = std::min(first + kHelpLinesPerPage, lineCount);
  return {first, last};
}

void HelpViewer::ShowTopic(UiContext& ui, int t) {
  if (!Idle || !File || t < 1 || t > File->TopicCount()) return;
  const auto lines = File->TopicLines(t);
  if (!lines) return;
  const BusyHelp busy(Idle);
  Graphics& g = ui.Graphics;
  const int savedColour = g.Colour();
  {
    ScopedWindow window(ui, HelpWindow(ui, ToCp852("Pomoc")));
    const int lh = ui.Layout.LineHeight;
    g.SetColour(ui.Colours.BarInk);
    g.DrawText(8, ui.Graphics.ViewportSize().ViewH - lh, ToCp852("  Przegląd - PgUp/PgDn, Wyjście - Esc  ↓ ↑"));
    const ScopedValue<velk::ClickMode> mode(ui.ClickMode, ClickMode::HelpOrFile);
    const int lastPage = static_cast<int>(lines->size()) / kHelpLinesPerPage;
    int page = 0;
    DrawPage(ui, *lines, page);
    ShownMouse pointer(ui.Input);
    for (;;) {
      CellCursor ignored{};
      ChoiceEvent event;
      ReadChoiceEvent(ui, ignored, event);
      if (event.Key == kLeftButton) event.Key = RegionOfClick(ui, event.Pointer.X, event.Pointer.Y);
      int next = page;
      if (event.Scan == kScanPgDn || event.Key == kClickHelpNextPage) next = std::min(page + 1, lastPage);
      if (event.Scan == kScanPgUp || event.Key == kClickHelpPreviousPage) next = std::max(page - 1, 0);
      if (event.Key == kCharEsc || event.Key == kClickHelpClose) break;
      if (next != page) {
        page = next;
        DrawPage(ui, *lines, page);
      }
    }
  }
  g.SetColour(savedColour);
}

void HelpViewer::ShowContents(UiContext& ui) {
  if (!Idle || !File) return;
  int chosen = 0;
  {
    const BusyHelp busy(Idle);
    const int n = File->TopicCount();
    const int b = std::min(n, 39), a = std::min(n, 45);
    const int r1 = b / 3 + b % 3, r2 = a / 3 + a % 3;
    const int maxX = ui.Graphics.MaxX(), maxY = ui.Graphics.MaxY();
    const int lh = ui.Layout.LineHeight;
    const int left = (maxX - 512) / 2;
    ScopedWindow outer(ui, IntRect{left, (maxY - (r1 + 4) * lh) / 2, left + 512, (maxY - r2 * lh) / 2 + (r2 + 1) * lh},
                       ui.Colours.ScreenBack, ToCp852("  Zawartość   "));
    // The frame holds all r2 rows of titles: a bottom of (maxY - r2 lh) div 2
    // + r2 lh would cut the last row in half.
    const int innerLeft = (maxX - 480) / 2;
    const int innerTop = (maxY - (r2 - 1) * lh) / 2;
    ScopedWindow inner(ui, IntRect{innerLeft, innerTop, innerLeft + 480, innerTop + r2 * lh + 2},
                       ui.Colours.HelpBack, {});
    Graphics& g = ui.Graphics;
    const int savedColour = g.Colour();
    g.SetColour(ui.Colours.ResultInk);
    const int columnStep = ui.Graphics.ViewportSize().ViewW / 24;
    for (int i = 0; i < a; ++i) WriteText(ui, (i % 3) * columnStep + 1, i / 3, File->Entry(i + 1).Title.View());
    g.SetColour(savedColour);
    CellCursor cursor{0, 0};
    ChoiceEvent event;
    {
      const ScopedValue<velk::ClickMode> mode(ui.ClickMode, ClickMode::List);
      SelectCell(ui, 160, 2, 14, MakeKeySet({kCharEnter, kClickInList, kCharEsc}), KeySet{}, cursor, event);
    }
    if (event.Key == kCharEnter || event.Key == kClickInList) chosen = 3 * cursor.Row + cursor.Column + 1;
  }
  if (chosen >= 1 && chosen <= File->TopicCount()) ShowTopic(ui, chosen);
}

}  // namespace velk
