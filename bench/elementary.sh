#!/usr/bin/env bash
# Builds the elementary-function benchmark in Release in its own build
# directory and runs it: ns per single call of each function (ours, through
# RealSin and the others, the C library's double and long double ones), on
# independent arguments and on arguments that wait for the previous result.
# The last lines are "ours/libm throughput ratio: R" and "ours/libm latency
# ratio: R" (geometric means over the functions). Extra arguments go to
# Google Benchmark (e.g. --benchmark_filter='ours|libm/').
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
build="$root/build-bench-elementary"
cmake -S "$root" -B "$build" -DVELK_BENCH=ON -DVELK_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j6 --target elementary_bench >/dev/null
"$build/elementary_bench" --benchmark_min_time=0.2 "$@"
