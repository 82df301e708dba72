// The stored records of the polar, parametric and implicit kinds: their
// sizes and tags, and a workspace file holding all three read back.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

#include "model/implicit_curve.h"
#include "model/param_function.h"
#include "model/polar_function.h"
#include "model/workspace_file.h"
#include "model/model_fixtures.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testing::MakeFormula;

// The string keeps its length, so zero bytes in the record survive the way through it.
Bytes Stored(const GraphObject& object) {
  std::stringstream file;
  object.Store(file);
  const std::string s = file.str();
  return Bytes(s.begin(), s.end());
}

// The tag is the last two bytes of the 2474-byte common block, low byte first, also in the longer
// records: 234 and 56 give 234 + 56 * 256 = 14570. The record must be at least that long.
int TagOf(const Bytes& record) { return record[2472] | record[2473] << 8; }

TEST(CurveRecords, EachKindWritesItsSizeAndTag) {
  const PolarFunction polar(MakeFormula("2*F"), MakeFormula("0"), MakeFormula("PI"), 5);
  const ParamFunction param(MakeFormula("SIN(T)"), MakeFormula("COS(T)"), MakeFormula("0"), MakeFormula("6.3"), 4);
  const ImplicitCurve implicit(MakeFormula("X*Y-1"), MakeFormula("-3"), MakeFormula("3"), 13);
  const Bytes p = Stored(polar);
  const Bytes t = Stored(param);
  const Bytes g = Stored(implicit);
  // ASSERT, because the checks below index into the records up to byte 3276.
  ASSERT_EQ(p.size(), 2474u);
  // 2474 for the block, 802 for the second formula and 1 spare byte.
  ASSERT_EQ(t.size(), 3277u);
  ASSERT_EQ(g.size(), 4107u);
  EXPECT_EQ(TagOf(p), 14570);
  EXPECT_EQ(TagOf(t), 14506);
  EXPECT_EQ(TagOf(g), 14442);
  EXPECT_EQ(p[GraphObject::Block::kVarLetter], 'F');
  EXPECT_EQ(t[GraphObject::Block::kVarLetter], 'T');
  // x(t) follows the block in the layout of Definition, then the spare byte.
  const Formula x = Formula::FromImage([&] {
    Formula::Image image{};
    std::copy(t.begin() + 2474, t.begin() + 2474 + 802, image.begin());
    return image;
  }());
  EXPECT_EQ(x.Text.Str(), "COS(T)");
  // At T = 0 the cosine gives 1 and the sine 0, so this also shows that the second formula, not
  // the first, was stored here.
  EXPECT_EQ(EvaluateFormula(0, 0, x), 1);
  EXPECT_EQ(t[3276], 0);
}

TEST(CurveRecords, AWorkspaceOfAllThreeKindsIsReadBackAsWritten) {
  ObjectSlots written;
  // Slot 2 stays empty, so the reader must put objects back by slot and not merely in sequence.
  written.Put(1, std::make_unique<PolarFunction>(MakeFormula("1"), MakeFormula("0"), MakeFormula("2*PI"), 11));
  written.Put(3, std::make_unique<ParamFunction>(MakeFormula("SIN(T)"), MakeFormula("COS(T)"), MakeFormula("0"),
                                                 MakeFormula("6.3"), 10));
  auto implicit = std::make_unique<ImplicitCurve>(MakeFormula("X*X+Y*Y-1"), MakeFormula("-2"), MakeFormula("2"), 4);
  // A field of the implicit kind alone, bound after construction, so it has to come back from the
  // part of the record behind the common block.
  implicit->YEnd.Bind(MakeFormula("PI"));
  implicit->Marked = true;
  implicit->Plotted = true;
  written.Put(4, std::move(implicit));

  // The process id keeps test processes running at the same time off each other's file.
  const fs::path path = fs::temp_directory_path() / ("velk-curve-records-" + std::to_string(::getpid()));
  ASSERT_TRUE(WriteObjectFile(written, path).Ok);
  std::ifstream in(path, std::ios::binary);
  const Bytes bytes((std::istreambuf_iterator<char>(in)), {});
  in.close();
  EXPECT_EQ(bytes.size(), 12u + 2474u + 3277u + 4107u);
  // The header's pairs for slots 1, 3 and 4 end in the slot number; the pair of the empty slot 2
  // is 0, 0.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 12), (Bytes{0, 255, 1, 1, 0, 0, 2, 3, 5, 4, 0, 0}));

  ObjectSlots read;
  ASSERT_EQ(ReadObjectFile(read, path), ObjectFileRead::Read);
  // Removed before the loop, whose ASSERT may leave the test early.
  fs::remove(path);
  for (int slot : {1, 3, 4}) {
    ASSERT_TRUE(read.IsOccupied(slot)) << slot;
    EXPECT_EQ(read.Object(slot)->KindCode(), written.Object(slot)->KindCode());
    EXPECT_FALSE(read.Object(slot)->Plotted);
    // Reading clears Plotted, while slot 4 was written with it set; without this line the byte
    // comparison below would fail on that flag.
    written.Object(slot)->Plotted = false;
    EXPECT_EQ(Stored(*read.Object(slot)), Stored(*written.Object(slot))) << slot;
  }
  EXPECT_FALSE(read.IsOccupied(2));
  EXPECT_TRUE(read.Object(4)->Marked);
  // The cast needs an ImplicitCurve in slot 4, which the loop's KindCode comparison checks.
  EXPECT_EQ(static_cast<const ImplicitCurve&>(*read.Object(4)).YEnd.Definition.Text.Str(), "PI");
}

}  // namespace
}  // namespace velk
