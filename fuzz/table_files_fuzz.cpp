// Arbitrary bytes as what tables and polylines read: a data file of number
// pairs, and a stored record with its points. The pairs must be at most
// 1000, defined, and a table's points sorted with distinct X; a record must
// load or leave the stream failed, and what loads must store and draw
// nothing beyond its arrays.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "formula/formula.h"
#include "model/polyline_object.h"
#include "model/table_object.h"
#include "model/table_object_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velk;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const std::vector<TablePoint> pairs = ReadNumberPairs(bytes);
  if (pairs.size() > static_cast<std::size_t>(kMaxTablePoints)) std::abort();
  for (const TablePoint& p : pairs) {
    if (!IsDefined(p.X) || !IsDefined(p.Y)) std::abort();
  }
  const std::vector<TablePoint> sorted = SortedDistinctX(pairs);
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (!(sorted[i - 1].X < sorted[i].X)) std::abort();
  }

  for (int kind = 0; kind < 2; ++kind) {
    std::istringstream file(bytes);
    std::unique_ptr<TableObject> object;
    if (kind == 0) {
      object = std::make_unique<TableObject>(file);
    } else {
      object = std::make_unique<PolylineObject>(file);
    }
    if (!file) continue;
    if (object->PointCount > TableObject::kMaxPoints) std::abort();
    if (kind == 0 && object->Degree > TableObject::kMaxDegree) std::abort();
    std::ostringstream out;
    object->Store(out);
    if (out.str().size() != TableObject::Record::kSize + (object->PointCount + 2u) * 20) std::abort();
    (void)object->YAt(1.5L);
    (void)object->Caption();
  }
  return 0;
}
