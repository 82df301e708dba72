// The SDL window and its events, with SDL's dummy video driver.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/clock.h"
#include "platform/sdl_display.h"
#include "platform/sdl_event_source.h"

namespace velk {
namespace {

// SetUp runs before each test body and overwrites the variable, so a test that changed the driver
// does not pass its choice on to the next one.
struct SdlFixture : ::testing::Test {
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
};

TEST_F(SdlFixture, NoVideoDriverIsADisplayError) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  try {
    SdlDisplay display(GraphicsMode::Vga, "velk");
    ADD_FAILURE() << "a window opened";
  } catch (const DisplayError& error) {
    // rfind with position 0 tries the start of the text alone, which makes this a prefix test;
    // what follows the prefix is left open.
    EXPECT_EQ(std::string(error.what()).rfind("cannot open a window: ", 0), 0u) << error.what();
  }
  // The dummy driver has to be back before the second window is opened, or that one would meet the
  // unknown name too.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // SDL is left in a state where a window opens afterwards.
  EXPECT_NO_THROW(SdlDisplay(GraphicsMode::Vga, "velk"));
}

TEST_F(SdlFixture, AWindowNobodySeesIsADisplayError) {
  // What SDL picks when there is no display at all.
  unsetenv("SDL_VIDEODRIVER");
  // SDL refuses a hint of normal priority while the environment variable for the same setting
  // exists, so the variable has to be gone before this call.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  EXPECT_THROW(SdlDisplay(GraphicsMode::Vga, "velk"), DisplayError);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
  // Hints last for the whole process, but the variable outranks them, so with it back the later
  // windows use the dummy driver.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
}

TEST_F(SdlFixture, TheScreenIsShownAt4To3AndTheMouseMappedBack) {
  SdlDisplay display(GraphicsMode::Ega, "velk");
  SDL_Window* window = SDL_GetWindowFromID(display.WindowId());
  ASSERT_NE(window, nullptr);
  // Wider than 4:3: bars left and right, the 640x350 screen stretched to
  // the full height.
  SDL_SetWindowSize(window, 1000, 600);
  // In a 1000x600 window the 4:3 picture is 800x600, so each side bar is (1000 - 800) / 2 = 100
  // wide and window column 100 is screen column 0.
  EXPECT_EQ(display.ToScreen(100, 0), (IntPoint{0, 0}));
  // Column 899 is 799 into the picture: 799 * 640 / 800 = 639.2, cut to 639. Row 599 gives 599 *
  // 350 / 600 = 349.4, cut to 349.
  EXPECT_EQ(display.ToScreen(899, 599), (IntPoint{639, 349}));
  EXPECT_EQ(display.ToScreen(500, 300), (IntPoint{320, 175}));
  EXPECT_EQ(display.ToScreen(0, 0), (IntPoint{0, 0}));         // on the bar: clamped
  EXPECT_EQ(display.ToScreen(999, 599), (IntPoint{639, 349}));  // on the bar: clamped
  // Taller: bars above and below.
  SDL_SetWindowSize(window, 800, 800);
  // In an 800x800 window the picture is again 800x600, now with 100 rows free above and below, so
  // row 699 is row 599 of the picture and gives 349 as before.
  EXPECT_EQ(display.ToScreen(0, 100), (IntPoint{0, 0}));
  EXPECT_EQ(display.ToScreen(799, 699), (IntPoint{639, 349}));
}

TEST_F(SdlFixture, PresentShowsThePaletteColours) {
  SdlDisplay display(GraphicsMode::Vga, "velk");
  SDL_Window* window = SDL_GetWindowFromID(display.WindowId());
  // At this size one screen pixel covers one window pixel, so the positions read back below need
  // no scaling.
  SDL_SetWindowSize(window, 640, 480);
  Framebuffer frame(GraphicsMode::Vga);
  // Pixels outside the filled quarter keep index 0, so this entry needs a known colour as well.
  frame.Palette[0] = {0, 0, 0};
  frame.Palette[3] = {0x12, 0x34, 0x56};
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) frame.At(x, y) = 3;
  }
  display.Present(frame);
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->w, 640);
  auto pixelAt = [surface](int x, int y) {
    Uint32 value = 0;
    // A row takes pitch bytes, which can be more than its pixels need. The offset counts four
    // bytes a pixel, and memcpy reads them without asking for an aligned pointer.
    std::memcpy(&value, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
    Uint8 r, g, b;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return Rgb{r, g, b};
  };
  EXPECT_EQ(pixelAt(10, 10), (Rgb{0x12, 0x34, 0x56}));
  // The last filled pixel and its right neighbour: a picture shifted by one column would fail one
  // of the two checks.
  EXPECT_EQ(pixelAt(319, 239), (Rgb{0x12, 0x34, 0x56}));
  EXPECT_EQ(pixelAt(320, 239), (Rgb{0, 0, 0}));
}

TEST_F(SdlFixture, EventsAreTranslatedAndAbortPollsLookOnlyEveryFewMs) {
  SdlDisplay display(GraphicsMode::Vga, "velk");
  SDL_SetWindowSize(SDL_GetWindowFromID(display.WindowId()), 640, 480);
  VirtualClock time;
  SdlEventSource source(display, time);
  // Opening and resizing a window can queue events of their own. They are drained here, so that
  // what comes later is what the test pushed.
  while (source.NextEvent(EventRequest::Poll)) {
  }

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = display.WindowId();
  key.key.keysym.sym = SDLK_x;
  key.key.keysym.mod = KMOD_LALT;
  SDL_PushEvent(&key);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "x");
  SDL_PushEvent(&text);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_RIGHT;
  press.button.x = 320;
  press.button.y = 240;
  SDL_PushEvent(&press);

  // Three events are queued, but the virtual clock has not moved since the draining loop looked,
  // so an abort poll does not look again yet.
  EXPECT_FALSE(source.NextEvent(EventRequest::AbortPoll).has_value());
  time.Sleep(kAbortPumpIntervalMs);
  // The key with the left Alt held comes out as Alt-X. The text event pushed behind it gives
  // nothing of its own: the next event is already the mouse button.
  EXPECT_EQ(source.NextEvent(EventRequest::AbortPoll), InputEvent::KeyPress(kKeyAltX));
  // What one look gathered is handed out without waiting for the clock.
  EXPECT_EQ(source.NextEvent(EventRequest::AbortPoll), InputEvent::ButtonDown(MouseButton::Right, {320, 240}));
  EXPECT_FALSE(source.NextEvent(EventRequest::AbortPoll).has_value());

  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = display.WindowId();
  SDL_PushEvent(&close);
  // A wait is not held to the interval: the test has not moved the clock since the last look, and
  // the close still arrives.
  EXPECT_EQ(source.NextEvent(EventRequest::Wait), InputEvent::Of(EventKind::Quit));
}

TEST_F(SdlFixture, TheWheelTurnsWhereThePointerLastMovedAndTheCaptionChanges) {
  SdlDisplay display(GraphicsMode::Vga, "velk");
  SDL_Window* window = SDL_GetWindowFromID(display.WindowId());
  SDL_SetWindowSize(window, 640, 480);
  VirtualClock time;
  SdlEventSource source(display, time);
  while (source.NextEvent(EventRequest::Poll)) {
  }
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 100;
  move.motion.y = 200;
  SDL_PushEvent(&move);
  struct Turn {
    int X, Y;
    Uint32 Direction;
    InputEvent Expected;
  };
  // The wheel events are given no position, so the expected one is that of the motion pushed
  // before them. A flipped direction reverses the sign: -2 becomes 2.
  const Turn turns[] = {
      {0, 1, SDL_MOUSEWHEEL_NORMAL, InputEvent::WheelTurn(1, {100, 200})},
      {0, -2, SDL_MOUSEWHEEL_FLIPPED, InputEvent::WheelTurn(2, {100, 200})},
      // Sideways to the right: the window moves right, as Shift with a
      // turn down.
      {1, 0, SDL_MOUSEWHEEL_NORMAL, InputEvent::WheelTurn(-1, {100, 200}, true)},
  };
  for (const Turn& turn : turns) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.x = turn.X;
    wheel.wheel.y = turn.Y;
    wheel.wheel.direction = turn.Direction;
    SDL_PushEvent(&wheel);
  }
  // The motion and the turns were all pushed before the first read, so this also checks that they
  // come out in the order they went in.
  EXPECT_EQ(source.NextEvent(EventRequest::Poll), InputEvent::Move({100, 200}));
  for (const Turn& turn : turns) EXPECT_EQ(source.NextEvent(EventRequest::Poll), turn.Expected);

  display.SetTitle("Velk  x=1 y=2");
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Velk  x=1 y=2");
}

TEST(IsFullscreenToggle, F11AndTheLeftAltWithEnter) {
  struct Case {
    std::int32_t Key;
    std::uint16_t Mod;
    bool Toggles;
  };
  // F11 counts only without a modifier, and both Enter keys count only with the left Alt.
  const Case cases[] = {
      {SDLK_F11, KMOD_NONE, true},        {SDLK_RETURN, KMOD_LALT, true},  {SDLK_KP_ENTER, KMOD_LALT, true},
      {SDLK_RETURN, KMOD_NONE, false},    {SDLK_RETURN, KMOD_RALT, false},  // AltGr on Polish keyboards
      {SDLK_F11, KMOD_LCTRL, false},      {SDLK_F10, KMOD_NONE, false},    {SDLK_x, KMOD_LALT, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFullscreenToggle(c.Key, c.Mod), c.Toggles) << c.Key << " " << c.Mod;
}

TEST_F(SdlFixture, F11SwitchesTheWindowAndIsNoKeyOfTheProgram) {
  SdlDisplay display(GraphicsMode::Vga, "velk");
  VirtualClock time;
  SdlEventSource source(display, time);
  while (source.NextEvent(EventRequest::Poll)) {
  }
  // The state is compared with the one found here, so the test does not depend on how a window
  // starts.
  const bool before = display.IsFullscreen();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = display.WindowId();
  key.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&key);
  // The poll handles the key itself: it switches the window and reports no event to the caller.
  EXPECT_FALSE(source.NextEvent(EventRequest::Poll).has_value());
  EXPECT_NE(display.IsFullscreen(), before);
  display.ToggleFullscreen();
  EXPECT_EQ(display.IsFullscreen(), before);
}

}  // namespace
}  // namespace velk
