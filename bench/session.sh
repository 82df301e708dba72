#!/usr/bin/env bash
# The whole program, headless, running the typical request (a function
# typed, its interval accepted, the graph drawn, one snapshot, exit), timed
# against gnuplot drawing the same curve into a PNG of the same size.
# Prints the medians, the program's peak memory and, last,
# "session/gnuplot ratio: R".
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-21}
missing=()
for p in gnuplot-nox time; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
bash scripts/deps.sh
build=build-bench-session
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELK_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target velk >/dev/null
velk=$(realpath "$build/velk")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/request.txt" <<'SCRIPT'
F4 "sin(x)" Enter Enter Enter F5 snap:plot.png
SCRIPT

python3 - "$work" "$velk" "$runs" <<'PY'
import os, resource, statistics, subprocess, sys, time
work, velk, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
env = dict(os.environ, SDL_VIDEODRIVER="dummy")

def timed(command):
    samples = []
    for _ in range(runs):
        workspace = os.path.join(work, "VELK1.DSK")
        if os.path.exists(workspace):
            os.remove(workspace)
        start = time.perf_counter()
        subprocess.run(command, cwd=work, env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        samples.append(time.perf_counter() - start)
    return statistics.median(samples)

ours = timed([velk, "--headless", "--script", "request.txt"])
gnuplot = timed(["gnuplot", "-e",
                 "set terminal png size 640,480; set output 'x.png'; plot sin(x)"])
peak = subprocess.run(["/usr/bin/time", "-f", "%M", velk, "--headless", "--script", "request.txt"],
                      cwd=work, env=env, check=True, capture_output=True, text=True)
peak_kib = int(peak.stderr.strip().splitlines()[-1])
print(f"velk session median:    {ours * 1000:.2f} ms over {runs} runs")
print(f"gnuplot median:         {gnuplot * 1000:.2f} ms over {runs} runs")
print(f"velk peak memory (RSS): {peak_kib / 1024:.1f} MiB")
print(f"session/gnuplot ratio: {ours / gnuplot:.3f}")
PY
