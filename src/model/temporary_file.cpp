/*
 * Builds a file name from the clock and turns it into a file owned by one object. The constructor
 * only computes the path; Claim creates the file and may change the path, so callers must read
 * Path again afterwards. The claimed flag decides whether the destructor erases anything.
 */
#include "model/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <system_error>

namespace velk {
namespace {

// Enough variants for every object a session can hold, and a bound for a
// directory filled with names of this form.
constexpr int kMaxNameVariants = 1000;

bool CreateExclusively(const std::filesystem::path& path, bool& nameTaken) {
  // O_EXCL makes the check for an existing name and the creation one step, so two claimants cannot
  // both get the same file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  nameTaken = fd < 0 && errno == EEXIST;
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

TimeOfDay CurrentTimeOfDay() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceSecond = now - system_clock::from_time_t(seconds);
  // Whole hundredths, cut and not rounded: 79 ms gives 7.
  const int hundredths = static_cast<int>(duration_cast<milliseconds>(sinceSecond).count() / 10);
  return {local.tm_hour, local.tm_min, local.tm_sec, hundredths < 0 ? 0 : hundredths % 100};
}

std::string TempFileNameAt(const TimeOfDay& time, std::string_view extension) {
  return std::to_string(time.Hours) + std::to_string(time.Minutes) + std::to_string(time.Seconds) +
         std::to_string(time.Hundredths) + std::string(extension);
}

TemporaryFile::TemporaryFile(const TimeOfDay& time, std::string_view extension,
                             const std::filesystem::path& directory) {
  std::error_code error;
  // Made absolute now, so a later change of the current directory does not make the destructor
  // look elsewhere.
  std::filesystem::path absolute = std::filesystem::absolute(directory, error);
  if (error) absolute = directory;
  FilePath = absolute / TempFileNameAt(time, extension);
}

TemporaryFile::~TemporaryFile() {
  if (!IsClaimed) return;
  std::error_code ignored;
  std::filesystem::remove(FilePath, ignored);
}

bool TemporaryFile::Claim() {
  if (IsClaimed) return true;
  // Variants are built from this first name: when 9537.STA is taken, 9537_2.STA is next.
  const std::filesystem::path first = FilePath;
  const std::string stem = first.stem().string();
  const std::string extension = first.extension().string();
  for (int variant = 1; variant <= kMaxNameVariants; ++variant) {
    const std::filesystem::path candidate =
        variant == 1 ? first : first.parent_path() / (stem + "_" + std::to_string(variant) + extension);
    bool nameTaken = false;
    if (CreateExclusively(candidate, nameTaken)) {
      FilePath = candidate;
      IsClaimed = true;
      return true;
    }
    // Any other failure, such as a directory that cannot be written, would not be cured by another
    // name.
    if (!nameTaken) return false;
  }
  return false;
}

}  // namespace velk
