#pragma once
// Runs the built program headless in a directory of its own, from a key
// script, as a user's batch run would, and reads back the snapshots it
// leaves.

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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
