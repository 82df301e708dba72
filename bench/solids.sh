#!/usr/bin/env bash
# Builds the benchmark of the solids of revolution in Release in its own
# build directory and runs it: a polyline's solid about Ox and Oy in a
# window zoomed a hundredfold on it (the figure to keep below 50 ms) and in
# a window that shows it whole, and the cross-sections of an integral's
# solid in the zoomed window. Extra arguments go to the benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench-solids
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELK_BENCH=ON -DVELK_TESTS=OFF >/dev/null
cmake --build "$build" -j6 --target solids_bench
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/solids_bench" "$@"
