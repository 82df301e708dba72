#include "analysis/integration_kernels.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <typeinfo>

#include "model/yx_function.h"

namespace velk {
namespace {

constexpr int kMaxPassPoints = kLastPassIntervals + 1;

// |v| < 1e100 read from the stored value's bits. The sums test two
// coordinates a point, and on the x87 each comparison with a constant is a
// load of the constant and a compare, which showed as a good part of a
// pass's own time. The sign is masked off; NaNs and infinities have the
// largest exponent, so they never pass.
class DefinedTest {
 public:
  DefinedTest() { Split(ResultLimit, LimitExponent, LimitSignificand); }
  bool operator()(const Real& v) const {
    std::uint16_t exponent = 0;
    std::uint64_t significand = 0;
    Split(v, exponent, significand);
    return exponent < LimitExponent || (exponent == LimitExponent && significand < LimitSignificand);
  }

 private:
  static void Split(const Real& v, std::uint16_t& exponent, std::uint64_t& significand) {
    unsigned char bytes[sizeof(Real)];
    std::memcpy(bytes, &v, sizeof(Real));
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&exponent, bytes + 8, 2);
    exponent &= 0x7FFF;
  }
  std::uint16_t LimitExponent = 0;
  std::uint64_t LimitSignificand = 0;
};
static_assert(std::numeric_limits<Real>::digits == 64 && sizeof(Real) >= 10,
              "DefinedTest reads the x87 extended layout");

// The points of one pass: t0 = a and t(i) = t(i-1) + h, by repeated
// addition as the sums have always advanced; for the Simpson rule the last
// point is b itself.
struct PassSamples {
  std::array<Real, kMaxPassPoints> T;
  std::array<Real, kMaxPassPoints> X;
  std::array<Real, kMaxPassPoints> Y;
  DefinedTest IsDefinedValue;

  bool Defined(int i) const { return IsDefinedValue(X[i]) && IsDefinedValue(Y[i]); }
};

enum class LastPoint { Stepped, AtB };

void GatherPass(const IntegrationTask& task, int n, Real h, LastPoint last, PassSamples& samples) {
  Real t = task.A;
  samples.T[0] = t;
  for (int i = 1; i <= n; ++i) {
    t += h;
    samples.T[i] = t;
  }
  if (last == LastPoint::AtB) samples.T[n] = task.B;
  const std::size_t count = static_cast<std::size_t>(n) + 1;
  task.Points.Sample(std::span<const Real>(samples.T.data(), count), std::span<Real>(samples.X.data(), count),
                     std::span<Real>(samples.Y.data(), count));
}

bool IsPassCount(int n) { return n >= 1 && n <= kLastPassIntervals; }

bool WithinLimit(Real sum) { return std::fabs(sum) < ResultLimit; }

// The composite Simpson rule over the pass's points with the integrand F.
template <typename Integrand>
PassResult SimpsonSum(const IntegrationTask& task, int n, Integrand integrand) {
  if (!IsPassCount(n)) return {};
  const Real h = (task.B - task.A) / n;
  PassSamples samples;
  GatherPass(task, n, h, LastPoint::AtB, samples);
  Real sum = 0;
  for (int end : {0, n}) {
    if (samples.Defined(end)) sum += integrand(samples.X[end], samples.Y[end]);
  }
  Real weight = 4;
  for (int i = 1; i < n; ++i) {
    if (samples.Defined(i)) sum += weight * integrand(samples.X[i], samples.Y[i]);
    if (!WithinLimit(sum)) return {ResultLimit, false};
    weight = 6 - weight;
    if (task.Abort.Requested()) return {sum * h / 3, true};
  }
  return {sum * h / 3, false};
}

// The chords of a pass, from the point at t - h to the point at t, each
// adding term(chord length, end x, end y) when both its ends are defined.
// An undefined point thus leaves out both chords that touch it.
template <typename ChordTerm>
PassResult ChordPass(const IntegrationTask& task, int n, ChordTerm term) {
  if (!IsPassCount(n)) return {};
  const Real h = (task.B - task.A) / n;
  PassSamples samples;
  GatherPass(task, n, h, LastPoint::Stepped, samples);
  Real sum = 0;
  bool startDefined = samples.Defined(0);
  for (int i = 1; i <= n; ++i) {
    const bool endDefined = samples.Defined(i);
    if (startDefined && endDefined) {
      const Real dx = samples.X[i] - samples.X[i - 1];
      const Real dy = samples.Y[i] - samples.Y[i - 1];
      sum += term(std::sqrt(dx * dx + dy * dy), samples.X[i], samples.Y[i]);
    }
    startDefined = endDefined;
    if (!WithinLimit(sum)) return {ResultLimit, false};
    if (task.Abort.Requested()) return {sum, true};
  }
  return {sum, false};
}

// Stopped: the first pass was cut, so there is no value.
enum class KernelEnd { Empty, Limit, Value, Stopped };
struct KernelResult {
  Real Value = 0;
  KernelEnd End = KernelEnd::Empty;
};

using PassFunction = PassResult (*)(const IntegrationTask&, int);

// The adaptive scheme all three kernels share.
KernelResult Drive(Real a, Real b, IntegralMode mode, const GraphObject& object, AbortPoll& abort, PassFunction pass) {
  const Real start = object.IntervalStart.Value;
  const Real end = object.IntervalEnd.Value;
  if (start > b || end < a) return {0, KernelEnd::Empty};
  if (a < start) a = start;
  if (b > end) b = end;
  const CurveSampler points(object);
  const IntegrationTask task{a, b, mode, points, abort};

  int n = kFirstPassIntervals;
  PassResult current = pass(task, n);
  if (!WithinLimit(current.Value)) return {ResultLimit, KernelEnd::Limit};
  if (current.Aborted) return {0, KernelEnd::Stopped};
  for (;;) {
    const Real previous = current.Value;
    n *= 2;
    current = pass(task, n);
    if (!WithinLimit(current.Value)) return {ResultLimit, KernelEnd::Limit};
    // A pass cut short has taken the key already; the driver's own poll
    // follows only a pass that ran to its end.
    if (current.Aborted || abort.Requested()) return {previous, KernelEnd::Value};
    if (std::fabs(previous - current.Value) < kPassTolerance || n > kPassIntervalsLimit) {
      return {current.Value, KernelEnd::Value};
    }
  }
}

std::optional<Real> ValueOf(const KernelResult& result) {
  if (result.End == KernelEnd::Stopped) return std::nullopt;
  return result.Value;
}

}  // namespace

CurveSampler::CurveSampler(const GraphObject& object) : Curve(object) {
  // Only the y(x) function itself: its YAtPoints is, bit for bit, the batch
  // evaluation of its formula at y = 0. Kinds derived from it, and every
  // other kind, are asked through their own operations.
  if (typeid(object) == typeid(YxFunction)) FormulaOfX.emplace(object.Definition, Real{0});
}

void CurveSampler::Sample(std::span<const Real> t, std::span<Real> x, std::span<Real> y) const {
  for (std::size_t i = 0; i < t.size() && i < x.size(); ++i) x[i] = Curve.XAt(t[i]);
  if (FormulaOfX) {
    FormulaOfX->Evaluate(t, y);
  } else {
    Curve.YAtPoints(t, y);
  }
}

PassResult SimpsonPass(const IntegrationTask& task, int n) {
  switch (task.Mode) {
    case IntegralMode::Integral: return SimpsonSum(task, n, [](Real, Real y) { return y; });
    case IntegralMode::RevolveOx: return SimpsonSum(task, n, [](Real, Real y) { return y * y; });
    case IntegralMode::RevolveOy: return SimpsonSum(task, n, [](Real x, Real y) { return x * y; });
  }
  return SimpsonSum(task, n, [](Real, Real) { return Real{0}; });
}

PassResult PolygonLengthPass(const IntegrationTask& task, int n) {
  return ChordPass(task, n, [](Real chord, Real, Real) { return chord; });
}

PassResult SurfacePass(const IntegrationTask& task, int n) {
  const bool aboutOx = task.Mode == IntegralMode::RevolveOx;
  return ChordPass(task, n, [aboutOx](Real chord, Real x, Real y) { return chord * (aboutOx ? y : x); });
}

std::optional<Real> SimpsonIntegral(Real a, Real b, IntegralMode mode, const GraphObject& object, AbortPoll& abort) {
  return ValueOf(Drive(a, b, mode, object, abort, &SimpsonPass));
}

std::optional<Real> ArcLength(Real a, Real b, const GraphObject& object, AbortPoll& abort) {
  return ValueOf(Drive(a, b, IntegralMode::Integral, object, abort, &PolygonLengthPass));
}

std::optional<Real> RevolutionSurface(Real a, Real b, IntegralMode mode, const GraphObject& object,
                                      AbortPoll& abort) {
  const KernelResult surface = Drive(a, b, mode, object, abort, &SurfacePass);
  if (surface.End != KernelEnd::Value) return ValueOf(surface);
  return 2 * std::numbers::pi_v<Real> * surface.Value;
}

}  // namespace velk
