#pragma once
// A directory of the test's own for the files its objects write.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace velk::testing {

// A directory that exists for the life of the test and is removed after.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::string& name)
      : Dir(std::filesystem::temp_directory_path() /
            ("velk-stats-" + name + "-" + std::to_string(::getpid()))) {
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

}  // namespace velk::testing
