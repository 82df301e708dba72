/*
 * Turns the five slots into one binary file and back. Writing streams each object's stored form
 * into a temporary file while its kind and slot are noted in a header held in memory, which goes
 * to the front last. Reading checks that header before anything else, then lets each object
 * consume its own bytes, so objects must be read in exactly the order they were written. The
 * workspace functions make the same two calls with a fixed name and drop the result.
 */
#include "objects/workspace_file.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "objects/yx_function.h"

namespace velk {

namespace {

using Header = std::array<std::uint8_t, kObjectFileHeaderSize>;

// The process id keeps two running copies from writing the same temporary file.
std::string TemporaryNameFor(const std::string& path) {
  return path + ".new-" + std::to_string(::getpid());
}

// A pair names a slot 1..5 and a kind 0..6, or is (any kind, 0) for an
// empty slot. Anything else cannot come from this program.
bool HeaderIsPlausible(const Header& header) {
  if (header[0] != 0 || header[1] != 255) return false;
  for (int i = 0; i < kSlotCount; ++i) {
    const int kind = header[2 + 2 * i];
    const int slot = header[3 + 2 * i];
    if (slot > kSlotCount || kind >= kObjectKindCount) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<GraphObject> LoadObject(ObjectKind kind, std::istream& file) {
  std::unique_ptr<GraphObject> object;
  switch (kind) {
    case ObjectKind::YxFunction:
      object = std::make_unique<YxFunction>(file);
      break;
    default:
      // FIXME: the other kinds' stored forms are read once those kinds exist.
      return nullptr;
  }
  // An object whose bytes ran out leaves the stream failed, and the half-read object is discarded
  // here.
  if (!file) return nullptr;
  object->Plotted = false;
  return object;
}

bool WriteObjectFile(const ObjectSlots& slots, const std::string& path) {
  const std::string temporary = TemporaryNameFor(path);
  bool ok = true;
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    Header header{};
    // Reserves the header's 12 bytes so that the objects start at their final offset. Until the
    // real header overwrites it, the second byte is 0 instead of 255, which HeaderIsPlausible
    // rejects.
    file.write(reinterpret_cast<const char*>(header.data()), header.size());
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      const GraphObject* object = slots.Object(slot);
      if (object == nullptr) continue;
      object->Store(file);
      // Slot 3 fills bytes 6 and 7; an empty slot leaves its pair at 0, 0, which the reader skips.
      header[2 + 2 * (slot - 1)] = static_cast<std::uint8_t>(object->KindCode());
      header[3 + 2 * (slot - 1)] = static_cast<std::uint8_t>(slot);
    }
    header[0] = 0;
    header[1] = 255;
    file.seekp(0);
    file.write(reinterpret_cast<const char*>(header.data()), header.size());
    file.flush();
    ok = static_cast<bool>(file);
    file.close();
    ok = ok && !file.fail();
  }
  std::error_code error;
  if (ok) {
    std::filesystem::rename(temporary, path, error);
    ok = !error;
  }
  if (!ok) std::filesystem::remove(temporary, error);
  return ok;
}

ObjectFileRead ReadObjectFile(ObjectSlots& slots, const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return ObjectFileRead::NotRecognised;
  Header header{};
  if (!file.read(reinterpret_cast<char*>(header.data()), header.size()) ||
      !HeaderIsPlausible(header)) {
    return ObjectFileRead::NotRecognised;
  }
  for (int i = 0; i < kSlotCount; ++i) {
    const int slot = header[3 + 2 * i];
    if (slot == 0) continue;
    auto object = LoadObject(static_cast<ObjectKind>(header[2 + 2 * i]), file);
    // Without this object's size the rest of the file cannot be found.
    if (!object) return ObjectFileRead::Failed;
    slots.Put(slot, std::move(object));
  }
  return ObjectFileRead::Read;
}

void SaveWorkspace(const ObjectSlots& slots) { WriteObjectFile(slots, kWorkspaceFileName); }

void LoadWorkspace(ObjectSlots& slots) { ReadObjectFile(slots, kWorkspaceFileName); }

}  // namespace velk
