#pragma once
// The file of the five slots' objects: the workspace kept between runs, and
// the object files the user saves and opens. A 12-byte header of (kind,
// slot) pairs after the mark bytes 0, 255, then each occupied slot's stored
// object in slot order.
//
// Nothing of a user's file is lost: a file that was there but could not be
// read whole is kept under a name that says so before anything is saved
// over it, and every save replaces the file only once the new one is whole
// on the disk (WriteFileReplacing).

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/graph_object.h"
#include "model/object_slots.h"
#include "platform/safe_file.h"

namespace velk {

inline constexpr const char* kWorkspaceFileName = "VELK1.DSK";
inline constexpr std::size_t kObjectFileHeaderSize = 12;
// Five samples of a thousand observations, the largest objects there are,
// take about 200 kilobytes; a longer file is none of this program's.
inline constexpr std::size_t kMaxObjectFileBytes = 1 << 20;

// The file's bytes for the slots' objects.
std::string ObjectFileImage(const ObjectSlots& slots);

// Writes the slots' objects to `path`; a failure leaves the previous file
// as it was and says why.
FileWriteResult WriteObjectFile(const ObjectSlots& slots, const std::filesystem::path& path);
// As WriteObjectFile, but a file that holds these bytes already is left as
// it is: a session that only looked at its graphs ends without a write.
FileWriteResult UpdateObjectFile(const ObjectSlots& slots, const std::filesystem::path& path);

enum class ObjectFileRead {
  Read,           // every object the header names was read, and nothing
                  // follows the last one
  Missing,        // no file of that name: nothing changed
  Unreadable,     // not a regular file (a FIFO, a device, a directory),
                  // unreadable or too long: nothing changed
  NotRecognised,  // shorter than its header, no 0, 255 mark, or a pair this
                  // program never writes: nothing changed
  Failed,         // a record refused (a kind that cannot be read), cut short
                  // or naming a slot again, or bytes after the last record;
                  // the objects read before stay
};

// Reads the bytes of an object file into the slots named by its header. An
// object replaces the one in its slot only once it has been read whole;
// slots the file does not name keep their objects. Loaded objects are not
// plotted.
ObjectFileRead ReadObjectImage(ObjectSlots& slots, std::string_view bytes);
// The same from a file; only a regular file is read.
ObjectFileRead ReadObjectFile(ObjectSlots& slots, const std::filesystem::path& path);

// One object of the kind, read from the file's current position; null when
// the file ends first or the kind cannot be read (a refused record).
std::unique_ptr<GraphObject> LoadObject(ObjectKind kind, std::istream& file);

// What came of reading a workspace or an object file.
struct ObjectFileLoad {
  ObjectFileRead Outcome = ObjectFileRead::Missing;
  // Where the file was kept when it was there but not read whole.
  std::optional<std::filesystem::path> KeptCopy;

  // The file was there and not read whole.
  bool Damaged() const { return Outcome != ObjectFileRead::Read && Outcome != ObjectFileRead::Missing; }
  // A save may replace the file: it was read whole, or missing, or a copy
  // of it is kept.
  bool MayBeReplaced() const { return !Damaged() || KeptCopy.has_value(); }
};

// ReadObjectFile, and a file that was there but was not read whole is
// kept (KeepDamagedCopy) before the caller can save anything over it.
ObjectFileLoad ReadObjectFileKeepingDamaged(ObjectSlots& slots, const std::filesystem::path& path);

// At start, with all slots empty, and at exit, in the current directory.
// The user sees no message from either here; the caller reports a damaged
// or kept file and a failed save.
ObjectFileLoad LoadWorkspace(ObjectSlots& slots);
FileWriteResult SaveWorkspace(const ObjectSlots& slots);

}  // namespace velk
