#pragma once
// The dialogs and the info panel of the object kinds. An object of the
// model knows nothing of the screen's dialogs; each kind has a row of
// these operations here, defined beside its dialogs, and the commands reach
// them through the functions below, which pick the row by the object's
// kind.

#include "model/graph_object.h"

namespace velk {

class App;

struct KindUi {
  // The interval dialog; true when the user changed the interval.
  bool (*EditInterval)(App& app, GraphObject& object);
  // The definition dialog; true when the user changed the definition.
  bool (*EditDefinition)(App& app, GraphObject& object);
  // Fills the "Funkcja" panel with the object's data.
  void (*ShowInfo)(App& app, GraphObject& object);
};

// The rows. y(x) and the polar function share the first; the others are
// defined in curve_ui.cpp, table_object_ui.cpp and sample_object_ui.cpp.
extern const KindUi kFunctionUi;
extern const KindUi kParamFunctionUi;
extern const KindUi kImplicitCurveUi;
extern const KindUi kTableObjectUi;
extern const KindUi kPolylineObjectUi;
extern const KindUi kSampleObjectUi;

const KindUi& UiOfKind(ObjectKind kind);

inline bool EditInterval(App& app, GraphObject& object) {
  return UiOfKind(object.KindCode()).EditInterval(app, object);
}
inline bool EditDefinition(App& app, GraphObject& object) {
  return UiOfKind(object.KindCode()).EditDefinition(app, object);
}
inline void ShowInfo(App& app, GraphObject& object) { UiOfKind(object.KindCode()).ShowInfo(app, object); }

// The y(x) dialogs and panel, on which the other kinds' rows build.
bool EditFunctionInterval(App& app, GraphObject& object);
bool EditFunctionDefinition(App& app, GraphObject& object);
void ShowFunctionInfo(App& app, GraphObject& object);

}  // namespace velk
