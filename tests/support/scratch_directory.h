#pragma once
// Directories of the test's own for the files it writes, shared by the
// test folders.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velk::testing {

// An empty directory, velk-NAME-TEST-PID in the system's temporary
// directory, that exists for the life of the test and is removed after.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::string& name)
      : Dir(std::filesystem::temp_directory_path() /
            ("velk-" + name + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
             std::to_string(::getpid()))) {
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
  }
  ~ScratchDirectory() { std::filesystem::remove_all(Dir); }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& Path() const { return Dir; }
  std::filesystem::path Path(const std::string& name) const { return Dir / name; }

 private:
  std::filesystem::path Dir;
};

// Runs the test in an empty directory of its own and goes back afterwards.
class InFreshDirectory : public ::testing::Test {
 protected:
  InFreshDirectory()
      : Previous(std::filesystem::current_path()),
        Dir(std::filesystem::temp_directory_path() /
            ("velk-fresh-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    std::filesystem::current_path(Dir);
  }
  ~InFreshDirectory() override {
    std::filesystem::current_path(Previous);
    std::filesystem::remove_all(Dir);
  }

  std::vector<std::string> FilesHere() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Dir)) names.push_back(entry.path().filename().string());
    return names;
  }
  static void WriteText(const std::string& name, const std::string& text) {
    std::ofstream file(name, std::ios::binary);
    file << text;
  }

  std::filesystem::path Previous;
  std::filesystem::path Dir;
};

}  // namespace velk::testing
