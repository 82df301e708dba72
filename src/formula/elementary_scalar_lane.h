#pragma once
// The one-double lane of elementary_lanes.h. It lies in an unnamed namespace
// on purpose: each file that includes it (elementary.cpp, and
// elementary_avx2.cpp under its target options) compiles its own copy, so
// the portable copy never uses instructions the processor may lack, and the
// copy for AVX2 and FMA uses the hardware fused multiply-add. The fused
// multiply-add is glibc's where the processor has none (exact either way,
// only slower).

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velk::elementary {

namespace {

struct ScalarLane {
  using V = double;
  using U = std::uint64_t;
  static constexpr std::size_t kLanes = 1;
  static V Fma(V a, V b, V c) { return __builtin_fma(a, b, c); }
  static V Select(bool m, V a, V b) { return m ? a : b; }
  static U Bits(V v) {
    U u;
    std::memcpy(&u, &v, sizeof u);
    return u;
  }
  static V FromBits(U u) {
    V v;
    std::memcpy(&v, &u, sizeof v);
    return v;
  }
  // v with the bits of mask flipped (its sign, for the sign bit), done in a
  // vector register: through an integer register it would take two moves
  // more on the way.
  static V Xor(V v, U mask) {
    using Doubles2 = double __attribute__((vector_size(16)));
    using Words2 = std::uint64_t __attribute__((vector_size(16)));
    const Words2 flipped = reinterpret_cast<Words2>(Doubles2{v, 0}) ^ Words2 { mask, 0 };
    return reinterpret_cast<Doubles2>(flipped)[0];
  }
  static V Gather(const double* table, U index) { return table[index]; }
  static V Broadcast(double d) { return d; }
  static U BroadcastU(U u) { return u; }
  static V Sqrt(V v) { return __builtin_sqrt(v); }
  static V Load(const double* p) { return *p; }
  static void Store(double* p, V v) { *p = v; }
};

}  // namespace

}  // namespace velk::elementary
