#!/usr/bin/env bash
# Retakes docs/editor.png and docs/teselka.png from the real programs in a private X server, with a
# throw-away home, so that no remembered option or folder of the user's shows.
# usage: docs/make_screenshots.sh BUILD_DIR   (needs xvfb, xdotool, x11-utils and imagemagick)
set -euo pipefail
[ $# = 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
BUILD=$(cd "$1" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(dirname "$HERE")
EDITOR=$BUILD/editor/editor
TESELKA=$BUILD/teselka/teselka
for p in "$EDITOR" "$TESELKA"; do [ -x "$p" ] || { echo "$0: no program $p (build first)" >&2; exit 1; }; done
source "$ROOT/tests/e2e/lib.sh"

e2e_begin
OUT=$WORK # where lib.sh leaves the screen of a failure
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/data" XDG_CACHE_HOME="$WORK/cache"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

# wait_change WINDOW BEFORE: until the window looks different from the screenshot BEFORE and then
# holds still, so that whatever the last input started has been drawn.
wait_change() {
  local i was
  was=$(md5sum <"$2")
  for ((i = 0; i < WAIT * 5; i++)); do
    shot "$1" "$WORK/poll.png"
    [ "$(md5sum <"$WORK/poll.png")" != "$was" ] && break
    sleep 0.2
  done
  [ "$(md5sum <"$WORK/poll.png")" != "$was" ] || fail "window $1 did not change"
  settled_shot "$1" "$WORK/poll.png"
}

# The bundled puzzle, row by row, '#' filled and '.' empty (the file runs column by column).
puzzle_rows() {
  awk -F'"' '{ n = $1 + 0; s = $2
    for (y = 0; y < n; y++) { r = ""; for (x = 0; x < n; x++) r = r (substr(s, x * n + y + 1, 1) == "1" ? "#" : "."); print r } }' "$1"
}

# menu_overflow FILE WIDTH: "yes" when the right end of the menu bar is not plain, where only Qt's
# light » button can be (the titles start at the left and the last one ends well before the edge).
menu_overflow() {
  if [ "$(colours "$1" $(($2 - 14)) 4 12 14 | wc -l)" -gt 1 ]; then echo yes; else echo no; fi
}

# root_shot WINDOW FILE: the screen cropped to the window, popups over it included, once it holds still.
root_shot() {
  local i last="" now
  geometry "$1"
  for ((i = 0; i < WAIT * 5; i++)); do
    "$IMPORT" -window root -crop "${GW}x${GH}+${GX}+${GY}" +repage "$2" || fail "no screenshot of the screen"
    now=$(md5sum <"$2")
    [ "$now" = "$last" ] && [ "$now" != "$(md5sum <"$WORK/teselka.png")" ] && return 0
    last=$now
    sleep 0.2
  done
  fail "the screen over window $1 did not settle"
}

# Away from the board, so that no cursor outline or hover falls on the picture.
park_pointer() { xdotool mousemove --window "$1" --sync 5 "$(($2 - 5))"; }

step "the editor: a bundled picture opened from the command line, the solution check turned on"
start_app "$EDITOR" "$ROOT/data/puzzles/15-03.dat"
ed=$(wait_window 'エディタ')
geometry "$ed"
park_pointer "$ed" "$GH"
settled_shot "$ed" "$WORK/editor-opened.png"
keys "$ed" alt+k c
wait_change "$ed" "$WORK/editor-opened.png"
park_pointer "$ed" "$GH"
settled_shot "$ed" "$WORK/editor.png"
cp "$WORK/editor.png" "$HERE/editor.png"

step "the player: a bundled puzzle opened from the command line, half played"
puzzle="$ROOT/data/puzzles/15-06.dat"
mapfile -t rows < <(puzzle_rows "$puzzle")
start_app "$TESELKA" "$puzzle"
win=$(wait_window 'Teselka')
settled_shot "$win" "$WORK/player-opened.png"
keys "$win" alt+v g # finished clues in grey, so that the lines already done stand out
# The top rows whole: filled cells with the left button, the empty ones crossed with the right.
for ((y = 0; y < 7; y++)); do
  for ((x = 0; x < 15; x++)); do
    if [ "${rows[y]:x:1}" = "#" ]; then click_cell "$win" 15 "$x" "$y" 1; else click_cell "$win" 15 "$x" "$y" 3; fi
  done
done
# A start below: the middle column's cells, and the empty corners of the bottom row crossed.
for ((y = 7; y < 12; y++)); do click_cell "$win" 15 7 "$y" 1; done
for x in 0 1 2 12 13 14; do click_cell "$win" 15 "$x" 14 3; done
expect_cell "$win" 15 7 11 "$BLACK"
geometry "$win"
park_pointer "$win" "$GH"
settled_shot "$win" "$WORK/teselka.png"
# When the menus are wider than the window, Qt puts the last ones behind a » button at the right end
# of the menu bar: open it, so that the picture shows every menu, and take the screen under the
# window, since the list is a window of its own.
if [ "$(menu_overflow "$WORK/teselka.png" "$GW")" = yes ]; then
  step "the player's menus do not fit its width: the picture shows them opened from the » button"
  # At the screen's right edge, so that the list opens leftwards, over the window and not beside it.
  xdotool windowmove --sync "$win" $((SCREEN_W - GW)) 0 || fail "could not move window $win"
  click "$win" $((GW - 8)) 10
  root_shot "$win" "$WORK/teselka-root.png"
  cp "$WORK/teselka-root.png" "$WORK/teselka.png"
fi
cp "$WORK/teselka.png" "$HERE/teselka.png"

echo "written: $HERE/editor.png $HERE/teselka.png"
