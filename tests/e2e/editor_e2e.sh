#!/usr/bin/env bash
# The real editor under Xvfb: its window, drawing with pointer and keys, save, open and quit.
# usage: editor_e2e.sh EDITOR CLOSE_WINDOW OUT_DIR DOCS_DIR   (UPDATE_DOCS=1 refreshes DOCS_DIR/editor.png)
set -euo pipefail
EDITOR=$1 CLOSE_WINDOW=$2 OUT=$3 DOCS=$4
source "$(dirname "$0")/lib.sh"
mkdir -p "$OUT"

e2e_begin
start_app "$EDITOR"
pid=$APP_PID
win=$(wait_window 'エディタ')

step "window: caption, 450 x (450 + menu bar), centred"
[ "$(xdotool getwindowname "$win")" = "エディタ" ] || fail "caption is '$(xdotool getwindowname "$win")'"
geometry "$win"
menu=$((GH - GW))
[ "$GW" = 450 ] || fail "window is $GW wide, expected a 450-pixel client area"
[ "$menu" -ge 15 ] && [ "$menu" -le 40 ] || fail "window is $GW x $GH: no room for a menu bar above 450 x 450"
[ "$GX" = $(((SCREEN_W - GW) / 2)) ] && [ "$GY" = $(((SCREEN_H - GH) / 2)) ] ||
  fail "window at $GX,$GY is not centred on the $SCREEN_W x $SCREEN_H screen"

step "start-up picture: white cells, grey lines, cyan cursor on (0,0), band colour in the clue bands"
shot "$win" "$WORK/start.png"
cell_px "$win" 15 7 7
[ "$(pixel "$WORK/start.png" "$PX" "$PY")" = "$WHITE" ] || fail "cell (7,7) is not white"
board_px "$win" 15 5 7.5 # the heavy line between columns 4 and 5
has_colour "$WORK/start.png" $((PX - 3)) "$PY" 7 1 "$GREY" || fail "no grey grid line at column 5"
board_px "$win" 15 7 7.5
has_colour "$WORK/start.png" $((PX - 3)) "$PY" 7 1 "$GREY" || fail "no grey grid line at column 7"
board_px "$win" 15 0 0.5 # the cursor outline's left edge on the heavy frame
has_colour "$WORK/start.png" $((PX - 3)) "$PY" 7 1 "$CYAN" || fail "no cyan cursor edge at cell (0,0)"
board_px "$win" 15 1 0.5
has_colour "$WORK/start.png" $((PX - 3)) "$PY" 7 1 "$CYAN" || fail "no cyan cursor edge between cells (0,0) and (1,0)"
cell_px "$win" 15 -5 7
[ "$(pixel "$WORK/start.png" "$PX" "$PY")" = "$BAND" ] || fail "row clue band is not (175,175,255)"
cell_px "$win" 15 7 -5
[ "$(pixel "$WORK/start.png" "$PX" "$PY")" = "$BAND" ] || fail "column clue band is not (175,175,255)"
cell_box "$win" 15 -1 3
has_ink "$WORK/start.png" "$BX" "$BY" "$BW" "$BH" || fail "no 0 clue beside row 3"
cell_box "$win" 15 -2 3
has_ink "$WORK/start.png" "$BX" "$BY" "$BW" "$BH" && fail "row 3 has a second clue on an empty board"

step "a click fills a cell"
click_cell "$win" 15 14 1
expect_cell "$win" 15 14 1 "$BLACK"

step "strokes along rows draw a heart"
heart_rows=("3 3 5" "3 9 11" "4 2 6" "4 8 12" "5 2 12" "6 2 12" "7 3 11" "8 4 10" "9 5 9" "10 6 8" "11 7 7")
heart=()
for r in "${heart_rows[@]}"; do
  read -r y x1 x2 <<<"$r"
  drag_row "$win" 15 1 "$y" "$x1" "$x2" wait
  for ((x = x1; x <= x2; x++)); do heart+=("$x,$y"); done
done
expect_cell "$win" 15 12 5 "$BLACK" # the last cell of a long stroke
shot "$win" "$WORK/heart.png"
for c in "${heart[@]}"; do
  cell_px "$win" 15 "${c%,*}" "${c#*,}"
  [ "$(pixel "$WORK/heart.png" "$PX" "$PY")" = "$BLACK" ] || fail "heart cell ($c) is not black"
done
for c in 2,3 6,3 7,3 8,3 1,5 13,5 6,11 8,11 7,12; do
  cell_px "$win" 15 "${c%,*}" "${c#*,}"
  [ "$(pixel "$WORK/heart.png" "$PX" "$PY")" = "$WHITE" ] || fail "cell ($c) beside the strokes is not white"
done
step "the live clues: row 3 now has two runs"
cell_box "$win" 15 -2 3
has_ink "$WORK/heart.png" "$BX" "$BY" "$BW" "$BH" || fail "no second clue beside row 3"
cell_box "$win" 15 -2 4
has_ink "$WORK/heart.png" "$BX" "$BY" "$BW" "$BH" || fail "no second clue beside row 4"
cell_box "$win" 15 -2 5
has_ink "$WORK/heart.png" "$BX" "$BY" "$BW" "$BH" && fail "row 5 is one run but shows a second clue"

step "keys: Right then C fills (1,0); Left Left Down wraps to (14,1), where X empties the clicked cell"
keys "$win" Right c
expect_cell "$win" 15 1 0 "$BLACK"
keys "$win" Left Left Down x
expect_cell "$win" 15 14 1 "$WHITE"
shot "$win" "$WORK/keys.png"
board_px "$win" 15 14 1.5 # the cursor's left edge now on (14,1)
has_colour "$WORK/keys.png" $((PX - 3)) "$PY" 7 1 "$CYAN" || fail "no cyan cursor edge at cell (14,1)"
board_px "$win" 15 1 0.5
has_colour "$WORK/keys.png" $((PX - 3)) "$PY" 7 1 "$CYAN" && fail "a cursor outline is left at cell (1,0)"
picture=("${heart[@]}" 1,0)

cp "$WORK/keys.png" "$OUT/editor.png"
if [ "${UPDATE_DOCS:-}" = 1 ]; then cp "$OUT/editor.png" "$DOCS/editor.png"; fi

step "the clear-all button, cancelled, keeps the picture and leaves the arrow keys to the board"
board_px "$win" 15 16 -2 # Command2's top-left corner; it is 855 x 615 twips
click "$win" $((PX + 28)) $((PY + 20))
answer '確認' Escape
keys "$win" Right
board_px "$win" 15 0 1.5
expect_colour "$win" $((PX - 3)) "$PY" 7 1 "$CYAN" "the cursor moved on to (0,1)"
cell_px "$win" 15 7 7
[ "$(pixel "$WORK/poll.png" "$PX" "$PY")" = "$BLACK" ] || fail "cancelling clear-all erased the picture"

step "save through the file dialog (Alt+F, S): the file holds exactly the drawn picture"
saved="$WORK/heart.dat"
keys "$win" alt+f s
choose_file '名前を付けて保存' "$saved"
for ((i = 0; i < WAIT * 20; i++)); do [ -s "$saved" ] && break; sleep 0.05; done
puzzle_bytes 15 "${picture[@]}" >"$WORK/expected.dat"
[ "$(stat -c %s "$WORK/expected.dat")" = 232 ] || fail "the expected file is not 232 bytes"
cmp "$WORK/expected.dat" "$saved" || fail "saved file differs from the drawing: $(head -c 80 "$saved")"

step "open a 25 x 25 file (Alt+F, O), answering the size question Yes: the window grows to 600"
big="$WORK/big.dat"
puzzle_bytes 25 0,0 24,24 20,3 >"$big"
keys "$win" alt+f o
choose_file '開く' "$big"
answer '確認' y
wait_width "$win" 600
[ "$GH" = $((600 + menu)) ] || fail "window is $GW x $GH after opening a 25 file"
[ "$GX" = $(((SCREEN_W - GW) / 2)) ] && [ "$GY" = $(((SCREEN_H - GH) / 2)) ] ||
  fail "25 window at $GX,$GY is not centred"
expect_cell "$win" 25 20 3 "$BLACK"
expect_cell "$win" 25 24 24 "$BLACK"
expect_cell "$win" 25 12 12 "$WHITE"

step "open a name that names no file: the dialog closes, nothing is asked, the board stays"
keys "$win" alt+f o
choose_file '開く' "$WORK/no such puzzle.dat"
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^(確認|開く)$' 2>/dev/null)" ] || fail "a dialog or question is still shown"
geometry "$win"
[ "$GW" = 600 ] || fail "window is $GW wide after a failed open"
expect_cell "$win" 25 20 3 "$BLACK"
expect_cell "$win" 25 12 12 "$WHITE"

step "close: No keeps the window, Yes ends the program with status 0"
request_close "$win"
answer '終了' n
is_viewable "$win" || fail "the window went away after No"
kill -0 "$pid" 2>/dev/null || fail "the editor ended after No"
request_close "$win"
answer '終了' y
wait_exit "$pid"
[ "$EXIT_CODE" = 0 ] || fail "the editor exited with $EXIT_CODE"
echo "editor end-to-end: passed"
