#pragma once
// The file of the five slots' objects: the workspace kept between runs, and
// the object files the user saves and opens. A 12-byte header of (kind,
// slot) pairs after the mark bytes 0, 255, then each occupied slot's stored
// object in slot order.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "objects/graph_object.h"
#include "objects/object_slots.h"

namespace velk {

inline constexpr const char* kWorkspaceFileName = "VELK1.DSK";
inline constexpr std::size_t kObjectFileHeaderSize = 12;

// Writes the slots' objects to `path`. The file is first written under a
// temporary name beside it and then renamed over the old one, so that a
// failure or a kill during the save leaves the previous file intact.
// Returns false when any file operation failed.
bool WriteObjectFile(const ObjectSlots& slots, const std::string& path);

enum class ObjectFileRead {
  Read,          // every object the header names was read
  NotRecognised, // missing, shorter than its header, no 0, 255 mark, or a
                 // pair this program never writes: nothing changed
  Failed,        // the file ended or held an object of a kind that cannot
                 // be read; the objects read before stay
};

// Reads an object file into the slots named by its header. An object
// replaces the one in its slot only once it has been read whole; slots the
// file does not name keep their objects. Loaded objects are not plotted.
ObjectFileRead ReadObjectFile(ObjectSlots& slots, const std::string& path);

// One object of the kind, read from the file's current position; null when
// the file ends first or the kind cannot be read.
std::unique_ptr<GraphObject> LoadObject(ObjectKind kind, std::istream& file);

// At exit and at start, in the current directory. Both stay silent: the
// user sees no message whatever happens.
void SaveWorkspace(const ObjectSlots& slots);
void LoadWorkspace(ObjectSlots& slots);

}  // namespace velk
