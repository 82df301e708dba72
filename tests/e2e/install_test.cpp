// The installed program finds its help file and title picture in
// <prefix>/share/velk, and goes without them where there are none.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/program_runner.h"
#include "platform/png_reader.h"

namespace velk {
namespace {

// Runs `program` headless in `dir` on the script; the exit status.
int RunIn(const std::filesystem::path& dir, const std::filesystem::path& program, const std::string& script) {
  std::ofstream(dir / "script.txt") << script;
  const std::string command = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy '" + program.string() +
                              "' --headless --script script.txt 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Install, TheInstalledProgramFindsItsHelpBesideIt) {
  const testing::ProgramDirectory scratch("install");
  const std::filesystem::path prefix = scratch.Path("prefix");
  const std::string install = "cmake --install '" + std::string(VELK_BINARY_DIR) + "' --prefix '" + prefix.string() +
                              "' > /dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0);
  for (const char* file : {"bin/velk", "share/velk/Velk1pol.Hlp", "share/velk/V.PCX",
                           "share/applications/velk.desktop", "share/icons/hicolor/64x64/apps/velk.png"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix / file)) << file;
  }

  // The help contents cover the middle of the screen in the help colour.
  const std::filesystem::path work = scratch.Path("work");
  std::filesystem::create_directories(work);
  ASSERT_EQ(RunIn(work, prefix / "bin/velk", "Ctrl-F1 snap:help.png Esc\n"), 0);
  const testing::PalettePng withHelp = testing::ReadPalettePng((work / "help.png").string());
  ASSERT_GT(withHelp.Width, 0);
  EXPECT_EQ(withHelp.At(320, 240), 3);

  // The same program alone in a directory has no help: the key does nothing.
  const std::filesystem::path bare = scratch.Path("bare");
  std::filesystem::create_directories(bare / "bin");
  std::filesystem::copy_file(prefix / "bin/velk", bare / "bin/velk");
  ASSERT_EQ(RunIn(work, bare / "bin/velk", "Ctrl-F1 snap:nohelp.png Esc\n"), 0);
  const testing::PalettePng withoutHelp = testing::ReadPalettePng((work / "nohelp.png").string());
  EXPECT_NE(withoutHelp.At(320, 240), 3);
}

TEST(Install, TheInstalledProgramWithoutADisplaySaysHowToRunIt) {
  const testing::ProgramDirectory scratch("install-no-display");
  const std::filesystem::path prefix = scratch.Path("prefix");
  const std::string install = "cmake --install '" + std::string(VELK_BINARY_DIR) + "' --prefix '" + prefix.string() +
                              "' > /dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0);
  const std::string command = "cd '" + scratch.Path("").string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
                              "-u SDL_VIDEODRIVER '" + (prefix / "bin/velk").string() + "' 2> stderr.txt";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
  const std::string said = testing::ProgramDirectory::ReadText(scratch.Path("stderr.txt"));
  for (const char* part : {"no display", "--headless --script FILE", "xvfb-run velk"}) {
    EXPECT_NE(said.find(part), std::string::npos) << part << " in " << said;
  }
  // Nothing of the window library's own noise before it.
  EXPECT_EQ(said.find("XDG_RUNTIME_DIR"), std::string::npos) << said;
  EXPECT_FALSE(std::filesystem::exists(scratch.Path("VELK1.DSK")));
}

// The desktop's menus file a program under its one main category; two
// put it in two places (and some menus show it twice).
TEST(Install, TheDesktopEntryNamesOneMainCategory) {
  std::ifstream entry(std::string(VELK_SOURCE_DIR) + "/data/velk.desktop");
  std::string line, categories;
  while (std::getline(entry, line)) {
    if (line.rfind("Categories=", 0) == 0) categories = line.substr(11);
  }
  const char* const kMain[] = {"AudioVideo", "Audio",   "Video",    "Development", "Education", "Game",
                               "Graphics",   "Network", "Office",   "Science",     "Settings",  "System",
                               "Utility"};
  int main = 0;
  std::size_t start = 0;
  while (start < categories.size()) {
    const std::size_t end = categories.find(';', start);
    const std::string category = categories.substr(start, end - start);
    for (const char* name : kMain) main += category == name;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  EXPECT_EQ(main, 1) << categories;
  if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0) GTEST_SKIP() << "no desktop-file-validate";
  const std::string validate = "desktop-file-validate '" + std::string(VELK_SOURCE_DIR) + "/data/velk.desktop'";
  EXPECT_EQ(std::system(validate.c_str()), 0);
}

}  // namespace
}  // namespace velk
