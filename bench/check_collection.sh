#!/usr/bin/env bash
# A collection on every core: teselka-check on COUNT small random .non files (5 × 5 to 10 × 10, fixed
# seed), once with -j 1 and once with -j N, wall clock of the whole process; prints each rate and the
# speed-up against N (the goal: at least 0.8 × N).
# usage: bench/check_collection.sh [BUILD_DIR]   (after ninja -C BUILD_DIR teselka-check)
# Environment: COUNT (default 10000), JOBS (default the number of cores), OUT where the files go
# (default BUILD_DIR/collection).
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
count=${COUNT:-10000}
jobs=${JOBS:-$(nproc)}
out=${OUT:-$build/collection}
bin=$build/tools/check/teselka-check
[ -x "$bin" ] || { echo "no $bin: build teselka-check first" >&2; exit 1; }
rm -rf "$out" && mkdir -p "$out"

python3 - "$out" "$count" <<'PY'
import random, sys
out, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(2026)
def runs(cells):
    r, n = [], 0
    for c in cells + [0]:
        if c: n += 1
        elif n: r.append(n); n = 0
    return ",".join(map(str, r)) or "0"
for k in range(count):
    w, h = rng.randint(5, 10), rng.randint(5, 10)
    fill = rng.uniform(0.4, 0.7)
    g = [[1 if rng.random() < fill else 0 for _ in range(w)] for _ in range(h)]
    rows = [runs(r) for r in g]
    cols = [runs([g[y][x] for y in range(h)]) for x in range(w)]
    with open(f"{out}/p{k:05d}.non", "w") as f:
        f.write(f"width {w}\nheight {h}\nrows\n" + "\n".join(rows) + "\ncolumns\n" + "\n".join(cols) + "\n")
PY

# The wall clock of one run, in seconds, the best of three.
timed() {
  python3 - "$@" <<'PY'
import subprocess, sys, time
best = None
for _ in range(3):
    t = time.perf_counter()
    subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    t = time.perf_counter() - t
    best = t if best is None else min(best, t)
print(f"{best:.3f}")
PY
}

cd "$out" || exit 1
files=(p*.non)
one=$(timed "$bin" -j 1 "${files[@]}")
many=$(timed "$bin" -j "$jobs" "${files[@]}")
python3 - "$count" "$jobs" "$one" "$many" <<'PY'
import sys
count, jobs, one, many = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
print(f"files {count}: -j 1 {one:.3f} s ({count / one:.0f} files/s); -j {jobs} {many:.3f} s ({count / many:.0f} files/s)")
print(f"speed-up {one / many:.2f} × on {jobs} jobs = {one / many / jobs:.2f} × N (goal ≥ 0.8)")
PY
