// The interval dialog "Dany przedział" and the definition editor of the
// function kinds, driven by key scripts on a headless App.

#include <gtest/gtest.h>

#include <memory>

#include "app/app.h"
#include "model/yx_function.h"
#include "objects/object_ui.h"
#include "ui/headless_app.h"

namespace velk {
namespace {

using testing::MakeHeadlessApp;

std::unique_ptr<GraphObject> NewFunction(App& app) { return app.Slots.CreateObject(ObjectKind::YxFunction); }

struct IntervalCase {
  const char* Script;
  bool Ok;
  Real A;
  Real B;
};

TEST(EditInterval, StoresBothEndsOnlyWhenBIsAboveA) {
  const IntervalCase cases[] = {
      {R"s("-1" Enter "2^3" Enter)s", true, -1, 8},
      {R"s("2" Enter "2" Enter)s", false, -5, 5},    // B not above A: ignored, no message
      {R"s("3" Enter "1" Enter)s", false, -5, 5},
      {R"s(Esc)s", false, -5, 5},                   // Esc at A
      {R"s("1" Enter Esc)s", false, -5, 5},         // Esc at B
      {R"s(Enter Enter)s", true, -5, 5},            // Enter at once keeps the texts
      // An undefined value is refused with a warning; the user edits again.
      {R"s("1/0" Enter Enter Ctrl-Y "0" Enter "1" Enter)s", true, 0, 1},
  };
  for (const IntervalCase& c : cases) {
    SCOPED_TRACE(c.Script);
    App app = MakeHeadlessApp(GraphicsMode::Vga, c.Script);
    std::unique_ptr<GraphObject> object = NewFunction(app);
    const std::size_t windows = app.Windows.Count();
    EXPECT_EQ(EditInterval(app, *object), c.Ok);
    EXPECT_EQ(object->IntervalStart.Value, c.A);
    EXPECT_EQ(object->IntervalEnd.Value, c.B);
    EXPECT_EQ(app.Windows.Count(), windows);
  }
}

TEST(EditInterval, KeepsTheTypedTextsOfTheBounds) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s("-pi" Enter "pi/2" Enter)s");
  std::unique_ptr<GraphObject> object = NewFunction(app);
  ASSERT_TRUE(EditInterval(app, *object));
  EXPECT_EQ(object->IntervalStart.Definition.Text.Str(), "-pi");
  EXPECT_NEAR(static_cast<double>(object->IntervalStart.Value), -3.14159265358979, 1e-12);
  EXPECT_NEAR(static_cast<double>(object->IntervalEnd.Value), 1.5707963267949, 1e-12);
}

TEST(EditDefinition, AcceptsAFormulaInXAndKeepsItsSpelling) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s("sin(x)" Enter)s");
  std::unique_ptr<GraphObject> object = NewFunction(app);
  ASSERT_TRUE(EditDefinition(app, *object));
  EXPECT_EQ(object->Definition.Text.Str(), "sin(x)");
  EXPECT_EQ(object->Caption(), "Y(x)=sin(x)");
  EXPECT_NEAR(static_cast<double>(object->YAt(1.5707963267948966L)), 1.0, 1e-15);
}

TEST(EditDefinition, EscKeepsTheOldFormula) {
  App app = MakeHeadlessApp(GraphicsMode::Vga, R"s("1/" Enter Enter Esc)s");
  std::unique_ptr<GraphObject> object = NewFunction(app);
  const GraphObject::BlockImage before = object->ToBlock();
  EXPECT_FALSE(EditDefinition(app, *object));
  EXPECT_EQ(object->ToBlock(), before);
  EXPECT_EQ(app.Windows.Count(), 0u);
}

}  // namespace
}  // namespace velk
