// The input of tables and polylines through the data editor and the file
// chooser, driven by key scripts in a directory of their own.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "model/polyline_object.h"
#include "model/table_object.h"
#include "model/table_object_files.h"
#include "objects/object_ui.h"
#include "objects/table_fixtures.h"
#include "platform/keys.h"
#include "ui/data_lines.h"
#include "ui/headless_app.h"

namespace velk {
namespace {

using testing::MakeHeadlessApp;
using Points = std::vector<TablePoint>;

Points PointsOf(const TableObject& table) { return Points(table.TablePoints().begin(), table.TablePoints().end()); }

// The App is made after the fixture went into its directory, so the file
// chooser starts there.
class DataInput : public testing::InFreshDirectory {};

TEST_F(DataInput, TypedInTheEditorAndReadOnceWhenSaved) {
  // "Tablica z klawiatury"; four lines; F2 writes the temporary file.
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s(Enter "2 5" Enter "0 1" Enter "1 3" Enter "0 9" F2)s");
  auto table = testing::MakeTable(app, {{7, 7}, {8, 8}});
  table->HasData = false;  // a new table: the editor starts empty
  ASSERT_TRUE(EditDefinition(app, *table));
  EXPECT_EQ(PointsOf(*table), (Points{{0, 1}, {1, 3}, {2, 5}}));
  EXPECT_TRUE(table->HasData);
  EXPECT_EQ(table->SourceFileName, table->TempFileName);
  // The temporary file holds the lines as typed, 31 characters each.
  const std::optional<std::string> text = ReadDataText(table->TempFileName.Str());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->substr(0, 33), DataLine("2 5") + "\r\n");
  EXPECT_EQ(app.Windows.Count(), 0u);
  const std::string temp = table->TempFileName.Str();
  table.reset();
  EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST_F(DataInput, TheEditorStartsWithTheTablesPoints) {
  // F2 at once gives the same table back.
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s(Enter F2)s");
  auto table = testing::MakeTable(app, {{-1.5L, 2}, {0.25L, -3}, {4, 1e-7L}});
  ASSERT_TRUE(EditDefinition(app, *table));
  EXPECT_EQ(PointsOf(*table), (Points{{-1.5L, 2}, {0.25L, -3}, {4, 1e-7L}}));
}

TEST_F(DataInput, EscInTheEditorOrATableTheReaderRefusesChangesNothing) {
  for (const char* script : {R"s(Enter "5 5" Esc)s", R"s(Enter Ctrl-Y Ctrl-Y "4 1 4 2" F2 Enter)s"}) {
    SCOPED_TRACE(script);
    App app = MakeHeadlessApp(GraphicsMode::Vga, script);
    auto table = testing::MakeTable(app, {{0, 1}, {1, 3}});
    const PString<255> source = table->SourceFileName;
    EXPECT_FALSE(EditDefinition(app, *table));
    EXPECT_EQ(PointsOf(*table), (Points{{0, 1}, {1, 3}}));
    EXPECT_EQ(table->SourceFileName, source);
    EXPECT_EQ(app.Windows.Count(), 0u);
  }
}

TEST_F(DataInput, ADataFileChosenFromTheList) {
  WriteText("dane.txt", "5 0\n6 1\n7 4\n8 9\n");
  // "Tablica z pliku"; the list holds the extra entry, "\..", "dane.txt".
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s(Down Enter Right Right Enter)s");
  auto table = testing::MakeTable(app, {{0, 1}, {1, 3}});
  ASSERT_TRUE(EditDefinition(app, *table));
  EXPECT_EQ(PointsOf(*table), (Points{{5, 0}, {6, 1}, {7, 4}, {8, 9}}));
  EXPECT_EQ(table->SourceFileName.Str(), (Dir / "dane.txt").string());
  EXPECT_EQ(table->IntervalStart.Value, 5);
  EXPECT_EQ(table->IntervalEnd.Value, 8);
}

TEST_F(DataInput, APolylineFromATypedFileNameKeepsTheFilesOrder) {
  WriteText("LAMANA.DAT", "0 0 4 0 4 3 0 0");
  // "Łamana nie zamknięta", "Tablica z pliku", the extra entry, the name.
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s(Down Enter Down Enter Enter "LAMANA.DAT" Enter)s");
  auto polyline = testing::MakePolyline(app, {{1, 1}, {2, 2}});
  ASSERT_TRUE(EditDefinition(app, *polyline));
  EXPECT_EQ(PointsOf(*polyline), (Points{{0, 0}, {4, 0}, {4, 3}, {0, 0}}));
  EXPECT_FALSE(polyline->IsClosed());
}

TEST_F(DataInput, EscInTheChooserOrAFileWithoutPairsChangesNothing) {
  WriteText("pusty.txt", "nic tu nie ma");
  // Esc in the chooser; then the file of no numbers.
  for (const char* script : {R"s(Down Enter Esc)s", R"s(Down Enter Right Right Enter)s"}) {
    SCOPED_TRACE(script);
    App app = MakeHeadlessApp(GraphicsMode::Vga, script);
    auto table = testing::MakeTable(app, {{0, 1}, {1, 3}});
    EXPECT_FALSE(EditDefinition(app, *table));
    EXPECT_EQ(PointsOf(*table), (Points{{0, 1}, {1, 3}}));
    EXPECT_TRUE(table->SourceFileName.empty());
    EXPECT_EQ(app.Windows.Count(), 0u);
  }
}

}  // namespace
}  // namespace velk
