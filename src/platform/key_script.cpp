/*
 * Turns the text of a key script into a list of steps, and reports mistakes with the number of the
 * line they stand on. LoadKeyScript checks and reads the file and hands its text to
 * ParseKeyScript, where a Parser cuts it into lines and words and passes what each one means to
 * Add, which appends a step or joins a key to the step before it. The remaining functions work on
 * the finished steps: they list the input events, count the memory or resolve the snapshot paths,
 * which parsing keeps as they were written. Text from the script or the user is escaped before it
 * goes into a message.
 */
#include "platform/key_script.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/keys.h"
#include "platform/safe_file.h"
#include "platform/utf8.h"

namespace velk {
namespace {

// The longest path the system takes.
constexpr std::size_t kMaxSnapshotPathBytes = 4096;

// Only `text` is folded to lower case, so `prefix` must be given in lower case or it cannot match.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // std::tolower is undefined for negative values, which a plain char can hold for bytes from
    // 0x80 on; hence the cast.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// A whole decimal number within [0, limit], or -1.
long ParseNumber(std::string_view text, long limit) {
  // Nine digits reach at most 999999999, which fits even a 32-bit long, so the loop below cannot
  // overflow. The digits are counted with leading zeros: 0000000005 has ten and is refused.
  if (text.empty() || text.size() > 9) return -1;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value <= limit ? value : -1;
}

// Writes the byte as \x and two hex digits, the high half first: 0x1B becomes \x1b. Taking an
// unsigned char keeps both table indices within 0 to 15.
void AppendEscapedByte(std::string& text, unsigned char byte) {
  static const char kHex[] = "0123456789abcdef";
  text += "\\x";
  text.push_back(kHex[byte >> 4]);
  text.push_back(kHex[byte & 15]);
}

// A control character would steer the terminal the message is shown on.
bool IsPrintable(char32_t character) {
  // U+0080 to U+009F are control characters too, although they lie above ASCII; U+00A0 and
  // everything after it passes.
  return character >= 0x20 && character != 0x7F && !(character >= 0x80 && character < 0xA0);
}

// `count` numbers separated by commas: pixels, the last one a signed
// number of notches when `lastSigned`; empty when the text is not that.
std::vector<long> ParseNumbers(std::string_view text, std::size_t count, bool lastSigned) {
  std::vector<long> numbers;
  for (std::size_t i = 0; i < count; ++i) {
    // The last number takes all the text that is left, so a surplus comma lands in it and
    // ParseNumber refuses it: with `count` 2, "1,2,3" fails at "2,3".
    const std::size_t comma = i + 1 < count ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return {};
    std::string_view part = text.substr(0, comma);
    long sign = 1;
    // The sign is cut off here because ParseNumber takes digits only, and its -1 must keep meaning
    // failure. "10,20,-3" with three numbers gives 10, 20 and -3; the signed number may run from
    // -99 to 99.
    if (lastSigned && i + 1 == count && !part.empty() && (part[0] == '-' || part[0] == '+')) {
      sign = part[0] == '-' ? -1 : 1;
      part.remove_prefix(1);
    }
    const long value = ParseNumber(part, lastSigned && i + 1 == count ? 99 : 9999);
    if (value < 0) return {};
    numbers.push_back(sign * value);
    // For the last number `comma` is the text's size, and one more would step past the end, which
    // remove_prefix does not allow.
    text.remove_prefix(std::min(text.size(), comma + 1));
  }
  return numbers;
}

// Good for one Run, which moves the steps out. It keeps only a view of the text, so the text must
// outlive it; the steps hold their own copies of texts and paths.
class Parser {
 public:
  explicit Parser(std::string_view text) : Text(text) {}

  KeyScript Run() {
    std::size_t lineStart = 0;
    // The comparison includes the end itself, so an empty text still counts as one empty line.
    // When no newline is left, lineEnd is the size and lineStart becomes size + 1, which ends the
    // loop.
    while (lineStart <= Text.size()) {
      std::size_t lineEnd = Text.find('\n', lineStart);
      if (lineEnd == std::string_view::npos) lineEnd = Text.size();
      // Counted before the line is parsed, so Fail and the new steps carry line numbers that start
      // at 1.
      ++LineNumber;
      std::string_view line = Text.substr(lineStart, lineEnd - lineStart);
      // With CRLF line ends the carriage return would otherwise become part of the line's last
      // word.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ParseLine(line);
      lineStart = lineEnd + 1;
    }
    // The vectors' spare room would be a third of what the steps take.
    Steps.shrink_to_fit();
    for (ScriptStep& step : Steps) {
      if (auto* keys = std::get_if<ScriptKeys>(&step.Action)) keys->Events.shrink_to_fit();
    }
    return std::move(Steps);
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const { throw ScriptError(LineNumber, message); }

  // Reads steps separated by blanks. A # opens a comment only where a step could begin; inside a
  // word or a text it is an ordinary character. A leading ! marks just the one step it is attached
  // to.
  void ParseLine(std::string_view line) {
    std::size_t pos = 0;
    while (true) {
      while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
      if (pos >= line.size() || line[pos] == '#') return;
      bool forAbort = false;
      if (line[pos] == '!') {
        forAbort = true;
        ++pos;
        if (pos >= line.size() || line[pos] == ' ' || line[pos] == '\t') Fail("\"!\" stands alone");
      }
      if (line[pos] == '"') {
        pos = ParseText(line, pos, forAbort);
        continue;
      }
      std::size_t end = pos;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
      ParseWord(line.substr(pos, end - pos), forAbort);
      pos = end;
    }
  }

  // Returns the position after the closing quote.
  std::size_t ParseText(std::string_view line, std::size_t pos, bool forAbort) {
    ++pos;
    std::string text;
    while (true) {
      if (pos >= line.size()) Fail("the text has no closing \"");
      const char c = line[pos];
      if (c == '"') break;
      if (c == '\\') {
        if (pos + 1 >= line.size() || (line[pos + 1] != '"' && line[pos + 1] != '\\')) {
          Fail("only \\\" and \\\\ may follow \\ in a text");
        }
        text += line[pos + 1];
        pos += 2;
        continue;
      }
      text += c;
      ++pos;
    }
    ++pos;
    // Without this check "ab"F1 would pass as two steps, as ParseLine would simply go on at the F.
    if (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') {
      Fail("a blank must follow the closing \" of a text");
    }
    // The whole text is checked now, while the line number is at hand, so a bad character is
    // reported before any step is played.
    std::size_t at = 0;
    while (at < text.size()) {
      const auto character = DecodeUtf8Char(text, at);
      if (!character) Fail("the text is not valid UTF-8");
      if (!TypedKeyOf(*character)) Fail("the text holds a character that cannot be typed");
    }
    // An empty text types nothing and is no step.
    if (!text.empty()) Add(ScriptText{std::move(text)}, forAbort);
    return pos;
  }

  // Tries the prefixed forms first and leaves everything else to ParseKey. shift-wheel: has to be
  // caught here, since ParseKey would take its shift- for a key modifier.
  void ParseWord(std::string_view word, bool forAbort) {
    const std::string quoted = QuotedForMessage(word);
    if (StartsWithNoCase(word, "click:") || StartsWithNoCase(word, "rclick:")) {
      const bool right = word[0] == 'r' || word[0] == 'R';
      const std::string_view place = word.substr(right ? 7 : 6);
      const std::size_t comma = place.find(',');
      // A missing comma turns both numbers into -1, so it ends in the same message as a bad
      // number. In click:10,20 the place is "10,20", which gives x 10 and y 20.
      const long x = comma == std::string_view::npos ? -1 : ParseNumber(place.substr(0, comma), 9999);
      const long y = comma == std::string_view::npos ? -1 : ParseNumber(place.substr(comma + 1), 9999);
      if (x < 0 || y < 0) Fail(quoted + ": a click is written click:X,Y with two pixel numbers");
      Add(InputEvent::ButtonDown(right ? MouseButton::Right : MouseButton::Left,
                                 {static_cast<int>(x), static_cast<int>(y)}),
          forAbort);
      return;
    }
    if (StartsWithNoCase(word, "wheel:") || StartsWithNoCase(word, "shift-wheel:")) {
      const bool shift = word[0] == 's' || word[0] == 'S';
      const std::vector<long> numbers = ParseNumbers(word.substr(shift ? 12 : 6), 3, true);
      // The notches are tested apart from the empty result, because 0 is a valid number to
      // ParseNumbers but no turn of the wheel.
      if (numbers.empty() || numbers[2] == 0) {
        Fail(quoted + ": a wheel turn is written wheel:X,Y,N with a pixel and a non-zero number of notches");
      }
      Add(InputEvent::WheelTurn(static_cast<int>(numbers[2]),
                                {static_cast<int>(numbers[0]), static_cast<int>(numbers[1])}, shift),
          forAbort);
      return;
    }
    if (StartsWithNoCase(word, "move:")) {
      const std::vector<long> numbers = ParseNumbers(word.substr(5), 2, false);
      if (numbers.empty()) Fail(quoted + ": a pointer move is written move:X,Y with two pixel numbers");
      Add(InputEvent::Move({static_cast<int>(numbers[0]), static_cast<int>(numbers[1])}), forAbort);
      return;
    }
    if (StartsWithNoCase(word, "rdrag:")) {
      if (forAbort) Fail("a drag cannot be marked with !");
      const std::vector<long> n = ParseNumbers(word.substr(6), 4, false);
      if (n.empty()) Fail(quoted + ": a drag is written rdrag:X1,Y1,X2,Y2 with two pixels");
      const IntPoint from{static_cast<int>(n[0]), static_cast<int>(n[1])};
      const IntPoint to{static_cast<int>(n[2]), static_cast<int>(n[3])};
      // One word becomes three steps: press at the first pixel, move to the second, release there.
      Add(InputEvent::ButtonDown(MouseButton::Right, from), false);
      // Steps.back() is the press just added: Add joins only keys and PrtSc, so a button event
      // gets a step of its own.
      Steps.back().HoldsButton = true;
      Add(InputEvent::Move(to), false);
      Add(InputEvent::ButtonUp(MouseButton::Right, to), false);
      return;
    }
    if (StartsWithNoCase(word, "wait:")) {
      if (forAbort) Fail("a pause cannot be marked with !");
      // The limit is one hour. wait:0 is accepted, since only a negative result counts as an
      // error.
      const long ms = ParseNumber(word.substr(5), 3600000);
      if (ms < 0) Fail(quoted + ": a pause is written wait:MS, at most 3600000 milliseconds");
      Add(ScriptWait{static_cast<int>(ms)}, false);
      return;
    }
    if (StartsWithNoCase(word, "snap:")) {
      if (forAbort) Fail("a snapshot cannot be marked with !");
      if (word.size() == 5) Fail("snap: needs the path of the PNG file");
      if (word.size() - 5 > kMaxSnapshotPathBytes) {
        Fail(quoted + ": the path is longer than " + std::to_string(kMaxSnapshotPathBytes) + " bytes");
      }
      // The path keeps its case, and it cannot hold a blank, because ParseLine ends the word
      // there.
      Add(ScriptSnap{std::string(word.substr(5))}, false);
      return;
    }
    ParseKey(word, quoted, forAbort);
  }

  // Strips the modifiers from the front, in any order, and looks up what is left as a key name:
  // Ctrl-Shift-F5 takes two rounds and leaves F5.
  void ParseKey(std::string_view word, const std::string& quoted, bool forAbort) {
    KeyModifiers modifiers;
    while (true) {
      bool* flag = nullptr;
      std::size_t length = 0;
      if (StartsWithNoCase(word, "alt-")) flag = &modifiers.Alt, length = 4;
      else if (StartsWithNoCase(word, "ctrl-")) flag = &modifiers.Ctrl, length = 5;
      else if (StartsWithNoCase(word, "shift-")) flag = &modifiers.Shift, length = 6;
      // A prefix that is the whole word is not stripped, so a name always remains to look up:
      // alt-- becomes Alt with the key "-", while alt- alone is looked up as it stands.
      if (flag == nullptr || word.size() == length) break;
      if (*flag) Fail(quoted + " names a modifier twice");
      *flag = true;
      word.remove_prefix(length);
    }
    const auto name = KeyNameFromText(word);
    if (!name) Fail(quoted + " is not a key, a text, a click, a pause or a snapshot");
    // Handled before BiosKeyOf, because PrtSc is an event kind of its own and carries no key
    // value.
    if (*name == KeyName::PrtSc) {
      // Shift-PrtSc writes a picture of the screen.
      if (modifiers.Alt || modifiers.Ctrl) Fail(quoted + ": PrtSc takes no Alt- or Ctrl-");
      InputEvent press = InputEvent::Of(EventKind::PrintScreen);
      press.Shift = modifiers.Shift;
      Add(press, forAbort);
      return;
    }
    // A capital letter on its own is typed with Shift; with Alt or Ctrl
    // the letter's case means nothing.
    if (word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z' && !modifiers.Alt && !modifiers.Ctrl) {
      modifiers.Shift = true;
    }
    const auto key = BiosKeyOf(*name, modifiers);
    if (!key) Fail(quoted + " gives no key value");
    Add(InputEvent::KeyPress(*key, modifiers.Shift), forAbort);
  }

  // The way into Steps for everything parsed. A run of keys shares one step: "a b c" gives a
  // single ScriptKeys with three events. The step's Line stays that of the first key, while
  // LastLine follows the latest one.
  void Add(std::variant<InputEvent, ScriptWait, ScriptSnap, ScriptText, ScriptKeys> action, bool forAbort) {
    if (const auto* event = std::get_if<InputEvent>(&action); event != nullptr && JoinsKeys(*event, forAbort)) {
      ScriptStep& last = Steps.back();
      // The second key of a run turns the single event into a list. The list copies the event
      // before the assignment replaces the value `first` points to, so `first` must not be used
      // after this line.
      if (const auto* first = std::get_if<InputEvent>(&last.Action)) last.Action = ScriptKeys{{*first}, last.Line};
      auto& keys = std::get<ScriptKeys>(last.Action);
      keys.Events.push_back(*event);
      keys.LastLine = LineNumber;
      return;
    }
    Steps.push_back({std::move(action), forAbort, LineNumber});
  }

  // A key (or PrtSc) after a key or keys of the same kind, both marked !
  // or neither. Clicks stay steps of their own: a click outside the screen
  // is an error at its own line.
  bool JoinsKeys(const InputEvent& event, bool forAbort) const {
    const auto isKey = [](const InputEvent& e) { return e.Kind == EventKind::Key || e.Kind == EventKind::PrintScreen; };
    // Any other step in between ends the run: "a b wait:5 c" gives a step of two keys, a pause and
    // a step with the single event c.
    if (Steps.empty() || !isKey(event) || Steps.back().ForAbortPoll != forAbort) return false;
    const auto& last = Steps.back().Action;
    if (const auto* single = std::get_if<InputEvent>(&last)) return isKey(*single);
    return std::holds_alternative<ScriptKeys>(last);
  }

  std::string_view Text;
  int LineNumber = 0;
  KeyScript Steps;
};

}  // namespace

// Bytes that are not UTF-8 are escaped one at a time, and decoding resumes at the next byte. A
// control character has each of its bytes escaped, so U+0085 gives \xc2\x85. A real backslash is
// doubled, so that it cannot be mistaken for the start of an escape.
std::string EscapedForMessage(std::string_view text) {
  std::string escaped;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    const auto character = DecodeUtf8Char(text, at);
    if (!character) {
      AppendEscapedByte(escaped, static_cast<unsigned char>(text[at++]));
    } else if (!IsPrintable(*character)) {
      for (std::size_t i = start; i < at; ++i) AppendEscapedByte(escaped, static_cast<unsigned char>(text[i]));
    } else if (*character == '\\') {
      escaped += "\\\\";
    } else {
      escaped.append(text.substr(start, at - start));
    }
  }
  return escaped;
}

// Shortens by characters, not bytes, so the cut never splits a valid UTF-8 sequence; a byte that
// does not decode counts as one character. A shortened token is followed by its full size in
// bytes.
std::string QuotedForMessage(std::string_view token) {
  std::size_t at = 0;
  std::size_t characters = 0;
  while (at < token.size() && characters < kQuotedTokenLength) {
    if (!DecodeUtf8Char(token, at)) ++at;
    ++characters;
  }
  // Appended piece by piece: GCC 12 warns falsely of overlapping copies
  // in "literal" + std::string (-Wrestrict).
  std::string text(1, '"');
  text += EscapedForMessage(token.substr(0, at));
  text += '"';
  if (at < token.size()) text += "... (" + std::to_string(token.size()) + " bytes)";
  return text;
}

KeyScript ParseKeyScript(std::string_view text) { return Parser(text).Run(); }

// A relative path is taken from `base` unless that is empty. The messages name the path as it was
// typed, not the joined one.
KeyScript LoadKeyScript(const std::string& typedPath, const std::string& base) {
  const std::string named = "the key script " + EscapedForMessage(typedPath);
  std::filesystem::path where(typedPath);
  if (where.is_relative() && !base.empty()) where = std::filesystem::path(base) / where;
  const std::string path = where.string();
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) throw std::runtime_error("cannot read " + named + ": " + std::strerror(errno));
  // Checked before the file is opened, since opening a named pipe, for one, could block until
  // something writes to it.
  if (!S_ISREG(info.st_mode)) throw std::runtime_error("cannot read " + named + ": it is not a regular file");
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxKeyScriptBytes) {
    throw std::runtime_error("cannot read " + named + ": it is longer than " +
                             std::to_string(kMaxKeyScriptBytes) + " bytes");
  }
  // The limit is passed on as well, because the file may have grown since stat looked at it.
  const auto text = ReadRegularFile(path, kMaxKeyScriptBytes);
  if (!text) throw std::runtime_error("cannot read " + named + ": " + std::strerror(errno));
  return ParseKeyScript(*text);
}

// Gives the presses in the order of the text. For a step made by the Parser each character yields
// exactly one, since ParseText has refused whatever does not decode or cannot be typed.
std::vector<InputEvent> TypedKeyPresses(const ScriptText& text) {
  std::vector<InputEvent> presses;
  std::size_t at = 0;
  while (at < text.Utf8.size()) {
    const auto character = DecodeUtf8Char(text.Utf8, at);
    if (!character) continue;
    if (const auto typed = TypedKeyOf(*character)) presses.push_back(InputEvent::KeyPress(typed->Key, typed->Shift));
  }
  return presses;
}

// Flattens the script into its events in order, with texts spelled out as key presses. Pauses and
// snapshots add nothing, and the ! marks and line numbers are dropped.
std::vector<InputEvent> ScriptInputEvents(const KeyScript& script) {
  std::vector<InputEvent> events;
  for (const ScriptStep& step : script) {
    if (const auto* event = std::get_if<InputEvent>(&step.Action)) {
      events.push_back(*event);
    } else if (const auto* keys = std::get_if<ScriptKeys>(&step.Action)) {
      events.insert(events.end(), keys->Events.begin(), keys->Events.end());
    } else if (const auto* text = std::get_if<ScriptText>(&step.Action)) {
      const std::vector<InputEvent> presses = TypedKeyPresses(*text);
      events.insert(events.end(), presses.begin(), presses.end());
    }
  }
  return events;
}

// Counts capacities rather than sizes, since spare room takes memory too. The script object itself
// and the allocator's own overhead are left out.
std::size_t KeyScriptMemoryBytes(const KeyScript& script) {
  // A string's bytes live outside it only past its short-string room.
  const auto heapBytes = [](const std::string& text) {
    // The extra byte is the terminating zero: a string with a capacity of 40 takes 41 bytes. One
    // that still fits inside its object counts as 0, as sizeof(ScriptStep) already covers it.
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
  };
  std::size_t bytes = script.capacity() * sizeof(ScriptStep);
  for (const ScriptStep& step : script) {
    if (const auto* text = std::get_if<ScriptText>(&step.Action)) bytes += heapBytes(text->Utf8);
    if (const auto* snap = std::get_if<ScriptSnap>(&step.Action)) bytes += heapBytes(snap->Path);
    if (const auto* keys = std::get_if<ScriptKeys>(&step.Action)) bytes += keys->Events.capacity() * sizeof(InputEvent);
  }
  return bytes;
}

// Rewrites the paths in place and stops at the first one whose directory is missing, with an error
// at that step's line. The snapshots before it have then been changed already.
void AnchorSnapshotPaths(KeyScript& script, const std::string& base) {
  namespace fs = std::filesystem;
  for (ScriptStep& step : script) {
    auto* snap = std::get_if<ScriptSnap>(&step.Action);
    if (snap == nullptr) continue;
    fs::path path(snap->Path);
    if (path.is_relative() && !base.empty()) path = fs::path(base) / path;
    // A bare file name has no parent path: "a.png" with an empty base is checked against ".",
    // while with the base "out" it becomes "out/a.png" and "out" is checked.
    const fs::path directory = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code error;
    // With the error code, a directory that cannot be examined comes back as false rather than as
    // a filesystem exception, so the failure is reported with the script's line.
    if (!fs::is_directory(directory, error)) {
      throw ScriptError(step.Line, "the snapshot " + QuotedForMessage(snap->Path) + " cannot be written: " +
                                       "the directory " + EscapedForMessage(directory.string()) +
                                       " does not exist");
    }
    snap->Path = path.string();
  }
}

}  // namespace velk
