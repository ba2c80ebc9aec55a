#!/usr/bin/env bash
# The editor's live check under Xvfb: nothing new while it is off; turned on, a 2 x 2 swap gets its words and
# its four cells outlined, the other solution shows beside the board, and the switch is there at the next start.
# usage: check_e2e.sh EDITOR CLOSE_WINDOW OUT_DIR
set -euo pipefail
EDITOR=$1 CLOSE_WINDOW=$2 OUT=$3
source "$(dirname "$0")/lib.sh"
mkdir -p "$OUT"
ORANGE=255,128,0

e2e_begin
start_app "$EDITOR"
pid=$APP_PID
win=$(wait_window 'エディタ')

# label_box WINDOW: sets LX LY LW LH, the spare corner below the grid under the buttons, where the
# words go (the band beside the grid is too narrow for their phrases whole).
label_box() {
  board_px "$1" 15 11 15.2
  LX=$PX LY=$PY
  board_px "$1" 15 21 21
  LW=$((PX - LX)) LH=$((PY - LY))
}

# orange_cells WINDOW FILE: the cells (x,y) of the top-left 7 x 7 whose inside shows orange, one a line,
# columns first; then "beyond" if the rest of the grid shows any.
orange_cells() {
  local x y
  for ((x = 0; x < 7; x++)); do
    for ((y = 0; y < 7; y++)); do
      cell_box "$1" 15 "$x" "$y"
      has_colour "$2" $((BX - 2)) $((BY - 2)) $((BW + 4)) $((BH + 4)) "$ORANGE" && echo "$x,$y"
    done
  done
  local x0 y0 x7 y7 x15 y15
  board_px "$1" 15 0 0 && x0=$PX y0=$PY
  board_px "$1" 15 7 7 && x7=$PX y7=$PY
  board_px "$1" 15 15 15 && x15=$PX y15=$PY
  if has_colour "$2" "$x7" "$y0" $((x15 - x7)) $((y15 - y0)) "$ORANGE" ||
    has_colour "$2" "$x0" "$y7" $((x7 - x0)) $((y15 - y7)) "$ORANGE"; then echo beyond; fi
  return 0
}

# wait_label_change WINDOW HASH: polls until the words' box differs from HASH; leaves the picture in poll.png.
wait_label_change() {
  local i
  label_box "$1"
  for ((i = 0; i < WAIT * 5; i++)); do
    shot "$1" "$WORK/poll.png"
    [ "$(region_hash "$WORK/poll.png" "$LX" "$LY" "$LW" "$LH")" != "$2" ] && return 0
    sleep 0.2
  done
  fail "the label did not change"
}

step "check off (a first start): a 2 x 2 swap shows no words and no outline"
click_cell "$win" 15 2 2
click_cell "$win" 15 3 3
expect_cell "$win" 15 3 3 "$BLACK"
sleep 0.5
settled_shot "$win" "$WORK/off.png"
label_box "$win"
only_colour "$WORK/off.png" "$LX" "$LY" "$LW" "$LH" "$BAND" || fail "something shows in the spare band with the check off"
geometry "$win"
has_colour "$WORK/off.png" 0 0 "$GW" "$GH" "$ORANGE" && fail "orange on the board with the check off"
empty_label=$(region_hash "$WORK/off.png" "$LX" "$LY" "$LW" "$LH")

step "check on (Alt+K, C): words in the band, the four cells of the swap outlined, nothing else"
keys "$win" alt+k c
wait_label_change "$win" "$empty_label"
expect_colour "$win" 0 0 "$GW" "$GH" "$ORANGE" "the outline of the swap"
settled_shot "$win" "$WORK/several.png"
cp "$WORK/several.png" "$OUT/check-several.png"
label_box "$win"
has_ink "$WORK/several.png" "$LX" "$LY" "$LW" "$LH" || fail "no words in the spare band"
got=$(orange_cells "$win" "$WORK/several.png" | tr '\n' ' ')
[ "$got" = "2,2 2,3 3,2 3,3 " ] || fail "outlined cells are '$got', not the four of the swap"
cell_px "$win" 15 2 2
[ "$(pixel "$WORK/several.png" "$PX" "$PY")" = "$BLACK" ] || fail "cell (2,2) is not black under its outline"
several_label=$(region_hash "$WORK/several.png" "$LX" "$LY" "$LW" "$LH")

step "the other solution (Alt+K, A) shows beside the board, its filled cells the swapped ones"
keys "$win" alt+k a
other=$(wait_window '別解')
geometry "$win"
main_right=$((GX + GW))
main_left=$GX
geometry "$other"
[ "$GX" -ge "$main_right" ] || [ $((GX + GW)) -le "$main_left" ] || fail "the other solution at $GX covers the board"
settled_shot "$other" "$WORK/other.png"
dark=$(/usr/bin/convert "$WORK/other.png" -threshold 30% -negate -format '%[fx:mean*w*h]' info:)
[ "$(printf '%.0f' "$dark")" -gt 0 ] || fail "the other solution shows no filled cell"
request_close "$other"
wait_gone "$other"

step "the next change takes the outline away and the words change"
click_cell "$win" 15 2 3
wait_label_change "$win" "$several_label"
settled_shot "$win" "$WORK/unique.png"
geometry "$win"
has_colour "$WORK/unique.png" 0 0 "$GW" "$GH" "$ORANGE" && fail "the outline stayed after the change"
label_box "$win"
has_ink "$WORK/unique.png" "$LX" "$LY" "$LW" "$LH" || fail "no words after the change"

step "quit and start again: the check is still on"
request_close "$win"
answer '終了' y
wait_exit "$pid"
start_app "$EDITOR"
pid=$APP_PID
win=$(wait_window 'エディタ')
wait_label_change "$win" "$empty_label"
has_ink "$WORK/poll.png" "$LX" "$LY" "$LW" "$LH" || fail "no words at the second start"

step "check off again (Alt+K, C): the band is empty"
keys "$win" alt+k c
sleep 0.3
settled_shot "$win" "$WORK/off2.png"
label_box "$win"
only_colour "$WORK/off2.png" "$LX" "$LY" "$LW" "$LH" "$BAND" || fail "words left in the band with the check off"
request_close "$win"
answer '終了' y
wait_exit "$pid"
[ "$EXIT_CODE" = 0 ] || fail "the editor exited with $EXIT_CODE"
echo "check end-to-end: passed"
