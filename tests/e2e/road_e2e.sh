#!/usr/bin/env bash
# One picture's road: drawn and saved in the real editor, opened and solved in the real player.
# usage: road_e2e.sh EDITOR TESELKA CLOSE_WINDOW OUT_DIR DOCS_DIR   (UPDATE_DOCS=1 refreshes DOCS_DIR/teselka.png)
set -euo pipefail
EDITOR=$1 TESELKA=$2 CLOSE_WINDOW=$3 OUT=$4 DOCS=$5
source "$(dirname "$0")/lib.sh"
mkdir -p "$OUT"

e2e_begin
puzzle="$WORK/road.dat"
# Row 1 holds two runs, so its clue band shows a second number once the puzzle is open.
picture=(2,1 3,1 4,1 5,1 8,1 1,3)

step "the editor draws the picture and saves it through its dialog"
start_app "$EDITOR"
editor_pid=$APP_PID
ed=$(wait_window 'エディタ')
drag_row "$ed" 15 1 1 2 5 wait
click_cell "$ed" 15 8 1
click_cell "$ed" 15 1 3
expect_cell "$ed" 15 1 3 "$BLACK"
keys "$ed" alt+f s
choose_file '名前を付けて保存' "$puzzle"
for ((i = 0; i < WAIT * 20; i++)); do [ -s "$puzzle" ] && break; sleep 0.05; done
puzzle_bytes 15 "${picture[@]}" | cmp - "$puzzle" || fail "the editor saved something else than the picture"
request_close "$ed"
answer '終了' y
wait_exit "$editor_pid"
[ "$EXIT_CODE" = 0 ] || fail "the editor exited with $EXIT_CODE"

step "the player opens the file through its dialog (Alt+O) and shows its clues on an empty grid"
start_app "$TESELKA"
player_pid=$APP_PID
win=$(wait_window 'Teselka')
geometry "$win"
[ "$GW" = 450 ] || fail "player window is $GW wide"
keys "$win" alt+o
choose_file '開く' "$puzzle"
expect_ink "$win" 15 -2 1 "the second clue of row 1"
shot "$win" "$WORK/opened.png"
for c in "${picture[@]}"; do
  cell_px "$win" 15 "${c%,*}" "${c#*,}"
  [ "$(pixel "$WORK/opened.png" "$PX" "$PY")" = "$WHITE" ] || fail "cell ($c) of the hidden picture shows before it is solved"
done
cell_box "$win" 15 -2 3
has_ink "$WORK/opened.png" "$BX" "$BY" "$BW" "$BH" && fail "row 3 holds one run but shows two clues"

step "the right button crosses empty cells: a stroke along row 0 and a single click"
drag_row "$win" 15 3 0 0 3 wait
click_cell "$win" 15 10 10 3
expect_ink "$win" 15 10 10 "the cross on (10,10)"
shot "$win" "$WORK/crossed.png"
for x in 0 1 2 3; do
  cell_box "$win" 15 "$x" 0
  has_ink "$WORK/crossed.png" "$BX" "$BY" "$BW" "$BH" || fail "cell ($x,0) is not crossed"
  has_colour "$WORK/crossed.png" "$BX" "$BY" "$BW" "$BH" "$WHITE" || fail "cell ($x,0) is not a cross on white"
done
cell_box "$win" 15 4 0
only_colour "$WORK/crossed.png" "$BX" "$BY" "$BW" "$BH" "$WHITE" || fail "cell (4,0) past the stroke is marked"

step "the left button fills: a stroke along row 1 and a click"
drag_row "$win" 15 1 1 2 5 wait
click_cell "$win" 15 8 1
expect_cell "$win" 15 8 1 "$BLACK"
shot "$win" "$WORK/midsolve.png"
for x in 2 3 4 5; do
  cell_px "$win" 15 "$x" 1
  [ "$(pixel "$WORK/midsolve.png" "$PX" "$PY")" = "$BLACK" ] || fail "cell ($x,1) of the stroke is not filled"
done
cp "$WORK/midsolve.png" "$OUT/teselka.png"
if [ "${UPDATE_DOCS:-}" = 1 ]; then cp "$OUT/teselka.png" "$DOCS/teselka.png"; fi

step "arrows to (1,3) and C fill the last cell: the puzzle is cleared"
keys "$win" Down Down Down Right c
answer 'クリア' Return

step "the revealed picture: filled cells black, crosses and grid lines inside the grid gone"
settled_shot "$win" "$WORK/solved.png"
for c in "${picture[@]}"; do
  cell_px "$win" 15 "${c%,*}" "${c#*,}"
  [ "$(pixel "$WORK/solved.png" "$PX" "$PY")" = "$BLACK" ] || fail "solved cell ($c) is not black"
done
for c in 0,0 3,0 10,10; do
  cell_box "$win" 15 "${c%,*}" "${c#*,}"
  only_colour "$WORK/solved.png" "$BX" "$BY" "$BW" "$BH" "$WHITE" || fail "the cross on ($c) is still shown"
done
for x in 5 7 10; do # a heavy and a light vertical line, between white cells
  board_px "$win" 15 "$x" 12.5
  only_colour "$WORK/solved.png" $((PX - 3)) "$PY" 7 1 "$WHITE" || fail "a grid line still shows at column $x"
done
board_px "$win" 15 12.5 6
only_colour "$WORK/solved.png" "$PX" $((PY - 3)) 1 7 "$WHITE" || fail "a grid line still shows at row 6"

step "the cleared board ignores clicks and keys"
board_px "$win" 15 0 0
gx=$((PX + 2)) gy=$((PY + 2))
board_px "$win" 15 15 15
gw=$((PX - 2 - gx)) gh=$((PY - 2 - gy))
before=$(region_hash "$WORK/solved.png" "$gx" "$gy" "$gw" "$gh")
click_cell "$win" 15 12 12
click_cell "$win" 15 2 1 3
drag_row "$win" 15 1 13 0 4
keys "$win" Up Up c z
# The dialog opens only after the events before it were handled; cancelling it leaves the puzzle.
keys "$win" alt+o
dialog=$(wait_window '開く')
focus "$dialog"
xdotool key Escape
wait_gone "$dialog"
for ((i = 0; i < 25; i++)); do
  shot "$win" "$WORK/after.png"
  [ "$(region_hash "$WORK/after.png" "$gx" "$gy" "$gw" "$gh")" = "$before" ] && break
  sleep 0.2
done
[ "$(region_hash "$WORK/after.png" "$gx" "$gy" "$gw" "$gh")" = "$before" ] ||
  fail "the locked board changed after clicks and keys (see $WORK/after.png)"

step "close: Yes ends the player with status 0"
request_close "$win"
answer '終了' y
wait_exit "$player_pid"
[ "$EXIT_CODE" = 0 ] || fail "the player exited with $EXIT_CODE"
echo "road end-to-end: passed"
