#!/usr/bin/env bash
# Our random puzzle generator against Simon Tatham's Pattern generator, side by side in one run:
# each round makes COUNT puzzles of a size with both, as whole processes, alternating; prints the
# median per-puzzle time of each (process start included, spread over COUNT) and their ratio.
#
# Usage: bench/generator_vs_sgt.sh [BUILD_DIR] [COUNT] [ROUNDS] [SIZES...]   (defaults: build 1000 5 15 25)
# Needs sgt-pattern (Debian: sgt-puzzles); exits 77 when it is missing.
set -euo pipefail

build=${1:-build}
count=${2:-1000}
rounds=${3:-5}
shift $(($# < 3 ? $# : 3))
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(15 25)

ours=$build/bench/puzzle_generator_cli
[[ -x $ours ]] || { echo "generator_vs_sgt.sh: $ours is missing; build $build first" >&2; exit 2; }
sgt=$(command -v sgt-pattern || true)
[[ -n $sgt ]] || { [[ -x /usr/games/sgt-pattern ]] && sgt=/usr/games/sgt-pattern; }
[[ -n $sgt ]] || { echo "generator_vs_sgt.sh: sgt-pattern is missing (apt-get install sgt-puzzles)" >&2; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Milliseconds of wall-clock time for one whole process; its puzzles go to $work/out.
run_ms() {
    local start end
    start=$(date +%s%N)
    "$@" >"$work/out" 2>/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-7s %8s %16s %16s %8s\n' size puzzles "ours ms/puzzle" "sgt ms/puzzle" "sgt/ours"
for size in "${sizes[@]}"; do
    : >"$work/ours.us"
    : >"$work/sgt.us"
    for ((r = 0; r < rounds; ++r)); do
        run_ms "$ours" "$size" "$count" $((r * count)) >>"$work/ours.us"
        lines=$(wc -l <"$work/out")
        [[ $lines -eq $count ]] || { echo "generator_vs_sgt.sh: ours gave $lines puzzles, not $count" >&2; exit 1; }
        run_ms "$sgt" --generate "$count" "${size}x${size}" >>"$work/sgt.us"
        lines=$(grep -c "^${size}x${size}:" "$work/out" || true)
        [[ $lines -eq $count ]] || { echo "generator_vs_sgt.sh: sgt-pattern gave $lines puzzles, not $count" >&2; exit 1; }
    done
    ours_us=$(median <"$work/ours.us")
    sgt_us=$(median <"$work/sgt.us")
    awk -v s="${size}x${size}" -v n="$count" -v o="$ours_us" -v g="$sgt_us" \
        'BEGIN { printf "%-7s %8d %16.4f %16.4f %8.1f\n", s, n, o / n / 1000, g / n / 1000, g / o }'
done
