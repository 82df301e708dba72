#pragma once
// An advisory lock on a directory, held while a copy of the program keeps
// its workspace there: a second copy in the same directory finds it taken
// and keeps its objects elsewhere instead of saving over the first copy's.
// The lock is the kernel's (flock), so it goes with the process, however
// the process ends, and no file is left behind.

#include <filesystem>

namespace velk {

enum class LockOutcome {
  Held,          // this process holds the lock now
  HeldByOther,   // another process holds it
  NotAvailable,  // the directory cannot be opened or locked at all
};

class DirectoryLock {
 public:
  // Tries once, without waiting.
  explicit DirectoryLock(const std::filesystem::path& directory);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  LockOutcome Outcome() const { return Result; }

 private:
  int Fd = -1;
  LockOutcome Result = LockOutcome::NotAvailable;
};

}  // namespace velk
