#pragma once
// "Kryt. Pearsona": Pearson's chi-square test of a sample against a density
// y=y(x), of two continuous samples against each other, or of two discrete
// samples with the same variants. The checks and the statistic need no
// screen; the command asks for the level and shows the verdict.

#include <functional>
#include <optional>
#include <string>

#include "formula/real.h"
#include "model/graph_object.h"
#include "model/object_slots.h"
#include "model/sample_object.h"

namespace velk {

class App;

// The integral of an object's y over [a, b], as the integration kernel
// gives it (clipped to the object's interval; 1e100 for no valid result);
// nothing when the user stopped it before it had a value.
using DensityIntegral = std::function<std::optional<Real>(Real a, Real b, const GraphObject& object)>;

enum class PearsonPairing {
  DiscreteSamples = 0,   // variants against variants
  SampleAndDensity = 1,  // classes against the density's probabilities
  TwoSamples = 2,        // classes against the same classes
};

// The sample tested, the object it is tested against, and how.
struct PearsonSetup {
  SampleObject* Sample = nullptr;
  const GraphObject* Other = nullptr;
  PearsonPairing Pairing = PearsonPairing::SampleAndDensity;
};

// The two lines of the warning that refuses the test, code page 852.
struct PearsonRefusal {
  std::string Line1;
  std::string Line2;
};

struct PearsonCheck {
  std::optional<PearsonRefusal> Refusal;
  PearsonSetup Setup;  // when there is no refusal
  // The density's integral was stopped: neither a refusal nor a setup.
  bool Stopped = false;
};

// The checks before the test, in order: exactly two marked functions of x;
// one of the first two a sample; the other object's interval holding the
// sample's grouped range; a density integrating to 1 within 0.1 over its
// interval; a pairing the test knows, with equal class counts for two
// samples.
PearsonCheck CheckPearsonPair(const ObjectSlots& slots, const DensityIntegral& integral);

struct PearsonStatistic {
  Real Chi = 0;
  int Degrees = 0;
  // One of the density's integrals was stopped: there is no statistic.
  bool Stopped = false;
};

// Sum over the classes (or variants) of (p - q)^2 / q, times n, where p is
// the sample's relative frequency and q the theoretical probability or the
// other sample's relative frequency; a q of 0 (or undefined) counts as 1.
// The degrees of freedom are the number of classes (variants) less one.
PearsonStatistic ComputePearsonStatistic(const PearsonSetup& setup, const DensityIntegral& integral);

// Asks for the confidence level 1 - alpha ("Ufn.=", the table's
// lower-tail probability) from the sample's last one, takes the next
// tabulated level up and stores it and its index with the sample (the
// fields Alpha and AlphaIndex); returns the critical value for the degrees
// of freedom, or nullopt when the user left with Esc.
std::optional<Real> AskSignificance(App& app, int degrees, std::uint8_t& alphaIndex, Real& alpha);

// The verdict: confirmed only below the critical value.
inline bool HypothesisConfirmed(Real chi, Real critical) { return chi < critical; }

// The command, with the integration kernel of the analysis commands.
void PearsonCommand(App& app);
// The command with a given integral, for tests. A stopped integral ends
// it with no result.
void PearsonCommand(App& app, const DensityIntegral& integral);

}  // namespace velk
