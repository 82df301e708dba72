#!/usr/bin/env bash
# The memory a key script takes: the whole program, headless, reads a
# script of the largest size it accepts in each of a few shapes (one long
# text, a text a line, one-letter keys, one-letter texts and keys, clicks)
# and stops at its last line, which does not parse, so that only the
# reading is measured. Prints each shape's peak resident memory and that
# per byte of script. Needs /usr/bin/time (package time).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=build-bench-session
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELK_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target velk >/dev/null
velk=$(realpath "$build/velk")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" "$velk" <<'PY'
import os, subprocess, sys
work, velk = sys.argv[1], sys.argv[2]
size = 4 << 20  # the longest script the program reads
end = "\nFrobnicate\n"
def repeated(piece):
    return piece * ((size - len(end)) // len(piece))
shapes = {
    "one long text": '"' + "a" * (size - len(end) - 2) + '"',
    "a text a line": repeated('"sin(x)*x+1"\n'),
    "one-letter keys": repeated("a "),
    "keys between texts": repeated('"x" a '),
    "clicks": repeated("click:100,200 "),
}
env = dict(os.environ, SDL_VIDEODRIVER="dummy")
for name, body in shapes.items():
    path = os.path.join(work, "script.txt")
    with open(path, "w") as f:
        f.write(body + end)
    # Each run in a process of its own, so that its peak is its own.
    measured = subprocess.run(["/usr/bin/time", "-f", "%M", velk, "--headless", "--fresh", "--script", path],
                              cwd=work, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    peak_kib = int(measured.stderr.strip().splitlines()[-1])
    print(f"{name:16s} peak {peak_kib / 1024:7.1f} MiB, "
          f"{peak_kib * 1024 / os.path.getsize(path):5.1f} bytes a script byte")
PY
