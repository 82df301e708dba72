// The elementary functions compiled for processors with AVX2 and FMA: the
// single call with hardware fused multiply-adds, the block four arguments
// at a time. Only the templates of elementary_lanes.h and the lanes (each
// file's own) are compiled under the target options (the library headers
// come first), so that no inline function shared with other files is built
// for these processors alone.

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

#include "formula/elementary.h"
#include "formula/elementary_dispatch.h"
#include "formula/elementary_tables.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,fma")
#endif

#include "formula/double_double.h"
#include "formula/elementary_core.h"
#include "formula/elementary_lanes.h"
#include "formula/elementary_scalar_lane.h"

namespace velk::elementary {

namespace {

using Doubles4 = double __attribute__((vector_size(32)));
using Words4 = std::uint64_t __attribute__((vector_size(32)));

struct Avx2Lane {
  using V = Doubles4;
  using U = Words4;
  static constexpr std::size_t kLanes = 4;
  static V Fma(V a, V b, V c) { return _mm256_fmadd_pd(a, b, c); }
  template <class Mask>
  static V Select(Mask m, V a, V b) {
    return m ? a : b;
  }
  static U Bits(V v) { return reinterpret_cast<U>(v); }
  static V FromBits(U u) { return reinterpret_cast<V>(u); }
  static V Xor(V v, U mask) { return reinterpret_cast<V>(reinterpret_cast<U>(v) ^ mask); }
  static V Gather(const double* table, U index) {
    return _mm256_i64gather_pd(table, reinterpret_cast<__m256i>(index), 8);
  }
  static V Broadcast(double d) { return V{d, d, d, d}; }
  static U BroadcastU(std::uint64_t u) { return U{u, u, u, u}; }
  static V Sqrt(V v) { return _mm256_sqrt_pd(v); }
  static V Load(const double* p) { return _mm256_load_pd(p); }
  static void Store(double* p, V v) { _mm256_store_pd(p, v); }
};

constexpr Dispatch kAvx2 = MakeDispatch<ScalarLane, Avx2Lane>();

}  // namespace

const Dispatch& Avx2Functions() { return kAvx2; }

}  // namespace velk::elementary

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
