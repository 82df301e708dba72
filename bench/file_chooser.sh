#!/usr/bin/env bash
# Builds the file chooser benchmark in Release in its own build directory and
# runs it: reading a directory of 5000 files, and a choice that pages through
# all of them (BM_ChooseFilePagingToTheEnd, 167 pages).
# Extra arguments go to the benchmark (for example --benchmark_repetitions=5).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench-chooser
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELK_BENCH=ON -DVELK_TESTS=OFF >/dev/null
cmake --build "$build" -j8 --target file_chooser_bench
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/file_chooser_bench" "$@"
