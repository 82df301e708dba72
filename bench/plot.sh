#!/usr/bin/env bash
# Builds the plot benchmark in Release in its own build directory and runs
# it: one full redraw of the graph window with five y(x) functions at 500
# points (BM_DrawGraphs, the figure to keep under 2 ms), and its parts.
# Extra arguments go to the benchmark (for example --benchmark_repetitions=10).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench-plot
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELK_BENCH=ON -DVELK_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target plot_bench
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/plot_bench" "$@"
