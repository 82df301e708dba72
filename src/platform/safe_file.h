#pragma once
// Writing and reading the program's files so that neither a failure nor a
// name planted in a shared directory can cost the user a file.
//
// Every file the program writes goes through WriteFileReplacing: the bytes
// go to a temporary file beside the target, created exclusively and never
// through a link, with the mode of the file it replaces; it is flushed to
// the disk and then renamed over the target. A kill or a full disk during
// the save leaves the previous file whole. Where the target's name is a
// symbolic link, the file the link points to is replaced and the link stays,
// but only as the kernel's protected links would have it: every link of the
// chain belongs to the owner of the file it ends at. A link to a file that
// is not there is never written through, so no file is made elsewhere.
//
// Records are read only from regular files (ReadRegularFile): a FIFO, a
// device or a directory under a file's name is refused at once instead of
// blocking the program or reading a device. A file that could not be read
// whole is kept by KeepDamagedCopy before anything is written over it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

struct FileWriteResult {
  bool Ok = false;
  // Why the file was not written, in words for standard error (the target's
  // name and the system's reason); empty when Ok.
  std::string Error;
  // The system's error number where the system refused; 0 otherwise.
  int ErrorNumber = 0;
};

// Replaces the file `target` by `bytes`, or leaves it untouched and says
// why. The temporary names tried, in this order, are
// "<name>.new-<pid>-0" to "<name>.new-<pid>-7" beside the file the target
// names (past its links); a name already taken, by a link or anything
// else, is passed over. A target that exists and is not a regular file
// (a directory, a FIFO, a device) is refused, and so is a link that
// ExamineLinks finds anything but Followed.
//
// Flushed, the new file is on the disk when the call returns, under its
// name: a power cut afterwards keeps it. Unflushed leaves the flushing to
// the system, for files a run can make again (a script's pictures): a kill
// or a full disk still leaves the old file or the new one whole, but a
// power cut soon after may lose the new one.
enum class Durability : std::uint8_t { Flushed, Unflushed };
FileWriteResult WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes,
                                   Durability durability = Durability::Flushed);

// Whether `target`, through the links WriteFileReplacing follows, is a
// regular file that holds exactly `bytes`: writing them would change
// nothing but the file's times, and cost the flushes to the disk.
bool FileHolds(const std::filesystem::path& target, std::string_view bytes);

// The whole contents of the regular file `path` (through links), or nothing
// when it is missing, not a regular file, unreadable or longer than
// `maxBytes`. Never blocks on a FIFO or a device, and never opens one
// for longer than it takes to see what it is.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);
// Whether `path` names a regular file longer than `maxBytes`, so that a
// reader that refuses it can say why.
bool IsRegularFileLongerThan(const std::filesystem::path& path, std::size_t maxBytes);

// Copies the regular file `path` byte for byte, with its mode, to the first
// free name of "<path>.bak", "<path>.bak1", "<path>.bak2", ... up to
// "<path>.bak999"; an existing file or link under one of these names is
// never written. Returns the copy's name, or nothing when `path` is not a
// regular readable file or no copy could be written whole (a partial copy
// is removed).
std::optional<std::filesystem::path> KeepDamagedCopy(const std::filesystem::path& path);

// Where WriteNumberedFile put the bytes, or why it could not.
struct NumberedFileResult {
  bool Ok = false;
  // The new file's path (directory / "<stem>NNN<extension>"); set when Ok.
  std::filesystem::path Path;
  // Words for the user or standard error; empty when Ok.
  std::string Error;
  // The errno of the failure (EEXIST when every name is taken); 0 when Ok.
  int ErrorNumber = 0;
};

// Writes `bytes` under the first free name of "<stem>001<extension>" to
// "<stem>999<extension>" in `directory`, for pictures and exports that must
// never replace a file. The bytes go to a temporary file first and are
// linked to the new name only when they are whole on the disk, so a full
// disk leaves nothing behind; a name taken by anything (a file, a link, a
// dangling link) is passed over, even one planted while the file is written.
NumberedFileResult WriteNumberedFile(const std::filesystem::path& directory, std::string_view stem,
                                     std::string_view extension, std::string_view bytes);

// What a name's chain of symbolic links comes to.
enum class LinkState {
  NotALink,    // the name is the file itself, or nothing is there
  Followed,    // links that end at a file, each owned by that file's owner
  Dangling,    // links that end where nothing is
  OtherOwner,  // a link of the chain and the file it ends at have different owners
  Broken,      // a loop of links, or a link that cannot be read
};
LinkState ExamineLinks(const std::filesystem::path& name);

// Where the chain of links of `name` ends (the name itself when it is no
// link), whether anything is there or not; nothing for a broken chain.
std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& name);

// Removes from `directory` the temporary files a save of this program left
// behind when its process was killed: plain files of this user named as
// WriteFileReplacing and WriteNumberedFile name them ("<name>.new-<pid>-0"
// to "-7", "<name>.new-<pid>-n"), whose process no longer lives. The
// temporaries of a running copy stay. Returns what it removed.
std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& directory);

}  // namespace velk
