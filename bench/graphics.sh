#!/usr/bin/env bash
# Builds the graphics benchmarks in Release in their own build directory and
# runs them: the kernel's fills and lines (graphics_bench) and, where it is
# there, the cost of presenting a frame (present_bench).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench-graphics
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELK_BENCH=ON -DVELK_TESTS=OFF >/dev/null
targets=(graphics_bench)
[ -f bench/present_bench.cpp ] && targets+=(present_bench)
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
for target in "${targets[@]}"; do
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/$target" "$@"
done
