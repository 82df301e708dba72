/*
 * Checks how Input turns raw events into keys, button presses, aborts and presented frames, with
 * no real window, screen or waiting. A test queues events in the fixture's source, calls Input,
 * and compares what comes back with the frames the display counted and the time on the virtual
 * clock. Any call that looks for input may pull events out of the queue, so the order of calls
 * within a test matters. Once the queue is empty, a blocking read ends in QuitRequested, and
 * several tests use this to show that nothing was left over.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include <vector>

#include <deque>

#include "platform/clock.h"
#include "platform/display.h"

namespace velk {
namespace {

// Events that are there at once for every kind of request, as keys typed
// and clicks made while the program was busy.
class QueueSource final : public EventSource {
 public:
  // An empty queue answers a Wait with Quit instead of blocking, so a test that reads one key too
  // many gets QuitRequested rather than hanging. With OnlyWhenWaiting set, the other kinds of
  // request find nothing, even when events are queued.
  std::optional<InputEvent> NextEvent(EventRequest request) override {
    if (OnlyWhenWaiting && request != EventRequest::Wait) return std::nullopt;
    if (Events.empty()) {
      if (request == EventRequest::Wait) return InputEvent::Of(EventKind::Quit);
      return std::nullopt;
    }
    const InputEvent event = Events.front();
    Events.pop_front();
    return event;
  }
  bool HasMouse() const override { return Mouse; }
  void SetPointerVisible(bool visible) override { PointerVisible = visible; }

  std::deque<InputEvent> Events;
  bool Mouse = true;
  bool PointerVisible = false;
  // The events come only when the program waits, one by one.
  bool OnlyWhenWaiting = false;
};

class CountingDisplay final : public Display {
 public:
  void Present(const Framebuffer&) override { ++Presents; }
  int Presents = 0;
};

// In is built from the other four members, and members are initialised in the order of their
// declaration, so it has to stay the last of them.
struct InputFixture : ::testing::Test {
  Framebuffer Screen{GraphicsMode::Vga};
  QueueSource Source;
  CountingDisplay Shown;
  VirtualClock Time;
  Input In{Source, Shown, Screen, Time};

  void Type(std::initializer_list<KeyCode> keys) {
    for (KeyCode key : keys) Source.Events.push_back(InputEvent::KeyPress(key));
  }
  // Queues two events, the press and the release. A test that polls event by event needs a poll
  // for each.
  void Click(MouseButton button, IntPoint at) {
    Source.Events.push_back(InputEvent::ButtonDown(button, at));
    Source.Events.push_back(InputEvent::ButtonUp(button, at));
  }
};

TEST_F(InputFixture, TypeAheadKeepsKeysInOrderUntilEmptied) {
  Type({kKeyF4, kKeyEnter, kKeyEsc});
  EXPECT_TRUE(In.KeyPressed());
  EXPECT_EQ(In.ReadKey(), kKeyF4);
  EXPECT_TRUE(In.KeyPressed());
  In.EmptyTypeAhead();
  EXPECT_FALSE(In.KeyPressed());
  // Nothing more will ever come: the read ends the program.
  EXPECT_THROW(In.ReadKey(), QuitRequested);
}

// Twenty keys 'a' to 't' are typed, 'a' to 'o' are read back and 'p' to 't' are lost: a full
// buffer drops the new keys, not the old ones. The scan code 2 is the same for all, as only the
// character half is compared.
TEST_F(InputFixture, TypeAheadHoldsFifteenKeys) {
  for (int i = 0; i < 20; ++i) Type({MakeKey(2, static_cast<std::uint8_t>('a' + i))});
  // Called for its effect: it moves the waiting events into the type-ahead buffer, where the limit
  // applies.
  In.KeyPressed();
  for (int i = 0; i < 15; ++i) EXPECT_EQ(CharOf(In.ReadKey()), 'a' + i);
  EXPECT_FALSE(In.KeyPressed());
}

TEST_F(InputFixture, WaitEventDropsKeysTypedAheadAndLeftPresses) {
  Type({kKeyF5});
  Click(MouseButton::Left, {10, 10});
  In.KeyPressed();  // the busy program took them in
  Type({kKeyF4});   // still with the window system
  // F5 and the left press, both taken in earlier, are dropped, while F4, still in the source, is
  // returned. The position is that of the pointer, left at {10, 10} by the click.
  EXPECT_EQ(In.WaitEvent(), (WaitResult{kKeyF4, false, {10, 10}}));
  EXPECT_THROW(In.WaitEvent(), QuitRequested);
}

TEST_F(InputFixture, WaitEventReturnsARightPressMadeBeforeIt) {
  Click(MouseButton::Right, {33, 44});
  In.KeyPressed();
  const WaitResult result = In.WaitEvent();
  // For a button the code is 2 and the flag true; for a key the code is the key and the flag
  // false. Returning the press also uses it up, so the count that follows is 0.
  EXPECT_EQ(result, (WaitResult{2, true, {33, 44}}));
  EXPECT_EQ(In.TakeButtonPresses(MouseButton::Right).Count, 0);
}

TEST_F(InputFixture, ShiftStateIsThatOfTheKeyLastRead) {
  Source.Events.push_back(InputEvent::KeyPress(kKeyLeft, true));
  Source.Events.push_back(InputEvent::KeyPress(kKeyLeft, false));
  EXPECT_EQ(In.ReadKey(), kKeyLeft);
  EXPECT_TRUE(In.ShiftDown());
  EXPECT_EQ(In.ReadKey(), kKeyLeft);
  EXPECT_FALSE(In.ShiftDown());
}

// Taking the presses sets the count back to 0 but keeps the last position: two left clicks give
// {2, {3, 4}}, then {0, {3, 4}}. The held buttons are tracked apart from the counts: 0 after the
// releases, and 2 while the right button is down.
TEST_F(InputFixture, PressCountsAndLastPositionPerButton) {
  Click(MouseButton::Left, {1, 2});
  Click(MouseButton::Left, {3, 4});
  Click(MouseButton::Right, {5, 6});
  Source.Events.push_back(InputEvent::Move({7, 8}));
  EXPECT_EQ(In.TakeButtonPresses(MouseButton::Left), (ButtonPresses{2, {3, 4}}));
  EXPECT_EQ(In.TakeButtonPresses(MouseButton::Left), (ButtonPresses{0, {3, 4}}));
  EXPECT_EQ(In.TakeButtonPresses(MouseButton::Right), (ButtonPresses{1, {5, 6}}));
  EXPECT_EQ(In.GetMouseStatus(), (MouseStatus{{7, 8}, 0}));
  Source.Events.push_back(InputEvent::ButtonDown(MouseButton::Right, {9, 9}));
  EXPECT_EQ(In.GetMouseStatus(), (MouseStatus{{9, 9}, 2}));
  // The right press just made has not been taken yet, so the two checks below show that a reset
  // clears both the waiting count and the held state.
  EXPECT_TRUE(In.ResetMouse());
  EXPECT_EQ(In.TakeButtonPresses(MouseButton::Right).Count, 0);
  EXPECT_EQ(In.GetMouseStatus().Buttons, 0);
}

TEST_F(InputFixture, WithoutAMouseNothingIsPressed) {
  Source.Mouse = false;
  // Made after Mouse is cleared, so that this Input never sees a source with a mouse.
  Input noMouse(Source, Shown, Screen, Time);
  Click(MouseButton::Right, {5, 6});
  EXPECT_FALSE(noMouse.ResetMouse());
  EXPECT_EQ(noMouse.PollAbort(), 0);
  EXPECT_EQ(noMouse.TakeButtonPresses(MouseButton::Right).Count, 0);
  noMouse.ShowMouse();
  EXPECT_FALSE(noMouse.MouseVisible());
  EXPECT_FALSE(Source.PointerVisible);
}

TEST_F(InputFixture, PointerShowsWhileShowsOutnumberHides) {
  In.ResetMouse();
  EXPECT_FALSE(In.MouseVisible());
  In.ShowMouse();
  EXPECT_TRUE(In.MouseVisible());
  EXPECT_TRUE(Source.PointerVisible);
  In.ShowMouse();  // already shown: no deeper level
  // Two hides after the ignored second show go two steps down, so the next show climbs only one
  // and the pointer stays hidden. Had the second show counted, that show would already have made
  // it visible.
  In.HideMouse();
  In.HideMouse();
  In.ShowMouse();
  EXPECT_FALSE(In.MouseVisible());
  EXPECT_FALSE(Source.PointerVisible);
  In.ShowMouse();
  EXPECT_TRUE(Source.PointerVisible);
}

// Each poll takes at most one event and returns the character of a key, 27 for Esc or a right
// press, and 0 for anything else. A 0 therefore does not mean that the queue was empty: F1 and the
// left click are used up by polls that return 0.
TEST_F(InputFixture, PollAbortTakesKeysAndRightPresses) {
  Type({kKeyF1, MakeKey(30, 'a'), kKeyEsc});
  EXPECT_EQ(In.PollAbort(), 0);  // an extended key, taken
  EXPECT_EQ(In.PollAbort(), 'a');
  EXPECT_EQ(In.PollAbort(), 27);
  EXPECT_EQ(In.PollAbort(), 0);
  Click(MouseButton::Left, {1, 1});
  EXPECT_EQ(In.PollAbort(), 0);
  EXPECT_EQ(In.PollAbort(), 0);
  Click(MouseButton::Right, {1, 1});
  EXPECT_EQ(In.PollAbort(), 27);
  EXPECT_EQ(In.PollAbort(), 0);  // the release
  EXPECT_EQ(In.PollAbort(), 0);
}

// Quit is not used up by being reported. It reads as Esc at each poll, so a computation stops, and
// KeyPressed answers true, so a loop that waits for a key goes on to the read, which throws.
TEST_F(InputFixture, QuitStopsAComputationThenEndsTheNextWait) {
  Source.Events.push_back(InputEvent::Of(EventKind::Quit));
  EXPECT_EQ(In.PollAbort(), 27);
  EXPECT_EQ(In.PollAbort(), 27);
  EXPECT_TRUE(In.QuitPending());
  EXPECT_TRUE(In.KeyPressed());
  EXPECT_THROW(In.WaitEvent(), QuitRequested);
  EXPECT_THROW(In.ReadKey(), QuitRequested);
}

// The wait presents the first frame, and the 30 ms count from there. A thousand polls in no
// virtual time add nothing, nor does one at 29 ms; the first poll at 30 ms presents, and the one
// right after it does not.
TEST_F(InputFixture, FramesArePresentedOnWaitsAndAtMostEvery30MsWhilePolling) {
  Source.OnlyWhenWaiting = true;
  Type({kKeyEnter});
  In.WaitEvent();
  EXPECT_EQ(Shown.Presents, 1);
  for (int i = 0; i < 1000; ++i) In.PollAbort();
  EXPECT_EQ(Shown.Presents, 1);
  Time.Sleep(29);
  In.PollAbort();
  EXPECT_EQ(Shown.Presents, 1);
  Time.Sleep(1);
  In.PollAbort();
  In.PollAbort();
  EXPECT_EQ(Shown.Presents, 2);
}

// AbortInPolls(n) has to act as n calls of PollAbort would. With 0 polls it takes no event, so the
// right press is still there for the next call.
TEST_F(InputFixture, ARunOfPollsPresentsAsThePollsOneByOneDo) {
  Source.OnlyWhenWaiting = true;
  Type({kKeyEnter});
  In.WaitEvent();
  EXPECT_FALSE(In.AbortInPolls(1000));
  EXPECT_EQ(Shown.Presents, 1);
  Time.Sleep(30);
  EXPECT_FALSE(In.AbortInPolls(1000));
  EXPECT_EQ(Shown.Presents, 2);
  Source.OnlyWhenWaiting = false;
  Click(MouseButton::Right, {1, 1});
  EXPECT_FALSE(In.AbortInPolls(0));
  EXPECT_TRUE(In.AbortInPolls(2));  // the press, at the first poll
  EXPECT_FALSE(In.AbortInPolls(3));  // the release
}

TEST_F(InputFixture, DelayPresentsAndTakesVirtualTime) {
  In.Delay(300);
  EXPECT_EQ(Time.NowMs(), 300);
  EXPECT_EQ(Shown.Presents, 1);
}

// PrintScreen events are handled inside the wait and not returned from it: both run the handler,
// in order, before Enter comes back as the result.
TEST_F(InputFixture, PrintScreenRunsItsHandlerWhereverInputIsRead) {
  std::vector<ScreenCopy> copies;
  In.SetPrintScreenHandler([&copies](ScreenCopy copy) { copies.push_back(copy); });
  Source.OnlyWhenWaiting = true;
  Source.Events.push_back(InputEvent::Of(EventKind::PrintScreen));
  InputEvent picture = InputEvent::Of(EventKind::PrintScreen);
  picture.Shift = true;
  Source.Events.push_back(picture);
  Type({kKeyEnter});
  EXPECT_EQ(In.WaitEvent().Code, kKeyEnter);
  // PrtSc prints, Shift-PrtSc writes a picture.
  EXPECT_EQ(copies, (std::vector<ScreenCopy>{ScreenCopy::Printer, ScreenCopy::Picture}));
}

TEST(PointIn, BoundsAreInclusive) {
  const IntRect rect{10, 20, 30, 40};
  EXPECT_TRUE(PointIn(rect, 10, 20));
  EXPECT_TRUE(PointIn(rect, IntPoint{30, 40}));
  EXPECT_FALSE(PointIn(rect, 31, 40));
  EXPECT_FALSE(PointIn(rect, 10, 19));
}

}  // namespace
}  // namespace velk
