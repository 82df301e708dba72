#pragma once
// The keyboard and the mouse as the program reads them: a type-ahead buffer
// of key values with the Shift state, a mouse with show/hide, position,
// button bits and press counts, the two ways of waiting (WaitEvent blocks,
// PollAbort never does) and a millisecond delay.
//
// Every wait presents the frame first, so the screen is up to date whenever
// the user is asked for something; a computation that polls for an abort
// gets the frame presented at most every kPollPresentIntervalMs.
//
// When the window is closed, the key script ends or a stop signal arrives
// (SIGHUP, SIGINT, SIGTERM), the program is to shut down normally: the
// waits (WaitEvent, ReadKey) then throw QuitRequested, which unwinds every
// open dialog to main, and PollAbort reports Esc so that a running
// computation stops first.

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <string>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/event_source.h"
#include "platform/framebuffer.h"
#include "platform/geometry_types.h"
#include "platform/keys.h"
#include "platform/stop_signals.h"

namespace velk {

class QuitRequested : public std::exception {
 public:
  const char* what() const noexcept override { return "the program was asked to end"; }
};

struct MouseStatus {
  IntPoint Position;
  int Buttons = 0;  // ButtonBit of every button held down
  friend bool operator==(const MouseStatus&, const MouseStatus&) = default;
};

struct ButtonPresses {
  int Count = 0;
  IntPoint LastPosition;  // of the last press, screen pixels
  friend bool operator==(const ButtonPresses&, const ButtonPresses&) = default;
};

// What ended a WaitEvent: a key, or a press of the left or right button.
struct WaitResult {
  // The key value, or for a press the button bits (1 left, 2 right).
  KeyCode Code = 0;
  bool FromMouse = false;
  // For a press the pointer position at the press; for a key where the
  // pointer is.
  IntPoint Position;
  friend bool operator==(const WaitResult&, const WaitResult&) = default;
};

// Inclusive bounds, as every rectangle of the screen layout is written.
constexpr bool PointIn(const IntRect& rect, IntPoint point) { return rect.Contains(point); }
constexpr bool PointIn(const IntRect& rect, int x, int y) { return rect.Contains(x, y); }

inline constexpr int kPollPresentIntervalMs = 30;
// The BIOS buffer holds 15 keys; further keys are dropped until the program
// reads some.
inline constexpr std::size_t kTypeAheadCapacity = 15;

// What the print-screen key asks for: the printer's dump, or with Shift a
// picture file of the screen.
enum class ScreenCopy : std::uint8_t { Printer, Picture };

class Input {
 public:
  // `screen` is the frame presented on `display` whenever the program
  // waits. All four outlive the Input.
  Input(EventSource& source, Display& display, const Framebuffer& screen, Clock& clock);

  // Keyboard.
  // Whether a key is waiting; never blocks.
  bool KeyPressed();
  // The next key, waiting for one when none is there.
  KeyCode ReadKey();
  // Whether a Shift key was down when the key last read was pressed (the
  // program asks right after reading a key, to tell Shift-arrows apart).
  bool ShiftDown() const { return LastKeyShift; }
  void EmptyTypeAhead() { TypeAhead.clear(); }
  // Shows the frame, then waits `ms` milliseconds (virtual time headless).
  void Delay(int ms);

  // Mouse. Without a mouse every operation does nothing and reports
  // nothing pressed.
  // Hides the pointer and forgets the presses; true when a mouse is there.
  bool ResetMouse();
  bool MousePresent() const { return HasMouse; }
  // The pointer is visible while shows outnumber hides, as with the mouse
  // driver: Hide, Hide, Show leaves it hidden.
  void ShowMouse();
  void HideMouse();
  bool MouseVisible() const { return HasMouse && VisibleLevel == 0; }
  MouseStatus GetMouseStatus();
  // The presses of the button since the last query, and where the last one
  // was; the count starts again from 0.
  ButtonPresses TakeButtonPresses(MouseButton button);

  // Empties the type-ahead buffer and forgets left-button presses, then
  // waits for a key or a press of the left or right button. Events the
  // source still holds (not yet taken in by KeyPressed, PollAbort and the
  // like) are not emptied: they come next.
  WaitResult WaitEvent();
  // Never blocks: the character of a waiting key (taken out of the buffer;
  // 0 for an extended key), 27 when the right button was pressed since the
  // last query or the program is asked to end, otherwise 0. The usual
  // answer, nothing, is found inline: a scan polls at every point.
  std::uint8_t PollAbort() {
    if (IdleWithoutPresent()) return 0;
    return PollAbortFully();
  }
  // As `polls` calls of PollAbort in a row, with nothing done between them,
  // that stop at the first one returning 27: true when one did. While the
  // source stays idle under the virtual clock every one of them finds what
  // the first finds, so the rest are not made (a stop signal may come at
  // any time, and is seen by the next poll or the next run).
  bool AbortInPolls(std::size_t polls) {
    for (std::size_t done = 0; done < polls; ++done) {
      if (IdleWithoutPresent()) return false;
      if (PollAbortFully() == kCharEsc) return true;
    }
    return false;
  }

  // Shows the frame now.
  void Present();
  // The caption of the desktop's window; nothing without one.
  void SetWindowTitle(const std::string& utf8) { Shown.SetTitle(utf8); }
  // Called whenever the print-screen key is pressed, while the program
  // reads input in any way.
  void SetPrintScreenHandler(std::function<void(ScreenCopy)> handler) { PrintScreen = std::move(handler); }
  // Tells the event source that the program waits in its menu bar for a
  // command, or no longer does (a key script's checks need to know).
  void SetWaitingInMenuBar(bool waiting) { Source.SetWaitingInMenuBar(waiting); }
  // Called with every pointer event (a move, a press or release of a
  // button, a turn of the wheel) as it is taken in, after the mouse state
  // has followed it; the wheel reaches the program only this way. One
  // observer at a time; an empty function removes it. Returns the one it
  // replaces.
  using PointerObserver = std::function<void(const InputEvent&)>;
  PointerObserver SetPointerObserver(PointerObserver observer) {
    std::swap(Observer, observer);
    return observer;
  }
  // The window was closed, the script ended or a stop signal came.
  bool QuitPending() const { return Quit; }
  // For the last words of a program that is ending: the waits take input
  // again, so that a message can be read, until the next request to end
  // (the window closed again, another signal, the script's end).
  void ForgetQuit();

 private:
  void Process(const InputEvent& event);
  // A stop signal since the last look is a request to end.
  void NoteStopSignals();
  void Drain(EventRequest request);
  void PresentIfDue();
  // Nothing for an abort poll to report, found without asking the source:
  // the source stays idle, and no signal, key or right-button press came.
  bool NothingToReport() const {
    return AbortPollsIdle && StopSignalCount() == StopSignalsSeen && !Quit && TypeAhead.empty() &&
           Presses[1].Count == 0;
  }
  // What PollAbortFully would find without presenting either: nothing to
  // report, and with the virtual clock no frame is due (the real clock is
  // read out of line, by the full poll).
  bool IdleWithoutPresent() const {
    return NothingToReport() && StillTime != nullptr &&
           StillTime->NowMs() - LastPresentMs < kPollPresentIntervalMs;
  }
  std::uint8_t PollAbortFully();
  bool TakeKey(KeyCode& key);
  [[noreturn]] void ThrowQuit() const { throw QuitRequested(); }

  EventSource& Source;
  Display& Shown;
  const Framebuffer& Screen;
  Clock& Time;
  // Time itself when it is the virtual clock (a final class, so its
  // reading is inline), else nullptr.
  const VirtualClock* StillTime;
  std::function<void(ScreenCopy)> PrintScreen;
  PointerObserver Observer;

  std::deque<InputEvent> TypeAhead;  // key events only
  bool LastKeyShift = false;
  bool Quit = false;
  // The source said that abort polls find nothing until the next wait or
  // poll asks it (EventSource::AbortPollsStayIdle).
  bool AbortPollsIdle = false;
  int StopSignalsSeen;

  bool HasMouse;
  int VisibleLevel = -1;  // 0 visible, below 0 hidden
  MouseStatus Mouse;
  ButtonPresses Presses[2];

  std::int64_t LastPresentMs;
};

}  // namespace velk
