#pragma once
// Tables and polylines for tests: objects with given points, and a fresh
// current directory for the tests whose objects write temporary files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "model/polyline_object.h"
#include "model/table_object.h"
#include "support/scratch_directory.h"
#include "ui/windows.h"

namespace velk::testing {

template <typename Kind>
std::unique_ptr<Kind> MakeWithPoints(App& app, ObjectKind kind, const std::vector<TablePoint>& points) {
  std::unique_ptr<GraphObject> created = app.Slots.CreateObject(kind);
  auto object = std::unique_ptr<Kind>(static_cast<Kind*>(created.release()));
  object->ReplacePoints(points);
  object->HasData = true;
  return object;
}

inline std::unique_ptr<TableObject> MakeTable(App& app, const std::vector<TablePoint>& points, int degree = 0) {
  auto table = MakeWithPoints<TableObject>(app, ObjectKind::Table, points);
  table->Degree = static_cast<std::uint8_t>(degree);
  table->FitPolynomial(app.Slots.NumberOfPoints);
  return table;
}

inline std::unique_ptr<PolylineObject> MakePolyline(App& app, const std::vector<TablePoint>& points,
                                                    bool closed = true) {
  auto polyline = MakeWithPoints<PolylineObject>(app, ObjectKind::Polyline, points);
  polyline->SetClosure(closed ? PolylineObject::kClosed : PolylineObject::kOpen);
  polyline->ComputeExtent(app.Slots.NumberOfPoints);
  return polyline;
}

// The graph viewport cleared to its background, as ClearGraph leaves it but
// without the axes.
inline void ClearGraphViewport(App& app) {
  SetPanelViewport(app, app.Layout.GraphView);
  app.Graphics.SetFillStyle(FillStyle::Solid, app.Colours.GraphBack);
  app.Graphics.Bar(0, 0, app.Graphics.ViewportSize().ViewW, app.Graphics.ViewportSize().ViewH);
}

}  // namespace velk::testing
