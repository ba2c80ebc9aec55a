#!/usr/bin/env bash
# Both programs under a window manager: the first window stands centred with its frame from the
# start, and a rebuild (the editor's size change, the player's open) leaves it where it is.
# usage: frame_e2e.sh EDITOR PLAYER OUT_DIR WM
set -euo pipefail
EDITOR=$1 PLAYER=$2 OUT=$3 WM=$4
source "$(dirname "$0")/lib.sh"
mkdir -p "$OUT"

e2e_begin
"$WM" >"$WORK/wm.log" 2>&1 &
APP_PIDS+=("$!")
# The manager is up once it has claimed the screen.
for ((i = 0; i < WAIT * 20; i++)); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "the window manager did not start"

# frame WINDOW: sets FX FY FW FH, the outer box of the window with its frame, once the manager has
# told the frame's extents.
frame() {
  local ext=""
  for ((i = 0; i < WAIT * 20; i++)); do
    ext=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
    [ -n "$ext" ] && break
    sleep 0.05
  done
  [ -n "$ext" ] || fail "window $1 has no frame extents"
  IFS=, read -r L R T B <<<"$ext"
  geometry "$1"
  FX=$((GX - L)) FY=$((GY - T)) FW=$((GW + L + R)) FH=$((GH + T + B))
}

# settled_frame WINDOW: frame, once it has stood still for a few tenths of a second.
settled_frame() {
  local last="" now
  for ((k = 0; k < WAIT * 10; k++)); do
    frame "$1"
    now="$FX,$FY,$FW,$FH"
    [ "$now" = "$last" ] && return 0
    last=$now
    sleep 0.3
  done
  fail "window $1 never stood still"
}

expect_centred() {
  local want_x=$(((SCREEN_W - FW) / 2)) want_y=$(((SCREEN_H - FH) / 2))
  [ $((FX - want_x)) -ge -1 ] && [ $((FX - want_x)) -le 1 ] && [ $((FY - want_y)) -ge -1 ] && [ $((FY - want_y)) -le 1 ] ||
    fail "$1: frame at $FX,$FY ($FW x $FH), centred would be $want_x,$want_y"
}

step "the editor's first window is centred with its frame"
start_app "$EDITOR"
editor_pid=$APP_PID
win=$(wait_window 'エディタ')
settled_frame "$win"
[ "$FH" -gt "$GH" ] || fail "the window manager drew no title bar ($FW x $FH around $GW x $GH)"
expect_centred "the first editor window"
first="$FX,$FY"

step "a size change to the same size rebuilds the board and leaves the window where it stood"
keys "$win" alt+h Return
answer '確認' y
settled_frame "$win"
[ "$FX,$FY" = "$first" ] || fail "the window moved from $first to $FX,$FY at the first rebuild"
kill "$editor_pid"
wait_gone "$win"

step "the player's first window too, and opening a puzzle leaves it there"
puzzle="$WORK/p.dat"
printf '15,"%s"\r\n' "$(printf '0%.0s' $(seq 225))" >"$puzzle"
start_app "$PLAYER"
win=$(wait_window 'Teselka')
settled_frame "$win"
expect_centred "the first player window"
first="$FX,$FY"
keys "$win" alt+o
choose_file '開く' "$puzzle"
settled_frame "$win"
[ "$FX,$FY" = "$first" ] || fail "the player window moved from $first to $FX,$FY when a puzzle opened"
step "done"
