#!/usr/bin/env bash
# scripts/run without a graphical session: one line that says so, a non-zero status, and nothing
# installed or built first.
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
[ "$failures" -eq 0 ] || exit 1
echo "scripts/run without a display: one line and a failing status"
