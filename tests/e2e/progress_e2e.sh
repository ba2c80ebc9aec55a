#!/usr/bin/env bash
# The real player under Xvfb keeps its games: a kill -9 a second and a half after a change loses
# nothing; half a bundled puzzle survives another puzzle and a quit, comes back from 問題集 and,
# once cleared, its tile shows the picture.
# usage: progress_e2e.sh TESELKA CLOSE_WINDOW PUZZLES_DIR OUT_DIR
set -euo pipefail
TESELKA=$1 CLOSE_WINDOW=$2 PUZZLES=$3 OUT=$4
source "$(dirname "$0")/lib.sh"
mkdir -p "$OUT"

e2e_begin

quit() {
  request_close "$1"
  answer '終了' y
  wait_exit "$2"
  [ "$EXIT_CODE" = 0 ] || fail "exited with $EXIT_CODE"
}

# filled_cells FILE: the "x,y" of every filled cell of a .dat puzzle (columns outer, rows inner).
filled_cells() {
  local line n cells i
  line=$(tr -d '\r\n' <"$1")
  n=${line%%,*}
  cells=${line#*\"}
  cells=${cells%\"}
  for ((i = 0; i < n * n; i++)); do
    [ "${cells:i:1}" = 1 ] && echo "$((i / n)),$((i % n))"
  done
  return 0
}

step "a change, a second and a half, kill -9: started again, the change is there"
puzzle="$WORK/a.dat"
puzzle_bytes 15 2,1 3,1 14,14 >"$puzzle"
start_app "$TESELKA" "$puzzle"
pid=$APP_PID
win=$(wait_window 'Teselka')
click_cell "$win" 15 2 1
click_cell "$win" 15 5 5 3
expect_cell "$win" 15 2 1 "$BLACK"
sleep 1.5
kill -9 "$pid"
wait_exit "$pid"
ls "$XDG_DATA_HOME/teselka/progress/"*.progress >/dev/null || fail "no progress file after the kill"
cp "$puzzle" "$WORK/copy-of-a.dat"
start_app "$TESELKA" "$WORK/copy-of-a.dat" # a copy under another name is the same puzzle
pid=$APP_PID
win=$(wait_window 'Teselka')
expect_cell "$win" 15 2 1 "$BLACK"
cell_px "$win" 15 5 5
shot "$win" "$WORK/killed.png"
has_ink "$WORK/killed.png" $((PX - 3)) $((PY - 3)) 6 6 || fail "the cross on (5,5) was lost"
expect_cell "$win" 15 3 1 "$WHITE"
quit "$win" "$pid"

step "half a bundled puzzle, another one, quit"
first=$(ls "$PUZZLES"/15-*.dat | head -n1)
second=$(ls "$PUZZLES"/15-*.dat | sed -n 2p)
mapfile -t cells < <(filled_cells "$first")
half=$((${#cells[@]} / 2))
start_app "$TESELKA" "$first"
pid=$APP_PID
win=$(wait_window 'Teselka')
for ((i = 0; i < half; i++)); do click_cell "$win" 15 "${cells[i]%,*}" "${cells[i]#*,}"; done
expect_cell "$win" 15 "${cells[half - 1]%,*}" "${cells[half - 1]#*,}" "$BLACK"
focus "$win"
xdotool key ctrl+o
choose_file '開く' "$second"
expect_cell "$win" 15 "${cells[0]%,*}" "${cells[0]#*,}" "$WHITE"
quit "$win" "$pid"

step "started again, the first comes back from 問題集 with its marks"
start_app "$TESELKA"
pid=$APP_PID
win=$(wait_window 'Teselka')
focus "$win"
xdotool key ctrl+l
lib=$(wait_window '問題集')
sleep 0.3
"$IMPORT" -window root "$OUT/library-resume.png"
focus "$lib"
xdotool key Return # the cursor starts on 続きから's first tile: the game left last
wait_gone "$lib"
for ((i = 0; i < half; i++)); do expect_cell "$win" 15 "${cells[i]%,*}" "${cells[i]#*,}" "$BLACK"; done
expect_cell "$win" 15 "${cells[half]%,*}" "${cells[half]#*,}" "$WHITE"

step "cleared: the tile shows its picture and its time"
for ((i = half; i < ${#cells[@]}; i++)); do click_cell "$win" 15 "${cells[i]%,*}" "${cells[i]#*,}"; done
answer 'クリア' Return
focus "$win"
xdotool key ctrl+l
lib=$(wait_window '問題集')
sleep 0.3
"$IMPORT" -window root "$OUT/library-cleared.png"
focus "$lib"
xdotool key Escape
wait_gone "$lib"
quit "$win" "$pid"
grep -q '^solved 1$' "$XDG_DATA_HOME"/teselka/progress/*.progress || fail "no puzzle recorded as solved"
step "ok"
