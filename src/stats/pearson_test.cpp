/*
 * Runs a chi-square test from the marked objects to a verdict window. The command first settles
 * which objects are compared and how, then sums the statistic, then asks for a level and looks up
 * the critical value, and each step can end it early. The setup passed between these steps holds
 * plain pointers to objects in the slots, so those objects must stay in place until the window
 * closes. Integration comes in as a callable, which keeps the checks and the sum free of the
 * screen; an empty result from it means the user stopped it, and this travels up as a Stopped flag
 * instead of a message.
 */
#include "stats/pearson_test.h"

#include <cmath>

#include "analysis/integral_dialogs.h"
#include "analysis/integration_kernels.h"
#include "app/app.h"
#include "formula/chi_square_table.h"
#include "formula/format_real.h"
#include "platform/cp852.h"
#include "ui/formula_entry.h"
#include "ui/windows.h"

namespace velk {
namespace {

// A density must integrate to 1 within this over its interval.
constexpr Real kDensityTolerance = 0.1L;

// Converts both lines to code page 852 here, so callers pass their literals unconverted. The setup
// keeps its null pointers, so a caller has to test Refusal before using it.
PearsonCheck Refuse(std::string_view line1, std::string_view line2) {
  PearsonCheck check;
  check.Refusal = PearsonRefusal{ToCp852(line1), ToCp852(line2)};
  return check;
}

bool IsSample(const GraphObject& object) { return object.KindCode() == ObjectKind::Sample; }

// Compares values position by position and exactly, because the statistic later pairs variant i of
// one sample with variant i of the other. Entries count from 1; entry 0 is not read.
bool SameVariants(const SampleObject& a, const SampleObject& b) {
  if (a.VariantCount != b.VariantCount) return false;
  for (int i = 1; i <= a.VariantCount; ++i) {
    if (a.Variants[static_cast<std::size_t>(i)].Value != b.Variants[static_cast<std::size_t>(i)].Value) return false;
  }
  return true;
}

// A theoretical probability that is 0 or has no value counts as 1, so
// that the sum stays finite.
Real Usable(Real q) { return (q == 0 || !(std::fabs(q) < ResultLimit)) ? 1 : q; }

}  // namespace

PearsonCheck CheckPearsonPair(const ObjectSlots& slots, const DensityIntegral& integral) {
  const MarkedSet& marked = slots.Marked;
  if (marked.MarkedFx != 2 || marked.MarkedCount < 2) {
    return Refuse("   Zaznacz funkcję i próbę  ", "Funkcja typu y(x), próba, wielomian");
  }
  GraphObject* first = slots.Object(marked.MarkedList[0]);
  GraphObject* second = slots.Object(marked.MarkedList[1]);
  if (first == nullptr || second == nullptr) {
    return Refuse("   Zaznacz funkcję i próbę  ", "Funkcja typu y(x), próba, wielomian");
  }
  const bool firstIsSample = IsSample(*first);
  // When both objects are samples, the first marked one is the sample tested: its size scales the
  // statistic and its fields receive the chosen level.
  GraphObject* s = firstIsSample ? first : second;
  const GraphObject* o = firstIsSample ? second : first;
  // Which of the two the message about the integral names.
  const int position = firstIsSample ? 1 : 2;
  if (!IsSample(*s)) return Refuse(" Jedna z funkcji powinna ", " być próbą ");
  auto& sample = static_cast<SampleObject&>(*s);

  // Equal ends pass. A sample grouped over [0, 10] is refused against a function given on [0, 8],
  // since the integral is clipped to the function's interval and the last classes would lose
  // probability.
  if (sample.IntervalStart.Value < o->IntervalStart.Value || sample.IntervalEnd.Value > o->IntervalEnd.Value) {
    return Refuse("Nieodpowiedniość danego przedz.", "");
  }
  // Runs for every object that is not a sample, before the pairing is known, so a discrete sample
  // set against a function still costs one integration before it is refused below.
  if (!IsSample(*o)) {
    const std::optional<Real> total = integral(o->IntervalStart.Value, o->IntervalEnd.Value, *o);
    if (!total) {
      PearsonCheck stopped;
      stopped.Stopped = true;
      return stopped;
    }
    // A total of 0.95 passes and 1.2 does not. The 1e100 that stands for no valid result fails the
    // upper bound too.
    if (*total < 1 - kDensityTolerance || *total > 1 + kDensityTolerance) {
      return Refuse("  Całka <>1  ", " dla funkcji  " + std::to_string(position));
    }
  }

  PearsonCheck check;
  check.Setup.Sample = &sample;
  check.Setup.Other = o;
  if (!sample.IsDiscrete() && o->KindCode() == ObjectKind::YxFunction) {
    check.Setup.Pairing = PearsonPairing::SampleAndDensity;
    return check;
  }
  if (IsSample(*o)) {
    const auto& other = static_cast<const SampleObject&>(*o);
    if (!sample.IsDiscrete() && !other.IsDiscrete()) {
      // Classes are matched by index in the sum, so both samples need the same number of them.
      if (sample.ClassCount != other.ClassCount) {
        return Refuse("Powinna być jednakowa liczba", "odcinków podziału w próbach!");
      }
      check.Setup.Pairing = PearsonPairing::TwoSamples;
      return check;
    }
    if (sample.IsDiscrete() && other.IsDiscrete() && SameVariants(sample, other)) {
      check.Setup.Pairing = PearsonPairing::DiscreteSamples;
      return check;
    }
  }
  // Reached by a discrete sample against a function, a discrete sample against a continuous one,
  // two discrete samples whose variants differ, and an object that is neither a sample nor of kind
  // YxFunction.
  return Refuse("Niezgodne z rozkładem dyskretnym", "");
}

// Expects a setup that passed the check, because Pairing alone decides whether Other is cast to a
// sample. With n = 60, relative frequencies 0.5 and 0.5 against 0.4 and 0.6 add 0.025 and about
// 0.0167; times 60 this gives 2.5 with one degree of freedom.
PearsonStatistic ComputePearsonStatistic(const PearsonSetup& setup, const DensityIntegral& integral) {
  const SampleObject& s = *setup.Sample;
  const Real n = s.SampleSize;
  Real chi = 0;
  PearsonStatistic result;
  if (setup.Pairing == PearsonPairing::DiscreteSamples) {
    const auto& o = static_cast<const SampleObject&>(*setup.Other);
    for (int i = 1; i <= s.VariantCount; ++i) {
      const Real p = s.Variants[static_cast<std::size_t>(i)].Frequency / n;
      const Real q = Usable(o.Variants[static_cast<std::size_t>(i)].Frequency / o.SampleSize);
      chi += (p - q) * (p - q) / q;
    }
    result.Degrees = s.VariantCount - 1;
  } else {
    const Real h = s.ClassWidth;
    // The middle of the first class. From a start of 0 with width 2 it is 1, so the first integral
    // covers [0, 2]; the next middle, 3, covers [2, 4].
    Real t = s.IntervalStart.Value + h / 2;
    for (int i = 1; i <= s.ClassCount; ++i) {
      const Real p = s.ClassFrequency(i) / n;
      Real q = 0;
      if (setup.Pairing == PearsonPairing::TwoSamples) {
        const auto& o = static_cast<const SampleObject&>(*setup.Other);
        q = o.ClassFrequency(i) / static_cast<Real>(o.SampleSize);
      } else {
        const std::optional<Real> probability = integral(t - h / 2, t + h / 2, *setup.Other);
        if (!probability) {
          // Chi and Degrees are still 0 here, so the caller must look at Stopped first.
          result.Stopped = true;
          return result;
        }
        q = std::fabs(*probability);
      }
      q = Usable(q);
      chi += (p - q) * (p - q) / q;
      t += h;
    }
    result.Degrees = s.ClassCount - 1;
  }
  result.Chi = n * chi;
  return result;
}

// Works on a copy of the level, so leaving with Esc changes neither alpha nor its index.
std::optional<Real> AskSignificance(App& app, int degrees, std::uint8_t& alphaIndex, Real& alpha) {
  Real level = alpha;
  // The number is the table's lower-tail probability, the confidence level
  // 1 - alpha of the test (0.95 gives 3.84 for one degree of freedom), and
  // the words say so: a teacher's usual 0.05 would test the other tail.
  if (!EnterNumberInRange(app, "Ufn.=", ToCp852("Poziom ufności od 0.01 do 0.999"), level, 0.01L, 0.999L)) {
    return std::nullopt;
  }
  const int j = SignificanceIndexFor(level);
  alphaIndex = static_cast<std::uint8_t>(j);
  // The tabulated level replaces the typed number, so the level shown later is the one the
  // critical value belongs to.
  alpha = SignificanceLevels[static_cast<std::size_t>(j)];
  return ChiSquareQuantile(degrees, j);
}

void PearsonCommand(App& app, const DensityIntegral& integral) {
  // Must come first, as the check reads the marked list from the slots.
  UpdateMarkedSet(app.Slots);
  // A density integral stopped before its first whole pass has no value:
  // there is then nothing to check or to show.
  const PearsonCheck check = CheckPearsonPair(app.Slots, integral);
  if (check.Stopped) return;
  if (check.Refusal) {
    Warning(app, check.Refusal->Line1, check.Refusal->Line2);
    return;
  }
  const PearsonStatistic statistic = ComputePearsonStatistic(check.Setup, integral);
  if (statistic.Stopped) return;
  SampleObject& sample = *check.Setup.Sample;
  const std::optional<Real> critical = AskSignificance(app, statistic.Degrees, sample.AlphaIndex, sample.Alpha);
  if (!critical) return;

  const int lh = app.Layout.LineHeight;
  ScopedWindow window(app, {400, 12 * lh, 620, 18 * lh}, app.Colours.ResultBack, "Kryt. Pearsona");
  const int savedColour = app.Graphics.Colour();
  app.Graphics.SetColour(app.Colours.ResultInk);
  WriteText(app, 1, 1, "1-alfa=" + FormatReal(sample.Alpha));
  WriteText(app, 1, 2, "Chi2 eksp.=" + FormatReal(statistic.Chi));
  WriteText(app, 1, 3, "Chi2 teor.=" + FormatReal(*critical));
  // A statistic of 2.5 against 3.84 is confirmed; one equal to the critical value is not.
  WriteText(app, 1, 4, HypothesisConfirmed(statistic.Chi, *critical) ? "Hipoteza potwierdzona" : "Hipoteza niepotwierdzona");
  app.Graphics.SetColour(savedColour);
  WaitKeyPrompt(app);
}

void PearsonCommand(App& app) {
  // The density's integrals poll for Esc and the right button, as the
  // integral commands do; a stopped integral gives its last full pass, and
  // one stopped in its first pass ends the command with no result.
  InputAbortPoll abort(app);
  // One poll serves the check of the total and every class integral. It is captured by reference,
  // which holds because the callable is used only during this call.
  PearsonCommand(app, [&abort](Real a, Real b, const GraphObject& object) {
    return SimpsonIntegral(a, b, IntegralMode::Integral, object, abort);
  });
}

}  // namespace velk
