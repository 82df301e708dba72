/*
 * Checks how names on disk become the entries of a file list. The first test feeds single names to
 * ShownFileName. The others fill a fresh scratch directory, read it with ReadDirectoryEntries and
 * compare both sides of each entry, the short form on view and the name that opens the file.
 * Positions in the result matter, as the tests index it by the expected sort order.
 */
#include "ui/file_list.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/cp852.h"
#include "support/scratch_directory.h"

namespace velk {
namespace {

using testing::ScratchDirectory;

namespace fs = std::filesystem;

TEST(ShownFileName, LowerCasesFilesMarksDirectoriesAndCutsAtTwelve) {
  const struct {
    const char* OnDisk;
    bool IsDirectory;
    // Text in code page 852, one byte to a character. So the two Chinese characters, six bytes in
    // UTF-8, give two question marks and not six.
    std::string Shown;
  } cases[] = {
      {"Data.TXT", false, "data.txt"},
      {"SubDir", true, "\\SubDir"},                  // a directory keeps its case
      {"abcdefghijklmnop.dat", false, "abcdefghijkl"},
      {"ABCDEFGHIJKL", true, "\\ABCDEFGHIJK"},      // twelve letters lose the last one
      {"ŻABA.txt", false, ToCp852("Żaba.txt")},     // only A to Z change case
      {"数据.txt", false, "??.txt"},                 // no such characters in code page 852
      {"\xff\xfe.dat", false, "??.dat"},              // bytes that are no UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(ShownFileName(c.OnDisk, c.IsDirectory), c.Shown) << c.OnDisk;
}

class DirectoryEntries : public ::testing::Test {
 protected:
  // Unreadable directories of a test are made readable again for the
  // scratch directory's removal.
  void TearDown() override { fs::permissions(Dir, fs::perms::owner_all); }
  void Touch(const std::string& name) const { std::ofstream(Dir / name) << "x"; }

  // Must stay above Dir, whose initialiser reads its path.
  ScratchDirectory Scratch{"list"};
  fs::path Dir = Scratch.Path();
};

std::vector<std::string> ShownOf(const std::vector<FileEntry>& entries) {
  std::vector<std::string> shown;
  for (const FileEntry& entry : entries) shown.push_back(entry.Shown);
  return shown;
}

TEST_F(DirectoryEntries, SortedInByteOrderWithTheParentAndWithoutHiddenOrSpecialEntries) {
  for (const char* name : {"zeta", "Alpha", "1st", "B", ".hidden"}) Touch(name);
  fs::create_directory(Dir / "Sub");
  fs::create_directory_symlink(Dir / "Sub", Dir / "link");
  // The target does not exist, so the link is neither a file nor a directory and the expected list
  // leaves it out.
  fs::create_symlink(Dir / "nowhere", Dir / "dangling");
  ASSERT_EQ(::mkfifo((Dir / "pipe").c_str(), 0600), 0);

  const std::vector<FileEntry> entries = ReadDirectoryEntries(Dir);
  // Digits before "\", "\" before lower-case letters.
  EXPECT_EQ(ShownOf(entries),
            (std::vector<std::string>{"1st", "\\..", "\\Sub", "\\link", "alpha", "b", "zeta"}));
  EXPECT_EQ(entries[1].Name, "..");
  EXPECT_TRUE(entries[3].IsDirectory) << "a link to a directory is a directory";
  EXPECT_EQ(entries[4].Name, "Alpha") << "opened by its name on disk";
  EXPECT_FALSE(entries[4].IsDirectory);
}

TEST_F(DirectoryEntries, NamesThatLookAlikeKeepTheirOwnNames) {
  for (const char* name : {"report-2024-final.txt", "report-2024-draft.txt", "README", "readme"}) Touch(name);
  // Equal shown forms are ordered by the name on disk: "README" comes before "readme" because "R"
  // is the smaller byte, and "draft" before "final". The fifth entry is "\..", at index 0.
  const std::vector<FileEntry> entries = ReadDirectoryEntries(Dir);
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[1].Shown, "readme");
  EXPECT_EQ(entries[1].Name, "README");
  EXPECT_EQ(entries[2].Name, "readme");
  EXPECT_EQ(entries[3].Shown, "report-2024-");
  EXPECT_EQ(entries[3].Name, "report-2024-draft.txt");
  EXPECT_EQ(entries[4].Name, "report-2024-final.txt");
}

TEST_F(DirectoryEntries, TheRootHasNoParentEntry) {
  for (const FileEntry& entry : ReadDirectoryEntries("/")) EXPECT_NE(entry.Name, "..");
}

TEST_F(DirectoryEntries, AnUnreadableDirectoryListsNothing) {
  // Not even "\.." is listed for a directory that does not exist.
  EXPECT_TRUE(ReadDirectoryEntries(Dir / "gone").empty());
  Touch("plain");
  EXPECT_TRUE(ReadDirectoryEntries(Dir / "plain").empty()) << "a file is no directory";
  if (::geteuid() != 0) {  // root reads every directory
    fs::create_directory(Dir / "closed");
    fs::permissions(Dir / "closed", fs::perms::none);
    EXPECT_TRUE(ReadDirectoryEntries(Dir / "closed").empty());
    // TearDown resets only Dir itself, not what is below it, so this directory gets its
    // permissions back here.
    fs::permissions(Dir / "closed", fs::perms::owner_all);
  }
}

}  // namespace
}  // namespace velk
