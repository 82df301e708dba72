#include <gtest/gtest.h>

#include <filesystem>

#include "png_reader.h"
#include "platform/headless.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

struct ScriptRun {
  // Members are built in the order they are declared, not as listed here: Screen must come before
  // Platform, which takes it, and Platform before In, which refers into it. A copy of this struct
  // would have an In that still refers to the first one's Platform.
  explicit ScriptRun(std::string_view script) : Platform(Screen, ParseKeyScript(script)) {}
  Framebuffer Screen{GraphicsMode::Vga};
  HeadlessPlatform Platform;
  Input& In = Platform.In;
};

TEST(ScriptDelivery, EventsComeOnlyWhenTheProgramWaits) {
  ScriptRun run("F4 Enter");
  EXPECT_FALSE(run.In.KeyPressed());
  // PollAbort returns 0 when there is nothing to abort for, otherwise a character such as 27 for
  // Esc.
  EXPECT_EQ(run.In.PollAbort(), 0);
  EXPECT_EQ(run.In.WaitEvent().Code, kKeyF4);
  // A computation between the waits sees nothing of the script.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(run.In.PollAbort(), 0);
  EXPECT_FALSE(run.In.KeyPressed());
  EXPECT_EQ(run.In.ReadKey(), kKeyEnter);
}

TEST(ScriptDelivery, TheEndOfTheScriptEndsTheProgram) {
  ScriptRun run("Enter");
  EXPECT_EQ(run.In.WaitEvent().Code, kKeyEnter);
  // Polling at the end of the script merely gives nothing; it is the wait below that throws.
  EXPECT_FALSE(run.Platform.Events.NextEvent(EventRequest::Poll).has_value());
  EXPECT_THROW(run.In.WaitEvent(), QuitRequested);
  // After the end a poll answers as if Esc were pressed, so a long computation stops as well.
  EXPECT_EQ(run.In.PollAbort(), 27);
  EXPECT_THROW(run.In.ReadKey(), QuitRequested);
}

TEST(ScriptDelivery, MarkedEventsGoToTheNextAbortPoll) {
  {
    ScriptRun run("F5 !Esc Enter");
    EXPECT_EQ(run.In.WaitEvent().Code, kKeyF5);
    EXPECT_EQ(run.In.PollAbort(), 27);
    // The marked Esc is used up, and the unmarked Enter stays hidden from the poll.
    EXPECT_EQ(run.In.PollAbort(), 0);
    EXPECT_EQ(run.In.WaitEvent().Code, kKeyEnter);
  }
  {
    // A wait passes over a marked event and leaves it for the poll.
    ScriptRun run("!Esc F5 Enter");
    EXPECT_EQ(run.In.WaitEvent().Code, kKeyF5);
    EXPECT_EQ(run.In.PollAbort(), 27);
    EXPECT_EQ(run.In.WaitEvent().Code, kKeyEnter);
  }
  {
    // One marked event a poll, and a marked right click aborts too.
    ScriptRun run("F5 !Esc !rclick:5,5 !\"q\"");
    EXPECT_EQ(run.In.WaitEvent().Code, kKeyF5);
    EXPECT_EQ(run.In.PollAbort(), 27);
    EXPECT_EQ(run.In.PollAbort(), 27);
    EXPECT_EQ(run.In.PollAbort(), 0);  // the release
    // A marked character comes back as itself, not as 27.
    EXPECT_EQ(run.In.PollAbort(), 'q');
    EXPECT_EQ(run.In.PollAbort(), 0);
    EXPECT_THROW(run.In.WaitEvent(), QuitRequested);
  }
}

TEST(ScriptDelivery, PollsThatFoundNothingStillSeeTheMarkedEventsAfterTheNextWait) {
  ScriptRun run("F5 F6 !Esc F7");
  EXPECT_EQ(run.In.WaitEvent().Code, kKeyF5);
  // Nothing for these: the script's next step is for a wait.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(run.In.PollAbort(), 0);
  EXPECT_EQ(run.In.WaitEvent().Code, kKeyF6);
  EXPECT_EQ(run.In.PollAbort(), 27);
  EXPECT_EQ(run.In.WaitEvent().Code, kKeyF7);
}

TEST(ScriptDelivery, ARunOfAbortPollsTakesWhatThePollsOneByOneTakeAndStopsAtTheEsc) {
  // One by one the polls find 'a', 'b', Esc, 'c' and then nothing.
  {
    ScriptRun run("F5 !\"ab\" !Esc !\"c\" Enter");
    EXPECT_EQ(run.In.WaitEvent().Code, kKeyF5);
    EXPECT_FALSE(run.In.AbortInPolls(2));  // 'a' and 'b'
    EXPECT_TRUE(run.In.AbortInPolls(10));  // the Esc, at the first poll
    EXPECT_EQ(run.In.PollAbort(), 'c');
    EXPECT_FALSE(run.In.AbortInPolls(1000));
    EXPECT_EQ(run.In.WaitEvent().Code, kKeyEnter);
  }
  {
    ScriptRun run("F5 !\"ab\" !Esc !\"c\" Enter");
    EXPECT_EQ(run.In.WaitEvent().Code, kKeyF5);
    EXPECT_EQ(run.In.PollAbort(), 'a');
    EXPECT_TRUE(run.In.AbortInPolls(3));  // 'b', then the Esc
    EXPECT_FALSE(run.In.AbortInPolls(1));  // 'c'
    EXPECT_EQ(run.In.PollAbort(), 0);
    EXPECT_EQ(run.In.WaitEvent().Code, kKeyEnter);
  }
  {
    // After the script's end every run stops the computation.
    ScriptRun run("Enter");
    EXPECT_EQ(run.In.WaitEvent().Code, kKeyEnter);
    EXPECT_FALSE(run.In.AbortInPolls(0));
    EXPECT_THROW(run.In.WaitEvent(), QuitRequested);
    EXPECT_TRUE(run.In.AbortInPolls(5));
  }
}

TEST(ScriptDelivery, ClicksAndShiftedKeys) {
  ScriptRun run("click:100,50 rclick:3,4 Shift-Down Down");
  // A left press is reported as 1 and a right press as 2, each with the place of the click.
  EXPECT_EQ(run.In.WaitEvent(), (WaitResult{1, true, {100, 50}}));
  EXPECT_EQ(run.In.WaitEvent(), (WaitResult{2, true, {3, 4}}));
  // Both presses of Down have the same code; the Shift state follows the key delivered last and
  // tells them apart.
  EXPECT_EQ(run.In.WaitEvent().Code, kKeyDown);
  EXPECT_TRUE(run.In.ShiftDown());
  EXPECT_EQ(run.In.WaitEvent().Code, kKeyDown);
  EXPECT_FALSE(run.In.ShiftDown());
}

TEST(ScriptDelivery, ClicksWhileReadingKeysAreCounted) {
  ScriptRun run("click:7,8 Enter");
  // ReadKey passes over the click to reach Enter, but the press is counted with its place and can
  // be collected afterwards.
  EXPECT_EQ(run.In.ReadKey(), kKeyEnter);
  EXPECT_EQ(run.In.TakeButtonPresses(MouseButton::Left), (ButtonPresses{1, {7, 8}}));
}

TEST(ScriptDelivery, TypedTextArrivesOneCharacterAWait) {
  ScriptRun run("\"x^2\"");
  EXPECT_EQ(CharOf(run.In.WaitEvent().Code), 'x');
  EXPECT_EQ(CharOf(run.In.WaitEvent().Code), '^');
  EXPECT_EQ(CharOf(run.In.WaitEvent().Code), '2');
}

TEST(ScriptDelivery, MarkedKeysInARowGoToThePollsAcrossWaits) {
  ScriptRun run("F5 !Esc !Esc Enter");
  EXPECT_EQ(run.In.WaitEvent().Code, kKeyF5);
  EXPECT_EQ(run.In.PollAbort(), 27);
  EXPECT_EQ(run.In.WaitEvent().Code, kKeyEnter);
  EXPECT_EQ(run.In.PollAbort(), 27);
  EXPECT_EQ(run.In.PollAbort(), 0);
}

TEST(ScriptDelivery, AMarkedTextIsTypedIntoTheAbortPollsAcrossWaits) {
  // A wait passes over a marked text that the polls had begun: the rest of
  // it still goes to the polls, in order.
  ScriptRun run("F5 !\"ab\" Enter");
  EXPECT_EQ(run.In.WaitEvent().Code, kKeyF5);
  EXPECT_EQ(run.In.PollAbort(), 'a');
  EXPECT_EQ(run.In.WaitEvent().Code, kKeyEnter);
  EXPECT_EQ(run.In.PollAbort(), 'b');
  EXPECT_EQ(run.In.PollAbort(), 0);
}

// The program's own run: the menu bar's wait is told to the source.
struct SessionRun {
  explicit SessionRun(std::string_view script)
      : Events(ParseKeyScript(script), Screen, Time, nullptr, ScriptChecks::WholeSession),
        In(Events, Shown, Screen, Time) {}
  Framebuffer Screen{GraphicsMode::Vga};
  VirtualClock Time;
  NullDisplay Shown;
  ScriptEventSource Events;
  Input In;
};

int LineOfError(Input& in) {
  try {
    in.WaitEvent();
  } catch (const ScriptError& error) {
    return error.Line;
  }
  return 0;
}

TEST(ScriptDelivery, AWholeSessionTypesTextsOnlyIntoFieldsAndEndsInTheMenuBar) {
  {
    // A text that comes while the menu bar waits reaches no field.
    SessionRun run("F4 \"x\" Enter\n\"sin(x)\"");
    run.In.SetWaitingInMenuBar(true);
    EXPECT_EQ(run.In.WaitEvent().Code, kKeyF4);
    run.In.SetWaitingInMenuBar(false);
    EXPECT_EQ(CharOf(run.In.WaitEvent().Code), 'x');
    EXPECT_EQ(run.In.WaitEvent().Code, kKeyEnter);
    run.In.SetWaitingInMenuBar(true);
    EXPECT_EQ(LineOfError(run.In), 2);
    // Nothing more of the script is played: the shutdown's waits get Quit.
    run.In.SetWaitingInMenuBar(false);
    EXPECT_THROW(run.In.WaitEvent(), QuitRequested);
  }
  {
    // The script runs out in a dialog: said once, with its last line; the
    // waits after that (a box at the end) get Quit.
    SessionRun run("F4\n\"x\"\n");
    run.In.SetWaitingInMenuBar(true);
    EXPECT_EQ(run.In.WaitEvent().Code, kKeyF4);
    run.In.SetWaitingInMenuBar(false);
    EXPECT_EQ(CharOf(run.In.WaitEvent().Code), 'x');
    EXPECT_EQ(LineOfError(run.In), 2);
    EXPECT_THROW(run.In.WaitEvent(), QuitRequested);
  }
  {
    // Keys in a row over three lines: the end names the last of them.
    SessionRun run("F4\nDown\nDown");
    run.In.SetWaitingInMenuBar(true);
    EXPECT_EQ(run.In.WaitEvent().Code, kKeyF4);
    run.In.SetWaitingInMenuBar(false);
    EXPECT_EQ(run.In.WaitEvent().Code, kKeyDown);
    EXPECT_EQ(run.In.WaitEvent().Code, kKeyDown);
    EXPECT_EQ(LineOfError(run.In), 3);
  }
  {
    // Back in the menu bar at the end: the program ends as usual.
    SessionRun run("F4 Esc");
    run.In.SetWaitingInMenuBar(true);
    EXPECT_EQ(run.In.WaitEvent().Code, kKeyF4);
    run.In.SetWaitingInMenuBar(false);
    EXPECT_EQ(run.In.WaitEvent().Code, kKeyEsc);
    run.In.SetWaitingInMenuBar(true);
    EXPECT_THROW(run.In.WaitEvent(), QuitRequested);
  }
  {
    // A test's script that drives one dialog may end inside it.
    ScriptRun run("\"x\"");
    EXPECT_EQ(CharOf(run.In.WaitEvent().Code), 'x');
    EXPECT_THROW(run.In.WaitEvent(), QuitRequested);
  }
}

TEST(ScriptDelivery, PausesTakeVirtualTime) {
  ScriptRun run("wait:250 Enter wait:50");
  EXPECT_EQ(run.In.WaitEvent().Code, kKeyEnter);
  // The pause moves the virtual clock before Enter is delivered, without real waiting.
  EXPECT_EQ(run.Platform.Time.NowMs(), 250);
  EXPECT_THROW(run.In.WaitEvent(), QuitRequested);
  // The pause at the end still runs before the script ends: 250 + 50 = 300.
  EXPECT_EQ(run.Platform.Time.NowMs(), 300);
}

TEST(ScriptDelivery, SnapshotsShowTheScreenAtTheWait) {
  const fs::path path = fs::temp_directory_path() / ("velk_script_snap_" + std::to_string(::getpid()) + ".png");
  ScriptRun run("F5 snap:" + path.string() + " Enter");
  EXPECT_EQ(run.In.WaitEvent().Code, kKeyF5);
  // Drawn before the poll, and the second pixel after it. Both must be in the picture, because the
  // snapshot is taken by the next wait, just before Enter is handed out.
  run.Screen.At(10, 20) = 14;
  EXPECT_EQ(run.In.PollAbort(), 0);
  EXPECT_FALSE(fs::exists(path));  // not while the program computes
  run.Screen.At(11, 20) = 9;
  EXPECT_EQ(run.In.WaitEvent().Code, kKeyEnter);
  const auto png = testing::ReadPalettePng(path.string());
  fs::remove(path);
  ASSERT_TRUE(png.Ok);
  EXPECT_EQ(png.At(10, 20), 14);
  EXPECT_EQ(png.At(11, 20), 9);
  // A pixel that nothing drew, to show that the rest of the row is unchanged.
  EXPECT_EQ(png.At(12, 20), 0);
}

TEST(ScriptDelivery, StepsThatCannotBeCarriedOutNameTheirLine) {
  {
    ScriptRun run("Enter\nsnap:/nonexistent-dir/x.png Enter");
    // The bad path does no harm until its step is reached, so the first wait still gives Enter.
    EXPECT_EQ(run.In.WaitEvent().Code, kKeyEnter);
    try {
      run.In.WaitEvent();
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
      // Lines count from 1, and one line break comes before the snapshot step.
      EXPECT_EQ(error.Line, 2);
      EXPECT_NE(std::string(error.what()).find("/nonexistent-dir/x.png"), std::string::npos);
    }
  }
  {
    ScriptRun run("\n\nclick:640,10");
    try {
      run.In.WaitEvent();
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.Line, 3);
    }
  }
}

// A window's source under the script: only its Quit gets through.
class LiveSource final : public EventSource {
 public:
  std::optional<InputEvent> NextEvent(EventRequest request) override {
    // The script must only poll the window; a real window would make a wait here block until the
    // user did something.
    if (request == EventRequest::Wait) ADD_FAILURE() << "the script blocked on the window";
    if (Events.empty()) return std::nullopt;
    const InputEvent event = Events.front();
    Events.erase(Events.begin());
    return event;
  }
  std::vector<InputEvent> Events;
};

TEST(ScriptDelivery, AWrappedWindowGivesOnlyItsClose) {
  Framebuffer screen;
  VirtualClock time;
  NullDisplay shown;
  LiveSource live;
  // The script stands in front of the live source, and Input sees the script alone.
  ScriptEventSource source(ParseKeyScript("F4 F5 F6"), screen, time, &live);
  Input in(source, shown, screen, time);
  // Either event would make the poll below return 27 if it got through; 0 shows that both were
  // held back.
  live.Events = {InputEvent::KeyPress(kKeyEsc), InputEvent::ButtonDown(MouseButton::Right, {1, 1})};
  EXPECT_EQ(in.WaitEvent().Code, kKeyF4);
  EXPECT_EQ(in.PollAbort(), 0);
  EXPECT_EQ(in.WaitEvent().Code, kKeyF5);
  // F6 is still in the script, yet closing the window comes first.
  live.Events = {InputEvent::Of(EventKind::Quit)};
  EXPECT_THROW(in.WaitEvent(), QuitRequested);
}

}  // namespace
}  // namespace velk
