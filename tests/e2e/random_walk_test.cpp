// Random key and click scripts as a child at the keyboard would type them,
// in a directory tree with the user's files above it: whatever the walk
// does in the chooser, the data editor and the commands, it replaces no
// file the user had, since the one key that agrees to replace a file, T,
// is never pressed. The walk runs as root in a mount namespace of its own
// where everything but the tree is read-only, so that the drive C: and the
// system's directories can be walked into and nothing outside the tree can
// be harmed; without such a namespace the test is skipped.
//
// VELK_WALK_SCRIPTS sets the number of scripts (1000 by default) and
// VELK_WALK_SEED the first seed, for longer runs outside the suite.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/program_runner.h"

namespace velk::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kLanes = 4;

int EnvironmentNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

// Names and texts a walk types; none holds a "t" or a "T". A lane starts in
// up/tree/laneN, so "\..\.." is up/ and "\..\..\.." the top of the tree.
const std::vector<std::string> kTypedNames = {
    "\\..",
    "\\..\\..",
    "\\..\\..\\..",
    "\\..\\..\\VELK1.DSK",
    "\\..\\..\\wykres.pcx",
    "\\..\\..\\liczby.dan",
    "\\..\\..\\link.dsk",
    "\\..\\..\\brak.dsk",
    "\\..\\..\\..\\lekcja.dsk",
    "\\..\\..\\..\\opis.doc",
    "../../wykres.pcx",
    "../../../VELK1.DSK",
    "C:\\",
    "H:",
    "H:lekcja.dsk",
    "H:up\\liczby.dan",
    "W:",
    "Q:x",
    "x.dsk",
    "VELK1.DSK",
    "a/b",
    "1",
    "2 3",
    "0.5",
    "x^2",
    "sin(x)",
};

const std::vector<std::string> kKeys = {
    "Enter", "Enter", "Enter", "Enter", "Esc",   "Esc",   "Up",        "Down",  "Down",   "Left",       "Right",
    "Right", "PgUp",  "PgDn",  "Home",  "End",   "Tab",   "Backspace", "Del",   "Ins",    "Space",      "F1",
    "F2",    "F2",    "F3",    "F4",    "F4",    "F5",    "F5",        "F6",    "F7",     "F8",         "F9",
    "F10",   "Alt-X", "Alt-F", "Alt-T", "Alt-S", "Alt-P", "Alt-G",     "Alt-B", "Ctrl-Y", "Shift-Down", "n",
    "N",     "y",     "c",     "h",     "w",     "a",     "x",         "e",     "1",      "5",          "!Esc",
};

// Ways into the chooser for a name from the menu bar: "Zapisz jako" of
// "Obiekt", F2 while there is no current file, the data editor's "Plik"
// of a new sample, "Otwórz"; some of them straight into the name field.
// And a function, so that there is something to save.
const std::vector<std::string> kRoutes = {
    "Enter Down Down Down Down Down Enter",
    "Enter Down Down Down Down Down Enter Enter",
    "Alt-S F4 Down Enter Enter \"1\" Enter \"2\" Enter \"3\" F5",
    "Alt-S F4 Down Enter Enter \"4\" F5 Enter",
    "F2",
    "F2 Enter",
    "F3",
    "F4 \"x\" Enter Enter Enter",
};

// A text step of a key script: the text in quotes, a backslash or a quote
// in it escaped.
std::string TextStep(const std::string& text) {
  std::string step = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"') step += '\\';
    step += c;
  }
  return step + "\"";
}

std::string RandomScript(std::mt19937& random) {
  std::ostringstream script;
  const int steps = 10 + static_cast<int>(random() % 50);
  for (int i = 0; i < steps; ++i) {
    const unsigned kind = random() % 20;
    if (kind < 9) {
      script << kKeys[random() % kKeys.size()];
    } else if (kind < 13) {
      // A name typed is often ended at once, as a user does.
      script << TextStep(kTypedNames[random() % kTypedNames.size()]) << (random() % 2 ? " Enter" : "");
    } else if (kind < 16) {
      script << kRoutes[random() % kRoutes.size()];
    } else if (kind < 19) {
      script << "click:" << random() % 640 << "," << random() % 480;
    } else {
      script << "rclick:" << random() % 640 << "," << random() % 480;
    }
    script << (i % 12 == 11 ? "\n" : " ");
  }
  script << "\n";
  return script.str();
}

// What a file is now: its bytes and its inode, so that a file renamed over
// it shows even with the same bytes; for a link where it leads.
struct FileMark {
  bool IsLink = false;
  std::string Target;
  ino_t Inode = 0;
  std::string Bytes;
  friend bool operator==(const FileMark&, const FileMark&) = default;
};

FileMark MarkOf(const fs::path& path) {
  FileMark mark;
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) return mark;
  mark.IsLink = S_ISLNK(info.st_mode);
  mark.Inode = info.st_ino;
  if (mark.IsLink) {
    mark.Target = fs::read_symlink(path).string();
  } else {
    mark.Bytes = ProgramDirectory::ReadText(path);
  }
  return mark;
}

// The walk's driver: a private mount namespace, everything read-only but
// the tree, a check of that, then the scripts of each lane one after the
// other in the lane's directory, four lanes at once.
const char* const kDriver = R"sh(set -u
root="$1"; velk="$2"
mount --make-rprivate / || exit 77
mount --bind "$root" "$root" || exit 77
findmnt -rn -o TARGET | while read -r m; do
  [ "$m" = "$root" ] && continue
  mount -o remount,bind,ro "$m" 2>/dev/null
done
for place in / /tmp /usr/bin /etc /root /dev /dev/shm /var/tmp /run "$(dirname "$velk")"; do
  if [ -d "$place" ] && touch "$place/.velk-walk-probe" 2>/dev/null; then
    rm -f "$place/.velk-walk-probe"; echo "still writable: $place" >&2; exit 77
  fi
done
export HOME="$root" VELK_PRINTER="$root/printer.out" SDL_VIDEODRIVER=dummy
for lane in 0 1 2 3; do
  (
    cd "$root/up/tree/lane$lane" || exit 1
    for script in "$root"/scripts/$lane-*.txt; do
      timeout 30 "$velk" --headless --lenient --script "$script" >/dev/null 2>>"$root/stderr-$lane.txt"
      echo "$? $script" >> "$root/status-$lane.txt"
    done
  ) &
done
wait
exit 0
)sh";

TEST(RandomWalk, ScriptsInATreeReplaceNoFileAboveIt) {
  // Root makes the namespace itself; another user as root of a user
  // namespace of its own, where the kernel allows one.
  std::string unshare = "unshare -m";
  if (std::system("unshare -m true >/dev/null 2>&1") != 0) unshare = "unshare -Urm";
  if (std::system((unshare + " true >/dev/null 2>&1").c_str()) != 0) {
    GTEST_SKIP() << "no mount namespace can be made here";
  }
  const int scripts = EnvironmentNumber("VELK_WALK_SCRIPTS", 1000);
  const int seed = EnvironmentNumber("VELK_WALK_SEED", 2601);
  ProgramDirectory dir("walk");
  const fs::path root = fs::canonical(dir.Path(""));
  fs::create_directories(root / "scripts");
  for (int lane = 0; lane < kLanes; ++lane) {
    fs::create_directories(root / "up" / "tree" / ("lane" + std::to_string(lane)) / "a" / "b");
  }
  // The user's files above the tree: none of them an object file, which
  // "Otwórz" would make the current file that "Zapisz" writes without a
  // question.
  const std::map<std::string, std::string> decoys = {
      {"VELK1.DSK", "a workspace of another lesson\n"},
      {"lekcja.dsk", "notes for the lesson\n"},
      {"opis.doc", std::string(5000, 'o')},
      // An object file cut short: "Otwórz" keeps a copy of it and does not
      // make it the current file.
      {"up/VELK1.DSK", std::string("\0\xff\0\x01\0\0\0\0\0\0\0\0", 12) + "cut short"},
      {"up/wykres.pcx", std::string(300, '\n')},
      {"up/liczby.dan", "1 2 3 4 5\r\n6 7 8 9 10\r\n"},
  };
  std::map<std::string, FileMark> before;
  for (const auto& [name, bytes] : decoys) {
    std::ofstream(root / name, std::ios::binary) << bytes;
    before[name] = MarkOf(root / name);
  }
  fs::create_symlink("../opis.doc", root / "up" / "link.dsk");
  fs::create_symlink("../nic.dsk", root / "up" / "brak.dsk");
  before["up/link.dsk"] = MarkOf(root / "up" / "link.dsk");
  before["up/brak.dsk"] = MarkOf(root / "up" / "brak.dsk");

  std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
  for (int i = 0; i < scripts; ++i) {
    std::ofstream(root / "scripts" / (std::to_string(i % kLanes) + "-" + std::to_string(i) + ".txt"))
        << RandomScript(random);
  }
  std::ofstream(root / "driver.sh") << kDriver;
  const std::string command = unshare + " sh '" + (root / "driver.sh").string() + "' '" + root.string() + "' '" +
                              std::string(VELK_BINARY_DIR) + "/velk' 2>'" + (root / "driver.txt").string() + "'";
  const int status = std::system(command.c_str());
  const int driverExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (driverExit == 77) {
    GTEST_SKIP() << "the namespace cannot be made read-only: " << ProgramDirectory::ReadText(root / "driver.txt");
  }
  ASSERT_EQ(driverExit, 0) << ProgramDirectory::ReadText(root / "driver.txt");

  int runs = 0;
  for (int lane = 0; lane < kLanes; ++lane) {
    std::ifstream statuses(root / ("status-" + std::to_string(lane) + ".txt"));
    int code = 0;
    std::string script;
    while (statuses >> code >> script) {
      ++runs;
      // 0, or 1 when a save at the end could not be made (the walk may
      // leave a name there that no file can replace).
      EXPECT_LE(code, 1) << script << "\n" << ProgramDirectory::ReadText(script);
    }
  }
  EXPECT_EQ(runs, scripts);
  for (int lane = 0; lane < kLanes; ++lane) {
    // Every script was read whole: a step that did not parse would end the
    // run at its start. In a sanitizer build, no report either.
    const std::string said = ProgramDirectory::ReadText(root / ("stderr-" + std::to_string(lane) + ".txt"));
    for (const char* bad : {"key script", "Sanitizer", "runtime error"}) {
      EXPECT_EQ(said.find(bad), std::string::npos) << said.substr(0, 2000);
    }
  }
  for (const auto& [name, mark] : before) EXPECT_EQ(MarkOf(root / name), mark) << name << " was replaced";
  EXPECT_FALSE(fs::exists(root / "nic.dsk")) << "a file was made through a link";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace velk::testing
