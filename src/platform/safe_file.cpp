#include "platform/safe_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace velk {
namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows in one path before it gives up.
constexpr int kMaxLinkDepth = 40;
constexpr int kTemporaryNames = 8;
constexpr int kKeptCopyNames = 1000;
constexpr int kNumberedNames = 999;
// Only the permission bits are carried over: a set-user-ID bit on a file
// this program writes would be a gift to whoever planted it.
constexpr mode_t kCopiedModeBits = 0777;

std::string Reason(int error) { return std::strerror(error); }

// Closes the descriptor when the scope ends, whatever path it takes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : Fd(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (Fd >= 0) ::close(Fd);
  }
  int Get() const { return Fd; }
  bool Valid() const { return Fd >= 0; }
  // Hands the descriptor on; this object no longer closes it.
  int Release() {
    const int fd = Fd;
    Fd = -1;
    return fd;
  }
  // Closes now, so that the caller sees an error of the close itself.
  int Close() {
    const int result = ::close(Fd);
    Fd = -1;
    return result;
  }

 private:
  int Fd;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Writes all of `bytes`; false with errno set when the system refuses.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Opens `path` for reading only when it is a regular file; a FIFO or a
// device is not even opened, and the open cannot block should one be put
// there between the look and the open.
int OpenRegularForReading(const fs::path& path, struct stat& info) {
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  FileDescriptor fd(OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return fd.Release();
}

// The directory entry the write goes to: the target itself, or the file
// its chain of links ends at (which need not exist yet). Relative links
// are taken from the directory of the link. `owners` gets the owner of
// each link on the way.
bool ResolveLinks(const fs::path& target, fs::path& resolved, std::vector<uid_t>& owners, std::string& error) {
  fs::path current = target;
  owners.clear();
  for (int depth = 0; depth <= kMaxLinkDepth; ++depth) {
    struct stat info;
    if (::lstat(current.c_str(), &info) != 0) {
      if (errno == ENOENT) {
        resolved = current;
        return true;
      }
      error = "cannot look at " + current.string() + ": " + Reason(errno);
      return false;
    }
    if (!S_ISLNK(info.st_mode)) {
      resolved = current;
      return true;
    }
    std::vector<char> buffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t length = ::readlink(current.c_str(), buffer.data(), buffer.size());
    if (length < 0) {
      error = "cannot read the link " + current.string() + ": " + Reason(errno);
      return false;
    }
    if (static_cast<std::size_t>(length) >= buffer.size()) {
      // The link changed while it was read; look at it again.
      continue;
    }
    owners.push_back(info.st_uid);
    const fs::path link(std::string(buffer.data(), static_cast<std::size_t>(length)));
    current = link.is_absolute() ? link : current.parent_path() / link;
  }
  error = "cannot write " + target.string() + ": " + Reason(ELOOP);
  return false;
}

struct ExaminedLinks {
  LinkState State = LinkState::NotALink;
  fs::path File;      // where the chain ends
  std::string Error;  // for LinkState::Broken
};

ExaminedLinks Examine(const fs::path& name) {
  ExaminedLinks examined;
  std::vector<uid_t> owners;
  if (!ResolveLinks(name, examined.File, owners, examined.Error)) {
    examined.State = LinkState::Broken;
    return examined;
  }
  if (owners.empty()) return examined;
  struct stat info;
  if (::lstat(examined.File.c_str(), &info) != 0) {
    examined.State = LinkState::Dangling;
    return examined;
  }
  const bool sameOwner = std::all_of(owners.begin(), owners.end(), [&](uid_t owner) { return owner == info.st_uid; });
  examined.State = sameOwner ? LinkState::Followed : LinkState::OtherOwner;
  return examined;
}

fs::path DirectoryOf(const fs::path& file) {
  const fs::path parent = file.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

// Makes a rename or a new file in the directory last through a power cut.
// Some file systems cannot flush a directory; the data is flushed anyway.
void FlushDirectory(const fs::path& directory) {
  FileDescriptor fd(OpenRetrying(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Valid()) ::fsync(fd.Get());
}

// Exclusive creation never follows a link and never opens a file that is
// already there: a name planted in a shared directory fails with EEXIST.
int CreateExclusive(const fs::path& path, mode_t mode) {
  return OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

}  // namespace

FileWriteResult WriteFileReplacing(const fs::path& target, std::string_view bytes, Durability durability) {
  FileWriteResult result;
  const ExaminedLinks links = Examine(target);
  switch (links.State) {
    case LinkState::NotALink:
    case LinkState::Followed: break;
    case LinkState::Broken: result.Error = links.Error; return result;
    case LinkState::Dangling:
      result.Error = "cannot write " + target.string() + ": it is a link to " + links.File.string() +
                     ", which is not there, and no file is made through a link";
      return result;
    case LinkState::OtherOwner:
      result.Error = "cannot write " + target.string() + ": it is a link to " + links.File.string() +
                     ", and the link and that file belong to different users";
      return result;
  }
  const fs::path& file = links.File;

  struct stat old;
  const bool replacing = ::lstat(file.c_str(), &old) == 0;
  if (replacing && !S_ISREG(old.st_mode)) {
    result.Error = "cannot write " + target.string() + ": it is not a regular file";
    return result;
  }

  const fs::path directory = DirectoryOf(file);
  const std::string stem = (directory / file.filename()).string() + ".new-" + std::to_string(::getpid()) + "-";
  // A new file gets the mode every new file of the user gets; a replaced
  // one its old mode below, once the file is ours alone.
  const mode_t mode = replacing ? 0600 : 0666;
  const bool flushed = durability == Durability::Flushed;
  const auto takenNames = [&] {
    result.Error = "cannot save " + target.string() + ": every temporary name beside it is taken (" + stem +
                   "0 to " + std::to_string(kTemporaryNames - 1) + ")";
    return result;
  };

  // The bytes go first to a file without a name where the file system can
  // make one: they are whole on the disk before any name leads to them,
  // and the flush of the file need not take its directory along (which
  // the one flush of the directory after the rename does). Elsewhere the
  // temporary has its name from the start. A kill before the rename
  // leaves at most a temporary, which the next start removes.
  // Nothing when a file without a name could not be given one (no /proc
  // to reach it through): the save is then made again the other way.
  auto attempt = [&](bool tryUnnamed) -> std::optional<FileWriteResult> {
    fs::path temporary;
    int opened = tryUnnamed ? OpenRetrying(directory.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, mode) : -1;
    const bool unnamed = opened >= 0;
    for (int i = 0; i < kTemporaryNames && opened < 0; ++i) {
      temporary = stem + std::to_string(i);
      opened = CreateExclusive(temporary, mode);
      if (opened < 0 && errno != EEXIST) {
        result.ErrorNumber = errno;
        result.Error = "cannot create a file in " + directory.string() + " to save " + target.string() +
                       ": " + Reason(errno);
        return result;
      }
    }
    if (opened < 0) return takenNames();
    FileDescriptor fd(opened);

    bool named = !unnamed;
    auto fail = [&](const std::string& what) {
      const int error = errno;
      if (fd.Valid()) fd.Close();
      if (named) ::unlink(temporary.c_str());
      result.ErrorNumber = error;
      result.Error = what + ": " + Reason(error);
      return result;
    };
    if (replacing) {
      // Best effort: an ordinary user cannot give a file away, and the
      // file then belongs to whoever saves it, as with any editor's save.
      if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        [[maybe_unused]] const int ignored = ::fchown(fd.Get(), old.st_uid, old.st_gid);
      }
      if (::fchmod(fd.Get(), old.st_mode & kCopiedModeBits) != 0) {
        return fail("cannot give the saved " + target.string() + " its mode");
      }
    }
    if (!WriteAll(fd.Get(), bytes)) return fail("cannot write " + target.string());
    if (flushed && ::fsync(fd.Get()) != 0) return fail("cannot write " + target.string() + " to the disk");
    if (unnamed) {
      // The name through /proc, as the system's own documentation links
      // such a file; a name already taken is passed over, never replaced.
      const std::string self = "/proc/self/fd/" + std::to_string(fd.Get());
      for (int i = 0; i < kTemporaryNames && !named; ++i) {
        temporary = stem + std::to_string(i);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) {
          named = true;
        } else if (errno != EEXIST) {
          return std::nullopt;
        }
      }
      if (!named) {
        fd.Close();
        return takenNames();
      }
    }
    if (fd.Close() != 0) return fail("cannot write " + target.string());
    if (::rename(temporary.c_str(), file.c_str()) != 0) return fail("cannot replace " + target.string());
    if (flushed) FlushDirectory(directory);
    result.Ok = true;
    return result;
  };
  if (std::optional<FileWriteResult> done = attempt(true)) return *done;
  return *attempt(false);
}

bool FileHolds(const fs::path& target, std::string_view bytes) {
  const ExaminedLinks links = Examine(target);
  if (links.State != LinkState::NotALink && links.State != LinkState::Followed) return false;
  const std::optional<std::string> contents = ReadRegularFile(links.File, bytes.size());
  return contents && *contents == bytes;
}

std::optional<std::string> ReadRegularFile(const fs::path& path, std::size_t maxBytes) {
  struct stat info;
  FileDescriptor fd(OpenRegularForReading(path, info));
  if (!fd.Valid()) return std::nullopt;
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return std::nullopt;
  // The size may change while the file is read: read until its end, but
  // never more than one byte past the limit.
  std::string contents;
  std::size_t used = 0;
  contents.resize(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), maxBytes) + 1);
  while (true) {
    if (used == contents.size()) {
      if (used > maxBytes) return std::nullopt;
      contents.resize(std::min(maxBytes + 1, contents.size() * 2));
    }
    const ssize_t got = ::read(fd.Get(), contents.data() + used, contents.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  if (used > maxBytes) return std::nullopt;
  contents.resize(used);
  return contents;
}

bool IsRegularFileLongerThan(const fs::path& path, std::size_t maxBytes) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         static_cast<std::uintmax_t>(info.st_size) > maxBytes;
}

std::optional<fs::path> KeepDamagedCopy(const fs::path& path) {
  struct stat info;
  FileDescriptor source(OpenRegularForReading(path, info));
  if (!source.Valid()) return std::nullopt;
  for (int i = 0; i < kKeptCopyNames; ++i) {
    const fs::path copy = path.string() + ".bak" + (i == 0 ? std::string() : std::to_string(i));
    FileDescriptor fd(CreateExclusive(copy, 0600));
    if (!fd.Valid()) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    bool ok = ::fchmod(fd.Get(), info.st_mode & kCopiedModeBits) == 0;
    char buffer[65536];
    while (ok) {
      const ssize_t got = ::read(source.Get(), buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        ok = got == 0;
        break;
      }
      ok = WriteAll(fd.Get(), std::string_view(buffer, static_cast<std::size_t>(got)));
    }
    ok = ok && ::fsync(fd.Get()) == 0;
    ok = fd.Close() == 0 && ok;
    if (!ok) {
      ::unlink(copy.c_str());
      return std::nullopt;
    }
    FlushDirectory(DirectoryOf(copy));
    return copy;
  }
  return std::nullopt;
}

NumberedFileResult WriteNumberedFile(const fs::path& directory, std::string_view stem,
                                     std::string_view extension, std::string_view bytes) {
  NumberedFileResult result;
  const fs::path place = directory.empty() ? fs::path(".") : directory;
  const std::string prefix = (place / std::string(stem)).string();
  // "-n" for numbered: a name no user's file is likely to have, which the
  // next start may remove when this process was killed before the end.
  const fs::path temporary = prefix + ".new-" + std::to_string(::getpid()) + "-n";
  FileDescriptor fd(CreateExclusive(temporary, 0666));
  if (!fd.Valid()) {
    result.ErrorNumber = errno;
    result.Error = "cannot create a file in " + place.string() + ": " + Reason(errno);
    return result;
  }
  auto fail = [&](const std::string& what) {
    const int error = errno;
    if (fd.Valid()) fd.Close();
    ::unlink(temporary.c_str());
    result.ErrorNumber = error;
    result.Error = what + ": " + Reason(error);
    return result;
  };
  if (!WriteAll(fd.Get(), bytes)) return fail("cannot write in " + place.string());
  if (::fsync(fd.Get()) != 0) return fail("cannot write in " + place.string());
  if (fd.Close() != 0) return fail("cannot write in " + place.string());
  for (int number = 1; number <= kNumberedNames; ++number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    const fs::path name = prefix + digits + std::string(extension);
    // link() never replaces what is there, so a name that is taken fails
    // with EEXIST however it came to be taken.
    if (::link(temporary.c_str(), name.c_str()) == 0) {
      ::unlink(temporary.c_str());
      FlushDirectory(place);
      result.Ok = true;
      result.Path = name;
      return result;
    }
    if (errno != EEXIST) return fail("cannot name the file in " + place.string());
  }
  errno = EEXIST;
  return fail("every name from " + prefix + "001" + std::string(extension) + " to " + prefix +
              std::to_string(kNumberedNames) + std::string(extension) + " is taken");
}

LinkState ExamineLinks(const fs::path& name) { return Examine(name).State; }

std::optional<fs::path> LinkTarget(const fs::path& name) {
  const ExaminedLinks examined = Examine(name);
  if (examined.State == LinkState::Broken) return std::nullopt;
  return examined.File;
}

namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process id in a name of this program's temporary files,
// "<name>.new-<pid>-<n>" with n from 0 to 7 (WriteFileReplacing) or
// "<name>.new-<pid>-n" (WriteNumberedFile); nothing for any other name.
std::optional<pid_t> TemporaryOwner(std::string_view name) {
  const std::size_t mark = name.rfind(".new-");
  if (mark == std::string_view::npos || mark == 0) return std::nullopt;
  const std::string_view rest = name.substr(mark + 5);
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos || rest.size() - dash != 2) return std::nullopt;
  const char kind = rest[dash + 1];
  if (kind != 'n' && (kind < '0' || kind >= '0' + kTemporaryNames)) return std::nullopt;
  const std::string_view pid = rest.substr(0, dash);
  if (!AllDigits(pid) || pid.size() > 9) return std::nullopt;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

bool ProcessLives(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

std::vector<fs::path> RemoveStaleTemporaries(const fs::path& directory) {
  std::vector<fs::path> removed;
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    const std::optional<pid_t> pid = TemporaryOwner(path.filename().string());
    if (!pid || *pid <= 0 || *pid == ::getpid() || ProcessLives(*pid)) continue;
    struct stat info;
    // Only a plain file of this user: never a link, nor anything of
    // someone else who may have chosen such a name.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    if (::unlink(path.c_str()) == 0) removed.push_back(path);
  }
  std::sort(removed.begin(), removed.end());
  return removed;
}

}  // namespace velk
