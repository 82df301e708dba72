#pragma once
// Writing and reading the program's files so that neither a failure nor a
// name planted in a shared directory can cost the user a file.
//
// Every file the program writes goes through WriteFileReplacing: the bytes
// go to a temporary file beside the target, created exclusively and never
// through a link, with the mode of the file it replaces; it is flushed to
// the disk and then renamed over the target. A kill or a full disk during
// the save leaves the previous file whole. Where the target's name is a
// symbolic link, the file the link points to is replaced and the link stays.
//
// Records are read only from regular files (ReadRegularFile): a FIFO, a
// device or a directory under a file's name is refused at once instead of
// blocking the program or reading a device. A file that could not be read
// whole is kept by KeepDamagedCopy before anything is written over it.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velk {

struct FileWriteResult {
  bool Ok = false;
  // Why the file was not written, in words for standard error (the target's
  // name and the system's reason); empty when Ok.
  std::string Error;
};

// Replaces the file `target` by `bytes`, or leaves it untouched and says
// why. The temporary names tried, in this order, are
// "<name>.new-<pid>-0" to "<name>.new-<pid>-7" beside the file the target
// names (past its links); a name already taken, by a link or anything
// else, is passed over. A target that exists and is not a regular file
// (a directory, a FIFO, a device) is refused.
FileWriteResult WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes);

// The whole contents of the regular file `path` (through links), or nothing
// when it is missing, not a regular file, unreadable or longer than
// `maxBytes`. Never blocks on a FIFO or a device, and never opens one
// for longer than it takes to see what it is.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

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

}  // namespace velk
