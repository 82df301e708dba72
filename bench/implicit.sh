#!/usr/bin/env bash
# Builds the implicit-curve benchmark in Release in its own build directory
# and runs it: one full-window scan of "X*X+Y*Y-1" and one shading of
# "1-X*X-Y*Y" in the VGA graph window, each with the time of as many single
# evaluations as it makes and of the batch evaluations of the same rows.
# Goals: scan <= 1 ms, shading <= 5 ms, each at most 1.5 times the time of
# its single evaluations and at most 1.3 times that of its batches; the last
# four lines are those ratios, of the medians of seven repetitions, run
# interleaved so that a load that comes and goes falls on all of them. Extra
# arguments go to the benchmark (for example --benchmark_repetitions=15).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench-implicit
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELK_BENCH=ON -DVELK_TESTS=OFF >/dev/null
cmake --build "$build" -j6 --target implicit_bench >/dev/null
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/implicit_bench" --benchmark_min_time=0.2 --benchmark_repetitions=7 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true "$@"
