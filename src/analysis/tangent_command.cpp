#include "analysis/tangent_command.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "analysis/derivative.h"
#include "analysis/projections.h"
#include "analysis/tangent_lines.h"
#include "app/app.h"
#include "app/graph_view.h"
#include "formula/format_real.h"
#include "formula/formula.h"
#include "model/graph_object.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/expression_window.h"
#include "ui/formula_entry.h"
#include "ui/list_select.h"
#include "ui/result_boxes.h"
#include "ui/screen_layout.h"
#include "ui/windows.h"

namespace velk {
namespace {

enum class TangentOption { Increment = 0, Tangent = 1, Exit = 2 };

constexpr int kOptionListX = 420;
constexpr int kOptionListWidth = 144;
constexpr int kResultLeft = 400;
constexpr int kResultRight = 600;

void Warn(App& app, std::string_view utf8) { Warning(app, ToCp852(utf8), ""); }

std::string Labelled(std::string_view utf8Label, Real value) { return ToCp852(utf8Label) + FormatReal(value); }

// The option list at (420, 10 lh), the first item highlighted; Esc counts
// as "Wyjście". The list is closed again before the option runs.
// ChooseFromList would also close the window beneath, the pull-down it is
// opened from; this command runs with its pull-down closed already.
TangentOption ChooseOption(App& app) {
  ShowHint(app, JoinLines({"Wybierz opcję", "klawiszami ↑, ↓", "Enter - potwierdzenie", "Esc - wyjście"}));
  app.HelpContext = kHelpContextTangent;
  const MenuList list = TangentOptionList();
  ScopedWindow box(app, DrawListBox(app, kOptionListX, 10 * app.Layout.LineHeight, list));
  CellCursor cursor{0, 0};
  ChoiceEvent event;
  {
    const ScopedValue<velk::ClickMode> mode(app.ClickMode, ClickMode::List);
    SelectCell(app, list.Width + 7, 0, list.Last, MakeKeySet({kCharEnter, kClickInList, kCharEsc}), KeySet{},
               cursor, event);
  }
  if (event.Key == kCharEsc) return TangentOption::Exit;
  return static_cast<TangentOption>(std::clamp(cursor.Row, 0, 2));
}

// One run of the option loop for the point (x, y0).
class Explorer {
 public:
  Explorer(App& app, GraphObject& object, Real x, Real y0, VisibleInterval visible)
      : Program(app), Object(object), X(x), Y0(y0), Visible(visible) {}

  void Run() {
    DrawProjections(Program, {X, Y0}, kNoProjectionPoint, {"X", "Y"}, SecondLabels());
    const GraphView graphView(Program);
    const ScopedValue<std::uint8_t> help(Program.HelpContext, kHelpContextTangent);
    for (;;) {
      switch (ChooseOption(Program)) {
        case TangentOption::Increment: SecantStep(); break;
        case TangentOption::Tangent: TangentStep(); break;
        case TangentOption::Exit: return;
      }
    }
  }

 private:
  // The labels of the second point, drawn and erased alike.
  ProjectionLabels SecondLabels() const { return {IncrementX, IncrementY}; }

  void SecantStep() {
    {
      ExpressionWindow window = OpenExpressionWindow(Program, ' ', ToCp852("Przyrost argumentu"));
      // Esc keeps the previous increment, and the step goes on with it.
      EditNumber(window, ToCp852("  ΔX="), Dx);
    }
    Program.HelpContext = kHelpContextTangent;
    if (Dx == 0) {
      Warn(Program, "Zbyt małe dX");
      return;
    }
    const Real x1 = X + Dx;
    const Real y1 = Object.YAt(x1);
    if (y1 >= ResultLimit) {
      Warn(Program, "Nie można obliczyć funkcji w tym punkcie");
      return;
    }
    const Real dy = y1 - Y0;
    const Real q = dy / Dx;
    // A difference or quotient of 1e100 or more has no value to show (the
    // number format would print it as a much smaller one); nothing is drawn.
    if (!IsDefined(dy) || !IsDefined(q)) {
      Warn(Program, "Niedopuszczalna wartość!");
      return;
    }
    DrawProjections(Program, {x1, y1}, Previous, SecondLabels(), SecondLabels());
    Previous = {x1, y1};

    DrawSecant(x1, q);
    const int lh = Program.Layout.LineHeight;
    ShowResultRows(Program, {kResultLeft, 11 * lh, kResultRight, 18 * lh}, ToCp852("Wartość dY/dX"),
                   {Labelled("X=", X), Labelled("ΔX=", Dx), Labelled("ΔY=", dy), Labelled("ΔY/ΔX=", q)});
  }

  // S(t) = y0 + q (t - x) over [lo, hi], as three lines meeting at the two
  // points.
  void DrawSecant(Real x1, Real q) {
    const GraphView graphView(Program);
    Graphics& g = graphView.Graphics;
    g.SetColour(kSecantColour);
    g.SetWriteMode(WriteMode::Copy);
    g.SetLineStyle(LineStyle::Solid);
    auto s = [&](Real t) { return Y0 + q * (t - X); };
    const Real left = std::min(X, x1);
    const Real right = std::max(X, x1);
    for (const auto& [a, b] : {std::pair{Visible.Lo, left}, std::pair{left, right}, std::pair{right, Visible.Hi}}) {
      DrawWorldSegment(Program, {a, s(a), b, s(b)});
    }
  }

  void TangentStep() {
    const Real d = CentralDerivative(Program, X, Object);
    if (!IsDefined(d)) {
      Warn(Program, "Nie można obliczyć pochodnej");
      return;
    }
    {
      const GraphView graphView(Program);
      Graphics& g = graphView.Graphics;
      g.SetColour(kTangentColour);
      g.SetWriteMode(WriteMode::Copy);
      g.SetLineStyle(LineStyle::Solid);
      auto t = [&](Real at) { return Y0 + d * (at - X); };
      DrawWorldSegment(Program, {Visible.Lo, t(Visible.Lo), X, Y0});
      DrawWorldSegment(Program, {Visible.Hi, t(Visible.Hi), X, Y0});
    }
    const int lh = Program.Layout.LineHeight;
    ShowResultRows(Program, {kResultLeft, 11 * lh, kResultRight, 15 * lh}, ToCp852("Pochodna"),
                   {Labelled("Y'(X)=", d)});
  }

  App& Program;
  GraphObject& Object;
  Real X;
  Real Y0;
  VisibleInterval Visible;
  Real Dx = kInitialIncrement;
  ProjectionPoint Previous = kNoProjectionPoint;
  // The labels of the second point in code page 852.
  const std::string IncrementX = ToCp852("X+ΔX");
  const std::string IncrementY = ToCp852("Y+ΔY");
};

}  // namespace

MenuList TangentOptionList() {
  return MakeMenuList({"Przyrost argumentu", "Styczna", "Wyjście"}, kOptionListWidth);
}

VisibleInterval VisiblePartOfInterval(const GraphObject& object, const WorldRect& window) {
  return {std::max(object.IntervalStart.Value, window.MinX), std::min(object.IntervalEnd.Value, window.MaxX)};
}

void TangentExplorer(App& app, Real x, GraphObject& object) {
  const Real y0 = object.YAt(x);
  if (y0 >= ResultLimit) {
    Warn(app, "Funkcja nieokreślona w tym punkcie");
    return;
  }
  const VisibleInterval visible = VisiblePartOfInterval(object, app.PlotWindow);
  if (!(visible.Lo < x && x < visible.Hi)) {
    Warn(app, "Poza rysunkiem");
    return;
  }
  Explorer(app, object, x, y0, visible).Run();
}

void TangentCommand(App& app) {
  GraphObject* object = app.Slots.Current();
  if (object == nullptr || object->KindCode() != ObjectKind::YxFunction) return;
  if (!object->Plotted) {
    Warn(app, "Nie ma wykresu funkcji");
    return;
  }
  Real x = 0;
  {
    ExpressionWindow window = OpenExpressionWindow(app, ' ', ToCp852("Współrzędna-X punktu styczności"));
    if (!EditNumber(window, ToCp852("░░░X="), x)) return;
  }
  TangentExplorer(app, x, *object);
}

}  // namespace velk
