#!/usr/bin/env bash
# scripts/run without a graphical session, or with a DISPLAY whose server does not answer: one line
# that says so, a non-zero status, and nothing installed or built first.
# usage: run_without_display.sh SOURCE_DIR
set -uo pipefail
src=$1
failures=0
for program in "" teselka; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    timeout 60 bash "$src/scripts/run" $program 2>&1)
  status=$?
  lines=$(printf '%s\n' "$out" | grep -c .)
  if [ "$status" -eq 0 ] || [ "$status" -eq 124 ] || [ "$status" -ge 128 ]; then
    echo "FAIL: scripts/run $program exited with $status: $out" >&2
    failures=$((failures + 1))
  elif [ "$lines" -ne 1 ] || ! grep -q 'graphical session' <<<"$out"; then
    echo "FAIL: scripts/run $program said, in $lines lines: $out" >&2
    failures=$((failures + 1))
  fi
done
# A display that names no server (a free display number; a TCP port nobody listens on) is no session either.
free=200
while [ -e "/tmp/.X11-unix/X$free" ] || grep -q "/tmp/.X11-unix/X$free\$" /proc/net/unix 2>/dev/null; do free=$((free + 1)); done
for display in ":$free" ":$free.0" "localhost:$free"; do
  out=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" timeout 60 bash "$src/scripts/run" 2>&1)
  status=$?
  lines=$(printf '%s\n' "$out" | grep -c .)
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -qF "DISPLAY=$display does not answer" <<<"$out"; then
    echo "FAIL: scripts/run with DISPLAY=$display exited with $status, saying in $lines lines: $out" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "scripts/run without a display, or with one that does not answer: one line and a failing status"
