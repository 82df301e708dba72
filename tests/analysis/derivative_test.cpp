// The central difference quotient of the tangent command.

#include "analysis/derivative.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "../ui/headless_app.h"
#include "model/yx_function.h"
#include "objects/object_fixtures.h"

namespace velk {
namespace {

using testing::MakeFormula;

struct DerivativeCase {
  const char* Formula;
  Real X;
  Real Expected;  // ResultLimit: not computable
  Real Tolerance;
};

TEST(CentralDifference, Table) {
  const DerivativeCase cases[] = {
      // Exact for a parabola but for rounding.
      {"X*X", 1, 2, 1e-12L},
      {"X*X", -3, -6, 1e-12L},
      // The error of the central difference is h²/6 f''' = 1e-8 here.
      {"X^3", 2, 12, 2e-8L},
      // Symmetric about the corner: the quotient of a kink is 0.
      {"ABS(X)", 0, 0, 0},
      // 1/X at 0: both neighbours are defined, so the quotient is a number.
      {"1/X", 0, 1e8L, 1e-4L},
      // A neighbour outside the domain.
      {"SQRT(X)", 0, ResultLimit, 0},
      {"LN(X)", 0.00005L, ResultLimit, 0},
      // Both values defined (e^230 is 7.7e99), the quotient 7.7e102 is not.
      {"EXP(230)*SIN(1000*X)", 0, ResultLimit, 0},
  };
  for (const DerivativeCase& c : cases) {
    const Real d = CentralDifference(MakeFormula(c.Formula), c.X);
    if (c.Expected == ResultLimit) {
      EXPECT_EQ(d, ResultLimit) << c.Formula << " at " << static_cast<double>(c.X);
    } else {
      EXPECT_NEAR(static_cast<double>(d), static_cast<double>(c.Expected), static_cast<double>(c.Tolerance))
          << c.Formula << " at " << static_cast<double>(c.X);
    }
  }
}

// A key that arrives while the program only looks (KeyPressed), so that it
// sits in the type-ahead buffer; waits end the program.
class OneTypedKey final : public EventSource {
 public:
  std::optional<InputEvent> NextEvent(EventRequest request) override {
    if (request == EventRequest::Wait) return InputEvent::Of(EventKind::Quit);
    if (Given) return std::nullopt;
    Given = true;
    return InputEvent::KeyPress(MakeKey(LetterScanCode('a'), 'a'));
  }

 private:
  bool Given = false;
};

TEST(CentralDerivative, EmptiesTheTypeAheadBufferFirst) {
  App app(GraphicsMode::Vga, [](const Framebuffer&) {
    PlatformParts parts;
    parts.Time = std::make_unique<VirtualClock>();
    parts.Shown = std::make_unique<NullDisplay>();
    parts.Events = std::make_unique<OneTypedKey>();
    return parts;
  });
  ASSERT_TRUE(app.Input.KeyPressed());  // the key is in the buffer now
  const YxFunction parabola(MakeFormula("X*X"), MakeFormula("-5"), MakeFormula("5"), 11);
  EXPECT_NEAR(static_cast<double>(CentralDerivative(app, 1, parabola)), 2.0, 1e-12);
  EXPECT_FALSE(app.Input.KeyPressed());
}

}  // namespace
}  // namespace velk
