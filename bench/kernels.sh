#!/usr/bin/env bash
# Builds the integration benchmark in Release in its own build directory and
# runs it: SimpsonIntegral, ArcLength and RevolutionSurface of
# "SIN(X)*X^2+1" over [-5, 5] (done after two passes) and of
# "SIN(10*X)*X^2+1" over [0, 5] (all five passes), each against the same
# evaluations of the formula made one by one. The last line is
# "kernels/evaluations ratio: R" (the largest of the six; the goal is at
# most 1.2). Extra arguments go
# to Google Benchmark (for example --benchmark_repetitions=5).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
build="$root/build-bench-kernels"
cmake -S "$root" -B "$build" -DVELK_BENCH=ON -DVELK_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j6 --target integration_bench >/dev/null
"$build/integration_bench" --benchmark_min_time=0.3 "$@"
