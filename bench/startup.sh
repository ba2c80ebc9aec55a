#!/usr/bin/env bash
# Start-up of editor and teselka against the floor (an empty Qt window with the same Japanese menus):
# time from exec to the first painted window and peak RSS, run pair by pair under one Xvfb.
#
# Usage: bench/startup.sh [BUILD_DIR] [PAIRS]     (defaults: build, 10)
# Needs Xvfb and /usr/bin/time (Debian: xvfb, time); BUILD_DIR must hold editor, teselka,
# bench/floor and bench/first_paint (cmake builds them with the benchmarks).
set -euo pipefail

build=${1:-build}
pairs=${2:-10}
first_paint=$build/bench/first_paint
floor=$build/bench/floor
for f in "$first_paint" "$floor" "$build/editor/editor" "$build/teselka/teselka"; do
    [[ -x $f ]] || { echo "startup.sh: $f is missing; build $build first" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "startup.sh: Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "startup.sh: /usr/bin/time is missing (apt-get install time)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# -br: a black root, which first_paint takes for "not painted yet"; -noreset: no reset between runs.
Xvfb -displayfd 3 -br -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
display=
for _ in $(seq 100); do
    display=$(tr -dc 0-9 <"$work/display")
    [[ -n $display ]] && break
    sleep 0.1
done
[[ -n $display ]] || { echo "startup.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$display QT_QPA_PLATFORM=xcb LANG=C.UTF-8
unset QT_SCALE_FACTOR

# One run: "paint_ms rss_kib" of the window named $1 started by $2.
run() {
    local name=$1 program=$2 times
    times=$("$first_paint" "$name" -- /usr/bin/time -v -o "$work/rss" "$program" 2>/dev/null) || return 1
    local rss
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/rss")
    echo "${times#* } $rss"
}

median() { sort -g | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

# Each program's runs alternate with the floor's, so a change in the machine's load hits both alike.
for prog in editor teselka; do
    case $prog in
        editor) name=エディタ program=$build/editor/editor ;;
        teselka) name=Teselka program=$build/teselka/teselka ;;
    esac
    run floor "$floor" >/dev/null && run "$name" "$program" >/dev/null # warm the caches
    : >"$work/$prog"
    for i in $(seq "$pairs"); do
        if ((i % 2)); then
            f=$(run floor "$floor") && p=$(run "$name" "$program") || { echo "startup.sh: run $i failed" >&2; exit 1; }
        else
            p=$(run "$name" "$program") && f=$(run floor "$floor") || { echo "startup.sh: run $i failed" >&2; exit 1; }
        fi
        read -r pt pr <<<"$p"
        read -r ft fr <<<"$f"
        echo "$pt $pr $ft $fr" >>"$work/$prog"
    done
done

printf '%-8s %14s %14s %11s %14s %14s %9s\n' program "first paint ms" "floor ms" ratio "peak RSS MiB" "floor MiB" ratio
for prog in editor teselka; do
    d=$work/$prog
    pt=$(awk '{print $1}' "$d" | median)
    ft=$(awk '{print $3}' "$d" | median)
    tr=$(awk '{print $1 / $3}' "$d" | median)
    pr=$(awk '{print $2 / 1024}' "$d" | median)
    fr=$(awk '{print $4 / 1024}' "$d" | median)
    rr=$(awk '{print $2 / $4}' "$d" | median)
    printf '%-8s %14.1f %14.1f %11.2f %14.1f %14.1f %9.2f\n' "$prog" "$pt" "$ft" "$tr" "$pr" "$fr" "$rr"
done
echo "medians of $pairs pairs; each ratio is the median of the pairs' own ratios"
