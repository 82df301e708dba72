#pragma once
// Runs the built program headless in a directory of its own, from a key
// script, as a user's batch run would, and reads back the snapshots it
// leaves.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/png_reader.h"
#include "ui/screen_layout.h"

namespace velk::testing {

struct ProgramRun {
  int ExitCode = -1;
  std::string Stderr;
};

class ProgramDirectory {
 public:
  // The process id keeps runs of the same test from two build trees at the
  // same time out of each other's directories.
  explicit ProgramDirectory(const std::string& name)
      : Dir(std::filesystem::temp_directory_path() /
            ("velk-e2e-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
  }
  ~ProgramDirectory() { std::filesystem::remove_all(Dir); }

  std::filesystem::path Path(const std::string& name) const { return Dir / name; }

  // How the program is started besides its script and words.
  struct Options {
    // Put before the program, as "timeout 20" or a change of user.
    std::string Prefix;
    // Without, a window (SDL's dummy driver) is opened.
    bool Headless = true;
    // What --script names; the script is written to script.txt.
    std::string ScriptPath = "script.txt";
  };

  // Writes the script and runs "velk --headless --script" on it with the
  // extra words first.
  ProgramRun Run(const std::string& script, const std::string& words = "") const {
    return Run(script, words, Options{});
  }
  ProgramRun Run(const std::string& script, const std::string& words, const Options& options) const {
    {
      std::ofstream file(Path("script.txt"));
      file << script;
    }
    const std::string command = "cd '" + Dir.string() + "' && SDL_VIDEODRIVER=dummy " + options.Prefix + " '" +
                                std::string(VELK_BINARY_DIR) + "/velk' " + words +
                                (options.Headless ? " --headless" : "") + " --script '" + options.ScriptPath +
                                "' 2> stderr.txt";
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Stderr = ReadText(Path("stderr.txt"));
    return run;
  }

  std::vector<std::uint8_t> ReadBytes(const std::string& name) const {
    std::ifstream file(Path(name), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
  }
  void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream file(Path(name), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

 private:
  std::filesystem::path Dir;
};

// A window run (SDL's dummy driver, so it waits for events that never
// come) in the directory, with standard error kept there.
inline pid_t StartWindowRun(const ProgramDirectory& dir, const std::string& stderrName = "stderr.txt") {
  const std::string program = std::string(VELK_BINARY_DIR) + "/velk";
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.Path("").c_str()) != 0) ::_exit(126);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (std::freopen(stderrName.c_str(), "w", stderr) == nullptr) ::_exit(126);
    ::execl(program.c_str(), "velk", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

// The exit status of the run (128 + the signal's number when a signal ended
// it), or nothing when it did not end within the limit and was killed.
inline std::optional<int> ExitStatusWithin(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return std::nullopt;
}

// Whether a run's output or a file's text says `part`.
inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Standard error without the line a run as root starts with (the tests run
// as root in CI).
inline std::string WithoutAccountWarning(std::string said) {
  const std::string warning = "velk: running as root";
  if (said.rfind(warning, 0) == 0) said.erase(0, said.find('\n') == std::string::npos ? said.size() : said.find('\n') + 1);
  return said;
}

// What the session tests check in the snapshots, in a namespace of its own
// so that a test file that still keeps copies of these compiles beside it.
namespace snapshot_checks {

// The screen the program runs on in these tests.
inline const ScreenLayout kVga(639, 479);

// The pixels of the colour in the rectangle (inclusive) of a snapshot.
inline int CountColour(const PalettePng& png, const IntRect& rect, int colour) {
  int count = 0;
  for (int y = rect.Y1; y <= rect.Y2; ++y)
    for (int x = rect.X1; x <= rect.X2; ++x) count += png.At(x, y) == colour;
  return count;
}

// A snapshot the run wrote in its directory; a failure when unreadable.
inline PalettePng Snapshot(const ProgramDirectory& dir, const std::string& name) {
  PalettePng png = ReadPalettePng(dir.Path(name).string());
  EXPECT_TRUE(png.Ok) << name;
  return png;
}

}  // namespace snapshot_checks
}  // namespace velk::testing
