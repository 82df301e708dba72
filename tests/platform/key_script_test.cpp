#include "platform/key_script.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace velk {
namespace {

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
  const KeyScript expected = {
      KeyStep(kKeyF4, 1),
      KeyStep(0x1F73, 1),
      KeyStep(0x0A28, 1, true),
      KeyStep(kKeyEnter, 1),
      KeyStep(kKeyAltX, 3),
      KeyStep(kKeyCtrlF1, 3),
      KeyStep(kKeyLeft, 3, true),
      KeyStep(kKeyAltF1, 3),
      KeyStep(120 << 8, 3),
      KeyStep(kKeyCtrlY, 3),
      {InputEvent::ButtonDown(MouseButton::Left, {120, 200}), false, 4},
      {InputEvent::ButtonDown(MouseButton::Right, {300, 10}), false, 4},
      {ScriptWait{300}, false, 4},
      {ScriptSnap{"out/plot.png"}, false, 4},
      KeyStep(kKeyEsc, 5, false, true),
      {InputEvent::Of(EventKind::PrintScreen), false, 5},
      KeyStep(0x2D78, 5),
      KeyStep(0x2D58, 5, true),
      KeyStep(0x1E41, 5, true),
      KeyStep(134 << 8, 5),
      KeyStep(kKeyPgDn, 5),
      {InputEvent{EventKind::PrintScreen, 0, true, MouseButton::Left, {}}, false, 5},
  };
  EXPECT_EQ(script, expected);
}

TEST(KeyScriptParse, TextEscapesBlanksAndUtf8) {
  const KeyScript script = ParseKeyScript("!\"a \\\"\\\\ż\"");
  ASSERT_EQ(script.size(), 5u);
  const KeyCode expected[] = {0x1E61, 0x3920, 0x2822, 0x2B5C, 0x00BE};
  for (std::size_t i = 0; i < script.size(); ++i) {
    EXPECT_EQ(std::get<InputEvent>(script[i].Action).Key, expected[i]) << i;
    EXPECT_TRUE(script[i].ForAbortPoll);
  }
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
      EXPECT_EQ(std::string(error.what()).rfind("line " + std::to_string(c.Line) + ": ", 0), 0u)
          << error.what();
    }
  }
}

TEST(KeyScriptParse, LoadsAFileAndNamesAMissingOne) {
  const auto path = std::filesystem::temp_directory_path() / "velk_key_script_test.txt";
  {
    std::ofstream file(path);
    file << "Enter\nEsc\n";
  }
  EXPECT_EQ(LoadKeyScript(path.string()).size(), 2u);
  std::filesystem::remove(path);
  try {
    LoadKeyScript(path.string());
    ADD_FAILURE() << "loaded a missing file";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos);
  }
}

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
      {std::string(40, 'x'), "\"" + std::string(40, 'x') + "\""},
      {std::string(41, 'x'), "\"" + std::string(40, 'x') + "\"... (41 bytes)"},
      {huge, "\"" + std::string(40, 'q') + "\"... (3145728 bytes)"},
      {std::string(39, 'x') + "ż", "\"" + std::string(39, 'x') + "ż\""},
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
      EXPECT_LT(message.size(), 200u);
      for (const char c : message) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << message;
    }
  }
}

TEST(KeyScriptParse, OnlyARegularFileIsAScript) {
  const auto directory = std::filesystem::temp_directory_path() / ("velk_key_script_dir_" + std::to_string(::getpid()));
  std::filesystem::create_directories(directory);
  const auto fifo = directory / "fifo";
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

}  // namespace
}  // namespace velk
