#!/usr/bin/env bash
# Builds the evaluator benchmark in Release in its own build directory and
# runs it. Extra arguments go to Google Benchmark (e.g. --benchmark_filter=ours).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
build="$root/build-bench-evaluator"
cmake -S "$root" -B "$build" -DVELK_BENCH=ON -DVELK_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target evaluator_bench >/dev/null
"$build/evaluator_bench" --benchmark_min_time=0.3 "$@"
