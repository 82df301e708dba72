/*
 * Checks how the user sets the plot window's scale, by feeding scripted keys to the dialogs on a
 * headless App. In a script, quoted text is typed and bare words are keys. The tests go from the
 * four-field dialog of EditUserScale, through SetScaleMode, which opens it only for the user
 * scale, to ChooseScaleMode, which asks for the mode first. Each looks at the returned outcome,
 * the bounds and the AutoScale flag separately, because the flag can change while the bounds do
 * not.
 */
#include "view/user_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "../ui/headless_app.h"
#include "platform/cp852.h"
#include "ui/windows.h"

namespace velk {
namespace {

using testing::MakeHeadlessApp;

// What remains of a run once its App is gone: the outcome, a copy of the edited window, and
// whether every window opened on the way was closed.
struct DialogRun {
  UserScaleOutcome Outcome;
  PlotWindow Window;
  bool WindowsClosed;
};

// The window is taken by value, so the caller's own stays unchanged and the edited one comes back
// in the result.
DialogRun RunEditUserScale(std::string_view script, PlotWindow window = {}) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, script);
  const UserScaleOutcome outcome = EditUserScale(app, window);
  return {outcome, window, app.Windows.Empty()};
}

TEST(EditUserScaleTest, TakesTheFourBoundsInTurn) {
  // The fields come in the order MinX, MaxX, MinY, MaxY.
  const DialogRun run = RunEditUserScale(R"("-1" Enter "2" Enter "-3" Enter "4" Enter)");
  EXPECT_EQ(run.Outcome, UserScaleOutcome::Accepted);
  EXPECT_EQ(static_cast<WorldRect>(run.Window), (WorldRect{-1, 2, -3, 4}));
  EXPECT_FALSE(run.Window.AutoScale);
  EXPECT_TRUE(run.WindowsClosed);
}

TEST(EditUserScaleTest, FieldsStartWithTheCurrentBoundsAndTakeExpressions) {
  PlotWindow window;
  static_cast<WorldRect&>(window) = WorldRect{-2, 8, 0.5L, 3};
  // Enter alone accepts the bound shown. Typing replaces the field's text instead of adding to it:
  // the second field starts as 8 and yields 4 pi.
  const DialogRun run = RunEditUserScale(R"(Enter "PI*4" Enter Enter Enter)", window);
  EXPECT_EQ(run.Outcome, UserScaleOutcome::Accepted);
  EXPECT_EQ(run.Window.MinX, -2);
  EXPECT_NEAR(static_cast<double>(run.Window.MaxX), 4 * 3.14159265358979323846, 1e-15);
  EXPECT_EQ(run.Window.MinY, 0.5L);
  EXPECT_EQ(run.Window.MaxY, 3);
}

TEST(EditUserScaleTest, IgnoresAScaleWithoutAreaButStaysOnUserScale) {
  // x from 1 to 1 has no width, so all four bounds are dropped, the valid y range 0..5 included.
  const DialogRun run = RunEditUserScale(R"("1" Enter "1" Enter "0" Enter "5" Enter)");
  EXPECT_EQ(run.Outcome, UserScaleOutcome::Ignored);
  EXPECT_EQ(static_cast<WorldRect>(run.Window), WorldRect{});
  EXPECT_FALSE(run.Window.AutoScale);
  EXPECT_TRUE(run.WindowsClosed);
}

TEST(EditUserScaleTest, EscAtAnyFieldKeepsTheWindow) {
  // Esc comes at the third field, after two bounds were entered, and neither may reach the window.
  // Automatic scaling is switched off all the same.
  const DialogRun run = RunEditUserScale(R"("0" Enter "1" Enter Esc)");
  EXPECT_EQ(run.Outcome, UserScaleOutcome::Cancelled);
  EXPECT_EQ(static_cast<WorldRect>(run.Window), WorldRect{});
  EXPECT_FALSE(run.Window.AutoScale);
  EXPECT_TRUE(run.WindowsClosed);
}

TEST(SetScaleModeTest, AutomaticNeedsNoDialog) {
  // An empty script: a dialog waiting for input would end the program.
  App app = MakeHeadlessApp(GraphicsMode::Vga);
  PlotWindow window;
  window.AutoScale = false;
  // Ignored here means that no new bounds were taken; the switch to automatic itself takes effect.
  EXPECT_EQ(SetScaleMode(app, window, true, ""), UserScaleOutcome::Ignored);
  EXPECT_TRUE(window.AutoScale);
  EXPECT_EQ(static_cast<WorldRect>(window), WorldRect{});
}

TEST(SetScaleModeTest, UserScaleRunsTheDialogAndClosesThePullDown) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"("0" Enter "10" Enter "0" Enter "1" Enter)");
  // A window is already open before the call, so the empty stack at the end shows that this one
  // was closed along with the dialog.
  OpenWindow(app, IntRect{320, 20, 480, 80}, app.Colours.BarBack, "");  // the options menu
  PlotWindow window;
  EXPECT_EQ(SetScaleMode(app, window, false, ""), UserScaleOutcome::Accepted);
  EXPECT_FALSE(window.AutoScale);
  EXPECT_EQ(static_cast<WorldRect>(window), (WorldRect{0, 10, 0, 1}));
  EXPECT_TRUE(app.Windows.Empty());
}

TEST(ChooseScaleModeTest, PreselectsTheCurrentModeAndEscChangesNothing) {
  {
    App app = MakeHeadlessApp(GraphicsMode::Vga, "Esc");
    PlotWindow window;
    EXPECT_EQ(ChooseScaleMode(app, window, ""), UserScaleOutcome::Cancelled);
    EXPECT_TRUE(window.AutoScale);
  }
  {
    // Automatic is preselected, so Enter keeps it and asks for nothing.
    App app = MakeHeadlessApp(GraphicsMode::Vga, "Enter");
    PlotWindow window;
    EXPECT_EQ(ChooseScaleMode(app, window, ""), UserScaleOutcome::Ignored);
    EXPECT_TRUE(window.AutoScale);
  }
  {
    // Up moves from the preselected automatic entry to the user scale, and the rest of the script
    // answers the four fields.
    App app = MakeHeadlessApp(GraphicsMode::Vga, R"(Up Enter "-1" Enter "1" Enter "-2" Enter "2" Enter)");
    PlotWindow window;
    EXPECT_EQ(ChooseScaleMode(app, window, ""), UserScaleOutcome::Accepted);
    EXPECT_FALSE(window.AutoScale);
    EXPECT_EQ(static_cast<WorldRect>(window), (WorldRect{-1, 1, -2, 2}));
    EXPECT_TRUE(app.Windows.Empty());
  }
}

}  // namespace
}  // namespace velk
