/*
 * Checks the path of a key script from text to steps: parsing, the input events made from the
 * steps, loading from a file and the anchoring of snapshot paths. Scripts are mostly given as
 * strings and compared step by step, or expected to fail with a ScriptError that carries the line
 * of the bad token. Other tests set limits on what a script may cost or print: the memory of its
 * steps, the size of its file and the length and characters of an error message. Tests that need
 * files make them under the temporary directory and remove them at the end.
 */
#include "platform/key_script.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velk {
namespace {

// Builds the step expected for a key that stands alone in its row; such a step holds the event
// itself and not a ScriptKeys list.
ScriptStep KeyStep(KeyCode key, int line, bool shift = false, bool forAbort = false) {
  return {InputEvent::KeyPress(key, shift), forAbort, line};
}

TEST(KeyScriptParse, EveryKindOfToken) {
  const KeyScript script = ParseKeyScript(
      "F4 \"s(\" Enter   # keys and typed text\n"
      "\n"
      "Alt-X Ctrl-F1 Shift-Left Alt-F1 Alt-1 Ctrl-Y\n"
      "click:120,200 rclick:300,10 wait:300 snap:out/plot.png\n"
      "!Esc PrtSc x X shift-a F12 pgdn Shift-PrtSc\n");
  // Keys in a row are one step; a text, a click, a pause, a snapshot or a
  // change of ! ends the row.
  auto key = [](KeyCode code, bool shift = false) { return InputEvent::KeyPress(code, shift); };
  const KeyScript expected = {
      KeyStep(kKeyF4, 1),
      {ScriptText{"s("}, false, 1},
      {ScriptKeys{{key(kKeyEnter), key(kKeyAltX), key(kKeyCtrlF1), key(kKeyLeft, true), key(kKeyAltF1),
                   key(120 << 8), key(kKeyCtrlY)},
                  3},
       false, 1},
      {InputEvent::ButtonDown(MouseButton::Left, {120, 200}), false, 4},
      {InputEvent::ButtonDown(MouseButton::Right, {300, 10}), false, 4},
      {ScriptWait{300}, false, 4},
      {ScriptSnap{"out/plot.png"}, false, 4},
      KeyStep(kKeyEsc, 5, false, true),
      {ScriptKeys{{InputEvent::Of(EventKind::PrintScreen), key(0x2D78), key(0x2D58, true), key(0x1E41, true),
                   key(134 << 8), key(kKeyPgDn), InputEvent{EventKind::PrintScreen, 0, true, MouseButton::Left, {}}},
                  5},
       false, 5},
  };
  EXPECT_EQ(script, expected);
}

// The script text is !"a \"\\ż", where the two escapes give a quote and a backslash. The five
// characters stay one step and become five presses only in ScriptInputEvents. The last press,
// 0x00BE, has scan code 0, as ż has no key of its own.
TEST(KeyScriptParse, TextEscapesBlanksAndUtf8) {
  const KeyScript script = ParseKeyScript("!\"a \\\"\\\\ż\"");
  ASSERT_EQ(script.size(), 1u) << "a text is one step";
  EXPECT_TRUE(script[0].ForAbortPoll);
  EXPECT_EQ(std::get<ScriptText>(script[0].Action).Utf8, "a \"\\ż");
  const std::vector<InputEvent> presses = ScriptInputEvents(script);
  ASSERT_EQ(presses.size(), 5u);
  const KeyCode expected[] = {0x1E61, 0x3920, 0x2822, 0x2B5C, 0x00BE};
  for (std::size_t i = 0; i < presses.size(); ++i) EXPECT_EQ(presses[i].Key, expected[i]) << i;
  // An empty text leaves no step at all, so a script can be valid and still be empty.
  EXPECT_TRUE(ParseKeyScript("\"\"   # nothing typed").empty());
}

TEST(KeyScriptParse, ErrorsNameTheirLine) {
  struct Case {
    const char* Text;
    int Line;
  };
  const Case cases[] = {
      {"F4\nEnter\nF13\n", 3},
      {"Enter Bogus", 1},
      {"\n\n\n\"open text\n", 4},
      {"\"bad escape \\n\"", 1},
      {"\"glued\"Enter", 1},
      {"\"€\"", 1},
      {"F1\nclick:12", 2},
      {"click:a,b", 1},
      {"rclick:1,2,3", 1},
      {"wait:", 1},
      {"wait:-5", 1},
      {"wait:99999999", 1},
      {"snap:", 1},
      {"!wait:10", 1},
      {"!snap:x.png", 1},
      {"! Esc", 1},
      {"Alt-Alt-X", 1},
      {"Ctrl-Alt-X", 1},
      {"Ctrl-1", 1},
      {"Alt-PrtSc", 1},
      {"Ctrl-Shift-PrtSc", 1},
      {"Alt-", 1},
      {"Enter# glued comment", 1},
      {"Enter\r\nEsc\r\nxx\r\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    try {
      ParseKeyScript(c.Text);
      ADD_FAILURE() << "parsed";
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.Line, c.Line);
      // Searching backwards from position 0 can match only at the very start, so this tests that
      // the message begins with "line N: ".
      EXPECT_EQ(std::string(error.what()).rfind("line " + std::to_string(c.Line) + ": ", 0), 0u)
          << error.what();
    }
  }
}

TEST(KeyScriptParse, LoadsAFileAndNamesAMissingOne) {
  const auto path = std::filesystem::temp_directory_path() / "velk_key_script_test.txt";
  {
    // The inner block closes the file, which writes out its buffer before the script is loaded.
    std::ofstream file(path);
    file << "Enter\nEsc\n";
  }
  EXPECT_EQ(ScriptInputEvents(LoadKeyScript(path.string())),
            (std::vector<InputEvent>{InputEvent::KeyPress(kKeyEnter), InputEvent::KeyPress(kKeyEsc)}));
  std::filesystem::remove(path);
  try {
    LoadKeyScript(path.string());
    ADD_FAILURE() << "loaded a missing file";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos);
  }
}

// The text in quotes (appended: GCC 12 warns falsely of "literal" +
// std::string).
std::string Quoted(const std::string& text) { return std::string(1, '"').append(text).append(1, '"'); }

// The limit of 40 counts characters, while the size in brackets counts bytes: 39 x and a ż are 41
// bytes but 40 characters and are quoted whole, whereas 41 x are cut. Control characters are
// written as hex escapes, also the two-byte one that is valid UTF-8, and a backslash is doubled so
// that it can't be taken for the start of an escape.
TEST(KeyScriptParse, MessagesQuoteAShortEscapedPartOfAToken) {
  const std::string huge(3 << 20, 'q');
  const struct {
    std::string Token;
    std::string Quoted;
  } cases[] = {
      {"Frob", "\"Frob\""},
      {std::string("a\0b", 3), "\"a\\x00b\""},
      {"\x1b[2J\x1b]0;owned\x07", "\"\\x1b[2J\\x1b]0;owned\\x07\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"\xc2\x9b" "31m", "\"\\xc2\\x9b31m\""},   // the one-character CSI of some terminals
      {"\xff\xfe", "\"\\xff\\xfe\""},
      {"żółw", "\"żółw\""},
      {std::string(40, 'x'), Quoted(std::string(40, 'x'))},
      {std::string(41, 'x'), Quoted(std::string(40, 'x')) + "... (41 bytes)"},
      {huge, Quoted(std::string(40, 'q')) + "... (3145728 bytes)"},
      {std::string(39, 'x') + "ż", Quoted(std::string(39, 'x') + "ż")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuotedForMessage(c.Token), c.Quoted) << c.Quoted;
  }

  // As the parser reports them: the line, the quoted token, and nothing of
  // the token past its quoted part.
  for (const std::string& token : {std::string("F4\0rest", 7), std::string("\x1b[31mred"), huge}) {
    try {
      ParseKeyScript("Enter\n" + token + " Esc\n");
      ADD_FAILURE() << "parsed " << QuotedForMessage(token);
    } catch (const ScriptError& error) {
      const std::string message = error.what();
      EXPECT_EQ(error.Line, 2);
      EXPECT_NE(message.find(QuotedForMessage(token)), std::string::npos) << message;
      // Holds for the token of 3 MiB too, so the message does not grow with the script.
      EXPECT_LT(message.size(), 200u);
      for (const char c : message) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << message;
    }
  }
}

TEST(KeyScriptParse, OnlyARegularFileIsAScript) {
  const auto directory = std::filesystem::temp_directory_path() / ("velk_key_script_dir_" + std::to_string(::getpid()));
  std::filesystem::create_directories(directory);
  const auto fifo = directory / "fifo";
  // The owner may read the FIFO, so a refusal comes from the kind of file and not from its
  // permissions.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A FIFO without a writer: a read that waited for one would hang here.
  for (const auto& path : {directory, fifo}) {
    try {
      LoadKeyScript(path.string());
      ADD_FAILURE() << "loaded " << path;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos) << error.what();
    }
  }
  std::filesystem::remove_all(directory);
}

// However a script is made, its steps take a small multiple of its size:
// a typed text is kept as its bytes, keys in a row as one step.
TEST(KeyScriptMemory, StaysWithinASmallMultipleOfTheScriptsSize) {
  // Adds whole pieces only and stops before going over the size, so no token is cut in half at the
  // end.
  auto repeated = [](const std::string& piece, std::size_t bytes) {
    std::string text;
    while (text.size() + piece.size() <= bytes) text += piece;
    return text;
  };
  constexpr std::size_t kSize = 1 << 20;
  // The limits are bytes of steps for each byte of script. A one-letter key with its blank is 2
  // bytes, so 11 allows 22 bytes for a key; a text of one letter and a key after it are 6 bytes,
  // so 20 allows 120 for the two steps.
  const struct {
    const char* Name;
    std::string Script;
    std::size_t MaxBytesPerScriptByte;
  } cases[] = {
      {"one long text", "\"" + std::string(kSize - 2, 'a') + "\"", 2},
      {"one text a line", repeated("\"sin(x)*x+1\"\n", kSize), 5},
      {"keys", repeated("Enter F4 Alt-X ", kSize), 5},
      {"one-letter keys", repeated("a ", kSize), 11},
      {"a key a line", repeated("a\n", kSize), 11},
      {"marked keys", repeated("!a ", kSize), 7},
      // The worst: a step for each text of one letter and each key after it.
      {"keys between texts", repeated("\"x\" a ", kSize), 20},
      {"clicks", repeated("click:1,2\n", kSize), 6},
      {"pauses", repeated("wait:0\n", kSize), 8},
      {"snapshots", repeated("snap:a\n", kSize), 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const KeyScript script = ParseKeyScript(c.Script);
    // An empty script would meet any limit, so it must not get that far.
    ASSERT_FALSE(script.empty());
    EXPECT_LE(KeyScriptMemoryBytes(script), c.MaxBytesPerScriptByte * c.Script.size())
        << KeyScriptMemoryBytes(script) << " bytes for " << c.Script.size();
  }
}

// At exactly the limit the file is read and its NULs fail in the parser with a ScriptError; one
// byte more and it is refused for its length with another error. Each handler checks which size
// led to it.
TEST(KeyScriptMemory, AScriptLongerThanAPersonWritesIsRefusedUnread) {
  const auto path = std::filesystem::temp_directory_path() / ("velk_key_script_long_" + std::to_string(::getpid()));
  for (const std::size_t size : {kMaxKeyScriptBytes, kMaxKeyScriptBytes + 1}) {
    SCOPED_TRACE(size);
    { std::ofstream create(path); }
    // Growing a file this way fills it with NULs, with no need to write the content.
    std::filesystem::resize_file(path, size);
    // A file of NULs: read whole, it would fail at its first line instead.
    try {
      LoadKeyScript(path.string());
      ADD_FAILURE() << "parsed a file of NULs";
    } catch (const ScriptError& error) {
      EXPECT_EQ(size, kMaxKeyScriptBytes) << error.what();
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(size, kMaxKeyScriptBytes + 1) << error.what();
      EXPECT_NE(std::string(error.what()).find("longer than " + std::to_string(kMaxKeyScriptBytes) + " bytes"),
                std::string::npos)
          << error.what();
    }
  }
  std::filesystem::remove(path);
}

TEST(KeyScriptPaths, ScriptAndSnapshotsAreTakenFromTheGivenDirectory) {
  namespace fs = std::filesystem;
  const fs::path base = fs::temp_directory_path() / ("velk_key_script_base_" + std::to_string(::getpid()));
  fs::create_directories(base / "pictures");
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // it is loaded.
  std::ofstream(base / "lesson.txt") << "F4 snap:a.png\nsnap:pictures/b.png snap:/tmp/c.png\n";

  KeyScript script = LoadKeyScript("lesson.txt", base.string());
  // Relative paths are joined to the base directory and an absolute one is kept. Only the
  // directory of a snapshot has to exist: a.png itself is never made here.
  AnchorSnapshotPaths(script, base.string());
  std::vector<std::string> paths;
  for (const ScriptStep& step : script) {
    if (const auto* snap = std::get_if<ScriptSnap>(&step.Action)) paths.push_back(snap->Path);
  }
  EXPECT_EQ(paths, (std::vector<std::string>{(base / "a.png").string(), (base / "pictures/b.png").string(),
                                             "/tmp/c.png"}));

  // A snapshot whose directory is missing fails at its line at once.
  const struct {
    const char* Text;
    int Line;
  } missing[] = {{"F4\nEsc snap:missing/x.png\n", 2}, {"snap:a.png\n\nsnap:/no/such/dir/x.png", 3}};
  for (const auto& c : missing) {
    SCOPED_TRACE(c.Text);
    KeyScript bad = ParseKeyScript(c.Text);
    try {
      AnchorSnapshotPaths(bad, base.string());
      ADD_FAILURE() << "accepted";
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.Line, c.Line);
      EXPECT_NE(std::string(error.what()).find("does not exist"), std::string::npos) << error.what();
    }
  }
  // A missing script is named as it was given.
  try {
    LoadKeyScript("missing.txt", base.string());
    ADD_FAILURE() << "loaded";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("the key script missing.txt:"), std::string::npos) << error.what();
  }
  fs::remove_all(base);
}

}  // namespace
}  // namespace velk
