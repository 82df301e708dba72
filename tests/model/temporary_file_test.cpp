// The names of the temporary files and the claim that keeps two objects,
// or an object and a user's file, from sharing one.

#include "model/temporary_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/scratch_directory.h"

namespace velk::testing {
namespace {

// A file that cannot be opened gives an empty string, so a deleted file also fails the comparisons
// with its expected text.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(TempFileNameAt, WritesTheTimeWithoutLeadingZeros) {
  EXPECT_EQ(TempFileNameAt({9, 5, 3, 7}, ".STA"), "9537.STA");
  // Different times may give the same name.
  EXPECT_EQ(TempFileNameAt({1, 23, 4, 5}, ".STA"), "12345.STA");
  // The numbers are joined without separators: 1, 23, 4, 5 and 12, 3, 4, 5 both become 12345. This
  // is why a name alone cannot keep two objects apart.
  EXPECT_EQ(TempFileNameAt({12, 3, 4, 5}, ".STA"), "12345.STA");
  EXPECT_EQ(TempFileNameAt({0, 0, 0, 0}, ".APR"), "0000.APR");
}

TEST(TemporaryFile, IsCreatedOnlyWhenClaimedAndErasedWithItsObject) {
  ScratchDirectory dir("temp-claim");
  const std::filesystem::path path = dir.Path("9537.STA");
  {
    TemporaryFile temp({9, 5, 3, 7}, ".STA", dir.Path());
    EXPECT_EQ(temp.Path(), path);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(temp.Claim());
    EXPECT_TRUE(std::filesystem::exists(path));
    // The claim must not take its own file for a stranger's and move on to another name.
    EXPECT_TRUE(temp.Claim()) << "a second claim keeps the file";
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(TemporaryFile, TwoObjectsOfTheSameHundredthGetTwoFiles) {
  ScratchDirectory dir("temp-twins");
  TemporaryFile first({1, 23, 4, 5}, ".STA", dir.Path());
  TemporaryFile second({12, 3, 4, 5}, ".STA", dir.Path());
  // The order of the claims decides the names: the first takes the plain one, the second finds it
  // in use and gets _2. Path and RecordName give the final name only after the claim.
  ASSERT_TRUE(first.Claim());
  ASSERT_TRUE(second.Claim());
  EXPECT_EQ(first.Path(), dir.Path("12345.STA"));
  EXPECT_EQ(second.Path(), dir.Path("12345_2.STA"));
  EXPECT_EQ(second.RecordName().Str(), dir.Path("12345_2.STA").string());
}

TEST(TemporaryFile, AUsersFileOfTheNameIsNeitherUsedNorErased) {
  ScratchDirectory dir("temp-user");
  {
    std::ofstream user(dir.Path("9537.STA"));
    user << "mine";
  }
  {
    TemporaryFile temp({9, 5, 3, 7}, ".STA", dir.Path());
    ASSERT_TRUE(temp.Claim());
    // An existing file counts as taken whoever made it, and the destructor erases only the file
    // that was claimed.
    EXPECT_EQ(temp.Path(), dir.Path("9537_2.STA"));
  }
  EXPECT_EQ(Contents(dir.Path("9537.STA")), "mine");
  EXPECT_FALSE(std::filesystem::exists(dir.Path("9537_2.STA")));
}

TEST(TemporaryFile, AnUnclaimedFileIsLeftAlone) {
  ScratchDirectory dir("temp-unclaimed");
  {
    std::ofstream other(dir.Path("9537.STA"));
    other << "another object's";
  }
  { TemporaryFile temp({9, 5, 3, 7}, ".STA", dir.Path()); }
  // Without a claim the object does not own the file at its path, so its destructor must not erase
  // it.
  EXPECT_EQ(Contents(dir.Path("9537.STA")), "another object's");
}

TEST(TemporaryFile, AClaimInADirectoryThatCannotBeWrittenFails) {
  ScratchDirectory dir("temp-missing");
  TemporaryFile temp({9, 5, 3, 7}, ".STA", dir.Path("no such directory"));
  // Failure is reported by the result, not by an exception, and leaves the object unclaimed.
  EXPECT_FALSE(temp.Claim());
  EXPECT_FALSE(temp.Claimed());
}

}  // namespace
}  // namespace velk::testing
