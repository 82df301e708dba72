#pragma once
// Tables and polylines for tests: objects with given points, and a fresh
// current directory for the tests whose objects write temporary files.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "objects/polyline_object.h"
#include "objects/table_object.h"
#include "app/app.h"
#include "ui/windows.h"

namespace velk::testing {

// Runs the test in an empty directory of its own and goes back afterwards.
class InFreshDirectory : public ::testing::Test {
 protected:
  InFreshDirectory()
      : Previous(std::filesystem::current_path()),
        Dir(std::filesystem::temp_directory_path() /
            ("velk-tables-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    std::filesystem::current_path(Dir);
  }
  ~InFreshDirectory() override {
    std::filesystem::current_path(Previous);
    std::filesystem::remove_all(Dir);
  }

  std::vector<std::string> FilesHere() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Dir)) names.push_back(entry.path().filename().string());
    return names;
  }
  static void WriteText(const std::string& name, const std::string& text) {
    std::ofstream file(name, std::ios::binary);
    file << text;
  }

  std::filesystem::path Previous;
  std::filesystem::path Dir;
};

template <typename Kind>
std::unique_ptr<Kind> MakeWithPoints(App& app, ObjectKind kind, const std::vector<TablePoint>& points) {
  std::unique_ptr<GraphObject> created = app.Slots.CreateObject(kind);
  auto object = std::unique_ptr<Kind>(static_cast<Kind*>(created.release()));
  object->ReplacePoints(points);
  object->HasData = true;
  return object;
}

inline std::unique_ptr<TableObject> MakeTable(App& app, const std::vector<TablePoint>& points, int degree = 0) {
  auto table = MakeWithPoints<TableObject>(app, ObjectKind::TableObject, points);
  table->Degree = static_cast<std::uint8_t>(degree);
  table->FitPolynomial(app.Slots.NumberOfPoints);
  return table;
}

inline std::unique_ptr<PolylineObject> MakePolyline(App& app, const std::vector<TablePoint>& points,
                                                    bool closed = true) {
  auto polyline = MakeWithPoints<PolylineObject>(app, ObjectKind::PolylineObject, points);
  polyline->SetClosure(closed ? PolylineObject::kClosed : PolylineObject::kOpen);
  polyline->ComputeExtent(app);
  return polyline;
}

// The graph viewport cleared to its background, as ClearGraph leaves it but
// without the axes.
inline void ClearGraphViewport(App& app) {
  SetPanelViewport(app, app.Layout.GraphView);
  app.Graphics.SetFillStyle(FillStyle::Solid, app.Colours.GraphBack);
  app.Graphics.Bar(0, 0, app.ViewW, app.ViewH);
}

}  // namespace velk::testing
