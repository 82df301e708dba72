/*
 * Checks how object slots are saved to a workspace file and read back, and what happens to slots
 * and files when the data is damaged or the save fails. The tests put small y(x) objects into
 * slots, write them, and compare the file's bytes or the slots read from it. Damaged inputs are
 * altered copies of one valid image, so each case differs from a good file in a known way. Plain
 * reading reports an outcome; the variant that keeps damaged files also copies them aside and
 * tells whether the path may be overwritten. Every test works in a scratch directory of its own.
 */
#include "model/workspace_file.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "model/yx_function.h"
#include "model/model_fixtures.h"
#include "support/scratch_directory.h"

namespace velk {
namespace {

using testing::ScratchDirectory;

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// As the formula editor leaves it: the text as typed, the code of its
// upper-case form.
Formula Translated(std::string_view typed) {
  std::string upper(typed);
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which a plain char can hold.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  Formula formula;
  // An ASSERT cannot be used in a function that returns a value, so a failed translation is
  // recorded here and the helper goes on.
  EXPECT_TRUE(TranslateText(upper, formula)) << typed;
  // Must follow the translation, which was given the upper-case text; now the formula shows sin(x)
  // but carries the code of SIN(X).
  formula.Text.Assign(typed);
  return formula;
}

std::unique_ptr<GraphObject> Function(std::string_view typed, std::uint8_t colour, bool marked) {
  // The second and third formulas are the same for every object, so test objects differ only in
  // their text, colour and mark.
  auto object = std::make_unique<YxFunction>(Translated(typed), Translated("-5"), Translated("5"),
                                             colour);
  object->Marked = marked;
  return object;
}

// A file that cannot be opened gives no bytes, the same as an empty one.
Bytes ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

void WriteAll(const fs::path& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class WorkspaceFile : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) const { return (Dir / name).string(); }

  // Declared before Dir, which is initialised from it; members are initialised in the order of
  // their declaration.
  ScratchDirectory Scratch{"workspace"};
  fs::path Dir = Scratch.Path();
};

TEST_F(WorkspaceFile, OneFunctionInSlotOneGivesHeaderAndOneBlock) {
  ObjectSlots slots;
  slots.Put(1, Function("sin(x)", 11, true));
  const std::string path = PathOf("VELK1.DSK");
  ASSERT_TRUE(WriteObjectFile(slots, path).Ok);

  const Bytes bytes = ReadAll(path);
  ASSERT_EQ(bytes.size(), 12u + 2474u);
  // The header is the mark 0, 255 and five pairs of kind and slot number, 2 + 5 * 2 = 12 bytes.
  // Here the first pair is kind 0 in slot 1 and the other four are empty.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 12), (Bytes{0, 255, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The kind tag closes the block, little-endian.
  EXPECT_EQ(bytes[12 + 2472] | (bytes[12 + 2473] << 8), YxFunction::kKindTag);
  // The text as typed, the code of its upper-case translation.
  const Formula expected = Translated("SIN(X)");
  // The block starts with the text as a length byte and characters in a 256-byte field; the code
  // follows in the same form, so its length is at 12 + 256.
  EXPECT_EQ(bytes[12], 6);
  EXPECT_EQ(std::string(bytes.begin() + 13, bytes.begin() + 19), "sin(x)");
  ASSERT_EQ(bytes[12 + 256], expected.Code.size());
  // Code positions count from 1, which matches the bytes after the length byte.
  for (std::size_t i = 1; i <= expected.Code.size(); ++i) EXPECT_EQ(bytes[12 + 256 + i], expected.Code.At(i));
  EXPECT_EQ(fs::directory_iterator(Dir)->path().filename(), "VELK1.DSK") << "no temporary file is left";
}

TEST_F(WorkspaceFile, EmptySlotsWriteZeroPairs) {
  ObjectSlots slots;
  slots.Put(2, Function("X", 5, false));
  slots.Put(4, Function("X^2", 4, true));
  const std::string path = PathOf("two.dsk");
  ASSERT_TRUE(WriteObjectFile(slots, path).Ok);
  const Bytes bytes = ReadAll(path);
  ASSERT_EQ(bytes.size(), 12u + 2u * 2474u);
  // An empty slot keeps its pair, so slot 2 is named in the second pair and slot 4 in the fourth.
  // Kind 0 is also the kind of a y(x) function, so it is the slot number 0 that marks a pair as
  // empty.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 12), (Bytes{0, 255, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0}));
}

TEST_F(WorkspaceFile, ReadsObjectsBackMarkedAsStoredAndNotPlotted) {
  ObjectSlots written;
  written.Put(2, Function("sin(x)", 5, true));
  written.Put(4, Function("x^2", 4, false));
  // Set before the save to show that the flag does not survive the reading, while Marked does.
  written.Object(2)->Plotted = true;
  const std::string path = PathOf("round.dsk");
  ASSERT_TRUE(WriteObjectFile(written, path).Ok);

  ObjectSlots read;
  read.Put(1, Function("X", 11, false));  // a slot the file does not name
  ASSERT_EQ(ReadObjectFile(read, path), ObjectFileRead::Read);
  // Reading changes only the slots named in the header; the function put into slot 1 beforehand
  // stays.
  ASSERT_TRUE(read.IsOccupied(1));
  ASSERT_TRUE(read.IsOccupied(2));
  ASSERT_TRUE(read.IsOccupied(4));
  EXPECT_FALSE(read.IsOccupied(3));
  EXPECT_EQ(read.Object(2)->Definition.Text.View(), "sin(x)");
  EXPECT_TRUE(read.Object(2)->Marked);
  EXPECT_FALSE(read.Object(2)->Plotted);
  EXPECT_FALSE(read.Object(4)->Marked);
  EXPECT_EQ(read.Object(2)->ToBlock()[GraphObject::Block::kColour], 5);
  // Evaluating at 3 shows that the translated code came back and not just the text.
  EXPECT_EQ(EvaluateFormula(3, 0, read.Object(4)->Definition), 9);
}

TEST_F(WorkspaceFile, MalformedFilesNeverChangeWhatWasNotRead) {
  ObjectSlots good;
  good.Put(1, Function("X+1", 11, true));
  good.Put(3, Function("X+3", 10, true));
  const std::string goodPath = PathOf("good.dsk");
  ASSERT_TRUE(WriteObjectFile(good, goodPath).Ok);
  const Bytes image = ReadAll(goodPath);

  // Each change works on a fresh copy, so the cases do not build on one another.
  auto with = [&](auto change) {
    Bytes bytes = image;
    change(bytes);
    return bytes;
  };
  // A fault in the header gives NotRecognised before any slot is touched. A fault in a record
  // gives Failed, and the objects read before it stay: cutting 100 bytes off the end spoils the
  // second record, while 500 bytes end inside the first.
  const struct {
    const char* name;
    Bytes bytes;
    ObjectFileRead result;
    bool slot1Read;
  } cases[] = {
      {"empty file", {}, ObjectFileRead::NotRecognised, false},
      {"short header", Bytes(image.begin(), image.begin() + 7), ObjectFileRead::NotRecognised, false},
      {"wrong mark", with([](Bytes& b) { b[1] = 254; }), ObjectFileRead::NotRecognised, false},
      {"slot above five", with([](Bytes& b) { b[5] = 7; }), ObjectFileRead::NotRecognised, false},
      {"kind above six", with([](Bytes& b) { b[4] = 9; }), ObjectFileRead::NotRecognised, false},
      {"second record truncated", Bytes(image.begin(), image.end() - 100), ObjectFileRead::Failed, true},
      {"first record truncated", Bytes(image.begin(), image.begin() + 500), ObjectFileRead::Failed, false},
      {"kind that cannot be read yet", with([](Bytes& b) { b[2] = 3; }), ObjectFileRead::Failed, false},
  };
  for (const auto& c : cases) {
    const std::string path = PathOf("bad.dsk");
    WriteAll(path, c.bytes);
    ObjectSlots slots;
    // The image holds X+3 for this slot, so a different text shows whether the slot was replaced.
    slots.Put(3, Function("X*7", 13, false));
    EXPECT_EQ(ReadObjectFile(slots, path), c.result) << c.name;
    EXPECT_EQ(slots.IsOccupied(1), c.slot1Read) << c.name;
    ASSERT_TRUE(slots.IsOccupied(3)) << c.name;
    EXPECT_EQ(slots.Object(3)->Definition.Text.View(), "X*7") << c.name << ": a slot is replaced only by a whole object";
  }
  ObjectSlots slots;
  EXPECT_EQ(ReadObjectFile(slots, PathOf("missing.dsk")), ObjectFileRead::Missing);
}

TEST_F(WorkspaceFile, AFailedSaveKeepsThePreviousFile) {
  ObjectSlots slots;
  slots.Put(1, Function("X", 11, true));
  // A directory where the file should be: the rename over it fails.
  const fs::path blocked = Dir / "blocked.dsk";
  fs::create_directory(blocked);
  EXPECT_FALSE(WriteObjectFile(slots, blocked.string()).Ok);
  EXPECT_TRUE(fs::is_directory(blocked));
  EXPECT_FALSE(WriteObjectFile(slots, (Dir / "no-such-dir" / "x.dsk").string()).Ok);
  // The one entry expected is the blocked directory itself.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Dir)) ++entries;
  EXPECT_EQ(entries, 1) << "no temporary file is left behind";
}

// The same objects stored again leave the file as it is (the same inode,
// no write); a change, or a file that differs, is replaced as always.
TEST_F(WorkspaceFile, AnUnchangedFileIsNotWrittenAgain) {
  ObjectSlots slots;
  slots.Put(1, Function("X", 11, true));
  const fs::path path = Dir / "VELK1.DSK";
  // A replaced file has another inode, because the new file is complete before it is renamed over
  // the old one. The same number therefore means that nothing was replaced.
  auto inode = [&] {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_ino;
  };
  ASSERT_TRUE(UpdateObjectFile(slots, path).Ok);
  const auto first = inode();
  // An update that finds nothing to write still reports success.
  ASSERT_TRUE(UpdateObjectFile(slots, path).Ok);
  EXPECT_EQ(inode(), first);

  slots.Put(2, Function("X*X", 12, false));
  ASSERT_TRUE(UpdateObjectFile(slots, path).Ok);
  EXPECT_NE(inode(), first);
  Bytes image = ReadAll(path);
  const std::string expected = ObjectFileImage(slots);
  EXPECT_EQ(std::string(image.begin(), image.end()), expected);

  // One byte different, or the same bytes and one more: written again.
  for (int change = 0; change < 2; ++change) {
    // The first change keeps the length, so only comparing the contents can find it; the second
    // keeps all the expected bytes, so only the length tells.
    Bytes other(expected.begin(), expected.end());
    if (change == 0) other.back() ^= 1;
    else other.push_back(0);
    WriteAll(path, other);
    ASSERT_TRUE(UpdateObjectFile(slots, path).Ok);
    image = ReadAll(path);
    EXPECT_EQ(std::string(image.begin(), image.end()), expected) << change;
  }
}

// Gives one text for each slot, empty where the slot is; index 0 stands for slot 1.
std::vector<std::string> SlotTexts(const ObjectSlots& slots) {
  std::vector<std::string> texts;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    texts.push_back(slots.IsOccupied(slot) ? std::string(slots.Object(slot)->Definition.Text.View()) : "");
  }
  return texts;
}

TEST_F(WorkspaceFile, AFileNotReadWholeIsKeptByteForByteAndWhatWasReadLoads) {
  ObjectSlots three;
  three.Put(1, Function("X+1", 11, true));
  three.Put(2, Function("X+2", 5, true));
  three.Put(3, Function("X+3", 10, false));
  ASSERT_TRUE(WriteObjectFile(three, PathOf("three.dsk")).Ok);
  const Bytes image = ReadAll(Dir / "three.dsk");
  const std::size_t record = GraphObject::Block::kSize;
  ASSERT_EQ(image.size(), 12 + 3 * record);

  // Looks for a kind that refuses the bytes from the second record on, because that kind goes into
  // the second header pair below. The third record is included since a kind may read more than one
  // block's length.
  const auto refused = testing::RefusedKindFor(Bytes(image.begin() + 12 + record, image.end()));
  ASSERT_TRUE(refused) << "every kind reads a y(x) block followed by another";
  auto with = [&](auto change) {
    Bytes bytes = image;
    change(bytes);
    return bytes;
  };
  Bytes random(3000);
  // The fixed seed gives the same bytes on every run, and the first byte is then set to something
  // other than the 0 of the mark, so the header can never match by chance.
  std::mt19937 generator(17);
  for (auto& byte : random) byte = static_cast<std::uint8_t>(generator());
  random[0] = 0x5A;

  using Texts = std::vector<std::string>;
  // Appended junk gives Failed although all three objects load. With b[7] = 1 the third pair names
  // slot 1 again, so X+3 takes the place of X+1 and slot 3 stays empty.
  const struct {
    const char* name;
    std::optional<Bytes> bytes;  // none: no file
    ObjectFileRead outcome;
    Texts loaded;
  } cases[] = {
      {"short by one byte", Bytes(image.begin(), image.end() - 1), ObjectFileRead::Failed,
       {"X+1", "X+2", "", "", ""}},
      {"a refused kind in the middle", with([&](Bytes& b) { b[4] = static_cast<std::uint8_t>(*refused); }),
       ObjectFileRead::Failed, {"X+1", "", "", "", ""}},
      {"junk appended", with([](Bytes& b) { b.insert(b.end(), {'j', 'u', 'n', 'k'}); }), ObjectFileRead::Failed,
       {"X+1", "X+2", "X+3", "", ""}},
      {"a slot named twice", with([](Bytes& b) { b[7] = 1; }), ObjectFileRead::Failed,
       {"X+3", "X+2", "", "", ""}},
      {"random bytes", random, ObjectFileRead::NotRecognised, {"", "", "", "", ""}},
      {"empty", Bytes{}, ObjectFileRead::NotRecognised, {"", "", "", "", ""}},
      {"intact", image, ObjectFileRead::Read, {"X+1", "X+2", "X+3", "", ""}},
      {"missing", std::nullopt, ObjectFileRead::Missing, {"", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = Dir / "VELK1.DSK";
    // Both files are removed first, so a copy found afterwards was made by this case.
    fs::remove(path);
    fs::remove(Dir / "VELK1.DSK.bak");
    // No value means no file at all, which is Missing; an empty vector still creates a file, which
    // is NotRecognised.
    if (c.bytes) WriteAll(path, *c.bytes);
    ObjectSlots slots;
    const ObjectFileLoad load = ReadObjectFileKeepingDamaged(slots, path);
    EXPECT_EQ(load.Outcome, c.outcome);
    EXPECT_EQ(SlotTexts(slots), c.loaded);
    const bool damaged = c.outcome != ObjectFileRead::Read && c.outcome != ObjectFileRead::Missing;
    EXPECT_EQ(load.Damaged(), damaged);
    // Holds in every case here: the damaged file has been copied, the intact one was read whole,
    // and a missing one has nothing to lose.
    EXPECT_TRUE(load.MayBeReplaced());
    if (damaged) {
      ASSERT_TRUE(load.KeptCopy);
      EXPECT_EQ(*load.KeptCopy, Dir / "VELK1.DSK.bak");
      EXPECT_EQ(ReadAll(*load.KeptCopy), *c.bytes);
    } else {
      EXPECT_FALSE(load.KeptCopy);
      EXPECT_FALSE(fs::exists(Dir / "VELK1.DSK.bak"));
    }
  }
}

TEST_F(WorkspaceFile, AFifoOrADirectoryIsUnreadableAndMayNotBeReplaced) {
  const fs::path fifo = Dir / "fifo.dsk";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(Dir / "directory.dsk");
  for (const fs::path& path : {fifo, Dir / "directory.dsk"}) {
    SCOPED_TRACE(path.string());
    ObjectSlots slots;
    // A FIFO without a writer would block an open that waits; the test
    // would hang here.
    const ObjectFileLoad load = ReadObjectFileKeepingDamaged(slots, path);
    EXPECT_EQ(load.Outcome, ObjectFileRead::Unreadable);
    EXPECT_TRUE(load.Damaged());
    EXPECT_FALSE(load.KeptCopy);
    // Nothing could be copied aside, so overwriting the path would lose what is there; saving has
    // to keep away from it.
    EXPECT_FALSE(load.MayBeReplaced());
    EXPECT_FALSE(fs::exists(path.string() + ".bak"));
  }
}

TEST_F(WorkspaceFile, TheFileImageIsWhatTheFileHolds) {
  ObjectSlots slots;
  slots.Put(2, Function("sin(x)", 5, true));
  slots.Put(5, Function("x^3", 13, false));
  ASSERT_TRUE(WriteObjectFile(slots, PathOf("image.dsk")).Ok);
  const std::string image = ObjectFileImage(slots);
  EXPECT_EQ(Bytes(image.begin(), image.end()), ReadAll(Dir / "image.dsk"));
  ObjectSlots again;
  ASSERT_EQ(ReadObjectImage(again, image), ObjectFileRead::Read);
  // Equal images mean that the slot numbers, colours and marks came back too, not only the texts.
  EXPECT_EQ(ObjectFileImage(again), image);
}

}  // namespace
}  // namespace velk
