#pragma once
// Key scripts: the keys, typed text, clicks, pauses and snapshots that drive
// the program instead of the keyboard, one step after another.
//
//   F4 "sin(x)" Enter       # keys and typed text
//   F5 snap:plot.png        # write the screen as PNG
//   Alt-X Ctrl-F1 Shift-Left click:120,200 rclick:300,10 wait:300
//   !Esc                    # taken by the next abort poll
//
// Key names are F1-F12, Enter, Esc, Space, Tab, Backspace, Del, Ins, Home,
// End, PgUp, PgDn, Up, Down, Left, Right, PrtSc (Shift-PrtSc writes a picture
// of the screen), a single letter or digit,
// with any of the prefixes Alt-, Ctrl-, Shift-. "text" types each character
// (UTF-8; \" and \\ stand for " and \); it is kept as its bytes, one step,
// and handed out one character a wait. click:X,Y and rclick:X,Y press the
// left or right button at a screen pixel. wheel:X,Y,N turns the wheel N
// notches (up positive) over a pixel, Shift-wheel:X,Y,N with Shift held;
// move:X,Y moves the pointer; rdrag:X1,Y1,X2,Y2 drags with the right
// button held from one pixel to another. wait:MS pauses, snap:PATH writes
// the screen. # starts a comment. ! before a key, a text or a click hands
// it to the next abort poll instead of the next wait.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/event_source.h"

namespace velk {

struct ScriptWait {
  int Ms = 0;
  friend bool operator==(const ScriptWait&, const ScriptWait&) = default;
};
struct ScriptSnap {
  std::string Path;
  friend bool operator==(const ScriptSnap&, const ScriptSnap&) = default;
};

// A typed text: its characters in UTF-8, each of them one that can be
// typed (the parser checks), handed out one key press at a time.
struct ScriptText {
  std::string Utf8;
  friend bool operator==(const ScriptText&, const ScriptText&) = default;
};

// Keys (and PrtSc) that follow one another, on one line or more, kept as
// one step: a step of their own each would take three times the room.
// They are handed out one at a time; the step's Line is that of the first,
// LastLine that of the last.
struct ScriptKeys {
  std::vector<InputEvent> Events;
  int LastLine = 0;
  friend bool operator==(const ScriptKeys&, const ScriptKeys&) = default;
};

struct ScriptStep {
  // An input event (a key; a click is its button press, released again
  // right after), keys in a row, a typed text, a pause, or a snapshot.
  std::variant<InputEvent, ScriptWait, ScriptSnap, ScriptText, ScriptKeys> Action;
  // Marked with !: for the next abort poll.
  bool ForAbortPoll = false;
  int Line = 0;
  // A button press that stays down until a release step of the script (a
  // drag); other presses are released right after.
  bool HoldsButton = false;
  friend bool operator==(const ScriptStep&, const ScriptStep&) = default;
};

using KeyScript = std::vector<ScriptStep>;

// A script that does not parse, or a step that cannot be carried out (a
// snapshot that cannot be written, a click outside the screen). The message
// names the line.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message), Line(line) {}
  int Line;
};

// How much of a token an error message quotes, in characters.
inline constexpr std::size_t kQuotedTokenLength = 40;
// No script a person writes comes near it (a lesson's script is a few
// kilobytes); with it a script's steps take at most 20 times as much, 80
// megabytes, however it is made.
inline constexpr std::size_t kMaxKeyScriptBytes = 4 << 20;

// Throws ScriptError at the first token that does not parse.
KeyScript ParseKeyScript(std::string_view text);
// Reads and parses a script file, a relative path taken from `base` when
// one is given; a file that cannot be read, or is no regular file (a
// directory, a FIFO, a device), is a std::runtime_error naming it as
// given.
KeyScript LoadKeyScript(const std::string& path, const std::string& base = {});

// The key presses of a typed text, in order.
std::vector<InputEvent> TypedKeyPresses(const ScriptText& text);
// The input events of a script in the order the program gets them at its
// waits (a text's characters one by one), without its pauses and
// snapshots.
std::vector<InputEvent> ScriptInputEvents(const KeyScript& script);

// The bytes a script's steps hold in memory, their texts and paths
// included.
std::size_t KeyScriptMemoryBytes(const KeyScript& script);

// Makes every relative snapshot path relative to `base` (the directory the
// user typed the command in) and checks that each snapshot's directory
// exists, so that a script that could not write one fails at its line
// before anything runs.
void AnchorSnapshotPaths(KeyScript& script, const std::string& base);

// Text from a script or the command line as a message may show it:
// control characters (a NUL, the escape that starts a terminal's control
// sequence) and bytes that are not UTF-8 as \xNN, a backslash doubled.
std::string EscapedForMessage(std::string_view text);
// A token in quotes for an error message: its first kQuotedTokenLength
// characters, escaped, and the whole token's length in bytes when it was
// cut.
std::string QuotedForMessage(std::string_view token);

}  // namespace velk
