// The Pearson test: which pairs it takes, the messages that refuse the
// others, its statistic, the level and critical value, and its window.

#include "stats/pearson_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "formula/format_real.h"

#include "analysis/integration_kernels.h"
#include "formula/chi_square_table.h"
#include "model/yx_function.h"
#include "platform/cp852.h"
#include "model/sample_fixtures.h"
#include "stats/screen_checks.h"
#include "ui/headless_app.h"

namespace velk::testing {
namespace {

// A text that fails to translate is recorded as a failure but does not stop the test; the caller
// still gets the formula as it was left.
Formula Translated(const char* text) {
  Formula f;
  EXPECT_TRUE(TranslateText(text, f)) << text;
  return f;
}

// The ends of the interval are formulas too, so they are given as text like the function itself.
std::unique_ptr<YxFunction> Function(const char* text, const char* a, const char* b) {
  return std::make_unique<YxFunction>(Translated(text), Translated(a), Translated(b), 5);
}

// The integral of y over [a, b] within the object's interval, by Simpson's
// rule on many steps: exact for the polynomials of these tests.
Real TestIntegral(Real a, Real b, const GraphObject& object) {
  // Cuts the range to where the object is defined. A function on [0, 9] asked for [8, 10] is
  // integrated over 8 to 9, and a range wholly outside gives 0.
  a = std::max(a, object.IntervalStart.Value);
  b = std::min(b, object.IntervalEnd.Value);
  if (b <= a) return 0;
  // Simpson's rule needs an even number of steps. The two ends weigh 1, odd points 4 and even
  // points 2, which the loop relies on when it runs from 1 to n - 1.
  constexpr int n = 1000;
  const Real h = (b - a) / n;
  Real sum = object.YAt(a) + object.YAt(b);
  for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * object.YAt(a + i * h);
  return sum * h / 3;
}

// The tests fill the slots through Put and then ask for a verdict on the pair. Putting into a slot
// already in use replaces its object, which lets one test go from a refused pair to an accepted
// one.
class PearsonChecks : public ::testing::Test {
 protected:
  // The mark is set before the move, as the pointer is empty afterwards, and the marked set is
  // rebuilt last so that it sees the new object.
  void Put(int slot, std::unique_ptr<GraphObject> object) {
    object->Marked = true;
    Slots.Put(slot, std::move(object));
    UpdateMarkedSet(Slots);
  }
  std::unique_ptr<SampleObject> Sample(const SampleInput& input) { return MakeSample(Dir.Path(), input); }
  // Uses the test's own integral, so these verdicts do not depend on the integration kernel.
  PearsonCheck Check() { return CheckPearsonPair(Slots, TestIntegral); }
  // Both lines are compared whole, padding spaces included, after conversion to code page 852. The
  // ASSERT leaves this helper but not the test that called it.
  void ExpectRefusal(const char* line1, const char* line2) {
    const PearsonCheck check = Check();
    ASSERT_TRUE(check.Refusal.has_value());
    EXPECT_EQ(check.Refusal->Line1, ToCp852(line1));
    EXPECT_EQ(check.Refusal->Line2, ToCp852(line2));
  }
  void ExpectAccepted(PearsonPairing pairing) {
    const PearsonCheck check = Check();
    ASSERT_FALSE(check.Refusal.has_value());
    EXPECT_EQ(check.Setup.Pairing, pairing);
  }

  ObjectSlots Slots;
  ScratchDirectory Dir{"pearson"};
};

// A continuous sample over [0, 10] in 5 classes of 2.
SampleInput Continuous(const char* text = "1 1 3 3 3 5 5 7 9 9", int classes = 5) {
  // The default values are odd and the class limits even (0, 2, 4 to 10), so no observation lies
  // on a limit and the counts 2, 3, 2, 1, 2 do not depend on which class owns its end.
  return {.Text = text, .Classes = classes, .A = 0, .B = 10};
}
// By default the variants 1, 2, 3 occur once, twice and three times.
SampleInput Discrete(const char* text = "1 2 2 3 3 3") { return {.Nature = SampleNature::Discrete, .Text = text}; }

TEST_F(PearsonChecks, NeedTwoMarkedFunctionsOfX) {
  Put(1, Sample(Continuous()));
  ExpectRefusal("   Zaznacz funkcję i próbę  ", "Funkcja typu y(x), próba, wielomian");
}

TEST_F(PearsonChecks, NeedASampleAmongTheFirstTwo) {
  Put(1, Function("X", "0", "1"));
  Put(2, Function("X", "0", "1"));
  ExpectRefusal(" Jedna z funkcji powinna ", " być próbą ");
}

// The largest observation is 9, so [0, 9] does hold the data. It is refused because the sample's
// own interval, A to B, runs to 10.
TEST_F(PearsonChecks, TheOtherIntervalMustHoldTheSamplesRange) {
  Put(1, Sample(Continuous()));
  Put(2, Function("0.1", "0", "9"));
  ExpectRefusal("Nieodpowiedniość danego przedz.", "");
}

// Over a length of 10 the constant 0.095 integrates to 0.95, which is 0.05 from 1 and passes;
// 0.085 gives 0.85, which is 0.15 away and fails.
TEST_F(PearsonChecks, ADensityMustIntegrateToOneWithinATenth) {
  Put(1, Sample(Continuous()));
  Put(2, Function("0.095", "0", "10"));
  ExpectAccepted(PearsonPairing::SampleAndDensity);
  Put(2, Function("0.085", "0", "10"));
  ExpectRefusal("  Całka <>1  ", " dla funkcji  1");
  // With the sample second the message names position 2.
  Slots.Put(1, Slots.Take(2));
  // The function moved to slot 1 kept its mark, and this Put also refreshes the marked set after
  // the direct Slots.Put above.
  Put(2, Sample(Continuous()));
  ExpectRefusal("  Całka <>1  ", " dla funkcji  2");
}

// Both samples cover [0, 10], so the number of classes is the one thing in their division that
// differs.
TEST_F(PearsonChecks, TwoContinuousSamplesNeedTheSameNumberOfClasses) {
  Put(1, Sample(Continuous("1 1 3 3 3 5 5 7 9 9", 5)));
  Put(2, Sample(Continuous("1 2 3 4 5 6 7 8 9 10", 6)));
  ExpectRefusal("Powinna być jednakowa liczba", "odcinków podziału w próbach!");
  Put(2, Sample(Continuous("1 2 3 4 5 6 7 8 9 10", 5)));
  ExpectAccepted(PearsonPairing::TwoSamples);
}

// The second sample first has an extra variant 4. Then the variants agree while the frequencies
// and sizes (6 and 7) still differ, which is accepted.
TEST_F(PearsonChecks, DiscreteSamplesNeedEqualVariants) {
  Put(1, Sample(Discrete("1 2 2 3 3 3")));
  Put(2, Sample(Discrete("1 1 2 3 4 4")));
  ExpectRefusal("Niezgodne z rozkładem dyskretnym", "");
  Put(2, Sample(Discrete("1 1 2 2 3 3 3")));
  ExpectAccepted(PearsonPairing::DiscreteSamples);
}

// The interval [0, 4] holds the variants and 0.25 * 4 is 1, so neither the range nor the integral
// can be the cause of the refusal.
TEST_F(PearsonChecks, ADiscreteSampleAgainstADensityIsRefused) {
  Put(1, Sample(Discrete("1 2 2 3 3 3")));
  Put(2, Function("0.25", "0", "4"));
  ExpectRefusal("Niezgodne z rozkładem dyskretnym", "");
}

TEST_F(PearsonChecks, TheStatisticAgainstADensitySumsOverTheClasses) {
  Put(1, Sample(Continuous()));
  Put(2, Function("0.1", "0", "10"));
  const PearsonCheck check = Check();
  ASSERT_FALSE(check.Refusal.has_value());
  const PearsonStatistic statistic = ComputePearsonStatistic(check.Setup, TestIntegral);
  // Counts 2, 3, 2, 1, 2 of 10 against 0.2 each.
  const Real p[] = {0.2L, 0.3L, 0.2L, 0.1L, 0.2L};
  // Two classes are off by 0.1, so the sum is 2 * 0.01 / 0.2 = 0.1, and times the 10 observations
  // the statistic is 1. Five classes leave four degrees of freedom.
  Real expected = 0;
  for (Real v : p) expected += (v - 0.2L) * (v - 0.2L) / 0.2L;
  EXPECT_NEAR(statistic.Chi, 10 * expected, 1e-12L);
  EXPECT_EQ(statistic.Degrees, 4);
}

TEST_F(PearsonChecks, AClassWithoutProbabilityCountsAgainstOne) {
  Put(1, Sample(Continuous()));
  Put(2, Function("0.1", "0", "10"));
  // The pair is checked with the true integral so that it is accepted; the made-up one below is
  // used for the statistic alone.
  const PearsonCheck check = Check();
  ASSERT_FALSE(check.Refusal.has_value());
  // The density gives the second class (2..4) nothing, the others 0.25.
  const DensityIntegral integral = [](Real a, Real, const GraphObject&) { return a > 1.5L && a < 2.5L ? 0 : 0.25L; };
  const PearsonStatistic statistic = ComputePearsonStatistic(check.Setup, integral);
  // A probability of 0 is replaced by 1, which avoids dividing by zero. The sum is 0.02 + 0.49 +
  // 0.09 + 0.01 = 0.61, so the statistic is 6.1.
  const Real expected = 10 * ((0.2L - 0.25L) * (0.2L - 0.25L) / 0.25L * 2 + (0.3L - 1) * (0.3L - 1) +
                              (0.1L - 0.25L) * (0.1L - 0.25L) / 0.25L + (0.2L - 0.25L) * (0.2L - 0.25L) / 0.25L);
  EXPECT_NEAR(statistic.Chi, expected, 1e-12L);
}

// One observation in each class gives the second sample shares of 0.2, the same as the uniform
// density, so the result is again 1. The factor is the size of the first sample, 10, not the 5 of
// the second.
TEST_F(PearsonChecks, TwoSamplesCompareTheSameClasses) {
  Put(1, Sample(Continuous("1 1 3 3 3 5 5 7 9 9", 5)));
  Put(2, Sample(Continuous("1 3 5 7 9", 5)));
  const PearsonCheck check = Check();
  ASSERT_FALSE(check.Refusal.has_value());
  const PearsonStatistic statistic = ComputePearsonStatistic(check.Setup, TestIntegral);
  const Real p[] = {0.2L, 0.3L, 0.2L, 0.1L, 0.2L};
  Real expected = 0;
  for (Real v : p) expected += (v - 0.2L) * (v - 0.2L) / 0.2L;
  EXPECT_NEAR(statistic.Chi, 10 * expected, 1e-12L);
}

TEST_F(PearsonChecks, DiscreteSamplesCompareTheirVariants) {
  Put(1, Sample(Discrete("1 2 2 3 3 3")));
  // Given as frequencies, variant 2 can be listed with a count of 0. It stays a variant, so the
  // pair still matches, and its share of 0 reaches the statistic.
  Put(2, Sample({.Nature = SampleNature::Discrete, .Source = SampleSource::Frequencies, .Text = "1 2\n2 0\n3 2\n"}));
  const PearsonCheck check = Check();
  ASSERT_FALSE(check.Refusal.has_value());
  const PearsonStatistic statistic = ComputePearsonStatistic(check.Setup, TestIntegral);
  // q: 0.5, 0 (taken as 1), 0.5.
  const Real expected = 6 * ((1 / 6.0L - 0.5L) * (1 / 6.0L - 0.5L) / 0.5L + (2 / 6.0L - 1) * (2 / 6.0L - 1) +
                             (0.5L - 0.5L) * (0.5L - 0.5L) / 0.5L);
  // The terms are 2/9, 4/9 and 0; their sum 2/3 times 6 observations is 4.
  EXPECT_NEAR(statistic.Chi, expected, 1e-15L);
  EXPECT_EQ(statistic.Degrees, 2);
}

// Repeats the checks with the real kernel in place of TestIntegral. The lambda takes value() of
// its result, so it counts on an integral that is not stopped.
TEST_F(PearsonChecks, TheIntegrationKernelGivesTheDensitysProbabilities) {
  NeverAbort never;
  const DensityIntegral simpson = [&never](Real a, Real b, const GraphObject& object) {
    return SimpsonIntegral(a, b, IntegralMode::Integral, object, never).value();
  };
  Put(1, Sample(Continuous()));
  Put(2, Function("0.095", "0", "10"));
  EXPECT_FALSE(CheckPearsonPair(Slots, simpson).Refusal.has_value()) << "0.95 is near enough to 1";
  Put(2, Function("0.085", "0", "10"));
  ASSERT_TRUE(CheckPearsonPair(Slots, simpson).Refusal.has_value());
  // A triangular density 0.02 x over [0, 10]: class i has (2i - 1) / 25.
  Put(2, Function("0.02*X", "0", "10"));
  const PearsonCheck check = CheckPearsonPair(Slots, simpson);
  ASSERT_FALSE(check.Refusal.has_value());
  const Real p[] = {0.2L, 0.3L, 0.2L, 0.1L, 0.2L};
  Real expected = 0;
  for (int i = 0; i < 5; ++i) {
    // Here i starts at 0, so the probabilities are 1, 3, 5, 7 and 9 twenty-fifths, which add up to
    // 1.
    const Real q = (2 * i + 1) / 25.0L;
    expected += (p[i] - q) * (p[i] - q) / q;
  }
  EXPECT_NEAR(ComputePearsonStatistic(check.Setup, simpson).Chi, 10 * expected, 1e-9L);
}

// A statistic equal to the critical value does not confirm the hypothesis.
TEST(HypothesisConfirmed, OnlyBelowTheCriticalValue) {
  EXPECT_TRUE(HypothesisConfirmed(3.83L, 3.84L));
  EXPECT_FALSE(HypothesisConfirmed(3.84L, 3.84L));
}

// The level entry and the window, on the screen.
TEST(AskSignificance, TakesTheNextLevelUpAndStoresIt) {
  ObservedApp observed("\"0.04\" Enter");
  App& app = observed.TheApp;
  std::uint8_t index = 4;
  Real alpha = 0.1L;
  const std::optional<Real> critical = AskSignificance(app, 30, index, alpha);
  ASSERT_TRUE(critical.has_value());
  // 0.04 is not a level of the table, so the next one above it, 0.05, is taken. Level and index
  // are both written back and must go on naming the same entry.
  EXPECT_EQ(alpha, 0.05L);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(*critical, 18.49L);
}

TEST(AskSignificance, AsksForTheConfidenceLevelFromTheSamplesLast) {
  // The entry's window says what the number is; a new sample's level is
  // offered, and Enter keeps it: 0.95 with one degree of freedom is 3.84.
  ObservedApp observed("Enter");
  App& app = observed.TheApp;
  bool titled = false;
  observed.OnWait = [&] {
    // The flag is kept once set, so the title may show at any of the waits.
    titled = titled || FindsText(app.Screen, {0, 0, 639, 479}, ToCp852("Poziom ufności od 0.01 do 0.999"), 0);
  };
  std::uint8_t index = kInitialAlphaIndex;
  Real alpha = SignificanceLevels[kInitialAlphaIndex];
  EXPECT_EQ(AskSignificance(app, 1, index, alpha), 3.84L);
  EXPECT_TRUE(titled);
  EXPECT_EQ(alpha, 0.95L);
  EXPECT_EQ(index, 11);
}

TEST(AskSignificance, MoreThanThirtyDegreesReadTheLastRow) {
  ObservedApp observed("\"0.95\" Enter");
  std::uint8_t index = 4;
  Real alpha = 0.1L;
  // With 34 degrees the value comes from the row for 30, the last one.
  EXPECT_EQ(AskSignificance(observed.TheApp, 34, index, alpha), 43.8L);
  // The first script is used up by its Enter, so the second entry needs an App of its own.
  ObservedApp one("\"0.95\" Enter");
  EXPECT_EQ(AskSignificance(one.TheApp, 1, index, alpha), 3.84L);
  EXPECT_EQ(index, 11);
}

TEST(AskSignificance, EscLeavesTheLevelAsItWas) {
  ObservedApp observed("Esc");
  std::uint8_t index = 4;
  Real alpha = 0.1L;
  // An empty result means the entry was given up; the caller's level and index must then be
  // untouched.
  EXPECT_FALSE(AskSignificance(observed.TheApp, 3, index, alpha).has_value());
  EXPECT_EQ(index, 4);
  EXPECT_EQ(alpha, 0.1L);
}

// The continuous sample in slot 1 and the density 0.1 over [0, 10] in
// slot 2, both marked: a pair the command tests.
void MarkSampleAndUniformDensity(App& app, const std::filesystem::path& directory) {
  auto sample = MakeSample(directory, Continuous());
  sample->Marked = true;
  app.Slots.Put(1, std::move(sample));
  auto density = Function("0.1", "0", "10");
  density->Marked = true;
  app.Slots.Put(2, std::move(density));
  // The objects went in through Slots.Put directly, so the marked set is brought up to date once,
  // after both.
  UpdateMarkedSet(app.Slots);
}

TEST(PearsonCommand, ShowsTheLevelTheTwoValuesAndTheVerdict) {
  ScratchDirectory dir("pearson-command");
  // The level is accepted as offered (0.95 for a new sample), then the
  // window waits.
  ObservedApp observed("Enter Enter");
  App& app = observed.TheApp;
  WaitShot shot;
  int waits = 0;
  observed.OnWait = [&] {
    // The first wait is the level entry and the second the result window, so the shot is taken
    // when the counter stands at 1.
    if (waits++ != 1) return;
    shot.Screen = app.Screen;
    // The viewport is saved with the pixels because the window is closed again by the time the
    // rows are looked up.
    shot.View = app.Graphics.GetViewport().Rect;
    shot.Taken = true;
  };
  MarkSampleAndUniformDensity(app, dir.Path());
  PearsonCommand(app, TestIntegral);
  ASSERT_TRUE(shot.Taken);
  const int lh = app.Layout.LineHeight;
  const Real chi = 10 * (0.01L + 0.01L) / 0.2L;  // 1 with four degrees of freedom
  const std::string rows[] = {"1-alfa=0.95", "Chi2 eksp.=" + FormatReal(chi), "Chi2 teor.=9.49",
                              "Hipoteza potwierdzona"};
  EXPECT_EQ(shot.View.X1, 400);
  // The expected texts start at row 1 of the window, hence rows[r - 1]. The verdict follows from 1
  // being below 9.49.
  for (int r = 1; r <= 4; ++r) {
    EXPECT_TRUE(ShowsTextAt(shot.Screen, shot.View.X1 + 8, shot.View.Y1 + lh * r + 2, rows[r - 1], app.Colours.ResultInk))
        << rows[r - 1];
  }
}

TEST(PearsonCommand, AnIntegralStoppedInItsFirstPassEndsWithNoResult) {
  ScratchDirectory dir("pearson-stopped");
  // Esc is taken by the first abort poll of the density's first integral;
  // neither the level dialog nor the result window may then wait.
  ObservedApp observed("!Esc Enter Enter");
  App& app = observed.TheApp;
  int waits = 0;
  observed.OnWait = [&waits] { ++waits; };
  MarkSampleAndUniformDensity(app, dir.Path());
  // Called without an integral of the test's own, since TestIntegral never polls for Esc and could
  // not be stopped.
  PearsonCommand(app);
  // The two Enters left in the script would close a dialog and a window opened by mistake, so such
  // a fault shows here as a count above 0.
  EXPECT_EQ(waits, 0);
}

TEST(PearsonCommand, ARefusalIsAWarningAndChangesNothing) {
  ScratchDirectory dir("pearson-refusal");
  ObservedApp observed("Enter");
  App& app = observed.TheApp;
  auto sample = MakeSample(dir.Path(), Continuous());
  sample->Marked = true;
  // Taken before the move; the slot then owns the sample and keeps it alive, so the reference can
  // still be read after the command.
  SampleObject& s = *sample;
  app.Slots.Put(1, std::move(sample));
  UpdateMarkedSet(app.Slots);
  PearsonCommand(app, TestIntegral);
  // These are the values a new sample starts with. A single marked object is refused, and the
  // Enter answers the warning.
  EXPECT_EQ(s.Alpha, 0.95L);
  EXPECT_EQ(s.AlphaIndex, 11);
}

}  // namespace
}  // namespace velk::testing
