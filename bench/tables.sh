#!/usr/bin/env bash
# Builds the benchmark of tables and polylines in Release in its own build
# directory and runs it: the degree-7 fit of 1000 points, the table's fit
# with its extent and its plot, the data file read, the solid of a
# 1000-vertex polyline. Extra arguments go to the benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench-tables
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELK_BENCH=ON -DVELK_TESTS=OFF >/dev/null
cmake --build "$build" -j8 --target tables_bench
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/tables_bench" "$@"
