/*
 * Turns the words of the command line into StartOptions, enters the directories they name, and
 * words the messages about what went wrong. Parsing only records the words and throws on a bad
 * option; EnterDirectories changes the process's current directory afterwards. Its outcome goes to
 * DirectoryHint, which builds text for the status panel in code page 852.
 */
#include "shell/command_line.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/cp852.h"

namespace velk {

namespace {

std::string Upper(std::string word) {
  // The cast to unsigned char matters: std::toupper is undefined for negative values, which the
  // bytes of UTF-8 letters can be where char is signed.
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return word;
}

std::optional<GraphicsMode> ModeOfWord(const std::string& word) {
  const std::string upper = Upper(word);
  if (upper == "EGA") return GraphicsMode::Ega;
  if (upper == "CGA") return GraphicsMode::Cga;
  if (upper == "VGA") return GraphicsMode::Vga;
  if (upper == "HERC") return GraphicsMode::Herc;
  return std::nullopt;
}

}  // namespace

StartOptions ParseCommandLine(const std::vector<std::string>& words) {
  StartOptions options;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--headless") {
      options.Headless = true;
    } else if (word == "--script") {
      if (i + 1 >= words.size()) throw std::invalid_argument("--script needs a file name");
      // The value is taken whatever it looks like, and ++i keeps the loop from reading it again:
      // in "--script --fresh" the file name is "--fresh".
      options.ScriptPath = words[++i];
    } else if (word == "--printer") {
      if (i + 1 >= words.size() || words[i + 1].empty()) {
        throw std::invalid_argument("--printer needs a device, a file or |command");
      }
      options.Printer = words[++i];
    } else if (word == "--title") {
      options.TitleWithScript = true;
    } else if (word == "--fresh") {
      options.Fresh = true;
    } else if (word == "--lenient") {
      options.LenientScript = true;
    } else if (word == "--help" || word == "-h") {
      options.ShowUsage = true;
    } else if (word.size() > 1 && word[0] == '-' && word[1] == '-') {
      // This test has to follow the known options, as they start with two dashes too. A word with
      // a single dash, such as "-x", passes it and ends up as a directory.
      throw std::invalid_argument("unknown option " + word);
    } else if (auto mode = ModeOfWord(word)) {
      // Mode words win over directories, so a directory called "cga" has to be given as "./cga".
      options.Mode = *mode;
    } else {
      options.Directories.push_back(word);
    }
  }
  return options;
}

std::string UsageText() {
  return "usage: velk [EGA|CGA|VGA|HERC] [DIRECTORY] [--headless] [--script FILE] [--fresh] [--title]\n"
         "            [--lenient] [--printer DEST]\n"
         "  EGA, CGA, VGA, HERC  screen mode (640x350, 640x200, 640x480, 720x348);\n"
         "                       the last one given wins, VGA by default\n"
         "  DIRECTORY            work in this directory (C: is /, H: the home directory)\n"
         "  --headless           no window; needs --script to be useful\n"
         "  --script FILE        read keys, clicks and snapshots from FILE (FILE and the\n"
         "                       snapshots' paths are taken from where the command is typed)\n"
         "  --fresh              start with empty slots; read and store no VELK1.DSK\n"
         "  --title              show the title screen of a first start in a script run too\n"
         "  --lenient            a script's text may reach the menu bar, and it may end in\n"
         "                       a dialog, without an error\n"
         "  --printer DEST       PrtSc prints to DEST: a device, a file, or |command run\n"
         "                       by the shell (before VELK_PRINTER; else /dev/lp0)\n"
         "  --help               this text\n";
}

std::string DirectoryOfWord(const std::string& word, const std::string& home) {
  if (word.size() >= 2 && word[1] == ':' && std::isalpha(static_cast<unsigned char>(word[0]))) {
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    // With home "/home/user", "H:\docs" becomes "\docs", "/docs", "docs" and at last
    // "/home/user/docs". The leading slashes must go, because joining an absolute path to base
    // would drop base.
    std::string rest = word.substr(2);
    std::replace(rest.begin(), rest.end(), '\\', '/');
    while (!rest.empty() && rest.front() == '/') rest.erase(rest.begin());
    std::filesystem::path base;
    if (drive == 'C') base = "/";
    else if (drive == 'H') base = home.empty() ? std::filesystem::path("/") : std::filesystem::path(home);
    else return word;  // a drive we do not map: tried as it stands, and fails
    return (base / rest).string();
  }
  return word;
}

DirectoryOutcome EnterDirectories(const std::vector<std::string>& directories) {
  const char* homeVar = std::getenv("HOME");
  // HOME may be unset, and a std::string must not be built from a null pointer.
  const std::string home = homeVar ? homeVar : "";
  DirectoryOutcome outcome;
  for (const auto& word : directories) {
    std::error_code error;
    // A relative word starts from wherever the words before it led, so "a" and "b" end in a/b. The
    // error_code form reports a failure without throwing, and the loop goes on with the next word.
    std::filesystem::current_path(DirectoryOfWord(word, home), error);
    if (error) outcome.NotEntered.emplace_back(word, error.message());
  }
  // Asked only after the loop, so that it concerns the directory finally worked in.
  outcome.ReadOnly = ::access(".", W_OK) != 0;
  return outcome;
}

std::string DirectoryHint(const DirectoryOutcome& outcome) {
  std::vector<std::string> lines;
  for (const auto& [word, reason] : outcome.NotEntered) {
    // Converted before it is measured: code page 852 has one byte per character, so the cut at 21
    // plus three dots gives 24 columns and splits no letter.
    const std::string shown = ToCp852(word);
    lines.push_back(ToCp852("Nie ma katalogu:"));
    lines.push_back(shown.size() > 24 ? shown.substr(0, 21) + "..." : shown);
  }
  if (outcome.ReadOnly) lines.push_back(ToCp852("Katalog bez prawa zapisu"));
  std::string hint;
  for (const std::string& line : lines) hint += (hint.empty() ? "" : "\r") + line;
  return hint;
}

AccountWarning AccountWarningFor(unsigned effectiveUserId) {
  if (effectiveUserId != 0) return {};
  return {ToCp852("Uruchomiono jako root!\rLepiej jako użytkownik"),
          "velk: running as root: every file on the machine can be saved over; start it as yourself"};
}

}  // namespace velk
