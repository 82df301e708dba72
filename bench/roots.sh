#!/usr/bin/env bash
# Builds the roots benchmark in Release in its own build directory and runs
# it: the scan of five y(x) inequalities at 500 points (BM_ScanInequalityRoots)
# and the evaluation of its samples alone (BM_EvaluateSamples).
# Extra arguments go to the benchmark (for example --benchmark_repetitions=10).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench-roots
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELK_BENCH=ON -DVELK_TESTS=OFF >/dev/null
cmake --build "$build" -j8 --target roots_bench
"$build/roots_bench" "$@"
