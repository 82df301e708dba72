#!/usr/bin/env bash
# Builds the evaluator benchmark in Release in its own build directory and
# runs it: one EvaluateFormula call, one PointEvaluator call (the formula
# compiled once, as muparser's Eval runs what its SetExpr compiled),
# muparser's Eval and native long double code per point (through a pointer,
# and inlined into a loop over the points), and the batch per point, then the
# geometric means: "evaluator/muparser ratio", "evaluator/native ratio",
# "point/muparser ratio", "batch/muparser ratio", "batch/muparser
# arithmetic ratio" (the formulas without functions), "batch/muparser
# functions ratio" (those with functions) and "batch/native-inlined ratio".
# Extra arguments go to Google Benchmark (e.g. --benchmark_filter=ours).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
build="$root/build-bench-evaluator"
cmake -S "$root" -B "$build" -DVELK_BENCH=ON -DVELK_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target evaluator_bench >/dev/null
"$build/evaluator_bench" --benchmark_min_time=0.3 "$@"
