/*
 * Takes a non-blocking exclusive flock on the directory itself and keeps the descriptor open for
 * the object's lifetime, since closing it would release the lock.
 */
#include "platform/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace velk {

DirectoryLock::DirectoryLock(const std::filesystem::path& directory) {
  const std::filesystem::path place = directory.empty() ? std::filesystem::path(".") : directory;
  Fd = ::open(place.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Fd < 0) return;
  int locked;
  do {
    locked = ::flock(Fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) {
    Result = LockOutcome::Held;
    return;
  }
  // errno has to be read before close, which may overwrite it.
  Result = errno == EWOULDBLOCK ? LockOutcome::HeldByOther : LockOutcome::NotAvailable;
  ::close(Fd);
  Fd = -1;
}

DirectoryLock::~DirectoryLock() {
  // Closing the descriptor gives the lock back.
  if (Fd >= 0) ::close(Fd);
}

}  // namespace velk
