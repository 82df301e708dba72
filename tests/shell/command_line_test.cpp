/*
 * Checks how the words given at start become options, how DOS-style drive words become Linux
 * paths, and which warnings and hints the user gets. ParseCommandLine gets plain word lists and
 * either fills a StartOptions or throws. Turning a word into a path and entering it are later
 * steps, tested apart through DirectoryOfWord and EnterDirectories. DirectoryHint then turns the
 * outcome of entering into text for a narrow panel.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/cp852.h"

namespace velk {
namespace {

// A later mode word replaces an earlier one, so vga then ega gives Ega, and an empty list gives
// Vga. The check on Directories shows that a mode word is used up and not also kept as a
// directory.
TEST(CommandLine, ModeWordsInAnyCaseLastWins) {
  const struct {
    std::vector<std::string> words;
    GraphicsMode mode;
  } cases[] = {
      {{}, GraphicsMode::Vga},
      {{"herc"}, GraphicsMode::Herc},
      {{"HERC"}, GraphicsMode::Herc},
      {{"Cga"}, GraphicsMode::Cga},
      {{"vga", "ega"}, GraphicsMode::Ega},
      {{"EGA", "VGA"}, GraphicsMode::Vga},
  };
  for (const auto& c : cases) {
    const StartOptions options = ParseCommandLine(c.words);
    EXPECT_EQ(options.Mode, c.mode) << ::testing::PrintToString(c.words);
    EXPECT_TRUE(options.Directories.empty());
  }
}

// The word after --script belongs to it, so keys.txt is absent from Directories. Drive words stay
// as typed at this stage: C:\DATA is not yet a Linux path.
TEST(CommandLine, OtherWordsAreDirectoriesAndOurOptionsAreRecognised) {
  const StartOptions options =
      ParseCommandLine({"work", "--headless", "ega", "--script", "keys.txt", "C:\\DATA"});
  EXPECT_EQ(options.Directories, (std::vector<std::string>{"work", "C:\\DATA"}));
  EXPECT_TRUE(options.Headless);
  ASSERT_TRUE(options.ScriptPath.has_value());
  EXPECT_EQ(*options.ScriptPath, "keys.txt");
  EXPECT_EQ(options.Mode, GraphicsMode::Ega);
  EXPECT_FALSE(options.Fresh);
  EXPECT_TRUE(ParseCommandLine({"--help"}).ShowUsage);
  EXPECT_FALSE(options.LenientScript);
  const StartOptions fresh = ParseCommandLine({"lekcja", "--fresh", "--lenient"});
  EXPECT_TRUE(fresh.Fresh);
  EXPECT_TRUE(fresh.LenientScript);
  EXPECT_EQ(fresh.Directories, (std::vector<std::string>{"lekcja"}));
}

// Hint is CP852 text for the screen, with \r between its two lines.
TEST(AccountWarning, OnlyRootIsWarnedInBothPlaces) {
  const AccountWarning root = AccountWarningFor(0);
  EXPECT_EQ(root.Hint, ToCp852("Uruchomiono jako root!\rLepiej jako użytkownik"));
  EXPECT_NE(root.Message.find("running as root"), std::string::npos);
  for (unsigned user : {1u, 1000u, 65534u}) {
    const AccountWarning other = AccountWarningFor(user);
    EXPECT_TRUE(other.Hint.empty() && other.Message.empty()) << user;
  }
}

// The value may hold spaces, a bar or slashes and stays one word; a second --printer replaces the
// first.
TEST(CommandLine, PrinterTakesTheNextWordAsItStands) {
  EXPECT_FALSE(ParseCommandLine({"work"}).Printer.has_value());
  EXPECT_EQ(ParseCommandLine({"--printer", "|lp -d room12", "ega"}).Printer, "|lp -d room12");
  const StartOptions both = ParseCommandLine({"--printer", "a.prn", "--printer", "/dev/usb/lp0"});
  EXPECT_EQ(both.Printer, "/dev/usb/lp0");
  EXPECT_TRUE(both.Directories.empty());
}

TEST(CommandLine, BadOptionsAreReported) {
  EXPECT_THROW(ParseCommandLine({"--script"}), std::invalid_argument);
  EXPECT_THROW(ParseCommandLine({"--frobnicate"}), std::invalid_argument);
  EXPECT_THROW(ParseCommandLine({"--printer"}), std::invalid_argument);
  EXPECT_THROW(ParseCommandLine({"--printer", ""}), std::invalid_argument);
}

// C: stands for the root and H: for the home directory passed in; backslashes turn into slashes,
// and a missing slash after the drive is supplied.
TEST(CommandLine, DrivesMapToPlacesOfALinuxUser) {
  EXPECT_EQ(DirectoryOfWord("C:", "/home/ann"), "/");
  EXPECT_EQ(DirectoryOfWord("c:\\tmp\\x", "/home/ann"), "/tmp/x");
  EXPECT_EQ(DirectoryOfWord("H:lekcje", "/home/ann"), "/home/ann/lekcje");
  EXPECT_EQ(DirectoryOfWord("data/2", "/home/ann"), "data/2");
}

TEST(CommandLine, ADirectoryThatCannotBeEnteredIsPassedOver) {
  const auto start = std::filesystem::current_path();
  const auto target = std::filesystem::temp_directory_path();
  const DirectoryOutcome outcome = EnterDirectories({"/no/such/directory/anywhere", target.string(), "/no/such/either"});
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(target));
  // The current directory belongs to the whole process, so it is put back before the ASSERT that
  // could leave the test early.
  std::filesystem::current_path(start);
  ASSERT_EQ(outcome.NotEntered.size(), 2u);
  EXPECT_EQ(outcome.NotEntered[0].first, "/no/such/directory/anywhere");
  EXPECT_EQ(outcome.NotEntered[1].first, "/no/such/either");
  EXPECT_FALSE(outcome.NotEntered[0].second.empty());
}

TEST(DirectoryHint, NamesEachDirectoryNotEnteredAndAReadOnlyOne) {
  EXPECT_EQ(DirectoryHint({}), "");
  DirectoryOutcome outcome;
  outcome.NotEntered = {{"H:/lekcje", "No such file or directory"},
                        {"/a/very/long/directory/name/past/the/panel", "No such file or directory"}};
  outcome.ReadOnly = true;
  // The long name is cut to 21 characters plus three dots, 24 in all.
  EXPECT_EQ(DirectoryHint(outcome), "Nie ma katalogu:\rH:/lekcje\rNie ma katalogu:\r/a/very/long/director...\r"
                                    "Katalog bez prawa zapisu");
}

}  // namespace
}  // namespace velk
