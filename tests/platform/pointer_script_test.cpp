// The pointer's own steps of a key script (wheel turns, moves, drags with
// the right button) and how they reach the program: only through the
// input's pointer observer, in the order the script gives them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/key_script.h"
#include "platform/script_event_source.h"

namespace velk {
namespace {

TEST(PointerScriptParse, WheelMoveAndDragSteps) {
  const KeyScript script = ParseKeyScript(
      "wheel:100,200,1 WHEEL:5,6,-3 Shift-wheel:7,8,+2\n"
      "move:300,40 rdrag:10,20,30,40\n");
  const std::vector<InputEvent> events = {
      InputEvent::WheelTurn(1, {100, 200}),
      InputEvent::WheelTurn(-3, {5, 6}),
      InputEvent::WheelTurn(2, {7, 8}, true),
      InputEvent::Move({300, 40}),
      InputEvent::ButtonDown(MouseButton::Right, {10, 20}),
      InputEvent::Move({30, 40}),
      InputEvent::ButtonUp(MouseButton::Right, {30, 40}),
  };
  ASSERT_EQ(script.size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(std::get<InputEvent>(script[i].Action), events[i]) << i;
    EXPECT_EQ(script[i].Line, i < 3 ? 1 : 2) << i;
    // Only the drag's press stays down until its own release.
    EXPECT_EQ(script[i].HoldsButton, i == 4) << i;
  }
}

TEST(PointerScriptParse, MalformedStepsNameTheirLine) {
  const char* const bad[] = {
      "wheel:1,2",         // no notches
      "wheel:1,2,0",       // no turn at all
      "wheel:1,2,x",       // not a number
      "wheel:-1,2,1",      // no pixel
      "wheel:1,2,100",     // more notches than a hand turns
      "move:1",            // one number
      "move:1,2,3",        // three
      "rdrag:1,2,3",       // one end missing
      "!rdrag:1,2,3,4",    // a drag cannot wait for an abort poll
      "Shift-move:1,2",    // Shift goes with the wheel only
  };
  for (const char* text : bad) {
    try {
      ParseKeyScript(std::string("F4\n") + text);
      ADD_FAILURE() << text << " parsed";
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.Line, 2) << text;
    }
  }
}

// The script's events as the input takes them in while the program waits.
struct ScriptedInput {
  explicit ScriptedInput(const std::string& text)
      : Source(ParseKeyScript(text), Screen, Time), TheInput(Source, Shown, Screen, Time) {}
  Framebuffer Screen;
  VirtualClock Time;
  NullDisplay Shown;
  ScriptEventSource Source;
  Input TheInput;
};

TEST(PointerObserver, SeesEveryPointerEventInOrderAndTheHeldButton) {
  ScriptedInput scripted("wheel:100,200,-1 rdrag:10,20,30,40 Enter");
  std::vector<InputEvent> seen;
  std::vector<int> buttons;
  scripted.TheInput.ResetMouse();
  scripted.TheInput.SetPointerObserver([&](const InputEvent& event) {
    seen.push_back(event);
    buttons.push_back(scripted.TheInput.GetMouseStatus().Buttons);
  });
  // The wheel and the moves end no wait; the drag's press does (as a
  // right-button press), and the key after it.
  EXPECT_EQ(scripted.TheInput.WaitEvent().Code, ButtonBit(MouseButton::Right));
  EXPECT_EQ(scripted.TheInput.WaitEvent().Code, kKeyEnter);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], InputEvent::WheelTurn(-1, {100, 200}));
  EXPECT_EQ(seen[1].Kind, EventKind::MouseDown);
  EXPECT_EQ(seen[2], InputEvent::Move({30, 40}));
  EXPECT_EQ(seen[3].Kind, EventKind::MouseUp);
  // The right button is down from the press to the release.
  EXPECT_EQ(buttons, (std::vector<int>{0, 2, 2, 0}));
}

TEST(PointerObserver, APointerStepOutsideTheScreenIsAnErrorOfItsLine) {
  ScriptedInput scripted("F4\nwheel:640,10,1");
  scripted.TheInput.WaitEvent();
  try {
    scripted.TheInput.WaitEvent();
    ADD_FAILURE() << "the wheel outside the screen was taken";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.Line, 2);
    EXPECT_NE(std::string(error.what()).find("pointer"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace velk
