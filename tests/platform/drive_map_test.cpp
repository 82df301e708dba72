#include "platform/drive_map.h"

#include <gtest/gtest.h>

#include <optional>

namespace velk {
namespace {

namespace fs = std::filesystem;

TEST(DriveMap, RootHomeAndTheWorkingDirectory) {
  EXPECT_EQ(MakeDriveList("/home/anna/", "/home/anna/lekcje/./x/.."),
            (DriveList{{'C', "/"}, {'H', "/home/anna"}, {'W', "/home/anna/lekcje"}}));
  // Without a home there is no H:; a working directory that cannot be told
  // stands for the root.
  EXPECT_EQ(MakeDriveList("", ""), (DriveList{{'C', "/"}, {'W', "/"}}));
  EXPECT_EQ(MakeDriveList("relative", "/srv"), (DriveList{{'C', "/"}, {'W', "/srv"}}));
}

TEST(DriveMap, LettersInEitherCase) {
  const DriveList drives = MakeDriveList("/home/anna", "/srv/work");
  EXPECT_EQ(DriveOfLetter(drives, 'h')->Place, "/home/anna");
  EXPECT_EQ(DriveOfLetter(drives, 'W')->Place, "/srv/work");
  EXPECT_FALSE(DriveOfLetter(drives, 'a').has_value());
}

TEST(DriveMap, OnlyDrivesWhosePlacesExistAreListed) {
  const DriveList drives = ExistingDrives(MakeDriveList("/no/such/home", "/"));
  EXPECT_EQ(drives, (DriveList{{'C', "/"}, {'W', "/"}}));
}

TEST(DriveMap, ADirectoryIsShownOnTheDeepestDriveHoldingIt) {
  const DriveList drives = MakeDriveList("/home/anna", "/home/anna/lekcje");
  const struct {
    const char* Directory;
    char Current;
    char Shown;
  } cases[] = {
      {"/home/anna/lekcje/2024", 'C', 'W'},
      {"/home/anna/lekcje", 'H', 'W'},
      {"/home/anna/other", 'W', 'H'},
      {"/home/annabel", 'H', 'C'},  // a name that only begins like the place
      {"/etc", 'W', 'C'},
      {"/", 'H', 'C'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DriveOfDirectory(drives, c.Directory, c.Current), c.Shown) << c.Directory;
  }
  // Two drives of one place: the current one stays.
  const DriveList same = MakeDriveList("/home/anna", "/home/anna");
  EXPECT_EQ(DriveOfDirectory(same, "/home/anna/x", 'W'), 'W');
  EXPECT_EQ(DriveOfDirectory(same, "/home/anna/x", 'H'), 'H');
  EXPECT_EQ(DriveOfDirectory(same, "/home/anna/x", 'C'), 'H');
}

TEST(DriveMap, TypedNamesGoThroughTheDrives) {
  const DriveList drives = MakeDriveList("/home/anna", "/srv/work");
  const fs::path shown = "/srv/work/lekcje";
  const struct {
    const char* Typed;
    std::optional<fs::path> Path;
  } cases[] = {
      {"C:\\tmp\\x.dsk", fs::path("/tmp/x.dsk")},
      {"c:\\tmp\\x.dsk", fs::path("/tmp/x.dsk")},
      {"H:x.dsk", fs::path("/home/anna/x.dsk")},
      {"h:\\sub\\x.dsk", fs::path("/home/anna/sub/x.dsk")},
      {"W:..\\x.dsk", fs::path("/srv/x.dsk")},         // a drive's parent is reached through C:
      {"\\..\\up.dsk", fs::path("/srv/work/up.dsk")},  // as the listing writes the parent
      {"\\sub\\x.dsk", fs::path("/srv/work/lekcje/sub/x.dsk")},
      {"C:\\..\\..\\x.dsk", fs::path("/x.dsk")},  // no parent above the root
      {"C:", fs::path("/")},
      {"H:\\", fs::path("/home/anna")},
      {"Q:x.dsk", std::nullopt},  // no such drive
      {"x.dsk", fs::path("/srv/work/lekcje/x.dsk")},
      {"../x.dsk", fs::path("/srv/work/lekcje/../x.dsk")},  // neither: as typed
      {"a:b", std::nullopt},                                // A: is no drive here
      {"ab:c", fs::path("/srv/work/lekcje/ab:c")},          // a colon elsewhere is a character
  };
  for (const auto& c : cases) EXPECT_EQ(TypedPath(drives, shown, c.Typed), c.Path) << c.Typed;
}

}  // namespace
}  // namespace velk
