#include "formula/x87_math.h"

namespace velk {

#if defined(__x86_64__) && defined(__GNUC__)

// Out of line: the reduction of glibc for arguments of any size, rarely met
// in a plot, and the invalid-operation NaNs of the infinities.
RealSinCosPair RealSinCosSlow(Real x) { return {std::sin(x), std::cos(x)}; }

#endif

}  // namespace velk
