#include "model/workspace_file.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <system_error>

#include "model/implicit_curve.h"
#include "model/param_function.h"
#include "model/polar_function.h"
#include "model/polyline_object.h"
#include "model/sample_object.h"
#include "model/table_object.h"
#include "model/yx_function.h"

namespace velk {

namespace {

namespace fs = std::filesystem;

using Header = std::array<std::uint8_t, kObjectFileHeaderSize>;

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

bool Exists(const fs::path& path) {
  std::error_code error;
  // Through links: a link to nothing is no file yet.
  return fs::status(path, error).type() != fs::file_type::not_found;
}

}  // namespace

std::unique_ptr<GraphObject> LoadObject(ObjectKind kind, std::istream& file) {
  std::unique_ptr<GraphObject> object;
  switch (kind) {
    case ObjectKind::YxFunction:
      object = std::make_unique<YxFunction>(file);
      break;
    case ObjectKind::Table:
      object = std::make_unique<TableObject>(file);
      break;
    case ObjectKind::Polyline:
      object = std::make_unique<PolylineObject>(file);
      break;
    case ObjectKind::Sample:
      object = SampleObject::Load(file);
      if (!object) return nullptr;
      break;
    case ObjectKind::PolarFunction:
      object = std::make_unique<PolarFunction>(file);
      break;
    case ObjectKind::ParamFunction:
      object = std::make_unique<ParamFunction>(file);
      break;
    case ObjectKind::ImplicitCurve:
      object = std::make_unique<ImplicitCurve>(file);
      break;
    default:
      // A kind this program cannot read: the record is refused, and with it
      // the rest of the file, whose place is lost.
      return nullptr;
  }
  if (!file) return nullptr;
  object->Plotted = false;
  return object;
}

std::string ObjectFileImage(const ObjectSlots& slots) {
  std::ostringstream file(std::ios::binary);
  Header header{};
  file.write(reinterpret_cast<const char*>(header.data()), header.size());
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const GraphObject* object = slots.Object(slot);
    if (object == nullptr) continue;
    object->Store(file);
    header[2 + 2 * (slot - 1)] = static_cast<std::uint8_t>(object->KindCode());
    header[3 + 2 * (slot - 1)] = static_cast<std::uint8_t>(slot);
  }
  header[0] = 0;
  header[1] = 255;
  std::string image = std::move(file).str();
  std::copy(header.begin(), header.end(), image.begin());
  return image;
}

FileWriteResult WriteObjectFile(const ObjectSlots& slots, const fs::path& path) {
  return WriteFileReplacing(path, ObjectFileImage(slots));
}

ObjectFileRead ReadObjectImage(ObjectSlots& slots, std::string_view bytes) {
  Header header{};
  if (bytes.size() < header.size()) return ObjectFileRead::NotRecognised;
  std::copy(bytes.begin(), bytes.begin() + header.size(), header.begin());
  if (!HeaderIsPlausible(header)) return ObjectFileRead::NotRecognised;
  std::istringstream file(std::string(bytes.substr(header.size())), std::ios::binary);
  std::array<bool, kSlotCount + 1> filled{};
  ObjectFileRead result = ObjectFileRead::Read;
  for (int i = 0; i < kSlotCount; ++i) {
    const int slot = header[3 + 2 * i];
    if (slot == 0) continue;
    auto object = LoadObject(static_cast<ObjectKind>(header[2 + 2 * i]), file);
    // Without this object's size the rest of the file cannot be found.
    if (!object) return ObjectFileRead::Failed;
    // A slot named twice: the later object wins, as it always has, but the
    // earlier one is not in the slots, so the file was not read whole.
    if (filled[slot]) result = ObjectFileRead::Failed;
    filled[slot] = true;
    slots.Put(slot, std::move(object));
  }
  if (file.peek() != std::char_traits<char>::eof()) return ObjectFileRead::Failed;
  return result;
}

ObjectFileRead ReadObjectFile(ObjectSlots& slots, const fs::path& path) {
  const auto bytes = ReadRegularFile(path, kMaxObjectFileBytes);
  if (!bytes) return Exists(path) ? ObjectFileRead::Unreadable : ObjectFileRead::Missing;
  return ReadObjectImage(slots, *bytes);
}

ObjectFileLoad ReadObjectFileKeepingDamaged(ObjectSlots& slots, const fs::path& path) {
  ObjectFileLoad load;
  load.Outcome = ReadObjectFile(slots, path);
  if (load.Damaged()) load.KeptCopy = KeepDamagedCopy(path);
  return load;
}

FileWriteResult UpdateObjectFile(const ObjectSlots& slots, const fs::path& path) {
  const std::string image = ObjectFileImage(slots);
  if (FileHolds(path, image)) {
    FileWriteResult unchanged;
    unchanged.Ok = true;
    return unchanged;
  }
  return WriteFileReplacing(path, image);
}

FileWriteResult SaveWorkspace(const ObjectSlots& slots) { return UpdateObjectFile(slots, kWorkspaceFileName); }

ObjectFileLoad LoadWorkspace(ObjectSlots& slots) { return ReadObjectFileKeepingDamaged(slots, kWorkspaceFileName); }

}  // namespace velk
