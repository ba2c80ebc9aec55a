#!/usr/bin/env bash
# Large boards, whole processes side by side: teselka-check and each peer's script on the line-solvable
# random pictures make_large writes (80 × 80 to 200 × 200), one process per puzzle and program, under
# /usr/bin/time -v: CPU user + sys, wall and peak RSS, the fastest of REPEAT runs (the peak RSS of that run).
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
repeat=${REPEAT:-5}
out=${OUT:-$build/large}
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }
rm -rf "$out" && mkdir -p "$out"
"$build/bench/make_large" "$out" >/dev/null || exit 1

# One program on one file: "cpu_ms wall_ms rss_mib" of the run with the least CPU.
measure() {
  local best="" log
  log=$(mktemp)
  for ((r = 0; r < repeat; ++r)); do
    /usr/bin/time -v "$@" >/dev/null 2>"$log"
    awk -F': ' '
      /User time/ { u = $2 } /System time/ { s = $2 } /Maximum resident/ { m = $2 }
      /Elapsed \(wall clock\)/ { n = split($2, t, ":"); w = 0; for (i = 1; i <= n; ++i) w = w * 60 + t[i] }
      END { printf "%.0f %.0f %.1f\n", (u + s) * 1000, w * 1000, m / 1024 }' "$log"
  done | sort -n | head -1
  rm -f "$log"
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
