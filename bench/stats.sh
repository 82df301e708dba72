#!/usr/bin/env bash
# Builds the statistics benchmark in Release in its own build directory and
# runs it: ComputeExtent of a 1000-observation continuous sample in 20
# classes, and a Pearson test of it against a normal density, in µs.
# Extra arguments go to Google Benchmark (e.g. --benchmark_repetitions=5).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
build="$root/build-bench-stats"
cmake -S "$root" -B "$build" -DVELK_BENCH=ON -DVELK_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j8 --target stats_bench >/dev/null
"$build/stats_bench" --benchmark_min_time=0.3 "$@"
