#!/usr/bin/env bash
# Drives the teselka-check binary as a user would: verdict lines, --show, --json, errors and exit statuses.
# usage: check_cli.sh TESELKA_CHECK
set -uo pipefail

bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# run ARGS...: sets out, err and rc.
run() {
  out=$("$bin" "$@" 2>"$work/stderr")
  rc=$?
  err=$(cat "$work/stderr")
}

# expect WHAT GOT WANT
expect() {
  [ "$2" = "$3" ] || fail "$1: got [$2], want [$3]"
}

# expect_prefix WHAT GOT PREFIX
expect_prefix() {
  case "$2" in "$3"*) ;; *) fail "$1: got [$2], want it to start with [$3]" ;; esac
}

# The fixtures, each small enough to solve by hand.
# #..# / .##. / ####: line logic alone solves it.
printf 'title "cup"\nwidth 4\nheight 3\n\nrows\n1,1\n2\n4\n\ncolumns\n1,1\n2\n2\n1,1\n' >cup.non
# The two diagonals of a 2 × 2 board have the same clues.
printf 'width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n' >swap.non
# A full top row under an empty first column: both sets of clues fill two cells.
printf 'width 2\nheight 2\nrows\n2\n0\ncolumns\n0\n2\n' >clash.non
# A row of two filled cells under two empty columns: the totals differ.
printf 'width 2\nheight 1\nrows\n2\ncolumns\n0\n0\n' >totals.non
# A run longer than its line.
printf 'width 2\nheight 1\nrows\n7\ncolumns\n1\n1\n' >toolong.non
# Nothing filled: one solution, the empty board, with an empty line written as 0 and as a blank line.
printf 'width 3\nheight 2\nrows\n0\n\ncolumns\n0\n0\n0\n' >blank.non
# The cup again with a goal that is not its picture.
printf 'width 4\nheight 3\nrows\n1,1\n2\n4\ncolumns\n1,1\n2\n2\n1,1\ngoal "111100001111"\n' >badgoal.non
# Column-major cells: the first column filled, then the top cell of the other two: ### / #.. / #..
printf '3,"111100100"\r\n' >corner.dat
printf 'width\nheight 2\n' >broken.non
printf '30,"0"\r\n' >broken.dat
printf '4,"1001011001101001"\r\n' >corner.txt
mkdir folder.non

run cup.non
expect "cup verdict" "$(sed -E 's/, [0-9.]+ ms$/, T ms/' <<<"$out")" "cup.non: unique, line logic, かんたん, 4×3, T ms"
expect "cup exit" "$rc" 0
expect "cup stderr" "$err" ""

run --show cup.non
expect "cup --show" "$(tail -n +2 <<<"$out")" $'#..#\n.##.\n####'

run --show corner.dat
expect_prefix "corner.dat verdict" "$out" "corner.dat: unique, line logic, かんたん, 3×3, "
expect "corner.dat --show" "$(tail -n +2 <<<"$out")" $'###\n#..\n#..'

run --show swap.non
expect_prefix "swap verdict" "$out" "swap.non: multiple, needs search ("
expect "swap exit" "$rc" 1
# Both diagonals, each followed by a blank line, in either order.
shown=$(tail -n +2 <<<"$out" | paste -sd' ')
case "$shown" in
  "#. .#  .# #." | ".# #.  #. .#") ;;
  *) fail "swap --show: got [$shown], want both diagonals" ;;
esac

run clash.non
expect_prefix "clash verdict" "$out" "clash.non: none, line logic finds a contradiction ("
expect "clash exit" "$rc" 1

# The rows alone fill the board (#.#.# over #####), but the third column then holds 2, not its 1:
# no picture has these clues, although every row's cells are forced.
printf 'width 5\nheight 2\nrows\n1,1,1\n5\ncolumns\n2\n1\n1\n2\n2\n' >rowsfill.non
for args in "" "--show" "--steps" "--json"; do
  run $args rowsfill.non
  case "$out" in
    *"unique"* | *"solutions\": [["*) fail "rowsfill $args: got [$out], want no solution" ;;
  esac
  expect "rowsfill $args exit" "$rc" 1
done
run rowsfill.non
expect_prefix "rowsfill verdict" "$out" "rowsfill.non: none, line logic finds a contradiction ("
run --steps rowsfill.non
case "$out" in
  *"解けた"*) fail "rowsfill --steps: got [$out], want no solved path" ;;
  *"矛盾: 手がかりを満たす絵はない") ;;
  *) fail "rowsfill --steps: got [$out], want the path to end in a contradiction" ;;
esac

# Clues whose totals differ say so, with both totals.
run totals.non
expect "totals verdict" "$(sed -E 's/, [0-9.]+ ms$/, T ms/' <<<"$out")" \
  "totals.non: none, the row clues fill 2 cells and the column clues 0, 2×1, T ms"
expect "totals exit" "$rc" 1
run toolong.non
expect_prefix "toolong verdict" "$out" "toolong.non: none, the row clues fill 7 cells and the column clues 2, "
expect "toolong exit" "$rc" 1

run blank.non
expect_prefix "blank verdict" "$out" "blank.non: unique, line logic, かんたん, 3×2, "

run badgoal.non
expect_prefix "badgoal verdict" "$out" "badgoal.non: unique, line logic, かんたん, 4×3, "
case "$out" in *", goal breaks its clues") ;; *) fail "badgoal: got [$out], want the goal named as breaking its clues" ;; esac
# A goal that breaks its clues is a fault of the puzzle, even when the clues are unique.
expect "badgoal exit" "$rc" 1
run cup.non badgoal.non
expect "badgoal after a unique one: exit" "$rc" 1
run cup.non
case "$out" in *goal*) fail "cup without a goal: got [$out]" ;; esac

# One filled cell in every row and column: six pictures have these clues. A goal that is one of them, or a
# .dat's own picture, is one solution and the search goes on to another; a goal of other clues changes nothing.
printf 'width 3\nheight 3\nrows\n1\n1\n1\ncolumns\n1\n1\n1\ngoal "100010001"\n' >onegoal.non
printf 'width 3\nheight 3\nrows\n1\n1\n1\ncolumns\n1\n1\n1\ngoal "110010001"\n' >onegoalbreaks.non
printf '3,"001100010"\r\n' >one.dat
run --show onegoal.non
expect_prefix "onegoal verdict" "$out" "onegoal.non: multiple, needs search ("
expect "onegoal exit" "$rc" 1
case "$out" in *breaks*) fail "onegoal: got [$out], want its goal taken as having its clues" ;; esac
shown=$(tail -n +2 <<<"$out" | paste -sd' ')
case "$shown" in
  "#.. .#. ..#  "*) [ "$(wc -w <<<"$shown")" = 6 ] || fail "onegoal --show: got [$shown], want two pictures" ;;
  *) fail "onegoal --show: got [$shown], want the goal first and another" ;;
esac
[ "$(tail -n +6 <<<"$out" | head -3 | paste -sd' ')" != "#.. .#. ..#" ] || fail "onegoal --show: the same picture twice"
run onegoalbreaks.non
expect_prefix "onegoalbreaks verdict" "$out" "onegoalbreaks.non: multiple, needs search ("
case "$out" in *", goal breaks its clues") ;; *) fail "onegoalbreaks: got [$out], want the goal named as breaking its clues" ;; esac
run --json --show one.dat
case "$out" in *'"verdict": "multiple"'*'"solutions": [['*'], ['*) ;; *) fail "one.dat --json: got [$out], want multiple with two solutions" ;; esac
expect "one.dat exit" "$rc" 1

# A name that is neither .dat nor .non is tried as a puzzle file first.
run corner.txt
expect_prefix "corner.txt verdict" "$out" "corner.txt: "
expect_prefix "corner.txt size" "$(sed -E 's/.*, ([0-9]+×[0-9]+), .*/\1/' <<<"$out")" "4×4"

# Unreadable files: the error line on standard error, nothing on standard output, exit 3.
run missing.non
expect "missing stdout" "$out" ""
expect "missing stderr" "$err" "missing.non: error: No such file or directory"
expect "missing exit" "$rc" 3
run broken.non
expect "broken.non stderr" "$err" "broken.non: error: line 1: expected a number after 'width'"
expect "broken.non exit" "$rc" 3
run broken.dat
expect_prefix "broken.dat stderr" "$err" "broken.dat: error: not a puzzle file"
run folder.non
expect "folder stderr" "$err" "folder.non: error: Is a directory"

# A file's bytes in an error line: escape sequences as \xHH, no raw control byte, at most 40 characters;
# CR line endings end lines, so a CR-only file is quoted by its own line, not whole.
esc=$'\e'
printf 'width 1\nheight 1\n\033]0;owned\007\033[2J\nrows\n1\ncolumns\n1\n' >escape.non
run escape.non
expect "escape stderr" "$err" "escape.non: error: line 3: expected a keyword such as 'width', 'rows' or 'columns', found '\\x1b]0;owned\\x07\\x1b[2J'"
case "$err" in *"$esc"* | *$'\a'*) fail "escape: a raw control byte on standard error" ;; esac
expect "escape exit" "$rc" 3
{ printf 'width 2\rheight 2\rrows\r1\r1x'; head -c 2000 /dev/zero | tr '\0' '9'; printf '\rcolumns\r1\r1\r'; } >cr_only.non
run cr_only.non
expect "cr-only stderr" "$err" "cr_only.non: error: line 5: expected the numbers of a row's clue separated by commas or blanks, found '1x99999999999999999999999999999999999999…'"
printf 'width 2\rheight 2\rrows\r1\r1\rcolumns\r1\r1\r' >cr_ok.non
run cr_ok.non
expect_prefix "cr-only verdict" "$out" "cr_ok.non: multiple, "
# A misspelt keyword is named by its own line, not by the clue line after it.
printf 'width 2\nheight 2\nrows\n1\n1\ncolums\n1\n1\n' >misspelt.non
run misspelt.non
expect "misspelt stderr" "$err" "misspelt.non: error: line 6: expected 'rows' or 'columns' before the clue lines from line 7, found 'colums'"
# A file's name with a control byte is shown escaped as well.
printf 'width\n' >"name${esc}[2J.non"
run "name${esc}[2J.non"
expect "escaped name" "$err" "name\\x1b[2J.non: error: line 1: expected a number after 'width'"
# A .dat with a UTF-8 byte-order mark is read as without one.
printf '\357\273\277%s\r\n' '3,"111100100"' >bom.dat
run bom.dat
expect_prefix "bom.dat verdict" "$out" "bom.dat: unique, line logic, かんたん, 3×3, "

# One line per file in the order given; the worst status wins.
run cup.non swap.non missing.non corner.dat
expect "several: lines" "$(cut -d: -f1 <<<"$out" | paste -sd' ')" "cup.non swap.non corner.dat"
expect "several: exit" "$rc" 3
run cup.non corner.dat blank.non
expect "all unique: exit" "$rc" 0
run cup.non swap.non
expect "some multiple: exit" "$rc" 1

# A puzzle that needs search, given no time at all, is undecided.
{
  printf 'width 8\nheight 8\nrows\n'
  for _ in 1 2 3 4 5 6 7 8; do echo 1; done
  printf 'columns\n'
  for _ in 1 2 3 4 5 6 7 8; do echo 1; done
} >perm8.non
run --time-limit 0.000001 perm8.non
expect_prefix "tiny time limit" "$out" "perm8.non: undecided, time limit of 1e-06 s reached ("
expect "tiny time limit exit" "$rc" 2
run --time-limit 0.000001 perm8.non swap.non
expect "undecided beats multiple" "$rc" 2
run --time-limit=0 perm8.non
expect_prefix "no time limit" "$out" "perm8.non: multiple, "

run --json --show cup.non
expect "cup --json" "$(sed -E 's/"ms": [0-9.e+-]+/"ms": T/' <<<"$out")" \
  '{"path": "cup.non", "verdict": "unique", "width": 4, "height": 3, "line_logic": true, "open_cells": 0, "lines": '"$(sed -E 's/.*"lines": ([0-9]+).*/\1/' <<<"$out")"', "probes": 0, "nodes": 0, "conflicts": 0, "ms": T, "goal_breaks_clues": false, "grade": "かんたん", "tier": 1, "simple_steps": 9, "line_steps": 0, "trial_steps": 0, "work": 0, "solutions": [["#..#", ".##.", "####"]]}'
run --json swap.non missing.non
expect_prefix "swap --json" "$(head -1 <<<"$out")" '{"path": "swap.non", "verdict": "multiple", "width": 2, "height": 2, "line_logic": false, "open_cells": 4, '
expect "missing --json" "$(tail -1 <<<"$out")" '{"path": "missing.non", "error": "No such file or directory"}'
expect "missing --json stderr" "$err" "missing.non: error: No such file or directory"
if command -v python3 >/dev/null; then
  run --json --show cup.non swap.non missing.non clash.non
  while IFS= read -r line; do
    python3 -c 'import json, sys; json.loads(sys.argv[1])' "$line" || fail "--json: not JSON: $line"
  done <<<"$out"
fi

# The command line.
run --help
expect "--help exit" "$rc" 0
for part in "Usage: teselka-check" "--show" "--json" "--time-limit" "Exit status"; do
  case "$out" in *"$part"*) ;; *) fail "--help does not mention $part" ;; esac
done
run
expect "no files exit" "$rc" 4
expect_prefix "no files" "$err" "teselka-check: no puzzle file given"
run --frobnicate cup.non
expect "unknown option exit" "$rc" 4
run --time-limit soon cup.non
expect "bad time limit exit" "$rc" 4
run --time-limit
expect "missing time limit exit" "$rc" 4
run -- --show
expect "-- makes a file: stderr" "$err" "--show: error: No such file or directory"

# --steps: the solving path, one deduction a line, in Japanese, then where it ends.
run --steps cup.non
expect "cup --steps" "$(tail -n +2 <<<"$out")" "行 3: (1,3)–(4,3) 塗る — 手がかり 4 の重なり
列 1: (1,2) × を付ける — 端から手がかり 1 が決まる
列 1: (1,1) 塗る — 手がかり 1 の重なり
列 2: (2,2) 塗る — 端から手がかり 2 が決まる
列 2: (2,1) × を付ける — 端から手がかり 2 が決まる
列 3: (3,2) 塗る — 端から手がかり 2 が決まる
列 3: (3,1) × を付ける — 端から手がかり 2 が決まる
列 4: (4,2) × を付ける — 端から手がかり 1 が決まる
列 4: (4,1) 塗る — 手がかり 1 の重なり
解けた: 9 手"
run --steps swap.non
expect "swap --steps" "$(tail -n +2 <<<"$out")" "推測が必要: 残り 4 マス"

# The grade in --json: a puzzle needing full line logic, and none for clues with two pictures.
# #.#.##. / ...#### / #.##### / .#.#.##
printf 'width 7\nheight 4\nrows\n1,1,2\n4\n1,5\n1,1,2\ncolumns\n2\n1\n2\n3\n3\n4\n3\n' >steps.non
run --json steps.non
expect_prefix "steps verdict" "$out" '{"path": "steps.non", "verdict": "unique"'
expect "steps grade" "$(sed -E 's/.*("grade": [^,]*, "tier": [0-9]).*/\1/' <<<"$out")" '"grade": "ふつう", "tier": 2'
run steps.non
expect_prefix "steps line" "$out" "steps.non: unique, line logic, ふつう, 7×4, "
run --json swap.non
expect "swap grade" "$(grep -o '"grade": [a-z]*' <<<"$out")" '"grade": null'

# -: one file from standard input.
out=$("$bin" - <cup.non 2>"$work/stderr"); rc=$?
expect_prefix "stdin verdict" "$out" "-: unique, line logic, かんたん, 4×3, "
expect "stdin exit" "$rc" 0
out=$("$bin" - <corner.dat 2>/dev/null)
expect_prefix "stdin .dat" "$out" "-: unique, line logic, かんたん, 3×3, "

# -j: many files at once, printed in the order given, an unreadable one's error in its place.
list=()
for k in $(seq 1 60); do
  case $((k % 3)) in 0) cp cup.non "f$k.non" ;; 1) cp swap.non "f$k.non" ;; 2) cp steps.non "f$k.non" ;; esac
  list+=("f$k.non")
done
list+=(missing.non cup.non)
"$bin" -j 1 "${list[@]}" >one.txt 2>&1; rc1=$?
"$bin" -j 7 "${list[@]}" >many.txt 2>&1; rc7=$?
strip() { sed -E 's/, [0-9.]+ ms$//; s/(lines|probes|nodes|conflicts) [0-9]+/\1 N/g' "$1"; }
expect "-j order" "$(strip many.txt)" "$(strip one.txt)"
expect "-j count" "$(wc -l <many.txt)" 62
expect "-j first" "$(head -1 many.txt | cut -d: -f1)" "f1.non"
expect "-j error in place" "$(sed -n 61p many.txt | cut -d: -f1,2)" "missing.non: error"
expect "-j exit" "$rc7" "$rc1"
expect "-j exit value" "$rc7" 3
run -j 0 cup.non
expect "-j 0 exit" "$rc" 4
run --jobs=2 cup.non swap.non
expect "--jobs= lines" "$(cut -d: -f1 <<<"$out" | paste -sd' ')" "cup.non swap.non"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
