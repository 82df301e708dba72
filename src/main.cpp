// velk: formulas, graphs and their analysis for teaching.

#include <unistd.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "shell/command_line.h"
#include "platform/display.h"
#include "platform/key_script.h"
#include "shell/program.h"

// The exit status is 2 for a command line that does not parse, 0 after the usage text, 1 when
// RunProgram throws, and otherwise what RunProgram returns.
int main(int argc, char** argv) {
  using namespace velk;
  StartOptions options;
  try {
    // Starts at argv + 1 to leave out the program's own name.
    options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    std::cerr << "velk: " << error.what() << "\n" << UsageText();
    return 2;
  }
  if (options.ShowUsage) {
    std::cout << UsageText();
    return 0;
  }
  std::error_code noDirectory;
  // Has to come before EnterDirectories, which may change the working directory. The error_code
  // overload reports a failure without throwing, so a directory that was deleted meanwhile does
  // not stop the start.
  options.CallerDirectory = std::filesystem::current_path(noDirectory).string();
  const AccountWarning account = AccountWarningFor(::geteuid());
  if (!account.Message.empty()) std::cerr << account.Message << "\n";
  options.AccountHint = account.Hint;
  const DirectoryOutcome directories = EnterDirectories(options.Directories);
  // A directory that could not be entered is reported but does not end the program; it goes on in
  // the current one.
  for (const auto& [word, reason] : directories.NotEntered) {
    std::cerr << "velk: cannot work in " << word << ": " << reason << "; working in "
              << std::filesystem::current_path().string() << "\n";
  }
  if (directories.ReadOnly) {
    std::cerr << "velk: the directory " << std::filesystem::current_path().string()
              << " cannot be written: the workspace will not be stored there\n";
  }
  options.DirectoryHint = DirectoryHint(directories);
  try {
    // Handlers are tried in order, so the two specific ones stand before std::exception, which
    // would otherwise catch any type derived from it and lose their advice.
    return RunProgram(options);
  } catch (const DisplayError& error) {
    std::cerr << "velk: cannot open the program's window: " << error.what() << "\n"
              << "  Start it from a desktop session, or play a key script without a window:\n"
              << "    velk --headless --script FILE\n"
              << "  or give it a virtual display: xvfb-run velk\n";
  } catch (const ScriptError& error) {
    std::cerr << "velk: key script " << EscapedForMessage(options.ScriptPath.value_or("")) << ", "
              << error.what() << "\n";
  } catch (const std::exception& error) {
    // A snapshot that cannot be written, a script file that cannot be read.
    std::cerr << "velk: " << error.what() << "\n";
  }
  return 1;
}
