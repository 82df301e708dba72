/*
 * Raises real signals in the test process and checks that they end waits and abort polls through
 * Input instead of killing the process. A StopSignalHandlers object has to be alive while a signal
 * is raised; its handler raises a process-wide count, and Input answers with QuitRequested from
 * waits and with Esc from polls. ForgetQuit makes the input usable again until another signal
 * comes.
 */
#include "platform/stop_signals.h"

#include <signal.h>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/key_script.h"
#include "platform/script_event_source.h"

namespace velk {
namespace {

// A headless program's input: a key script that still has keys to give,
// so that only the signal can end its waits.
struct ScriptedInput {
  explicit ScriptedInput(const char* script)
      : Events(ParseKeyScript(script), Screen, Time), In(Events, Shown, Screen, Time) {}
  // Members are built in this order, whatever the initialiser list says: the screen, clock and
  // display have to exist before Events and In are given them.
  Framebuffer Screen{GraphicsMode::Vga};
  VirtualClock Time;
  NullDisplay Shown;
  ScriptEventSource Events;
  Input In;
};

TEST(StopSignals, EachSignalEndsTheWaitsInsteadOfTheProcess) {
  const StopSignalHandlers handlers;
  for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    // A new input for each signal: its first wait still gets Enter, so signals counted before it
    // was built do not end it.
    ScriptedInput input("Enter Esc F4 F5");
    EXPECT_EQ(input.In.WaitEvent().Code, kKeyEnter);
    // The count goes on across the loop and the other tests, so only its growth is checked.
    const int before = StopSignalCount();
    // raise returns after the handler has run, so the count can be read at once.
    ASSERT_EQ(::raise(signal), 0);
    EXPECT_EQ(StopSignalCount(), before + 1);
    EXPECT_THROW(input.In.WaitEvent(), QuitRequested) << "the script still had keys";
    EXPECT_THROW(input.In.ReadKey(), QuitRequested);
    EXPECT_EQ(input.In.PollAbort(), kCharEsc) << "a running computation stops first";
  }
}

TEST(StopSignals, AfterForgetQuitTheWaitsGoOnUntilTheNextSignal) {
  const StopSignalHandlers handlers;
  ScriptedInput input("Enter Esc F4");
  ASSERT_EQ(::raise(SIGTERM), 0);
  EXPECT_THROW(input.In.WaitEvent(), QuitRequested);
  input.In.ForgetQuit();
  // The wait that threw took nothing from the script: its first key is still there.
  EXPECT_EQ(input.In.WaitEvent().Code, kKeyEnter);
  EXPECT_EQ(input.In.PollAbort(), 0);
  ASSERT_EQ(::raise(SIGHUP), 0);
  EXPECT_THROW(input.In.WaitEvent(), QuitRequested);
}

TEST(StopSignals, ASignalDuringQuietAbortPollsStopsTheComputation) {
  const StopSignalHandlers handlers;
  ScriptedInput input("Enter F4");
  EXPECT_EQ(input.In.WaitEvent().Code, kKeyEnter);
  // F4 is not marked for polls, so they find nothing and leave it in the script.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(input.In.PollAbort(), 0);
  ASSERT_EQ(::raise(SIGINT), 0);
  EXPECT_EQ(input.In.PollAbort(), kCharEsc);
  EXPECT_THROW(input.In.WaitEvent(), QuitRequested);
}

TEST(StopSignals, ASignalBeforeARunOfQuietPollsStopsTheComputation) {
  const StopSignalHandlers handlers;
  ScriptedInput input("Enter F4");
  EXPECT_EQ(input.In.WaitEvent().Code, kKeyEnter);
  EXPECT_FALSE(input.In.AbortInPolls(1000));
  ASSERT_EQ(::raise(SIGTERM), 0);
  // The quiet run before must not hide a signal that arrives between two runs.
  EXPECT_TRUE(input.In.AbortInPolls(1000));
  EXPECT_THROW(input.In.WaitEvent(), QuitRequested);
}

TEST(StopSignals, TheEarlierHandlersComeBack) {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction saved[3];
  const int signals[] = {SIGHUP, SIGINT, SIGTERM};
  // Ignoring is set as the earlier action because it can be told apart from both the default and
  // an installed handler.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(::sigaction(signals[i], &ignore, &saved[i]), 0);
  {
    const StopSignalHandlers handlers;
    struct sigaction now;
    // With a null new action, sigaction only reports the current one.
    ASSERT_EQ(::sigaction(SIGHUP, nullptr, &now), 0);
    EXPECT_NE(now.sa_handler, SIG_IGN);
  }
  for (int i = 0; i < 3; ++i) {
    struct sigaction now;
    ASSERT_EQ(::sigaction(signals[i], nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_IGN) << signals[i];
    ::sigaction(signals[i], &saved[i], nullptr);
  }
}

}  // namespace
}  // namespace velk
