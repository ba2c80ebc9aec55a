#!/usr/bin/env bash
# Large boards, whole processes side by side: teselka-check and each peer's script on the line-solvable
# random pictures make_large writes (80 × 80 to 200 × 200), one process per puzzle and program, under
# CPU user + sys and wall of the process (the run with the least CPU of REPEAT), and its peak RSS.
# usage: bench/large_boards.sh [BUILD_DIR [OTHER_BUILD_DIR]]   (after ninja -C BUILD_DIR teselka-check make_large)
# A second build directory adds its teselka-check as a column, for before and after.
# Environment: REPEAT (default 5), PEERS the peers' folder (default ../shared/peers beside the repository),
# OUT where the puzzles go (default BUILD_DIR/large).
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
other=${2:+$(cd "$2" && pwd)}
peers=${PEERS:-$root/../shared/peers}
[ -d "$peers" ] || peers=/work/shared/peers
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }
repeat=${REPEAT:-5}
out=${OUT:-$build/large}
rm -rf "$out" && mkdir -p "$out"
"$build/bench/make_large" "$out" >/dev/null 2>&1 || exit 1

# One program on one file: "cpu_ms wall_ms rss_mib". CPU and wall: the run with the least CPU, from the
# child's wait4 resource use in microseconds (/usr/bin/time -v prints hundredths of a second, and the
# small boards take less than one). Peak RSS: /usr/bin/time -v on one more run (a child forked from
# Python would count the interpreter's pages from before its exec).
measure() {
  local rss
  rss=$(/usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident/ { printf "%.1f", $2 / 1024 }')
  python3 - "$repeat" "$@" <<'PY' | sed "s/\$/ $rss/"
import os, subprocess, sys, time
repeat, argv = int(sys.argv[1]), sys.argv[2:]
best = None
for _ in range(repeat):
    start = time.perf_counter()
    child = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, use = os.wait4(child.pid, 0)
    wall = (time.perf_counter() - start) * 1000
    run = ((use.ru_utime + use.ru_stime) * 1000, wall, use.ru_maxrss / 1024)
    best = run if best is None or run[0] < best[0] else best
print("%.1f %.1f" % best[:2])
PY
}

programs=("teselka-check")
[ -n "$other" ] && programs+=("teselka-check ($(basename "$other"))")
programs+=(pbnsolve nonogrid picross-solver)
printf '%-20s' puzzle
for p in "${programs[@]}"; do printf ' | %-30s' "$p cpu/wall ms, MiB"; done
printf '\n'
for file in "$out"/*.non; do
  printf '%-20s' "$(basename "$file" .non)"
  cells=("$(measure "$build/tools/check/teselka-check" "$file")")
  [ -n "$other" ] && cells+=("$(measure "$other/tools/check/teselka-check" "$file")")
  for p in pbnsolve nonogrid picross-solver; do cells+=("$(measure "$peers/run-$p" "$file")"); done
  for c in "${cells[@]}"; do printf ' | %-30s' "$c"; done
  printf '\n'
done
